#pragma once

namespace zt {

struct MainMenu;
class OTDrivingMeetingLobby;
class SceneObject;
namespace kit {
struct Node;
}

/// The menu's meeting stage: the all-cars display far from the showroom, whose platform ("AllCars_Platform") and
/// camera mark ("AllCars_Camera") the meeting screens look at.
SceneObject& AddMeetingStage(MainMenu& menu);

/// The traffic-driving meeting: its screen with four cards and their bubbles, the lobby's banner, and the mode's
/// button on the online screen.
void AddTrafficMeeting(MainMenu& menu, OTDrivingMeetingLobby& lobby, kit::Node& onlineScreen);

}  // namespace zt
