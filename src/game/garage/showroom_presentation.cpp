/*
 * Handles what surrounds a car on show: the covering fade, the camera distance, the showroom's
 * reflection and its pictures. The fade and the camera both react to the garage's spawn event,
 * each with a named routine that moves a value frame by frame. The reflection listens to the
 * purchase animation instead and swaps its bake when that starts. Listeners are removed and loaded
 * textures let go in the matching disable or destroy step.
 */
#include "game/garage/showroom_presentation.h"

#include <cmath>

#include "engine/base/clock.h"
#include "engine/base/color.h"
#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/render/environment.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/resources/resources.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/image.h"
#include "game/data/game_configs.h"
#include "game/garage/car_configs.h"
#include "game/garage/car_purchase_animation.h"
#include "game/garage/car_ui.h"
#include "game/garage/garage_manager.h"
#include "game/ui/menu/menu_camera.h"
#include "game/ui/widgets/script_manager.h"

namespace zt {

void CarFadeInOut::OnWake() { GarageManager::carSpawned.Add(this, &CarFadeInOut::CarSpawned); }

void CarFadeInOut::OnDestroy() { GarageManager::carSpawned.RemoveAll(this); }

void CarFadeInOut::CarSpawned() { StartRoutine(FadeOut(), "Fade"); }

// Starts from the overlay's present colour, not from `startColor`, so a fade that begins halfway
// through another does not jump.
Routine CarFadeInOut::FadeIn() {
  if (!image) co_return;
  image->Object().SetActive(true);
  co_await Fade(image, image->color, endColor);
}

Routine CarFadeInOut::FadeOut() {
  if (!image) co_return;
  co_await Fade(image, image->color, startColor);
}

Routine CarFadeInOut::Fade(Ref<Image> target, Color from, Color to) {
  const float start = Clock::Time();
  float elapsed = 0;
  while (elapsed < speed) {
    // The time is read before the colour is set, so the last pass overshoots and is clamped: 0.32
    // s of a 0.3 s fade gives 1, which is exactly `to`.
    elapsed = Clock::Time() - start;
    // Checked on each pass, because the image may be destroyed while the routine waits for a
    // frame.
    if (!target) co_return;
    target->color = Lerp(from, to, speed > 0 ? std::clamp(elapsed / speed, 0.0f, 1.0f) : 1.0f);
    co_await NextFrame();
  }
}

void CarCameraPrev::OnEnable() { GarageManager::carSpawned.Add(this, &CarCameraPrev::CameraPreview); }

void CarCameraPrev::OnDisable() { GarageManager::carSpawned.RemoveAll(this); }

void CarCameraPrev::CameraPreview() {
  Ref<GarageManager> garage = GarageManager::Instance();
  if (!garage || !garage->currentCar) return;
  const std::string car = CarIdOfObject(garage->currentCar->Name());
  const auto entry = carPrevValues.find(car);
  // Has to run before `inAllCars` is read, as it sets that flag and the camera for the car's
  // present place.
  CamControl();
  if (inAllCars) {
    newDist = kShowroomDistance;
    return;
  }
  // A car without its own values keeps the distance it has.
  if (entry == carPrevValues.end() || !entry->second.contains("Distance")) return;
  newDist = entry->second.at("Distance");
  Log::Info("Distance {}", newDist);
  StartRoutine(CameraZoomInOut(), "CameraZoomInOut");
}

// The showroom camera is fetched from the car lists once and then kept. Without a camera object
// `blCamera` becomes empty, and the zoom then changes only `oldDist`.
void CarCameraPrev::CamControl() {
  Ref<GarageManager> garage = GarageManager::Instance();
  const bool showroom = garage && garage->carUIManager && InShowroom(garage->carUIManager->carType);
  if (showroom && !camAllCars && garage->carUIManager) camAllCars = garage->carUIManager->allCarsCamera;
  referenceCam = showroom ? camAllCars : camGarage;
  inAllCars = showroom;
  blCamera = referenceCam ? referenceCam->Get<MenuCamera>() : Ref<MenuCamera>();
}

// Each frame closes 5 % of the gap, so the move slows down near its end. From 7.5 to 9 the first
// step is 0.075, and the gap falls below 0.001 after about 143 frames. The pace follows the frame
// rate, not the clock.
Routine CarCameraPrev::CameraZoomInOut() {
  Log::Info("Camera gap {}", std::abs(oldDist - newDist));
  while (std::abs(oldDist - newDist) > 0.001f) {
    oldDist += (newDist - oldDist) * 0.05f;
    if (blCamera) {
      blCamera->zAxis = oldDist;
      // Kept off while the routine sets the distance and switched on again once the target is
      // reached.
      blCamera->isZoomActive = false;
    }
    co_await NextFrame();
  }
  if (blCamera) blCamera->isZoomActive = true;
}

// Existing entries are logged and skipped, so values already set for a car survive.
void CarCameraPrev::CarPrevInfo() {
  for (const std::string& id : GameConfigs::Cars) {
    if (carPrevValues.contains(id)) {
      Log::Error("{} already has viewing values", id);
      continue;
    }
    carPrevValues[id] = {{"Distance", 9.0f}, {"MinClamp", 15.0f}, {"MaxClamp", 25.0f}};
  }
}

// Calls add up: a default distance of 9 becomes 8, then 7.
void CarCameraPrev::SetCameraDesc() {
  for (auto it = carPrevValues.begin(); it != carPrevValues.end(); ++it) it.value()["Distance"] -= 1;
}

// The probe is set up before the registry is searched, so the showroom has its reflection even
// when no purchase animation is found; only the later swap is lost.
void AllCarsReflection::OnWake() {
  probe = Object().Add<ReflectionProbe>();
  probe->panorama = Resources::Load<Texture>(kFirstBake);
  probe->intensity = 1.4f;
  probe->resolution = 1024;
  probe->size = {99.01735f, 3.24f, 77.90715f};
  Log::Info("Creating the probe");
  Ref<ScriptManager> registry = ScriptManager::Instance();
  if (!registry || !registry->dict.contains("AracSatinAnim")) {
    Log::Error("The object registry holds no purchase animation");
    return;
  }
  // The cast gives null when the registered object is gone or of another type.
  anim = dynamic_cast<AracSatinAnim*>(registry->dict.at("AracSatinAnim").Get());
  if (!anim) {
    Log::Error("The purchase animation is gone");
    return;
  }
  anim->AnimationStarted.Add(this, &AllCarsReflection::CarBuy);
}

void AllCarsReflection::CarBuy() {
  if (probe) probe->panorama = Resources::Load<Texture>(kPurchaseBake);
}

void AllCarsReflection::OnDestroy() {
  if (probe) {
    // The texture is released before the unload below, so that the probe no longer holds it.
    probe->panorama = nullptr;
    probe->Destroy();
  }
  Resources::UnloadUnused();
  Log::Info("The showroom's reflection is let go");
  if (anim) anim->AnimationStarted.RemoveAll(this);
}

void AllCarsTextureLoad::OnEnable() {
  renderer_ = Get<SpriteRenderer>();
  picture_ = Resources::Load<Sprite>(textureName);
  if (renderer_) renderer_->sprite = picture_;
}

// Both references are cleared, since either one would keep the picture loaded; the next enable
// loads it again by name.
void AllCarsTextureLoad::OnDisable() {
  if (renderer_) renderer_->sprite = nullptr;
  picture_ = nullptr;
}

}  // namespace zt
