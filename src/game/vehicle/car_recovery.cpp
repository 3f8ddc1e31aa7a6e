#include "game/vehicle/car_recovery.h"

#include "engine/base/clock.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "game/vehicle/kvd_car_controller_v3.h"

namespace zt {

void CarRecovery::OnStart() {
  SceneObject& root = Object().Root();
  if (!root.Get<KVD_CarControllerV3>()) return;
  tempY = root.LocalPosition().y;
  tempRotation = root.LocalRotation();
}

void CarRecovery::OnUpdate() {
  isStartTimer = Object().LocalPosition().y < epsY;
  if (!isStartTimer) return;
  holdTimer += Clock::DeltaTime();
  if (holdTimer < 3) return;
  SceneObject& root = Object().Root();
  if (!root.Get<KVD_CarControllerV3>()) return;
  const Vec3 place = root.LocalPosition();
  root.SetLocalPosition({place.x, tempY, place.z});
  root.SetLocalRotation(tempRotation);
  if (Ref<Rigidbody> body = root.Get<Rigidbody>()) body->Halt();
  // Without this the timer stays full, and every later frame below the line would reset the car at once.
  holdTimer = 0;
}

}  // namespace zt
