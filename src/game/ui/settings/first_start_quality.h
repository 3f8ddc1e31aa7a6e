#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/scene/component.h"

namespace zt {

class Camera;
class Routine;
class Scene;

/// The first start's choice of quality. Behind the first loading screen it draws the city from a few street corners
/// at the quality stepper's levels, from the highest down, and keeps the highest level whose slowest corner holds
/// `minAcceptableFramerate`, else the lowest. It stores the level, and 1 under "ilk_kalite" so that it chooses once;
/// the player changes the level later as ever. Its scene unloads itself once the choice is made.
class FirstStartQuality : public Component {
 public:
  static constexpr std::string_view kSceneName = "QualityProbe";
  static constexpr std::string_view kChosenKey = "ilk_kalite";

  /// A place to look from: an eye at the height of the chase view, down a street.
  struct View {
    Vec3 position;
    Vec3 lookAt;
  };

  Ref<Camera> eye;  ///< Off between the timed frames, so that the loading screen's own frames stay cheap.
  std::vector<View> views;
  float minAcceptableFramerate = 30;
  /// Of the frames a second measured here, kept spare for what the drive adds: the player's car, the driving screen
  /// and the simulation.
  float headroom = 1.15f;
  int timedFramesPerView = 3;
  float settleSeconds = 0.3f;  ///< Game time for the traffic to fill the streets before the first frame is timed.

  /// A first start that still has to choose: nothing chosen yet, a window to draw in, and more than 1024 MB, below
  /// which the menu's memory rule picks the lowest quality anyway.
  static bool Wanted();
  /// Measures `levels` from the highest (first) down with `slowestMsAt`, which gives a level's slowest frame in
  /// milliseconds, and keeps the first that holds `framesPerSecond`, measuring none below it; the last level when
  /// none does.
  static int Choose(const std::vector<int>& levels, const std::function<double(int)>& slowestMsAt,
                    float framesPerSecond);

 protected:
  /// Makes its scene the active one, so that what the city instantiates as it wakes (its traffic) goes with it.
  /// It must therefore wake before the city: the first object of its scene.
  void OnWake() override;
  void OnStart() override;

 private:
  Routine Measure();
  /// Milliseconds of the slowest view's middle frame at the engine's current quality.
  double SlowestViewMs();

  Ref<Scene> previous_;
};

}  // namespace zt
