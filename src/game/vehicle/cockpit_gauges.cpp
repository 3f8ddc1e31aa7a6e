#include "game/vehicle/cockpit_gauges.h"

#include <algorithm>

#include "game/data/database.h"

namespace zt {
namespace {

/// True for the cars whose needles need no stretching; the others double theirs in height.
bool FitNeedle(SceneObject& link) {
  const std::string car = Database::Instance().CurrentCar();
  const bool listed =
      std::find(DashBaglantiKMH::sCar.begin(), DashBaglantiKMH::sCar.end(), car) != DashBaglantiKMH::sCar.end();
  if (!listed) {
    Vec3 scale = link.LocalScale();
    scale.y *= 2;
    link.SetLocalScale(scale);
  }
  return listed;
}

}  // namespace

void DashBaglantiKMH::OnWake() { carBool = FitNeedle(Object()); }

void DashBaglantiRPM::OnWake() { carBool = FitNeedle(Object()); }

}  // namespace zt
