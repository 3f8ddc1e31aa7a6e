/*
 * Holds small independent components for trying things out in a scene, along with two that react
 * to a missing network. The two timers measure per frame how long a condition on the active
 * vehicle has held and write the result into a text on their own object. The screenshot component
 * runs as a routine across a frame, because the camera must first render into a temporary target.
 * The layer tool walks the loaded scenes once at start and moves matching objects to another
 * layer.
 */
#include "game/core/developer_aids.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/base/clock.h"
#include "engine/base/date_time.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/input/input.h"
#include "engine/input/keys.h"
#include "engine/physics/wheel_collider.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/scene/template.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/text.h"
#include "game/core/game_event.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "game/vehicle/kvd_wheel_collider.h"
#include "platform/device/device.h"

namespace zt {

void ToolboxManager::OnStart() {
  // The old objects go first; after the new copy is made, the search would find that one too if it
  // carries the tag.
  for (const Ref<SceneObject>& old : FindAllWithTag("Toolbox")) DestroyIfAny(old);
  if (Toolbox) Toolbox->Instantiate();
}

void TestLoger::DebugLog(std::string s) { Log::Info("LOGTESTER : {}", s); }

void TestWaitTime::ChangeTestTime() {
  if (!Field) return;
  const std::optional<float> seconds = ParseFloat(Field->GetText());
  // Throwing before the preference is written keeps the earlier stored value when the input is
  // bad.
  if (!seconds) throw std::invalid_argument("not a number: " + Field->GetText());
  Prefs::SetFloat("waitTime", *seconds);
  Log::Info("Wait time is {}", Prefs::GetFloat("waitTime"));
}

void TimeBellowSpeed::OnStart() { myText_ = Get<Text>(); }

void TimeBellowSpeed::OnUpdate() {
  const Ref<KVD_SceneManager> scene = KVD_SceneManager::Instance();
  if (scene && scene->activePlayerVehicle) {
    // With minSpd at 10, a speed of 9.9 adds the frame time and exactly 10 resets the count to 0.
    // Without an active vehicle the count stands still instead of resetting.
    ellapsedTime_ = minSpd > scene->activePlayerVehicle->speed ? ellapsedTime_ + Clock::DeltaTime() : 0;
  }
  if (myText_) myText_->text = FormatFloat(ellapsedTime_);
}

void TimeWheelSpin::OnStart() {
  myText = Get<Text>();
  hasText = static_cast<bool>(myText);
}

void TimeWheelSpin::OnUpdate() {
  const Ref<KVD_SceneManager> scene = KVD_SceneManager::Instance();
  if (scene && scene->activePlayerVehicle) {
    // Starting from the lowest float lets the first wheel set the maximum, even with a negative
    // sum. With no wheels the value stays below any ordinary threshold and the time keeps
    // counting.
    float spin = -std::numeric_limits<float>::max();
    for (const Ref<KVD_WheelCollider>& wheel : scene->activePlayerVehicle->allWheelColliders) {
      if (!wheel) continue;
      // A steering angle of 45 degrees counts as 0.5; with a slip of 0.1 the wheel reaches 0.6,
      // which resets the time at the default threshold of 0.5.
      const float angle = std::abs(wheel->wheelCollider().steerAngle) / 90.0f;
      spin = std::max(spin, angle + wheel->_totalSlip);
    }
    ellapsedTime = spin < minWheelSpinPercentage ? ellapsedTime + Clock::DeltaTime() : 0;
  }
  if (hasText) myText->text = FormatFloat(ellapsedTime);
}

void CheckConnection::CheckInternet() {
  if (Device::InternetReachability() == Device::Reachability::NotReachable && NoInternetPanel) {
    NoInternetPanel->SetActive(true);
  }
}

void CheckConnectionForPacks::PackClick() {
  if (Device::InternetReachability() == Device::Reachability::NotReachable) {
    if (NoInternetEvent) NoInternetEvent->Raise();
    return;
  }
  if (OptionsEvent) OptionsEvent->Raise();
  if (PackEvent) PackEvent->Raise();
}

std::string ScreenshotScript::ScreenShotName(int width, int height) {
  return fmt::format("Desktop/screenshots/screen_{}x{}_{}.png", width, height,
                     Clock::LocalNow().Format("yyyy-MM-dd_HH-mm-ss"));
}

void ScreenshotScript::OnLateUpdate() {
  // The request flag stays set until the shot is done, so without the shooting_ check every late
  // update would start another routine, which would take the temporary target for the camera's
  // own.
  if ((takeHiResShot || Input::KeyDown(Key::K)) && !shooting_) StartRoutine(Shoot(), "Shoot");
}

Routine ScreenshotScript::Shoot() {
  const Ref<Camera> camera = Get<Camera>();
  if (!camera) {
    // Dropping the request keeps an object without a camera from starting the routine again each
    // frame.
    takeHiResShot = false;
    co_return;
  }
  shooting_ = true;
  const Asset<RenderTexture> previous = camera->target;
  camera->target = MakeAsset<RenderTexture>(resWidth, resHeight, "HiResShot");
  // The pixels may be read only after the camera has rendered this frame into the new target.
  co_await EndOfFrame();
  const std::string path = ScreenShotName(resWidth, resHeight);
  // A folder that cannot be made is not reported here; the failed write below leads to the
  // warning.
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
  if (camera->target->Pixels().SavePng(path)) {
    Log::Info("Took screenshot to: {}", path);
  } else {
    Log::Warning("The screenshot could not be written to {}", path);
  }
  camera->target = previous;
  takeHiResShot = false;
  shooting_ = false;
}

std::vector<Ref<SceneObject>> FindLayers::FindLayersByIndex(int layer) {
  std::vector<Ref<SceneObject>> found;
  std::vector<Ref<SceneObject>> open;
  for (const Ref<Scene>& scene : Scenes::Loaded()) {
    for (const Ref<SceneObject>& root : scene->Roots()) open.push_back(root);
  }
  while (!open.empty()) {
    const Ref<SceneObject> object = open.back();
    open.pop_back();
    // Skipping an inactive object also skips its whole subtree, since its children are never put
    // on the stack.
    if (!object || !object->ActiveInHierarchy()) continue;
    if (object->Layer() == layer) found.push_back(object);
    for (const Ref<SceneObject>& child : object->Children()) open.push_back(child);
  }
  return found;
}

void FindLayers::LayerNames(const std::vector<Ref<SceneObject>>& list) {
  // Append mode keeps the names listed by earlier runs.
  std::ofstream file(listPath, std::ios::app);
  for (const Ref<SceneObject>& object : list) {
    if (!object || object->Name().find("Building") == std::string::npos) continue;
    object->SetLayer(8);
    file << object->Name() << "\n";
    Log::Info("++++++++++++++++++++{}", object->Name());
  }
}

void FindLayers::OnStart() {
  const std::vector<Ref<SceneObject>> list = FindLayersByIndex(0);
  if (!list.empty()) LayerNames(list);
}

}  // namespace zt
