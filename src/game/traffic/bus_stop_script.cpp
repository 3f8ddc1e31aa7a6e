/*
 * Detects a car parked at a bus stop and passes the stop on to the level's start point. Physics
 * callbacks drive it: while the local car stays in the area it is slowed, then tested for place,
 * angle and speed, and once it is at rest the area reports to BusStopScript, which calls NextStop.
 * The flags disabled and closed decide whether the car is judged, while the marker bobs from frame
 * to frame on its own state. In traffic driving mode the area switches itself off on waking.
 */
#include "game/traffic/bus_stop_script.h"

#include "engine/base/clock.h"
#include "engine/base/color.h"
#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "game/levels/start_point_script.h"
#include "game/online/net/local_car.h"
#include "game/traffic/navigation/d_graph.h"

namespace zt {

void BusStopScript::OnWake() {
  // The area may be switched off at this moment, so inactive children are searched too.
  if (!area) area = Object().GetInChildren<BusStopAreaScript>(Inactive::Include);
}

void BusStopScript::OnEnable() {
  if (parkIcon) parkIcon->SetPosition(Object().Position() - Vec3(0, 25, 0));
}

void BusStopScript::StopDetected(BusStopAreaScript& detectedBy) {
  if (!enabled || !startPoint) return;
  if (Ref<StartPointScript> level = startPoint->Get<StartPointScript>()) level->NextStop(*this, &detectedBy);
}

void BusStopAreaScript::OnWake() {
  if (isTrafficDrivingMode) {
    if (trafficDrivingFinishObject) trafficDrivingFinishObject->SetActive(true);
    SetEnabled(false);
    Object().SetActive(false);
    return;
  }
  markerTransform = Object().Find("BusStopMarker");
  Cube = Object().Find("Cube");
  mr = Object().Get<MeshRenderer>();
  // disabled stops the judging for now, while closed keeps OnTriggerExit from lifting it. After a
  // detection only disabled is set, so driving out arms the stop again; after Deactivate both are
  // set and driving out changes nothing.
  disabled = closed = true;
  disableMarker();
  for (const Ref<SceneObject>& guide : Guides) {
    if (guide) guide->SetActive(false);
  }
}

void BusStopAreaScript::OnEnable() {
  if (isTrafficDrivingMode) return;
  if (Ref<DGraph> graph = DGraph::Instance(); graph && guidesRoute) graph->SetNewEndNode(Object().Position());
  enableMarker();
  for (const Ref<SceneObject>& guide : Guides) {
    if (guide) guide->SetActive(true);
  }
}

void BusStopAreaScript::OnDisable() {
  for (const Ref<SceneObject>& guide : Guides) {
    if (guide) guide->SetActive(false);
  }
}

void BusStopAreaScript::Activate() {
  disabled = closed = false;
  enableMarker();
}

void BusStopAreaScript::Deactivate() {
  disabled = closed = true;
  disableMarker();
}

void BusStopAreaScript::enableMarker() {
  if (!markerTransform) return;
  markerCurrent = Vec3(0);
  marketEnabled = true;
  markerTransform->SetActive(true);
}

void BusStopAreaScript::disableMarker() {
  // OnTriggerStay calls this at each step, and markerCurrent is not cleared here. Without the test
  // of marketEnabled the bob would be subtracted again and again and the marker would wander off.
  if (!marketEnabled || !markerTransform) return;
  marketEnabled = false;
  markerTransform->SetPosition(markerTransform->Position() - markerCurrent);
  markerTransform->SetActive(false);
}

void BusStopAreaScript::OnUpdate() {
  if (!marketEnabled || !markerTransform) return;
  const Vec3 step = kUp * Clock::DeltaTime() * markerEffectDirection * markerEffectSpeed;
  markerCurrent += step;
  markerTransform->SetPosition(markerTransform->Position() + step);
  if (Length(markerCurrent) > markerEffectHeight) {
    // The direction turns once per trip beyond the height. If the marker is at 0.41 and a short
    // frame brings it back only to 0.405, converted prevents a second turn that would send it
    // outwards again.
    if (!converted) {
      markerEffectDirection = -markerEffectDirection;
      converted = true;
    }
  } else {
    converted = false;
  }
}

// The difference is shifted by 90 and wrapped to 0 up to 360, so 0 and 180 are the two ways of
// standing across. With an area yaw of 0 and a tolerance of 12, a car at 80 gives 350 and passes,
// one at 270 gives 180 and passes, and one at 0 gives 270 and fails.
bool BusStopAreaScript::Aligned(float carYaw, float areaYaw, float tolerance) {
  float d = carYaw - areaYaw - 90;
  while (d < 0) d += 360;
  while (d >= 360) d -= 360;
  return d < tolerance || d > 360 - tolerance || (d > 180 - tolerance && d < 180 + tolerance);
}

void BusStopAreaScript::OnTriggerStay(Collider& other) {
  // In a room only the own car parks here; the other players' copies drive through.
  if (disabled || isTrafficDrivingMode || !local_car::IsLocalPlayer(other)) return;
  disableMarker();
  Ref<Rigidbody> body = other.AttachedBody();
  if (!body) return;
  body->SetVelocity(body->Velocity() / (areaFriction + 1));
  const Vec3 offset = other.Object().Position() - Object().Position();
  if (std::abs(offset.x) >= tolarance.x || std::abs(offset.z) >= tolarance.y) {
    if (mr) mr->SetEnabled(showOnEnter);
    return;
  }
  if (!Aligned(body->Object().EulerAngles().y, Object().EulerAngles().y, angleDifferenceTolarance)) return;
  const float speed = Length(body->Velocity());
  if (speed >= maxSpeed) return;
  body->SetVelocity(body->Velocity() / (tolaranceAreaFriction + 1));
  // Dividing the velocity shrinks it without ever making it exactly zero, hence the small
  // threshold and the hard stop. With the default frictions a step divides by 1.02 and 1.05, so 5
  // m/s needs roughly 125 steps if nothing else moves the car. Setting disabled before the report
  // keeps the next step from reporting again.
  if (speed < 0.001f) {
    body->SetVelocity(Vec3(0));
    disabled = true;
    StopDetected();
  }
}

void BusStopAreaScript::StopDetected() {
  if (Ref<BusStopScript> stop = Object().GetInParents<BusStopScript>()) stop->StopDetected(*this);
}

void BusStopAreaScript::SetCubeColor(Color color) {
  if (!Cube) return;
  if (Ref<Renderer> renderer = Cube->Get<Renderer>()) {
    if (Asset<Material> material = renderer->OwnMaterial()) material->SetColor(color);
  }
}

void BusStopAreaScript::OnTriggerEnter(Collider& other) {
  SetCubeColor(entercolor);
  Log::Info("Other Tag : {}  {}", other.Object().Name(), other.Object().Tag());
}

void BusStopAreaScript::OnTriggerExit(Collider& other) {
  enableMarker();
  SetCubeColor(exitcolor);
  if (local_car::IsLocalPlayer(other) && !closed) disabled = false;
}

}  // namespace zt
