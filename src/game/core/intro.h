#pragma once

#include <string>

#include "engine/base/event.h"
#include "engine/base/ref.h"
#include "engine/scene/component.h"
#include "game/core/singleton.h"

namespace zt {

class Routine;
class SceneObject;

/// The first scene's intro: plays the logo clip once per run, then goes through "LoadingScreen" to the main menu.
/// The clip is generated: `clipSeconds` long, and `clipFrame` tells the builder's animation how far it is (0..1).
class Intro : public Component {
 public:
  /// Set once an intro has finished; a second visit in the same run skips the clip.
  static inline bool AlreadyWatched = false;
  static constexpr std::string_view videoName = "intro_orvane_1_4";

  Ref<SceneObject> image;       ///< Shows the clip while it plays.
  Ref<SceneObject> blackImage;  ///< Covers the clip until `imageCloseTime` has passed.
  float clipSeconds = 3;        ///< Real seconds.
  float imageCloseTime = 1;     ///< Seconds after playback starts.
  Event<float> clipFrame;       ///< The clip's progress, each frame while it plays.
  Event<> IntroFinished;        ///< Raised before the next scene is asked for.

  void PlayStreamingClip(std::string videoFile, bool looping);
  void Play() { PlayStreamingClip(std::string(videoName), false); }
  bool IsPlaying() const { return playing_; }

 protected:
  void OnStart() override;

 private:
  Routine Playback();
  void Bitti();

  bool looping_ = false;
  bool playing_ = false;
  bool isBlackImage_ = true;
  float time_ = 0;
};

/// A simpler intro: goes on after a fixed countdown.
class IntroTransition : public Component {
 public:
  float IntroTimer = 3;  ///< Seconds.

 private:
  void OnUpdate() override;
  bool requested_ = false;
};

/// Notices that the previous start ended in a crash: the flag "IsCrashed" is set at each start and cleared only by a
/// run that found it clear and lasted `WaitUntilStart` seconds. Once a crash was noticed every later start raises
/// `Crashed` again, until the preferences are wiped.
class AppStartCrashDetection : public SingletonBehaviour<AppStartCrashDetection> {
 public:
  float WaitUntilStart = 10;  ///< Real seconds.
  bool DestroyObjectAfterStart = false;
  Event<> Crashed;

  static bool IsCrashed();
  static void SetIsCrashed(bool crashed);

 protected:
  void OnWake() override;
  void OnStart() override;

 private:
  Routine WaitForGoodStart();
  bool GameOpeningAfterrCrashed = false;
};

}  // namespace zt
