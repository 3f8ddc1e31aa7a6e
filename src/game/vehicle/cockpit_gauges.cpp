/*
 * Needles are turned from live car values, and the g figure is worked out from the rigidbody's
 * velocity. The dials save their built rotation on wake and apply the whole angle to it every
 * frame, so no error adds up and the wake step must come first. They find their car among their
 * parents, while the g figure follows the scene manager's active player vehicle. The needle links
 * only settle their height, once, on wake.
 */
#include "game/vehicle/cockpit_gauges.h"

#include <algorithm>

#include "engine/base/clock.h"
#include "engine/base/math.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/light.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text.h"
#include "game/data/database.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "game/vehicle/kvd_settings.h"

namespace zt {
namespace {

/// True for the cars whose needles need no stretching; the others double theirs in height.
bool FitNeedle(SceneObject& link) {
  const std::string car = Database::Instance().CurrentCar();
  const bool listed =
      std::find(DashBaglantiKMH::sCar.begin(), DashBaglantiKMH::sCar.end(), car) != DashBaglantiKMH::sCar.end();
  if (!listed) {
    // The present scale is multiplied, not set: a height of 1 becomes 2, and a second call on the
    // same link would make it 4. Each link therefore calls this from its wake step alone.
    Vec3 scale = link.LocalScale();
    scale.y *= 2;
    link.SetLocalScale(scale);
  }
  return listed;
}

}  // namespace

void DashBaglantiKMH::OnWake() { carBool = FitNeedle(Object()); }

void DashBaglantiRPM::OnWake() { carBool = FitNeedle(Object()); }

// ---- KVD_DashboardObjects

void KVD_DashboardObjects::OnWake() {
  carController = Object().GetInParents<KVD_CarControllerV3>();
  if (RPMMeterDial) RPMMeterDialOrg = RPMMeterDial->LocalRotation();
  if (speedOMeterDial) speedOMeterDialOrg = speedOMeterDial->LocalRotation();
  if (engineHeatDial) engineHeatDialOrg = engineHeatDial->LocalRotation();
  if (fuelDial) fuelDialOrg = fuelDial->LocalRotation();
}

void KVD_SpeedOMeterDial::OnWake() {
  carController = Object().GetInParents<KVD_CarControllerV3>();
  orgRotation = Object().LocalRotation();
}

void KVD_SpeedOMeterDial::OnUpdate() {
  const Asset<KVD_Settings> settings = KVD_Settings::Instance();
  // Missing settings count as km/h, so the needle still turns without them.
  if (!carController || (settings && settings->units != KVD_Settings::Units::KMH)) return;
  Object().SetLocalRotation(orgRotation * AngleAxis(-(multiplier * carController->speed), kForward));
}

void KVD_DashboardObjects::Turn(const Ref<SceneObject>& dial, const Quat& start, float degrees) const {
  if (!dial) return;
  const Vec3 axis = rotateAround == RotateAround::X ? kRight : rotateAround == RotateAround::Y ? kUp : kForward;
  // The turn is multiplied on the right of the start rotation, so it goes about the dial's own
  // axis as built. A multiplier of 0.05 at 3000 revolutions gives 150, applied as -150 degrees.
  dial->SetLocalRotation(start * AngleAxis(-degrees, axis));
}

void KVD_DashboardObjects::OnUpdate() {
  if (!carController) return;
  const KVD_CarControllerV3& car = *carController;
  Turn(RPMMeterDial, RPMMeterDialOrg, RPMMeterDialMultiplier * car.engineRPM);
  Turn(speedOMeterDial, speedOMeterDialOrg, speedOMeterDialMultiplier * car.speed);
  Turn(engineHeatDial, engineHeatDialOrg, engineHeatDialMultiplier * car.engineHeat);
  const bool beam = car.lowBeamHeadLightsOn || car.highBeamHeadLightsOn;
  for (const Ref<Light>& lamp : dashboardLights) {
    if (!lamp) continue;
    lamp->intensity = beam ? lightIntensity : 0;
    lamp->SetEnabled(beam);
  }
}

// ---- LongitudinalGForce

void LongitudinalGForce::OnStart() {
  if (!myText) myText = Object().Get<Text>();
  hasText = static_cast<bool>(myText);
}

void LongitudinalGForce::OnUpdate() {
  Ref<KVD_SceneManager> registry = KVD_SceneManager::Instance();
  // Without an active vehicle the last figure stays on the text.
  if (!registry || !registry->activePlayerVehicle || !registry->activePlayerVehicle->Rigid) return;
  const KVD_CarControllerV3& car = *registry->activePlayerVehicle;
  const float dt = Clock::DeltaTime();
  const float v = Dot(car.Rigid->Velocity(), car.Object().Forward());
  // The change over the frame as a rate, eased over about a tenth of a second, so that the figure does not flicker.
  if (dt > 0) {
    // Gravity's y is negative, so the minus sign keeps speeding up positive. From 20 to 20.1 m/s
    // in 0.02 s is 5 m/s², about 0.51 g at a gravity of 9.81. The easing weight is then 0.2, which
    // takes a figure of 0 to about 0.10. From frames of 0.1 s upwards the weight is 1 and the raw
    // value is taken whole.
    const float instant = (v - lastVelocity) / dt / -kGravity.y;
    totalGForce = Lerp(totalGForce, instant, Clamp01(dt * 10));
  }
  lastVelocity = v;
  // A pull that rounds to nothing reads "0.00 g", never "-0.00 g".
  const float shown = std::abs(totalGForce) < 0.005f ? 0.0f : totalGForce;
  if (hasText && myText) myText->text = fmt::format("{:.2f} g", shown);
}

}  // namespace zt
