#include "content/cars/player_car.h"

#include "content/driving/driving_hud.h"
#include "content/driving/skid_marks.h"
#include "content/kit/kit_parts.h"
#include "engine/audio/audio_source.h"
#include "engine/base/color.h"
#include "engine/render/camera.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "game/vehicle/billboards.h"
#include "game/vehicle/debug_cameras.h"
#include "game/vehicle/developer_car_tools.h"
#include "game/vehicle/kvd_camera.h"
#include "game/vehicle/kvd_car_spawner.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "game/vehicle/kvd_skidmarks.h"
#include "game/vehicle/showcase_cameras.h"
#include "game/vehicle/virtual_joystick.h"

namespace zt {
namespace {

/// The developer panel's orbit view of the car, which stands in for `driving` while it is open.
void AddOrbitView(Scene& scene, const Camera& driving) {
  SceneObject& holder = scene.Add("OrbitView");
  CarOrbitView& view = holder.Add<CarOrbitView>();
  SceneObject& rider = holder.AddChild("Orbit");
  Camera_movement& orbit = rider.Add<Camera_movement>();
  orbit.center_point = rider.AddChild("Centre");
  SceneObject& eye = rider.AddChild("Lens");
  Camera& lens = eye.Add<Camera>();
  lens.farClip = driving.farClip;
  lens.cullingMask = driving.cullingMask;
  orbit.player_cam = eye;
  // A car's length and a half behind the point over it, from the sill to high above the roof.
  orbit.distance = 7;
  orbit.height = 1.5f;
  orbit.min_height = 0.3f;
  orbit.max_height = 6;
  orbit.orbiting_speed = 90;
  orbit.vertical_speed = 2;
  view.orbit = orbit;
  view.lens = lens;
  rider.SetActive(false);
}

}  // namespace

SceneObject& AddCameraRig(Scene& scene) {
  SceneObject& rig = scene.Add("KVDCamera");
  KVD_Camera& driver = rig.Add<KVD_Camera>();
  SceneObject& pivot = rig.AddChild("Pivot");
  SceneObject& holder = pivot.AddChild("Holder");
  SceneObject& view = holder.AddChild("Camera");
  view.SetTag("MainCamera");
  Camera& camera = view.Add<Camera>();
  camera.fieldOfView = 50;
  camera.farClip = 900;
  // The map markers are for the map cameras only.
  camera.cullingMask = kAllLayers & ~MaskOf(layer::kMiniMap, layer::kMainMap);
  view.Add<AudioListener>();
  view.Add<CameraReferenceGiver>();
  // The lens that draws the city out to its far plane, as the mirrors and map cameras do not.
  view.Add<CameraFar>();
  driver.cam = camera;
  driver.pivot = pivot;
  driver.pivotC = holder;
  // Places the holder: far out in front of the rig, or back; the developer panel's car tools call it.
  pivot.Add<CameraPivotController>().pivotC = holder;
  // The top view is open to the developer panel in every driving scene.
  driver.useTopCameraMode = true;
  AddOrbitView(scene, camera);
  return rig;
}

/// The developers' free-flying camera, which the cheat panel's camera debug switches on.
void AddDebugCamera(Scene& scene) {
  SceneObject& holder = scene.Add("DebugCameras");
  DebugCameras& cameras = holder.Add<DebugCameras>();
  SceneObject& fly = holder.AddChild("FreeCamera");
  SceneObject& eye = fly.AddChild("View");
  Camera& camera = eye.Add<Camera>();
  camera.farClip = 900;
  camera.cullingMask = kAllLayers & ~MaskOf(layer::kMiniMap, layer::kMainMap);
  fly.Add<RotateMoveCamera1>().Camera = eye;
  // A stick on the screen moves it too, for a finger or the mouse; it shows while the free camera does.
  SceneObject& screen = fly.AddChild("StickCanvas");
  RectOf(screen);
  Canvas& canvas = screen.Add<Canvas>();
  canvas.sortingOrder = 20;
  canvas.scaling = CanvasScaling::Expand;
  canvas.referenceResolution = {1920, 1080};
  SceneObject& base = AddRectChild(screen, "VirtualJoystick", {240, 240}, {0.72f, 0.65f});
  kit::parts::AddImage(base, kit::parts::Disc(), Color::Hex(0x15181d, 0.55f));
  SceneObject& knob = AddRectChild(base, "Knob", {96, 96});
  kit::parts::AddImage(knob, kit::parts::Disc(), Color::Hex(0xf2a516, 0.9f)).raycastTarget = false;
  base.Add<VirtualJoystick>().cam = fly;
  cameras.freeCamera = fly;
  cameras.view = camera;
  fly.SetActive(false);
}

SceneObject& AddPlayerCar(Scene& scene, const Pose& start, std::string carId) {
  if (!scene.Get<KVD_SceneManager>()) scene.Add("KVD_SceneManager").Add<KVD_SceneManager>();
  if (!scene.Get<KVD_Camera>()) {
    AddCameraRig(scene);
    AddDebugCamera(scene);
  }
  AddDrivingHud(scene);
  if (!scene.Get<KVD_Skidmarks>()) AddSkidmarks(scene);
  SceneObject& spawner = scene.Add("PlayerCarSpawner");
  spawner.SetPose(start);
  spawner.Add<KVD_CarSpawner>().carId = std::move(carId);
  return spawner;
}

}  // namespace zt
