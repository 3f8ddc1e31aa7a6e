/*
 * Makes a brake caliper swing with its wheel's steering. OnWake checks the wheel, adjusts the
 * caliper's place and starts Waiter, which later builds the pivot and sets isUpdate. OnUpdate does
 * nothing before that flag is set; afterwards it turns the pivot by the collider's steer angle.
 */
#include "game/vehicle/kvd_caliper.h"

#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/physics/wheel_collider.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/data/database.h"
#include "game/garage/car_configs.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "game/vehicle/kvd_wheel_collider.h"

namespace zt {
namespace {

constexpr float kFrontToe = -30;  ///< Degrees about the pivot's up axis for a front caliper.

}  // namespace

void KVD_Caliper::OnWake() {
  if (!wheelCollider) {
    SetEnabled(false);
    Log::Error("KVDWheel Collider yok");
    return;
  }
  StartRoutine(Waiter(), "Waiter");
  std::string car = Database::Instance().CurrentCar();
  if (Scenes::Active().Name() == "0-ASIL MENU") {
    Ref<KVD_SceneManager> registry = KVD_SceneManager::Instance();
    car = registry && registry->activePlayerVehicle ? registry->activePlayerVehicle->Object().Name() : "";
  }
  // These cars' calipers sit off the wheel's middle as built.
  if (car != "mercedesx" && car != "subaru_special" && car != "ram") {
    Object().SetLocalPosition({0, Object().LocalPosition().y, 0});
    _localPos = Object().LocalPosition();
  }
  Object().SetLayer(0);
}

Routine KVD_Caliper::Waiter() {
  co_await RealSeconds(3);
  // The wheel may have gone during the wait, so OnWake's check is repeated before its object is
  // used.
  if (!wheelCollider) co_return;
  _specialCar = Object().Root().Name();
  SceneObject& wheel = wheelCollider->Object();
  SceneObject& pivot = wheel.AddChild("Pivot_" + Object().Name());
  pivot.SetLocalScale(Vec3(1));
  const std::string& name = pivot.Name();
  const bool front = name.find("FL") != std::string::npos || name.find("FR") != std::string::npos;
  if (front && !SpecialStates::CheckNames(_specialCar)) pivot.SetLocalRotation(AngleAxis(kFrontToe, kUp));
  // Attached after the pivot has its scale and rotation, with the world pose kept, so the caliper
  // does not jump.
  Object().SetParent(pivot, Keep::World);
  _newPivot = pivot;
  _defLocalRotation = pivot.LocalRotation();
  isUpdate = true;
}

void KVD_Caliper::OnUpdate() {
  if (!isUpdate) return;
  if (!wheelCollider || !wheelCollider->wheelModel || !_newPivot) {
    Log::Error("KVD_Wheel Colliderr referanslarıyla ilgili hata var");
    return;
  }
  // Built from the rest rotation, not from the present one, so steering never adds up: a front
  // pivot resting at -30 degrees stands at -10 for a steer angle of 20.
  _newPivot->SetLocalRotation(_defLocalRotation * AngleAxis(wheelCollider->wheelCollider().steerAngle, kUp));
}

}  // namespace zt
