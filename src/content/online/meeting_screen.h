#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "content/kit/kit.h"

namespace zt {

struct MainMenu;
class MeetingScreen;
class Text;
class UiTween;

/// The menu's meeting stage: the all-cars display far from the showroom, whose platform ("AllCars_Platform") and
/// camera mark ("AllCars_Camera") the meeting screens look at. Made once; a second call gives the first.
SceneObject& AddMeetingStage(MainMenu& menu);

/// Grows a meeting screen's notice out of nothing and back.
UiTween& MeetingFadeTween(SceneObject& object);

/// A meeting screen in place of the online screen: opaque, or with `seeThrough` a frame over the meeting stage.
kit::ModalNode AddMeetingModal(MainMenu& menu, std::string name, std::string_view title, Vec2 size,
                               bool seeThrough = false);
/// Gives a meeting screen's component its panel, the screen of `from` to hide while it shows, the menu's stage and
/// camera, and the current emote.
void WireMeetingScreen(MainMenu& menu, const kit::ModalNode& modal, MeetingScreen& screen, const kit::Node& from);

/// The waiting and the starting notice, in one place: the tweens fade one out and the other in. With `clock` the
/// waiting notice carries the queue timer, whose text is returned.
Ref<Text> AddMeetingNotices(const kit::Node& modal, MeetingScreen& screen, std::string_view waiting, bool clock);

/// The row of emotes that sends the picked one, and the way back (the button and the modal's close).
void AddMeetingControls(const kit::ModalNode& modal, MeetingScreen& screen);

/// The mode's button on the online screen: it puts the stage up, quiets the menu and calls `open`.
void AddMeetingButton(kit::Node& onlineScreen, std::string name, std::string_view label, MainMenu& menu,
                      MeetingScreen& screen, std::function<void()> open);

}  // namespace zt
