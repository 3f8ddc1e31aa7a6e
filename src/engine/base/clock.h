#pragma once

namespace zt {

struct DateTime;

/// The one source of game time, real time and the date. Times are seconds.
class Clock {
 public:
  static constexpr float kFixedDeltaTime = 0.02f;
  /// A longer frame counts as this long in game time, so that a stall does not flood the physics.
  static constexpr float kLongestFrame = 1.0f / 3;

  /// Game time: scaled, and constant within a frame. Inside a physics step they are the step's.
  static float Time();
  static float DeltaTime();
  static float TimeSinceSceneLoad();
  static double PreciseTime();
  /// How far the frame lies beyond the last physics step, 0..1 of a step.
  static float StepFraction();
  static bool InFixedStep();

  /// Real time since the start: not scaled, and constant within a frame.
  static float RealTime();
  static float RealDeltaTime();
  static double PreciseRealTime();

  static int FrameCount();
  static float TimeScale();
  static void SetTimeScale(float scale);

  /// The device's date.
  static DateTime UtcNow();
  static DateTime LocalNow();

  /// From now on the date starts at `now` and moves with the frames instead of with the machine's clock.
  static void Simulate(DateTime now);
  static bool IsSimulated();

  // For the frame loop.
  static void Reset();
  static void BeginFrame(double realSeconds);
  /// Enters the next physics step that is due in this frame; false when none is left.
  static bool NextFixedStep();
  static void MarkSceneLoad();
};

}  // namespace zt
