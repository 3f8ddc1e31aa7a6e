/*
 * Runs the tutorial's steps, 0 to 4, on one car: belt, speed, lanes, turn and light. The road's
 * triggers and OnUpdate report a result; a pass goes through a Complete method to NextStep, which
 * raises tutorialLevel, while a failure goes to TutorialFailed, which puts the car back at the
 * start of the same step. Both paths then rebuild the scene from tutorialLevel through ShowGroup,
 * StepSetup and Checklist, so the level must be right before these run. After the last step
 * ClosingRoutine plays the closing narration, and Finished pays the reward once and shows the win
 * panel.
 */
#include "game/traffic/tutorial/tutorial_manager.h"

#include "engine/base/color.h"
#include "engine/base/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "game/backend/servis_kontrol.h"
#include "game/core/language_handler.h"
#include "game/data/database.h"
#include "game/data/orvane_prefs.h"
#include "game/levels/level_loader.h"
#include "game/traffic/crash_rule.h"
#include "game/traffic/navigation/d_graph.h"
#include "game/traffic/tutorial/tutorial_audio_manager.h"
#include "game/traffic/tutorial/tutorial_checks.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_car_spawner.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "game/vehicle/kvd_ui_controller.h"
#include "platform/traffic/traffic_system.h"

namespace zt {

namespace {

// Holds 1 once the reward has been paid. The same key zeroes the amounts shown at the start and
// keeps the offer prompt from asking.
constexpr const char* kPaidKey = "CityNightTutorial";
constexpr float kCameraRoomBehind = 5;  ///< Metres from the car's middle to the stand-in's.

// The singleton is used only when no holder is set.
Ref<TutorialAudioManager> Narrator(const Ref<SceneObject>& holder) {
  return holder ? holder->Get<TutorialAudioManager>() : TutorialAudioManager::Instance();
}

}  // namespace

void TutorialManager::OnStart() {
  if (startEngine) startEngine->SetActive(false);
  // The car comes first because Narration brakes it and StepSetup returns at once without it.
  SpawnCar();
  bool paid = OrvanePrefs::GetInt(kPaidKey, 0) == 1;
  auto show = [paid](const Ref<Text>& text, int value) {
    if (text) text->text = paid ? "0" : std::to_string(value);
  };
  show(levelCashText, levelCash);
  show(levelExpText, levelExp);
  show(bonusExpText, bonusExp);
  show(expSumText, levelExp + bonusExp);
  show(cashSumText, levelCash);
  tutorialLevel = 0;
  ShowGroup();
  if (navigateObject) navigateObject->SetActive(false);
  Narration();
  Checklist();
  StepSetup();
}

void TutorialManager::SpawnCar() {
  // A car the spawner already has is kept, and a carControl set beforehand serves when the spawner
  // gives none.
  if (spawner && !spawner->car) spawner->Spawn();
  if (spawner && spawner->car) carControl = spawner->car;
  // Without a car OnStart still goes on to the narration and the checklist, but StepSetup and the
  // belt and speed checks do nothing.
  if (!carControl) {
    Log::Error("The tutorial has no car");
    return;
  }
  carObj = carControl->Object();
  PutCarAtStart();
  carControl->SetEnabled(true);
  CrashDetector& crash = carObj->GetOrAdd<CrashDetector>();
  crash.isTutorial = true;
  if (Ref<LevelLoader> loader = LevelLoader::Instance()) loader->activeCar = carObj;
  carControl->SemiAutomaticGear = true;
  // The car stands through every narration, and the traffic that queues behind it would wait around the chase
  // camera, which passes through cars: a stand-in behind the car keeps the queue beyond the camera.
  if (Ref<TrafficSystem> traffic = TrafficSystem::Instance()) traffic->HoldQueueBehind(*carObj, kCameraRoomBehind);
  if (ruleTriggerPrefab) {
    Ref<KVD_SceneManager> registry = KVD_SceneManager::Instance();
    // The trigger hangs under the active player vehicle, or under the tutorial car when none is
    // registered, with no local offset, so it travels with the car.
    SceneObject& under = registry && registry->activePlayerVehicle ? registry->activePlayerVehicle->Object() : *carObj;
    SceneObject& copy = ruleTriggerPrefab->Copy(&under);
    copy.SetLocalPosition({});
    copy.SetLocalRotation({});
    copy.SetActive(true);
    ruleTrig = copy;
  }
}

void TutorialManager::PutCarAtStart() {
  if (!carObj || tutorialLevel < 0 || tutorialLevel >= static_cast<int>(tutorialStartPoint.size())) return;
  const Ref<SceneObject>& start = tutorialStartPoint[tutorialLevel];
  if (!start) return;
  carObj->SetPosition(start->Position());
  carObj->SetRotation(start->Rotation());
  if (carControl && carControl->Rigid) {
    // Moving the object does not take away its momentum; without this the car would leave the
    // start point at its old speed and spin.
    carControl->Rigid->SetVelocity({});
    carControl->Rigid->SetAngularVelocity({});
  }
}

void TutorialManager::ShowGroup() {
  if (tutorialLevel < 0 || tutorialLevel >= static_cast<int>(tutorialStartPoint.size())) return;
  const Ref<SceneObject>& start = tutorialStartPoint[tutorialLevel];
  // The group is found by the name of the start point's parent, which must match a key of
  // tutorialDict.
  std::string key = start && start->Parent() ? start->Parent()->Name() : std::string();
  // Other groups go off before this one comes on, so an object listed in two groups ends up active
  // when either is the current one. In the reverse order it would be switched off again.
  for (auto& [name, objects] : tutorialDict) {
    if (name == key) continue;
    for (const Ref<SceneObject>& object : objects) {
      if (object) object->SetActive(false);
    }
  }
  if (auto found = tutorialDict.find(key); found != tutorialDict.end()) {
    for (const Ref<SceneObject>& object : found->second) {
      if (object) object->SetActive(true);
    }
  }
}

// Looks up the sprite name by narration and then by slot, 0 for the first picture and 1 for the
// second. A missing entry keeps the sprite already there, but the alphas are still reset to first
// visible and second hidden, ready for the narrator's cross-fade.
void TutorialManager::NarratorPictures(int index) {
  auto found = tutorialCharacters.find(index);
  auto apply = [&](const Ref<Image>& image, int slot, float alpha) {
    if (!image) return;
    if (found != tutorialCharacters.end()) {
      if (auto name = found->second.find(slot); name != found->second.end()) {
        image->sprite = Resources::Load<Sprite>("Sprites/Tutorial/" + name->second);
      }
    }
    if (Ref<CanvasGroup> group = image->Get<CanvasGroup>()) group->alpha = alpha;
  };
  apply(tutorialCharacterFirst, 0, 1);
  apply(tutorialCharacterSecond, 1, 0);
}

void TutorialManager::Narration() {
  NarratorPictures(tutorialLevel);
  if (kvdCanvas) kvdCanvas->SetActive(false);
  // OnUpdate takes this canvas being active as the sign that the narration is still running, and
  // holds back the end of the belt step until it is off.
  if (tutorialCanvas) tutorialCanvas->SetActive(true);
  if (carControl) carControl->brakeInput = 1000;
  if (Ref<TutorialAudioManager> narrator = Narrator(tutorialAudioManager)) {
    narrator->StartRoutine(narrator->TutorialAudioStart(tutorialLevel), "Narration");
  }
}

// Entries up to the current step are shown and those before it are marked as passed. At level 2,
// entries 0 to 2 are visible, and 0 and 1 also get the colour and their second child.
void TutorialManager::Checklist() {
  for (int k = 0; k < static_cast<int>(tutorialCheckTexts.size()); ++k) {
    const Ref<SceneObject>& entry = tutorialCheckTexts[k];
    if (!entry) continue;
    entry->SetActive(k <= tutorialLevel);
    if (k >= tutorialLevel) continue;
    if (Ref<Image> image = entry->Get<Image>()) image->color = tutorialCheckTextColor;
    std::vector<Ref<SceneObject>> children = entry->Children();
    if (children.size() > 1) children[1]->SetActive(true);
  }
}

void TutorialManager::SetGuide(int step) {
  Ref<DGraph> graph = DGraph::Instance();
  if (!graph || step >= static_cast<int>(tutorialEndPoint.size()) || !tutorialEndPoint[step]) return;
  graph->SetNewEndNode(tutorialEndPoint[step]->Position());
}

// Runs when a step begins and again after each failure in it, so every case must bear repeating.
void TutorialManager::StepSetup() {
  if (!carControl) return;
  switch (tutorialLevel) {
    case 0:
      Log::Info("SeatBelt Rule Tutorial");
      carControl->SetCanControl(false);
      carControl->SetEnabled(false);
      break;
    case 1:
      Log::Info("SpeedLimit Rule Tutorial");
      // Undoes the belt step's lock on the car. The later cases do not touch control, so they rely
      // on this having run.
      carControl->SetEnabled(true);
      carControl->SetCanControl(true);
      if (minimapCamera) {
        minimapCamera->SetLocalPosition(localPos);
        minimapCamera->SetLocalEulerAngles(localRot);
      }
      SetGuide(1);
      break;
    case 2:
      Log::Info("Double Lane Rule Tutorial");
      // Set on every run, so a retry after the first lane change points to the left change again.
      if (tutorialLeftAnimObj) tutorialLeftAnimObj->SetActive(true);
      if (tutorialRightAnimObj) tutorialRightAnimObj->SetActive(false);
      SetGuide(2);
      break;
    case 3:
      Log::Info("Turn Rule Tutorial");
      if (turnDetector) {
        if (Ref<TutorialTurnRule> turns = turnDetector->Get<TutorialTurnRule>()) turns->SetEnabled(true);
      }
      carControl->steeringHelper = true;
      SetGuide(3);
      break;
    case 4:
      Log::Info("Light Rule Tutorial");
      SetGuide(4);
      break;
    default:
      break;
  }
}

void TutorialManager::OnUpdate() {
  // The belt step ends once the belt is fastened, by a switch or its key, during the step's narration or after it;
  // a belt still open when the narration ends is asked for on the driving screen.
  const bool narrating = tutorialCanvas && tutorialCanvas->ActiveSelf();
  if (tutorialLevel == 0 && carControl && !narrating) {
    if (carControl->isSeatBeltUsed) {
      Tutorial_SeatBeltComplete();
    } else {
      StartEngineTutorial();
    }
  }
  if (isSpeedControl && carControl && carControl->speed > speedLimit) {
    Log::Info("Speed Limit Rule Tutorial Failed");
    // Cleared first so that one speeding counts as one failure; the zone's start trigger sets it
    // again on the next try.
    isSpeedControl = false;
    TutorialFailed();
  }
}

void TutorialManager::Tutorial_SeatBeltComplete() {
  // OnUpdate calls this every frame while the belt is on at level 0. NextStep raises the level at
  // once, so a repeated call stops here.
  if (tutorialLevel != 0) return;
  if (seatbeltButton) seatbeltButton->SetActive(false);
  // Belted, the driver starts the engine for the drive.
  if (carControl && !carControl->engineRunning) carControl->StartEngine();
  NextStep();
}

// Only records the belt; OnUpdate passes the step, on the first frame when the narration canvas is
// off.
void TutorialManager::FastenSeatBelt() {
  if (tutorialLevel == 0 && carControl) carControl->isSeatBeltUsed = true;
}

void TutorialManager::Tutorial_SpeedLimitComplete() {
  isSpeedControl = false;
  if (tutorialLevel == 1) NextStep();
}

// The changes must come left first, then right. Left alone moves the hint on, and both together
// pass the step. Right alone is thrown away without failing the step, so the player begins again
// with the left change.
void TutorialManager::Tutorial_DoubleLaneControl() {
  if (leftDoubleRule && !rightDoubleRule) {
    if (tutorialLeftAnimObj) tutorialLeftAnimObj->SetActive(false);
    if (tutorialRightAnimObj) tutorialRightAnimObj->SetActive(true);
  } else if (leftDoubleRule && rightDoubleRule) {
    Log::Info("DoubleLane Rule Success");
    Tutorial_DoubleLaneComplete();
  } else if (rightDoubleRule) {
    Log::Info("DoubleLane Rule Failed");
    leftDoubleRule = rightDoubleRule = false;
  }
}

void TutorialManager::Tutorial_DoubleLaneComplete() {
  Log::Info("DoubleLane Rule Complete");
  if (tutorialLeftAnimObj) tutorialLeftAnimObj->SetActive(false);
  if (tutorialRightAnimObj) tutorialRightAnimObj->SetActive(false);
  leftDoubleRule = rightDoubleRule = false;
  if (tutorialLevel == 2) NextStep();
}

void TutorialManager::Tutorial_TurnRuleComplete() {
  Log::Info("Turn Rule Tutorial Complete");
  turnTutorial = true;
  if (tutorialLevel == 3) NextStep();
  // StepSetup switches the detector on for step 3, and it goes off again here once the step is
  // passed.
  if (turnDetector) {
    if (Ref<TutorialTurnRule> turns = turnDetector->Get<TutorialTurnRule>()) turns->SetEnabled(false);
  }
}

void TutorialManager::Tutorial_LightRuleComplete() {
  Log::Info("Light Rule Tutorial Complete");
  if (tutorialLevel == 4) NextStep();
}

void TutorialManager::DoubleLaneAnimControl() {
  if (tutorialLeftAnimObj) tutorialLeftAnimObj->SetActive(false);
  if (tutorialRightAnimObj) tutorialRightAnimObj->SetActive(true);
}

void TutorialManager::NextStep() {
  // The level rises now, but the new step is set up a second later by NextStepRoutine. During that
  // second the old step's triggers no longer match the level, so a late one cannot pass or fail
  // it.
  ++tutorialLevel;
  if (Ref<TutorialTextAnimation> panel = Get<TutorialTextAnimation>()) panel->animStateUp = true;
  // No step is left to set up, so only the checklist is refreshed, which marks the last entry as
  // passed.
  if (tutorialLevel == StepCount()) {
    Checklist();
    Log::Info("Tutorial Finished");
    StartRoutine(ClosingRoutine(), "Closing");
    return;
  }
  Log::Info("Tutorial Not Finished");
  StartRoutine(NextStepRoutine(), "NextStep");
}

Routine TutorialManager::NextStepRoutine() {
  // The checklist is updated before the wait, so the player sees the passed step marked for a
  // second before the narration screen replaces the driving one.
  Checklist();
  co_await Seconds(1);
  Narration();
  // The car is not moved here: after a pass it goes on from where it stands, and only a failure
  // sends it to a start point.
  ShowGroup();
  StepSetup();
  if (navigateObject) navigateObject->SetActive(false);
}

Routine TutorialManager::ClosingRoutine() {
  NarratorPictures(tutorialLevel);
  co_await Seconds(2);
  if (kvdCanvas) kvdCanvas->SetActive(false);
  if (navigateObject) navigateObject->SetActive(tutorialLevel > 1);
  if (tutorialCanvas) tutorialCanvas->SetActive(true);
  if (carControl) carControl->brakeInput = 1000;
  if (Ref<TutorialAudioManager> narrator = Narrator(tutorialAudioManager)) {
    // Narration 5 is the closing one, after those of steps 0 to 4.
    narrator->StartRoutine(narrator->TutorialAudioStart(5), "Narration");
  }
}

void TutorialManager::Finished() {
  // Cash and experience are added the first time only; a later run skips to the win panel and
  // leaves the database alone.
  if (OrvanePrefs::GetInt(kPaidKey, 0) != 1) {
    Database& database = Database::Instance();
    database.SetCash(database.Cash() + levelCash);
    database.SetXp(database.Xp() + levelExp);
    OrvanePrefs::SetInt(kPaidKey, 1);
    database.Save(true);
  }
  if (Ref<DGraph> graph = DGraph::Instance()) graph->SetNewEndNode({});
  if (kvdCanvas) kvdCanvas->SetActive(false);
  if (winPanel) winPanel->SetActive(true);
}

// Restarts the current step without changing tutorialLevel: the car stops, the step's failure
// narration starts, the car goes back to the start point, and the step's objects, hints and
// checklist are set again.
void TutorialManager::TutorialFailed() {
  // A trigger touched after the last pass must not restart anything while the tutorial is closing.
  if (tutorialLevel >= StepCount()) return;
  // PutCarAtStart returns early for a step without a start point, so the car is stopped here too.
  if (carControl && carControl->Rigid) carControl->Rigid->SetVelocity({});
  if (Ref<TutorialAudioManager> narrator = Narrator(tutorialAudioManager)) {
    narrator->StartRoutine(narrator->TutorialAudioCrashWrongWay(tutorialLevel));
  }
  Log::Error("Tutorial Failed Index : {}", tutorialLevel);
  // The pedal is held down by code so that the car stays put at the start; ReleaseStopCar lets it
  // go after a second.
  if (stopCar) {
    stopCar->input = 0;
    stopCar->pressing = true;
  }
  PutCarAtStart();
  ShowGroup();
  StepSetup();
  Checklist();
  StartRoutine(ReleaseStopCar(), "ReleaseStopCar");
}

Routine TutorialManager::ReleaseStopCar() {
  co_await Seconds(1);
  if (stopCar) stopCar->pressing = false;
}

// Brakes and narrates but does not restart the step, so a caller that wants the retry calls
// TutorialFailed as well, as the wrong-way zone does. The text "WrongWay" picks narration 6 and
// any other text picks 5.
void TutorialManager::WrongWayCrashRuleFailed(const std::string& ruleINfo) {
  Log::Info("Wrong Way - Crash Rule Failed {}", ruleINfo);
  if (carControl) carControl->brakeInput = 1000;
  if (Ref<TutorialAudioManager> narrator = Narrator(tutorialAudioManager)) {
    narrator->StartRoutine(narrator->TutorialAudioCrashWrongWay(ruleINfo == "WrongWay" ? 6 : 5));
  }
}

void TutorialManager::StartEngineTutorial() {
  // OnUpdate asks every frame while the belt is open, and this flag makes the button come on only
  // once.
  if (isSeatBelt) return;
  isSeatBelt = true;
  if (seatbeltButton) seatbeltButton->SetActive(true);
}

// The argument is a key for LanguageHandler, not the text to show.
void TutorialManager::TutorialTextControl(const std::string& text) {
  if (ruleInfoTxt) ruleInfoTxt->text = LanguageHandler::GetString(text);
}

void TutorialManager::TutorialCompleteAnim(bool textState) {
  if (ruleInfoTxt) ruleInfoTxt->color = textState ? Color(0.3f, 0.9f, 0.4f) : Color(1, 1, 1);
}

bool TutorialOfferPrompt::ShouldAsk() {
  return ServisKontrol::SignedInAnyNetwork() && OrvanePrefs::GetInt("TutorialOffered", 0) == 0 &&
         OrvanePrefs::GetInt(kPaidKey, 0) == 0;
}

void TutorialOfferPrompt::OnUpdate() {
  // Asked every frame rather than once at the start, so a player who signs in later still gets the
  // offer.
  if (!ShouldAsk()) return;
  // Recorded before the panel opens, so the offer counts as made even if the player never answers
  // it.
  OrvanePrefs::SetInt("TutorialOffered", 1);
  if (offer) offer->SetActive(true);
  SetEnabled(false);
}

}  // namespace zt
