/*
 * Turns the on-screen controls and device tilt into driving values each frame and writes them onto
 * the active player car, unless that car is under an external controller. The steering choice
 * lives in KVD_Settings and is saved under "SavedControl"; OnUpdate rereads the setting every
 * frame, so a change needs no further call. The horn source is looked up on the car when first
 * needed, then shared by HornPlay and HornStop.
 */
#include "game/vehicle/kvd_mobile_buttons.h"

#include "engine/audio/audio_source.h"
#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/customization/car_property.h"
#include "game/data/database.h"
#include "game/online/freeroam/drag_race_test.h"
#include "game/vehicle/car_damage.h"
#include "game/vehicle/kvd_camera.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "game/vehicle/kvd_settings.h"
#include "game/vehicle/kvd_ui_controller.h"
#include "game/vehicle/kvd_ui_steering_wheel_controller.h"

namespace zt {

// An unassigned control reads as 0, so a canvas may leave out pedals or buttons.
float KVD_MobileButtons::GetInput(const Ref<KVD_UIController>& control) { return control ? control->input : 0; }

void KVD_MobileButtons::OnStart() {
  CarSirenControl();
  if (Asset<KVD_Settings> settings = KVD_Settings::Instance()) {
    settings->dontUseSkidmarks = false;  // marks are cheap here, and the road shows where the car slid
    settings->dontUseAnyParticleEffects = false;
  }
  // The fallback 3 lies outside the 0 to 2 that ChangeController accepts, so with nothing saved
  // the call returns early and the settings keep their current controller.
  ChangeController(Prefs::GetInt("SavedControl", 3));
}

void KVD_MobileButtons::CarSirenControl() {
  if (Scenes::Active().Name() == "0-ASIL MENU") return;
  mostUsedCar::mostUsedCarCounterIncrement();
  const Database& db = Database::Instance();
  const std::string id = db.CurrentCar();
  const Database::CarProperties records = db.CarCustomizationInfos();
  const auto record = records.find(id);
  // Either a customization record with carPoliceLight of 0 or more, or one of three ids that
  // qualify even without a record.
  const bool lightBar = (record != records.end() && record->second.carPoliceLight >= 0) || id == "police_mustang" ||
                        id == "fire_merso" || id == "ambulance_transit";
  if (sirenObj) sirenObj->SetActive(lightBar);
}

void KVD_MobileButtons::ChangeController(int index) {
  if (index < 0 || index > 2) return;
  // During a drag race neither the setting nor the saved preference changes.
  if (Ref<DragRaceTest> race = DragRaceTest::Instance(); race && race->isPlaying) {
    Log::Info("Yarış esnasında kontrol değiştirilemez!");
    return;
  }
  if (Asset<KVD_Settings> settings = KVD_Settings::Instance()) {
    settings->mobileController = static_cast<KVD_Settings::MobileController>(index);
  }
  Prefs::SetInt("SavedControl", index);
}

// Without this reset the car would keep the last pedal values, as no update follows to overwrite
// them. Boost rests at 1 because it is a factor, not a pedal.
void KVD_MobileButtons::OnDisable() {
  gasInput = brakeInput = leftInput = rightInput = steeringWheelInput = handbrakeInput = gyroInput = 0;
  NOSInput = 1;
  Ref<KVD_SceneManager> registry = KVD_SceneManager::Instance();
  Ref<KVD_CarControllerV3> car = registry ? registry->activePlayerVehicle : Ref<KVD_CarControllerV3>();
  if (!car || car->externalController) return;
  car->gasInput = car->brakeInput = car->steerInput = car->handbrakeInput = 0;
  car->boostInput = 1;
}

void KVD_MobileButtons::OnUpdate() {
  const Asset<KVD_Settings> settings = KVD_Settings::Instance();
  const auto type = settings ? settings->mobileController : KVD_Settings::MobileController::TouchScreen;
  gyroInput =
      type == KVD_Settings::MobileController::Gyro ? Input::Tilt().x * (settings ? settings->gyroSensitivity : 3) : 0;
  const auto show = [](const Ref<SceneObject>& object, bool shown) {
    if (object && object->ActiveSelf() != shown) object->SetActive(shown);
  };
  const bool wheel = type == KVD_Settings::MobileController::SteeringWheel;
  const bool buttons = type == KVD_Settings::MobileController::TouchScreen;
  if (steeringWheel) show(&steeringWheel->Object(), wheel);
  if (leftButton) show(&leftButton->Object(), buttons);
  if (rightButton) show(&rightButton->Object(), buttons);
  steeringWheelInput = steeringWheel && wheel ? steeringWheel->input : 0;
  Ref<KVD_SceneManager> registry = KVD_SceneManager::Instance();
  Ref<KVD_CarControllerV3> car = registry ? registry->activePlayerVehicle : Ref<KVD_CarControllerV3>();
  const float gas = GetInput(gasButton) + GetInput(gradialGasButton);
  const float brake = GetInput(brakeButton) + GetInput(gradialBrakeButton);
  // With auto reverse on and a direction other than 1 the pedals trade places: brake 1 and gas 0
  // reach the car as gasInput 1 and brakeInput 0.
  const bool swap = car && car->direction != 1 && Database::Instance().autoReverseEnabled();
  gasInput = swap ? brake : gas;
  brakeInput = swap ? gas : brake;
  leftInput = GetInput(leftButton);
  rightInput = GetInput(rightButton);
  handbrakeInput = GetInput(handbrakeButton);
  // A released button gives 0, raised to the neutral 1; 0.6 gives 1.5 and a full press of 1 gives
  // 2.5.
  NOSInput = Clamp(GetInput(NOSButton) * 2.5f, 1.0f, 2.5f);
  if (!car || car->externalController) return;
  car->gasInput = gasInput;
  car->brakeInput = brakeInput;
  // Right is positive and left negative; the wheel and tilt terms are 0 unless their control type
  // is chosen.
  car->steerInput = rightInput - leftInput + steeringWheelInput + gyroInput;
  car->handbrakeInput = handbrakeInput;
  car->boostInput = NOSInput;
  // Tried again each frame until the car yields a horn source.
  if (!hornAudio) HornSetUp();
}

void KVD_MobileButtons::ChangeCamera() {
  Ref<KVD_SceneManager> registry = KVD_SceneManager::Instance();
  if (registry && registry->activePlayerCamera) registry->activePlayerCamera->ChangeCamera();
}

void KVD_MobileButtons::HornSetUp() {
  Ref<KVD_SceneManager> registry = KVD_SceneManager::Instance();
  if (!registry || !registry->activePlayerVehicle) return;
  if (Ref<SceneObject> horn = registry->activePlayerVehicle->Object().Find("RES")) hornAudio = horn->Get<AudioSource>();
}

void KVD_MobileButtons::HornPlay() {
  if (!hornAudio) HornSetUp();
  if (hornAudio) {
    hornAudio->loop = true;
    hornAudio->Play();
  }
}

void KVD_MobileButtons::HornStop() {
  if (!hornAudio) return;
  hornAudio->SetTime(0);
  hornAudio->loop = false;
  hornAudio->Stop();
}

}  // namespace zt
