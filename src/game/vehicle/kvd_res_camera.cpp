#include "game/vehicle/kvd_res_camera.h"

#include "engine/audio/audio_source.h"
#include "engine/base/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "game/vehicle/kvd_camera.h"

namespace zt {

void KVD_RES_camera::OnStart() {
  Ref<SceneObject> rig = FindObject(cameraName);
  if (!rig) return;
  kvdCarCamera = rig;
  cameraButton = FindObject("Change Camera Button");
  kvdCamera = rig->Get<KVD_Camera>();
  if (!kvdCamera) return;
  state = true;
  Log::Info("RES Found!");
  Apply();
}

void KVD_RES_camera::OnLateUpdate() {
  if (!state || !kvdCamera) return;
  if (currentCamera != static_cast<int>(kvdCamera->cameraMode) + 1) Apply();
}

void KVD_RES_camera::Apply() {
  const bool inside = kvdCamera->cameraMode == KVD_Camera::CameraMode::FPS;
  currentCamera = static_cast<int>(kvdCamera->cameraMode) + 1;
  if (exteriorSounds) exteriorSounds->SetActive(!inside);
  if (interiorSounds) interiorSounds->SetActive(inside);
}

namespace {

// The outside loop of the given name, made by the controller beside the cabin.
Ref<AudioSource> Outside(const SceneObject& cabin, std::string_view name) {
  const Ref<SceneObject> rig = cabin.Parent();
  if (!rig || rig->ChildCount() == 0) return {};
  const Ref<SceneObject> source = rig->Child(0).Find(std::string("All Audio Sources/") + std::string(name));
  return source ? source->Get<AudioSource>() : Ref<AudioSource>{};
}

AudioSource& CabinLoop(SceneObject& cabin, const char* name, float lowPassHz) {
  AudioSource& loop = cabin.AddChild(name).Add<AudioSource>();
  loop.loop = true;
  loop.playOnEnable = true;
  loop.spatialBlend = 0;  // the driver sits inside the sound
  loop.lowPassHz = lowPassHz;
  loop.SetVolume(0);
  return loop;
}

// Gives the cabin loop the outside clip once the controller has made it, and keeps it playing.
void Follow(AudioSource& loop, const Ref<AudioSource>& outside) {
  if (!outside) return;
  if (loop.Clip() != outside->Clip()) loop.SetClip(outside->Clip());
  if (loop.Clip() && !loop.IsPlaying()) loop.Play();
}

}  // namespace

void EngineSoundCabin::OnStart() {
  note_ = CabinLoop(Object(), "Cabin Engine AudioSource", lowPassHz);
  idle_ = CabinLoop(Object(), "Cabin Idle AudioSource", lowPassHz);
}

void EngineSoundCabin::OnFixedUpdate() {
  // The controller makes its loops when it is first enabled, which may come after the cabin starts.
  if (!high_) {
    high_ = Outside(Object(), "Engine Sound High AudioSource");
    idleOutside_ = Outside(Object(), "Engine Sound Idle AudioSource");
    for (const char* name : {"High", "High Off", "Medium", "Medium Off", "Low", "Low Off"}) {
      if (Ref<AudioSource> band = Outside(Object(), std::string("Engine Sound ") + name + " AudioSource")) {
        bands_.push_back(band);
      }
    }
  }
  if (note_ && high_) {
    Follow(*note_, high_);
    // On and off the throttle, every band makes one note inside; the cabin lowers it a touch.
    float loudness = 0;
    for (const Ref<AudioSource>& band : bands_) loudness += band ? band->Volume() : 0.0f;
    note_->SetVolume(gain * loudness);
    note_->pitch = high_->pitch * 0.94f;
  }
  if (idle_ && idleOutside_) {
    Follow(*idle_, idleOutside_);
    idle_->SetVolume(gain * idleOutside_->Volume());
    idle_->pitch = idleOutside_->pitch * 0.94f;
  }
}

}  // namespace zt
