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
/// `minAcceptableFramerate`, else the lowest. A level is timed only until its answer is clear: a corner over the
/// budget ends it, and so do frames enough on one side of the budget. It stores the level, and 1 under "ilk_kalite"
/// so that it chooses once; the player changes the level later as ever. Its scene unloads itself once the choice is
/// made.
class FirstStartQuality : public Component {
 public:
  static constexpr std::string_view kSceneName = "QualityProbe";
  static constexpr std::string_view kChosenKey = "ilk_kalite";

  /// The player chose a quality himself: the first start's measure must never take it from him.
  static void ChosenByThePlayer();

  /// A place to look from: an eye at the height of the chase view, down a street.
  struct View {
    Vec3 position;
    Vec3 lookAt;
  };

  Ref<Camera> eye;  ///< Off between the timed frames, so that the loading screen's own frames stay cheap.
  std::vector<View> views;
  float minAcceptableFramerate = 30;
  /// Of the frames a second measured here, kept spare for what the drive adds beyond the city and the car's beam (the
  /// car, the driving screen with its minimap, the smoke and the simulation, about a quarter) and for a busier moment
  /// of the machine than the one measured (a fifth).
  float headroom = 1.5f;
  int timedFramesPerView = 3;
  float settleSeconds = 0.3f;  ///< Game time for the traffic to fill the streets before the first frame is timed.

  /// A first start that still has to choose: nothing chosen yet, a window to draw in, and more than 1024 MB, below
  /// which the menu's memory rule picks the lowest quality anyway.
  static bool Wanted();
  /// A level that holds the frame rate by less than this share of its budget is too close to call: the same corner
  /// drawn a moment later, or the drive on a busier machine, may well miss it.
  static constexpr double kCloseShare = 0.15;
  /// A level that holds by less than this share of its budget is measured once more, and the slower of the two
  /// measures decides: a single measure may have met a quieter moment of the machine than the drive will.
  static constexpr double kNearShare = 0.3;

  /// Measures `levels` from the highest (first) down with `slowestMsAt`, which gives a level's slowest frame in
  /// milliseconds, and keeps the first that holds `framesPerSecond`, measuring none below it; the level below it
  /// when it holds only by less than `kCloseShare` of the budget; the last level when none holds. A level that
  /// holds by less than `kNearShare` is measured twice, and judged by its slower measure.
  static int Choose(const std::vector<int>& levels, const std::function<double(int)>& slowestMsAt,
                    float framesPerSecond);
  /// The middle of `count` frame times that `nextMs` gives one by one, taking only as many as it needs to tell
  /// which side of `budgetMs` the middle lies on: the middle itself, or a bound on it on the same side (the
  /// fastest of those over the budget, or the slowest of those within it).
  static double MiddleMs(int count, double budgetMs, const std::function<double()>& nextMs);

 protected:
  /// Makes its scene the active one, so that what the city instantiates as it wakes (its traffic) goes with it.
  /// It must therefore wake before the city: the first object of its scene.
  void OnWake() override;
  void OnStart() override;

 private:
  Routine Measure();
  /// Milliseconds of the slowest view's middle frame at the engine's current quality, as `MiddleMs` gives them; the
  /// views after one over `budgetMs` are not measured, since the level fails either way.
  double SlowestViewMs(double budgetMs);

  Ref<Scene> previous_;
};

}  // namespace zt
