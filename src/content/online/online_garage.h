#pragma once

#include <string>

#include "content/kit/kit.h"

namespace zt {

class Scene;
class SceneObject;
struct OnlineCarList;
class OnlineGarageManager;

/// The owned-car button of the valet's and the sale's lists: the car's picture, its selection marker and its name, as
/// children 0, 1 and 2.
inline constexpr const char* kOnlineCarButton = "Prefabs/UIElements/OnlineCarButton";

/// The car list of a side screen on `panel`, filled from `kOnlineCarButton`.
OnlineCarList AddOnlineCarList(kit::Node& panel);
/// A side screen at the right of the drive, which leaves the car in view, and its close button.
struct SideScreen {
  kit::Node node;
  kit::ButtonNode close;
};
SideScreen AddSideScreen(SceneObject& canvas, std::string name, std::string_view title, std::string_view line);
/// A waiting overlay over a side screen.
SceneObject& AddSideWaitingPanel(kit::Node& screen);

/// The "OnlineGarage" scene and the car button.
void RegisterOnlineGarage();
/// The room city's valet zones and spots, the garage entrance and exit, the valet screen and the garage's fade.
/// `hud` is the driving screen and `onlineCanvas` the room's own, which the valet hides while it is open.
/// Gives back the garage, whose `placesForScene` holds each city's places.
OnlineGarageManager& AddOnlineGarage(Scene& scene, SceneObject& services, SceneObject& hud, SceneObject& onlineCanvas);

}  // namespace zt
