#pragma once

#include <functional>

namespace zt {

struct MainMenu;
class OTDrivingMeetingLobby;
class SceneObject;
class UiTween;
namespace kit {
struct Node;
}

/// The menu's meeting stage: the all-cars display far from the showroom, whose platform ("AllCars_Platform") and
/// camera mark ("AllCars_Camera") the meeting screens look at.
SceneObject& AddMeetingStage(MainMenu& menu);

/// Grows a meeting screen's notice out of nothing and back.
UiTween& MeetingFadeTween(SceneObject& object);
/// The row of emotes a player can send on a meeting screen: each makes itself the current emote and calls `send`.
void AddMeetingEmotes(SceneObject& parent, std::function<void()> send);

/// The traffic-driving meeting: its screen with four cards and their bubbles, the lobby's banner, and the mode's
/// button on the online screen.
void AddTrafficMeeting(MainMenu& menu, OTDrivingMeetingLobby& lobby, kit::Node& onlineScreen);

}  // namespace zt
