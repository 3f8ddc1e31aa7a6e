#pragma once

namespace zt {

struct MainMenu;
class OTDrivingMeetingLobby;
namespace kit {
struct Node;
}

/// The traffic-driving meeting: its screen with four cards and their bubbles, the lobby's banner, and the mode's
/// button on the online screen.
void AddTrafficMeeting(MainMenu& menu, OTDrivingMeetingLobby& lobby, kit::Node& onlineScreen);

}  // namespace zt
