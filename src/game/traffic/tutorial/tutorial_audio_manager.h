#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/scene/component.h"
#include "game/core/singleton.h"

namespace zt {

class AudioSource;
class Image;
class Routine;
class SceneObject;
class Text;

/// A narrator picture's size in pixels.
struct CharacterSize {
  float width = 0;
  float height = 0;
};

/// Speaks the tutorial: plays one section of the narration clip, cross-fades the two narrator pictures, and types the
/// step's title and description. While it speaks, the scene's other sounds are turned down, and back up afterwards.
/// Narrations 0 to 4 open the steps and 5 closes the tutorial; failure narrations 0 to 4 follow a failed step, 5 a
/// crash and 6 driving the wrong way.
class TutorialAudioManager : public SingletonBehaviour<TutorialAudioManager> {
 public:
  Ref<AudioSource> tutorialAudio;
  std::vector<float> tutorialClipStartTime, tutorialClipEndTime;  ///< Seconds, per narration.
  std::vector<float> waiterString;                                ///< Seconds of pictures and typing, per narration.
  std::vector<float> failedSoundStart, failedSoundEnd, failedWaiter;  ///< Per failure narration.
  float startTimer = 0, endTimer = 0;
  bool isStart = false;
  bool isStartCrashOrWrongWay = false;
  int totalTutorialLevel = 5;
  std::string ruleTitleString, ruleString;
  Ref<Text> ruleTitleText, ruleText;
  float timerWaiter = 0;  ///< Real seconds after each typed character.
  float waiterTitleDesc = 0.5f;
  Ref<SceneObject> tutorialCanvas, kvdCanvas, navigateObject;
  Ref<Image> characterImageFirst, characterImageSecond;
  std::map<std::string, CharacterSize> cSize;
  Vec3 endPoint{};
  Vec3 tempPoint{};
  float startX = 0, endX = 0;
  float animTimer = 0, animTimerSecond = 0, tempAnimTimerCharacter = 0, t = 0, tSecond = 0;
  bool isAnimCharacter = false;

  Routine TutorialAudioStart(int index);
  Routine TutorialAudioCrashWrongWay(int index);
  void TutorialAnimTest(int index);
  void TutorialAnimTestFailed(int index);
  /// The sources turned down now, with the volume each had before.
  const std::vector<std::pair<Ref<AudioSource>, float>>& Ducked() const { return ducked_; }

 protected:
  void OnStart() override;

 private:
  void OnUpdate() override;
  Routine Typing();
  Routine Closing();
  void Duck();
  void Restore();
  void PicturesOf(int index);
  void PlaySection(float start, float end);
  std::vector<std::pair<Ref<AudioSource>, float>> ducked_;
};

/// Slides the rule text panel out once a step is passed, and straight back.
class TutorialTextAnimation : public Component {
 public:
  float timer = 0.5f;
  float tempTimer = 3;
  float epsY = 10;
  bool animStateUp = false;
  bool animStateDown = false;
  bool durationCal = false;
  float animDuration = 0.5f;
  Ref<SceneObject> firstPos, endPos, target;

  bool AnimStateDown() const { return animStateDown; }
  void SetAnimStateDown(bool down) { animStateDown = down; }

 protected:
  void OnStart() override;
  void OnDisable() override;

 private:
  void OnUpdate() override;
  bool Toward(const SceneObject& goal, float dt);
};

/// A failure text that pops open and closes again a second later.
class TutorialTextWrongCrash : public Component {
 public:
  void Anim();
};

}  // namespace zt
