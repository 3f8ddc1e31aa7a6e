/*
 * Moves the menu camera between its garage orbit and a fixed meeting pose, and trims the all-cars
 * display to its platform. `Open` has to run before `OpenAllCars` can put the camera back, since
 * only `Open` saves a pose and sets `cached`.
 */
#include "game/online/meeting/meeting_stage.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/base/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "game/ui/menu/menu_camera.h"

namespace zt {

void MeetingView::Open() {
  if (!cameraAll) return;
  if (Ref<MenuCamera> orbit = cameraAll->Get<MenuCamera>()) {
    // On a second `Open` the orbit target is already null; the check keeps the target saved the
    // first time.
    if (orbit->target) cachedTarget = orbit->target;
    orbit->target = nullptr;
  }
  cached = true;
  cachedPosition = cameraAll->Position();
  cachedAngles = cameraAll->EulerAngles();
  cameraAll->SetLocalPosition(camPos);
  cameraAll->SetLocalEulerAngles(camRot);
}

void MeetingView::OpenAllCars() {
  if (allCarsObj) allCarsObj->SetActive(true);
  // Without an earlier `Open` the camera stays where it is.
  if (!cameraAll || !cached) return;
  cameraAll->SetLocalPosition(cachedPosition);
  cameraAll->SetLocalEulerAngles(cachedAngles);
}

void MeetingView::OpenCloseParkingRaceMeetingGo() {
  if (!allCarsObj) return;
  for (int i = 0; i < allCarsObj->ChildCount(); ++i) {
    SceneObject& child = allCarsObj->Child(i);
    child.SetActive(child.Name() == meeting_stage::kPlatform || child.Name() == meeting_stage::kCamera);
  }
}

void MeetingView::StopAllAudio() {
  for (const Ref<AudioSource>& source : FindComponents<AudioSource>()) {
    const std::string name = source->Object().Name();
    Log::Info("Audio Source Name: {}", name);
    if (name == meeting_stage::kMenuSound) {
      Log::Info("Stopping _SoundManager...");
      source->Stop();
    }
  }
}

}  // namespace zt
