#pragma once

namespace zt {

struct MainMenu;
class ParkMeetingLobby;
namespace kit {
struct Node;
}

/// The parking meeting: its screen with the two players' cards and bubbles, and the mode's button on the online
/// screen.
void AddParkingMeeting(MainMenu& menu, ParkMeetingLobby& lobby, kit::Node& onlineScreen);

}  // namespace zt
