#include "content/driving/level_cameras.h"

#include "engine/render/camera.h"
#include "engine/resources/resources.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/core/game_event.h"
#include "game/levels/lose_screen.h"
#include "game/levels/win_screen.h"
#include "game/vehicle/billboards.h"
#include "game/vehicle/showcase_cameras.h"

namespace zt {
namespace {

/// Drawn over the driving camera while a result screen shows; the maps' markers stay on the maps, and the guide
/// arrow with the driving camera.
Camera& AddResultView(SceneObject& object) {
  Camera& camera = object.Add<Camera>();
  camera.fieldOfView = 55;
  camera.nearClip = 0.2f;
  camera.farClip = 600;
  camera.depth = 2;
  camera.cullingMask = kAllLayers & ~MaskOf(layer::kMiniMap, layer::kMainMap, layer::kUi);
  return camera;
}

/// Low and wide, turning by itself: the chase framing would sit a metre from the car's flank.
SmoothCamera& AddCircling(SceneObject& object) {
  SmoothCamera& smooth = object.Add<SmoothCamera>();
  smooth.RotateAround = true;
  smooth.DistanceAway = 5;
  smooth.CamOcclusion = MaskOf(layer::kBuildings, layer::kProps, layer::kDefault);
  return smooth;
}

}  // namespace

Asset<GameEvent> RaceCameraEvent(bool on) {
  const std::string path = on ? "Events/Racing/racingCameraOn" : "Events/Racing/racingCameraOff";
  if (!Resources::Exists<GameEvent>(path)) Resources::Register<GameEvent>(path, [] { return MakeAsset<GameEvent>(); });
  return Resources::Load<GameEvent>(path);
}

void AddRaceStartCamera(Scene& scene) {
  SceneObject& view = scene.Add("RaceCamera");
  AddResultView(view);
  AddCircling(view);
  view.SetActive(false);
  SceneObject& switches = scene.Add("RaceCameraSwitch");
  GameEventListener& on = switches.Add<GameEventListener>();
  on.Event = RaceCameraEvent(true);
  on.Response.Bind([camera = Ref<SceneObject>(view)] {
    if (camera) camera->SetActive(true);
  });
  DelayedRacingCam& delayed = switches.Add<DelayedRacingCam>();
  delayed.racingCam = view;
  GameEventListener& off = switches.Add<GameEventListener>();
  off.Event = RaceCameraEvent(false);
  off.Response.Bind(delayed, &DelayedRacingCam::DelayedCamOff);
}

void AddResultCameras(Scene& scene, SceneObject& driveView, WinScreenController& win, LoseScreen& lose) {
  SceneObject& showcase = scene.Add("WinCamera");
  AddResultView(showcase);
  SmoothCamera& smooth = AddCircling(showcase);
  showcase.SetActive(false);
  win.CinematicCamera = showcase;
  win.SmoothCamera = smooth;

  // It starts where the driving camera looks from and circles the car, a little above its floor.
  SceneObject& orbit = driveView.AddChild("LoseCamera");
  AddResultView(orbit);
  CameraRotate& rotate = orbit.Add<CameraRotate>();
  rotate.averageDistance = 7;
  rotate.targetOffset = {0, -0.8f, 0};
  rotate.minDistance = 4;
  rotate.maxDistance = 14;
  rotate.yMinLimit = 5;
  rotate.yMaxLimit = 60;
  rotate.xSpeed = 120;
  rotate.ySpeed = 60;
  orbit.SetActive(false);
  lose.CinematicCamera = orbit;
}

}  // namespace zt
