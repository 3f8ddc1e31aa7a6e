#pragma once

#include <functional>
#include <string>

#include "engine/base/event.h"

namespace zt {

/// The rewarded-video service. Nothing leaves the machine: a "video" is a short placeholder screen that the content
/// layer shows through a presenter. Finishing it earns the reward; closing it early does not.
class RewardedVideo {
 public:
  /// How the placeholder ended.
  enum class Outcome { Finished, Closed };
  /// Shows the placeholder screen and calls `done` once with how it ended.
  using Presenter = std::function<void(std::function<void(Outcome)> done)>;

  static void Initialize(const std::string& appKey, const std::string& adUnit);
  /// Installed by whoever builds the placeholder screen; without one nothing can be shown.
  static void SetPresenter(Presenter presenter);

  static bool IsAvailable();
  /// Makes a video available (at once on this machine), which raises `availabilityChanged`.
  static void Load();
  /// Shows a loaded video. Without one, or without a presenter, raises `showFailed`.
  static void Show();
  static bool IsShowing();
  /// The application was paused or resumed.
  static void OnApplicationPause(bool paused);

  static inline Event<bool> availabilityChanged;
  static inline Event<> started;
  static inline Event<> rewarded;  ///< The viewer watched to the end.
  static inline Event<> closed;    ///< After `rewarded`, when there is one.
  static inline Event<const std::string&> showFailed;
  static inline Event<> clicked;
  static inline Event<> ended;

  /// Forgets everything, for tests.
  static void Reset();
};

}  // namespace zt
