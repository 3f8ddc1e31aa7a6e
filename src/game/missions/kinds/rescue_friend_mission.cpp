/*
 * Runs the rescue mission from the friend's placement to the outcome of the police chase. Enabling
 * the manager draws a place for the friend's area; a stop in the pick-up zone inside it hands over
 * to the manager, which hides the area and sends the shared police car after the player. The
 * companion component on that car passes progress to the chase bar and the verdict back to the
 * manager, which stands the police down and tells the scheduler. The manager fills in the
 * companion's links before starting it, since the bar and the verdict travel through them.
 */
#include "game/missions/kinds/rescue_friend_mission.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/slider.h"
#include "game/missions/rewards/driver_mission_ui_system.h"
#include "game/missions/scheduler/driver_mission.h"
#include "game/missions/scheduler/driver_mission_system.h"
#include "game/online/freeroam/online_driver_police_pursuit.h"
#include "game/online/net/local_car.h"
#include "game/progression/reputation.h"
#include "game/vehicle/kvd_ai_car_controller.h"
#include "game/vehicle/kvd_car_controller_v3.h"

namespace zt {

namespace {

void ShowStep(int step) {
  Ref<DriverMissionSystem> scheduler = DriverMissionSystem::Instance;
  if (scheduler && scheduler->driverMissionUI) scheduler->driverMissionUI->ChangeMissionInfo(step);
}

Ref<SceneObject> PoliceCar() {
  Ref<RescueFriendMissionReference> reference = RescueFriendMissionReference::Instance();
  return reference ? reference->policeCar : Ref<SceneObject>{};
}

}  // namespace

// ---- start zone

void RescueFriendMissionStartController::OnTriggerExit(Collider& other) {
  if (IsLocalPlayerCar(other)) isTrigger = true;
}

// ---- police car holder

void RescueFriendMissionReference::OnWake() {
  // The first holder to wake keeps the slot; a later one destroys its whole object, so the police
  // car that PoliceCar() finds does not change under a running mission.
  if (instance_) {
    Object().Destroy();
    return;
  }
  instance_ = this;
}

void RescueFriendMissionReference::OnDestroy() {
  // A rejected duplicate also gets here, so the slot is emptied only by the holder that owns it.
  if (instance_.Get() == this) instance_ = {};
}

// ---- chase bar

void RescueFriendPoliceSliderController::SliderControl(float val, bool isFailed) {
  if (!pursuitInfoSlider) return;
  pursuitInfoSlider->SetMaxValue(kStretch);
  pursuitInfoSlider->SetValue(val);
  // The fill image is looked up once and kept; a bar without a fill rectangle still shows its
  // value, only without the change of sprite.
  if (!sliderColorObject && pursuitInfoSlider->fillRect)
    sliderColorObject = pursuitInfoSlider->fillRect->Object().Get<Image>();
  if (sliderColorObject) sliderColorObject->sprite = isFailed ? policeFailedImage : policeCompletedImage;
}

void RescueFriendPoliceSliderController::ShowContainer(bool shown) {
  if (pursuitSliderParent) pursuitSliderParent->SetActive(shown);
}

void RescueFriendPoliceSliderController::SliderOnOff(bool /*isEscape*/, bool state) {
  if (state) ShowContainer(true);
}

void RescueFriendPoliceSliderController::SliderOnOffDelay(bool state) {
  // The switch is deferred through CallAfter even with a delay of 0, and state is captured by
  // value, so the later call uses the value given here.
  CallAfter("SliderOnOffDelay", 0, [this, state] {
    ShowContainer(state);
    if (pursuitSliderPanel) pursuitSliderPanel->SetActive(true);
    if (infoPanel) infoPanel->SetActive(false);
  });
}

// ---- mission manager

void RescueFriendMissionManager::OnEnable() {
  // The rescue's own police: no speed trap chases meanwhile.
  if (Ref<OnlineDriverPolicePursuit> police = OnlineDriverPolicePursuit::Instance()) police->MissionControl(true);
  GenerateRandomArea();
}

// Moves the friend's area to one drawn end point and shows it. Any missing link, an empty list or
// an empty entry returns early and leaves the area as it was.
void RescueFriendMissionManager::GenerateRandomArea() {
  if (!mission || !mission->randomPositionObject || !characterAreaTransform) return;
  Ref<DriverMissionEndPoint> points = mission->randomPositionObject->Get<DriverMissionEndPoint>();
  if (!points || points->endPoint.empty()) return;
  const int drawn = Rng().Range(0, static_cast<int>(points->endPoint.size()));
  const Ref<SceneObject>& place = points->endPoint[drawn].endPoint;
  if (!place) return;
  if (isWorld) {
    characterAreaTransform->SetPosition(place->Position());
    characterAreaTransform->SetRotation(place->Rotation());
    // Child 1 of the drawn place marks where the police car starts. A place with fewer than two
    // children leaves policeCarPosition at its previous value.
    if (place->ChildCount() > 1) policeCarPosition = place->Child(1).Position();
  } else {
    characterAreaTransform->SetLocalPosition(place->LocalPosition());
  }
  characterAreaTransform->SetActive(true);
}

void RescueFriendMissionManager::PoliceCarActive(bool state) {
  if (!state) return;
  Log::Info("Polis aracı aktif ediliyor...");
  // The pick-up zone lies inside this area, so hiding it also ends the stay events that would
  // otherwise start the chase again at each step.
  if (characterAreaTransform) characterAreaTransform->SetActive(false);
  SetupPoliceAICar();
  ShowStep(1);
}

void RescueFriendMissionManager::SetupPoliceAICar() {
  Log::Info(" AICarComponent Starting...");
  Ref<SceneObject> police = PoliceCar();
  if (!police) return;
  // The car is reused from mission to mission, so it is moved to the new start while its setup is
  // still under way and activated only at the end.
  police->SetPosition(policeCarPosition);
  aiCarController = police->Get<KVD_AICarController>();
  aiCarKVDController = police->Get<KVD_CarControllerV3>();
  aiCar = police->Get<RescueFriendAICarController>();
  // Both links must be set before DistanceControlStart below: without the manager, Decided would
  // drop the verdict and the mission would not end.
  if (aiCar) {
    aiCar->SliderController = sliderController;
    aiCar->manager = this;
  }
  if (aiCarKVDController) aiCarKVDController->SetEnabled(true);
  if (aiCarController) aiCarController->isRescueFriend = true;
  if (aiCarController) {
    aiCarController->DetectorControl();
    aiCarController->_AIType = KVD_AICarController::AIType::ChaseTarget;
    aiCarController->targetTag = "Player";
    aiCarController->SetEnabled(true);
    if (Ref<KVD_CarControllerV3> player = local_car::Controller()) {
      std::vector<Ref<KVD_CarControllerV3>>& targets = aiCarController->targetsInZone;
      // The list can still hold the player from an earlier chase with the same car, so the
      // controller is added only when it is absent.
      if (std::find(targets.begin(), targets.end(), player) == targets.end()) targets.push_back(player);
    }
  }
  police->SetActive(true);
  if (aiCar) aiCar->DistanceControlStart();
}

// Called both by the verdict and by OnDisable, so it may run twice for one mission. Every step
// only switches something off, which makes a repeat harmless.
void RescueFriendMissionManager::StandPoliceDown() {
  if (characterAreaTransform) characterAreaTransform->SetActive(false);
  if (Ref<SceneObject> police = PoliceCar()) {
    police->SetActive(false);
    if (Ref<KVD_CarControllerV3> controller = police->Get<KVD_CarControllerV3>()) controller->SetEnabled(false);
    if (Ref<KVD_AICarController> driver = police->Get<KVD_AICarController>()) driver->SetEnabled(false);
  }
  if (sliderController) sliderController->ShowContainer(false);
}

void RescueFriendMissionManager::MissionState(bool state) {
  // The police stands down before the scheduler hears the result, so the car and the bar are
  // already off when the scheduler's own handling begins.
  StandPoliceDown();
  Ref<DriverMissionSystem> scheduler = DriverMissionSystem::Instance;
  if (state) {
    Log::Info("Görev başarılı!");
    if (scheduler) scheduler->CompletedMission();
  } else {
    Log::Info("Görev başarısız!");
    if (scheduler) scheduler->FailedMission();
  }
}

void RescueFriendMissionManager::OnDisable() {
  // Covers a mission that ends without a verdict, such as one hidden in mid-chase; the call after
  // it undoes the MissionControl(true) made in OnEnable.
  StandPoliceDown();
  if (Ref<OnlineDriverPolicePursuit> police = OnlineDriverPolicePursuit::Instance()) police->MissionControl(false);
}

// ---- pick-up zone

void RescueFriendEndController::OnTriggerEnter(Collider& other) {
  if (IsLocalPlayerCar(other)) Log::Info("Bitiş  Noktasına Geldi.");
}

void RescueFriendEndController::OnTriggerStay(Collider& other) {
  // A speed of exactly 1 counts as a stop: 0.8 and 1.0 go on, 1.5 returns.
  if (!IsLocalPlayerCar(other) || LocalCarSpeed() > 1) return;
  Log::Info("Görev Teslim Edildi. Ödül Verme Kısmına Geçiliyor...");
  if (manager) manager->PoliceCarActive(true);
}

// ---- police companion

void RescueFriendAICarController::OnWake() {
  if (instance_) {
    Destroy();
    return;
  }
  instance_ = this;
}

void RescueFriendAICarController::OnDestroy() {
  if (instance_.Get() == this) instance_ = {};
}

void RescueFriendAICarController::ShowBar() {
  if (SliderController) SliderController->ShowContainer(true);
}

void RescueFriendAICarController::ShowProgress(float seconds, bool closing) {
  if (SliderController) SliderController->SliderControl(seconds, closing);
}

void RescueFriendAICarController::Decided(bool escaped) {
  if (manager) manager->MissionState(escaped);
}

void RescueFriendMainMapReference::OnEnable() {
  const Ref<ZTReputationSystem> ranks = ZTReputationSystem::Instance();
  if (!ranks || !reputationIcon) return;
  const Asset<Sprite> icon = ranks->PlayersDetailIcon();
  if (!icon) return;
  reputationIcon->sprite = icon;
  // The longer side in world units gives the scale: a 256 by 128 sprite at 100 pixels per unit is
  // 2.56 across, so an iconSize of 40 scales it by 15.625. A sprite of zero size keeps the old
  // scale.
  const float across = std::max(icon->rect.width, icon->rect.height) / icon->pixelsPerUnit;
  if (across > 0) reputationIcon->Object().SetLocalScale(Vec3(iconSize / across));
}

}  // namespace zt
