#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/scene/component.h"
#include "game/core/singleton.h"

namespace zt {

class Image;
class KVD_CarControllerV3;
class KVD_CarSpawner;
class KVD_UIController;
class Routine;
class SceneObject;
class Text;

/// Runs the five-step tutorial: seat belt, speed limit, lane change, turn and traffic light. Each step opens with a
/// narration, then the player drives while the step's checks watch; a failed check puts the car back at the step's
/// start, a passed one ticks the step off. The first completion ever pays the reward, once.
class TutorialManager : public SingletonBehaviour<TutorialManager> {
 public:
  /// Per step, keyed by the name of the object that holds the step's start point: what shows only during it.
  std::map<std::string, std::vector<Ref<SceneObject>>> tutorialDict;
  std::vector<Ref<SceneObject>> tutorialStartPoint;  ///< One per step; the car starts and restarts here.
  std::vector<Ref<SceneObject>> tutorialEndPoint;    ///< One per step; the guide line points here.
  std::vector<Ref<SceneObject>> tutorialCheckTexts;  ///< The checklist; child 1 of each entry is its tick.
  Color tutorialCheckTextColor = Color(0.3f, 0.85f, 0.4f);
  int tutorialLevel = 0;  ///< The current step; 5 once all are done.
  bool turnTutorial = false;
  bool leftDoubleRule = false;
  bool rightDoubleRule = false;
  float speedLimit = 50;  ///< km/h.
  bool isSpeedControl = false;

  Ref<KVD_CarSpawner> spawner;  ///< Places the tutorial's car.
  Ref<SceneObject> carObj;
  Ref<KVD_CarControllerV3> carControl;
  Ref<SceneObject> ruleTriggerPrefab;
  Ref<SceneObject> ruleTrig;

  Ref<SceneObject> startEngine;
  Ref<SceneObject> seatbeltButton;
  bool isSeatBelt = false;
  Ref<KVD_UIController> stopCar;
  Ref<Text> ruleInfoTxt;
  Ref<SceneObject> ruleInfoParent;                               ///< Child n holds the description of narration n.
  Ref<SceneObject> ruleTitleInfoParent;                          ///< Child n holds its title.
  Ref<SceneObject> failedTextParent;                             ///< Child n is failure text n.
  std::map<int, std::map<int, std::string>> tutorialCharacters;  ///< Narration -> picture 0 and 1 -> sprite name.
  Ref<Image> tutorialCharacterFirst;
  Ref<Image> tutorialCharacterSecond;
  Ref<SceneObject> kvdCanvas;
  Ref<SceneObject> tutorialCanvas;
  Ref<SceneObject> navigateObject;
  Ref<SceneObject> winPanel;
  Ref<SceneObject> tutorialLeftAnimObj;
  Ref<SceneObject> tutorialRightAnimObj;
  Ref<SceneObject> tutorialAudioManager;
  Ref<SceneObject> turnDetector;  ///< Carries the turn step's detector; enabled only during that step.
  Ref<SceneObject> minimapCamera;
  int levelCash = 0;
  int levelExp = 0;
  int bonusExp = 0;  ///< Shown, not paid.
  Ref<Text> levelCashText, levelExpText, bonusExpText, expSumText, cashSumText;
  Vec3 localPos{};
  Vec3 localRot{};

  int StepCount() const { return static_cast<int>(tutorialDict.size()); }

  void Tutorial_SeatBeltComplete();
  void Tutorial_SpeedLimitComplete();
  void Tutorial_DoubleLaneControl();
  void Tutorial_DoubleLaneComplete();
  void Tutorial_TurnRuleComplete();
  void Tutorial_LightRuleComplete();
  void DoubleLaneAnimControl();
  void TutorialFailed();
  void WrongWayCrashRuleFailed(const std::string& ruleINfo);
  /// Shows the belt prompt of the driving screen, the first time only.
  void StartEngineTutorial();
  /// The belt step's own switch, which works while the narration speaks.
  void FastenSeatBelt();
  void TutorialTextControl(const std::string& text);
  void TutorialCompleteAnim(bool textState);
  /// The closing narration has ended: pay the first completion and open the end panel.
  void Finished();

 protected:
  void OnStart() override;

 private:
  void OnUpdate() override;
  void SpawnCar();
  void ShowGroup();
  void Narration();
  void Checklist();
  void StepSetup();
  void NextStep();
  void PutCarAtStart();
  void SetGuide(int step);
  void NarratorPictures(int index);
  Routine NextStepRoutine();
  Routine ClosingRoutine();
  Routine ReleaseStopCar();
};

/// Asks a new player once, after signing in, whether to take the tutorial first.
class TutorialOfferPrompt : public Component {
 public:
  Ref<SceneObject> offer;  ///< The question, hidden until asked.

  /// Whether a player who has neither taken nor declined the tutorial is signed in now.
  static bool ShouldAsk();

 private:
  void OnUpdate() override;
};

}  // namespace zt
