#include "game/missions/kinds/rescue_friend_mission.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/slider.h"
#include "game/missions/rewards/driver_mission_ui_system.h"
#include "game/missions/scheduler/driver_mission.h"
#include "game/missions/scheduler/driver_mission_system.h"
#include "game/online/net/local_car.h"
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
  if (instance_) {
    Object().Destroy();
    return;
  }
  instance_ = this;
}

void RescueFriendMissionReference::OnDestroy() {
  if (instance_.Get() == this) instance_ = {};
}

// ---- chase bar

void RescueFriendPoliceSliderController::SliderControl(float val, bool isFailed) {
  if (!pursuitInfoSlider) return;
  pursuitInfoSlider->SetMaxValue(kStretch);
  pursuitInfoSlider->SetValue(val);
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
  CallAfter("SliderOnOffDelay", 0, [this, state] {
    ShowContainer(state);
    if (pursuitSliderPanel) pursuitSliderPanel->SetActive(true);
    if (infoPanel) infoPanel->SetActive(false);
  });
}

// ---- mission manager

void RescueFriendMissionManager::OnEnable() { GenerateRandomArea(); }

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
    if (place->ChildCount() > 1) policeCarPosition = place->Child(1).Position();
  } else {
    characterAreaTransform->SetLocalPosition(place->LocalPosition());
  }
  characterAreaTransform->SetActive(true);
}

void RescueFriendMissionManager::PoliceCarActive(bool state) {
  if (!state) return;
  Log::Info("Polis aracı aktif ediliyor...");
  if (characterAreaTransform) characterAreaTransform->SetActive(false);
  SetupPoliceAICar();
  ShowStep(1);
}

void RescueFriendMissionManager::SetupPoliceAICar() {
  Log::Info(" AICarComponent Starting...");
  Ref<SceneObject> police = PoliceCar();
  if (!police) return;
  police->SetPosition(policeCarPosition);
  aiCarController = police->Get<KVD_AICarController>();
  aiCarKVDController = police->Get<KVD_CarControllerV3>();
  aiCar = police->Get<RescueFriendAICarController>();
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
      if (std::find(targets.begin(), targets.end(), player) == targets.end()) targets.push_back(player);
    }
  }
  police->SetActive(true);
  if (aiCar) aiCar->DistanceControlStart();
}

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

void RescueFriendMissionManager::OnDisable() { StandPoliceDown(); }

// ---- pick-up zone

void RescueFriendEndController::OnTriggerEnter(Collider& other) {
  if (IsLocalPlayerCar(other)) Log::Info("Bitiş  Noktasına Geldi.");
}

void RescueFriendEndController::OnTriggerStay(Collider& other) {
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

void RescueFriendAICarController::OnEnable() {
  aiKVD = Get<KVD_CarControllerV3>();
  aiCar = Get<KVD_AICarController>();
}

void RescueFriendAICarController::OnStart() {
  if (aiCar) {
    tempSpeed = aiCar->maximumSpeed;
    aiCar->DetectorControl();
  }
  tempPosition = Object().Position();
  tempRotation = Object().EulerAngles();
  tempTimer = 0;
  isTempState = true;
  if (!sirens.empty() && _audio) {
    _audio->SetClip(sirens[Rng().Range(0, static_cast<int>(sirens.size()))]);
    _audio->Play();
  }
}

void RescueFriendAICarController::DistanceControlStart() {
  targetCar = local_car::Object();
  // The car serves every rescue mission: a chase starts from nothing, whatever the last one left on the clocks.
  failedTimer = 0;
  completedTimer = 0;
  isDistanceControl = true;
  if (SliderController) SliderController->ShowContainer(true);
}

void RescueFriendAICarController::OnUpdate() {
  GroundRay();
  const float speed = aiKVD ? aiKVD->speed : 0;
  if (speed > kStuckSpeed) {
    isTempState = true;
    aiSpeedReset = 0;
  } else {
    aiSpeedReset += Clock::DeltaTime();
    if (aiSpeedReset > kStuckTime) {
      aiSpeedReset = 0;
      ResetPosRot();
    }
    isTempState = false;
    tempTimer = 0;
  }
  const float height = Object().Position().y;
  if (height < 0) isTempState = false;
  if (height < -15) {
    isTempState = false;
    ResetPosRot();
  }
  if (isDistanceControl) DistanceControl();
}

void RescueFriendAICarController::GroundRay() {
  QueryFilter filter = QueryFilter::Solids(groundLayer, &Object());
  if (Physics::Raycast(Object().Position(), kDown, rayDistance, filter)) {
    tempPosition = Object().Position();
    tempRotation = Object().EulerAngles();
    isRoad = true;
  } else {
    isRoad = false;
  }
}

void RescueFriendAICarController::ResetPosRot() {
  if (!isRoad && currentDistance > 10) {
    if (aiKVD && aiKVD->Rigid) {
      aiKVD->Rigid->SetVelocity({});
      aiKVD->Rigid->SetAngularVelocity({});
    }
    Object().SetRotation(Euler({0, Object().EulerAngles().y, 0}));
    Object().SetPosition({tempPosition.x, 2, tempPosition.z});
  }
  isTempState = true;
}

void RescueFriendAICarController::Stop() {
  if (!aiKVD) return;
  if (aiKVD->Rigid) aiKVD->Rigid->SetVelocity({});
  aiKVD->speed = 0;
}

void RescueFriendAICarController::DistanceControl() {
  if (!targetCar) return;
  currentDistance = Distance(Object().Position(), targetCar->Position());
  const float dt = Clock::DeltaTime();
  if (currentDistance > distanceFailed) {
    failedTimer += dt;
    if (failedTimer > RescueFriendPoliceSliderController::kStretch) {
      Stop();
      isDistanceControl = false;
      if (manager) manager->MissionState(true);
    }
    if (SliderController) SliderController->SliderControl(failedTimer, false);
    return;
  }
  failedTimer = 0;
  if (currentDistance < distanceCompleted) {
    completedTimer += dt;
    if (completedTimer > RescueFriendPoliceSliderController::kStretch) {
      Stop();
      isDistanceControl = false;
      if (manager) manager->MissionState(false);
    }
    if (SliderController) SliderController->SliderControl(completedTimer, true);
    return;
  }
  completedTimer = 0;
  if (SliderController) SliderController->SliderControl(0, true);
}

}  // namespace zt
