/*
 * Moves the own car between the city and a garage scene loaded beside it, behind a full-screen
 * fade. Entering and leaving each run as one routine: the panel turns opaque, the scene, car and
 * camera change, and the panel clears again. `moving_` bars a new move during the covered part,
 * and `inGarage_` decides which direction is accepted. The garage scene's reference object
 * registers itself on waking, and the loading routine reaches the stand and camera point through
 * it.
 */
#include "game/online/freeroam/online_garage.h"

#include <cmath>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/canvas_group.h"
#include "game/data/constants.h"
#include "game/online/net/local_car.h"
#include "game/vehicle/car_body_controller.h"
#include "game/vehicle/kvd_camera.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "game/vehicle/material_loader.h"

namespace zt {

namespace {

Ref<KVD_Camera> PlayerCamera() {
  Ref<KVD_SceneManager> scene = KVD_SceneManager::Instance();
  return scene ? scene->activePlayerCamera : Ref<KVD_Camera>();
}

float Rounded2(float value) { return std::round(value * 100) / 100; }

/// Sets the car down at rest on a pose.
void PlaceCar(SceneObject& car, const SceneObject& at) {
  car.SetPosition(at.Position());
  car.SetRotation(at.Rotation());
  // Without this the car would keep the speed it arrived with and roll off its new place.
  if (Ref<Rigidbody> body = car.Get<Rigidbody>()) {
    body->SetVelocity({});
    body->SetAngularVelocity({});
  }
}

void SendCarState(bool state) {
  if (Ref<SceneObject> car = local_car::Object()) {
    if (Ref<MaterialLoader> root = car->Get<MaterialLoader>()) root->SendRPCCarState(state);
  }
}

}  // namespace

// --- The manager ------------------------------------------------------------------------------------------------

void OnlineGarageManager::OnStart() {
  for (const auto& [scene, places] : placesForScene) {
    if (places) places->SetActive(scene == Scenes::Active().Name());
  }
  // A city without an entry keeps the exit position that was already assigned.
  if (const auto exit = garageExitPositions.find(Scenes::Active().Name()); exit != garageExitPositions.end()) {
    garageExitPosition = exit->second;
  }
}

void OnlineGarageManager::MarkCar(bool inGarage) {
  if (Ref<SceneObject> car = local_car::Object()) {
    // Inactive children are searched too, so the mark also reaches a body that is switched off.
    if (Ref<CarBodyController> body = car->GetInChildren<CarBodyController>(Inactive::Include)) {
      body->isOnlineGarage = inGarage;
    }
  }
}

void OnlineGarageManager::EnterGarage() {
  if (moving_ || inGarage_) return;
  // Set before the routine starts, so a second call changes nothing.
  moving_ = true;
  if (Ref<KVD_Camera> camera = PlayerCamera()) camera->isGarage = true;
  MarkCar(true);
  SendCarState(false);
  StartRoutine(StartEnterGarageSystem(this));
}

void OnlineGarageManager::ExitGarage() {
  if (moving_ || !inGarage_) return;
  moving_ = true;
  StartRoutine(StartExitGarageSystem(this));
}

Routine OnlineGarageManager::FadeIn(Ref<OnlineGarageManager> self) {
  while (self->canvasGroup && Rounded2(self->canvasGroup->alpha) <= 0.99f) {
    // Each frame covers a share of what is left: at 0.02 seconds a frame the share is 4%, so alpha
    // goes 0, 0.04, 0.0784.
    self->canvasGroup->alpha = Lerp(self->canvasGroup->alpha, 1.0f, kFadeInSpeed * Clock::DeltaTime());
    co_await NextFrame();
  }
}

Routine OnlineGarageManager::FadeOut(Ref<OnlineGarageManager> self) {
  while (self->canvasGroup && Rounded2(self->canvasGroup->alpha) >= kFadeOutStop) {
    self->canvasGroup->alpha = Lerp(self->canvasGroup->alpha, 0.0f, kFadeOutSpeed * Clock::DeltaTime());
    co_await NextFrame();
  }
  // The loop ends once alpha rounds to 0.09 or less; the small rest is dropped here, and the panel
  // object can go.
  if (self->canvasGroup) self->canvasGroup->alpha = 0;
  if (self->loadingCanvas) self->loadingCanvas->SetActive(false);
}

Routine OnlineGarageManager::StartEnterGarageSystem(Ref<OnlineGarageManager> self) {
  if (self->loadingCanvas) self->loadingCanvas->SetActive(true);
  co_await FadeIn(self);
  // Waits out the frame in which the panel became opaque, so the camera and scene change behind
  // it.
  co_await EndOfFrame();
  // The mode changes before the garage loads, because placing the car there switches this camera
  // off.
  if (Ref<KVD_Camera> camera = PlayerCamera()) camera->ChangeCamera(KVD_Camera::CameraMode::TPS);
  co_await LoadSceneAsync(self);
  self->inGarage_ = true;
  Log::Info("[garage] the own car stands in the online garage");
  if (self->carSelectSystem) self->carSelectSystem->CreateCarUI();
  co_await RealSeconds(0.15);
  self->moving_ = false;
  co_await FadeOut(self);
  Log::Info("[garage] the valet is open");
}

Routine OnlineGarageManager::LoadSceneAsync(Ref<OnlineGarageManager> self) {
  (void)self;
  // A garage that is already loaded is not loaded twice, but the car and camera are still placed
  // in it.
  if (!Scenes::IsLoaded(Constants::OnlineGarage)) {
    Asset<SceneOperation> loading = Scenes::LoadAsync(Constants::OnlineGarage, LoadMode::Additive);
    if (loading) co_await loading->Finished();
  }
  // `Instance()` is empty until the reference object has woken, so the new scene gets a frame for
  // that.
  co_await NextFrame();
  if (Ref<OnlineGarageReference> garage = OnlineGarageReference::Instance()) garage->SetPosition();
}

// Loads and places without the fade and without touching `inGarage_` or `moving_`.
void OnlineGarageManager::LoadGarageScene() { StartRoutine(LoadSceneAsync(this)); }

Routine OnlineGarageManager::StartExitGarageSystem(Ref<OnlineGarageManager> self) {
  // Starts the fade from transparent, whatever alpha was left on the panel.
  if (self->canvasGroup) self->canvasGroup->alpha = 0;
  if (self->loadingCanvas) self->loadingCanvas->SetActive(true);
  co_await FadeIn(self);
  co_await EndOfFrame();
  self->MarkCar(false);
  if (Scenes::IsLoaded(Constants::OnlineGarage)) {
    if (Asset<SceneOperation> unloading = Scenes::Unload(Constants::OnlineGarage)) co_await unloading->Finished();
  }
  if (self->carSelectSystem) self->carSelectSystem->CanvasControl(false);
  self->SetExitPosition();
  // Undoes what placing the car in the garage did to the camera; left disabled, it would stay at
  // the garage's camera point.
  if (Ref<KVD_Camera> camera = PlayerCamera()) {
    camera->isGarage = false;
    camera->SetEnabled(true);
  }
  // Looks the local car up again, so the mark is also cleared on a car that became the local one
  // during the unloading.
  self->MarkCar(false);
  self->inGarage_ = false;
  co_await RealSeconds(0.15);
  self->moving_ = false;
  co_await FadeOut(self);
  // Comes last, when the car already stands at the exit, so the others are not shown it on the
  // stand.
  SendCarState(true);
  Log::Info("[garage] the own car left the online garage");
}

// Unlike `PlaceCar`, this leaves the car's velocity alone, and its rotation too when
// `platformRotation` is empty.
void OnlineGarageManager::SetCarPosition() {
  Ref<SceneObject> car = local_car::Object();
  if (!car || !platform) return;
  car->SetPosition(platform->Position());
  if (platformRotation) car->SetRotation(platformRotation->Rotation());
}

void OnlineGarageManager::SetExitPosition() {
  Ref<SceneObject> car = local_car::Object();
  if (car && garageExitPosition) PlaceCar(*car, *garageExitPosition);
}

// --- The entrance -----------------------------------------------------------------------------------------------

void OnlineGarageTrigger::OnWake() { OnlineCarSelectSystem::changedCar.Add(this, &OnlineGarageTrigger::ChangedCar); }

// The event holds this object as a listener; left registered, it would be called after its
// destruction.
void OnlineGarageTrigger::OnDestroy() { OnlineCarSelectSystem::changedCar.RemoveAll(this); }

void OnlineGarageTrigger::Open() {
  if (Ref<OnlineGarageManager> manager = OnlineGarageManager::Instance()) manager->EnterGarage();
}

// --- The garage scene -------------------------------------------------------------------------------------------

void OnlineGarageReference::OnWake() {
  if (instance_ && instance_.Get() != this) {
    Object().Destroy();
    return;
  }
  instance_ = this;
}

void OnlineGarageReference::OnDestroy() {
  // A rejected duplicate is destroyed as well and must not clear the registered one.
  if (instance_.Get() == this) instance_ = {};
}

void OnlineGarageReference::SetPosition(Ref<SceneObject> car) {
  if (!car) car = local_car::Object();
  // Without a pivot the car stays where it is but is still marked; without a camera point the
  // camera is only switched off.
  if (car && pivot) PlaceCar(*car, *pivot);
  if (car) {
    if (Ref<CarBodyController> body = car->GetInChildren<CarBodyController>(Inactive::Include)) {
      body->isOnlineGarage = true;
    }
  }
  if (Ref<KVD_Camera> camera = PlayerCamera()) {
    camera->SetEnabled(false);
    if (pivotCam) {
      camera->Object().SetPosition(pivotCam->Position());
      camera->Object().SetRotation(pivotCam->Rotation());
      // The view itself hangs below the rig, where the last driving frame left it.
      if (Ref<Camera> view = camera->Object().GetInChildren<Camera>(Inactive::Include)) {
        view->Object().SetPosition(pivotCam->Position());
        view->Object().SetRotation(pivotCam->Rotation());
      }
    }
  }
}

}  // namespace zt
