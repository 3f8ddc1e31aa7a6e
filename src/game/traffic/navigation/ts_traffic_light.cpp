/*
 * Runs a traffic light as an endless routine over a list of phases and writes the result into the
 * traffic system's lane data. OnStart prepares the id and the manager, then starts the routine if
 * this client may run it, or waits for a change of the room's master. Each round shows a phase,
 * blocks or frees the listed points, counts the time down and hides the phase again. The routine,
 * the joining method and CurrentType share the index lightToPlay, so only one routine may run at a
 * time.
 */
#include "game/traffic/navigation/ts_traffic_light.h"

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/ref.h"
#include "engine/prefs/prefs.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "game/online/net/relay_client.h"
#include "platform/realtime/realtime_client.h"
#include "platform/traffic/traffic_system.h"

namespace zt {

namespace {

/// Unique and nonzero for the life of the process, as the lane data needs.
int NextLightId() {
  // The first id is 1, because a reservation id of 0 marks a free point.
  static int next = 0;
  return ++next;
}

}  // namespace

void TSTrafficLight::OnStart() {
  trafficLightID = NextLightId();
  if (!manager) {
    // The rule manager's traffic system serves lights that were given none.
    manager = TrafficSystem::Instance();
    if (!manager) Log::Error("TrafficRuleSystemGameManager.Instance.tsManager null!");
  }
  weHaveManager = static_cast<bool>(manager);
  for (auto& phase : lights) {
    if (phase) ShowPhase(*phase, false);
  }
  if (MayCycle()) {
    // Marks the routine as running, so that a later change of master does not start a second one
    // on the same index.
    cycling_ = true;
    StartRoutine(Cycle(this), "Cycle");
  } else if (RelayClient::InRoom()) {
    // The lights go on with the room: a client that becomes the master takes them over.
    RelayClient::Client().masterSwitched.Add(this, [this](int) {
      if (cycling_ || !MayCycle()) return;
      cycling_ = true;
      StartRoutine(Cycle(this), "Cycle");
    });
  }
}

bool TSTrafficLight::MayCycle() const {
  bool anyPhase = std::any_of(lights.begin(), lights.end(), [](const auto& phase) { return phase.has_value(); });
  // The manager is required because ChangeReservation uses it without a check.
  return anyPhase && weHaveManager && CyclesHere();
}

bool TSTrafficLight::CyclesHere() {
  if (!RelayClient::InRoom()) return true;
  // In a room, the free-roam city's lights run on the master's client; a traffic race runs them on every client.
  const std::string mode = Prefs::GetString("currentMode", "offlineGameplay");
  // In a room, any other mode, including the default used when nothing is stored, leaves the
  // lights still on this client.
  return mode == "OTD" || (mode == "onlineGameplay" && RelayClient::IsMasterClient());
}

void TSTrafficLight::ShowPhase(TSLight& phase, bool shown) {
  if (phase.enableDisableRenderer) {
    if (phase.lightMeshRenderer) phase.lightMeshRenderer->SetEnabled(shown);
  } else if (shown && phase.lightMeshRenderer && phase.lightMeshRenderer->MaterialCount() > 0 &&
             phase.lightMeshRenderer->SharedMaterial(0)) {
    phase.lightMeshRenderer->OwnMaterial(0)->SetTexture(phase.shaderTexturePropertyName, phase.lightTexture);
  }
  if (phase.lightGameObject) phase.lightGameObject->SetActive(shown);
}

TSTrafficLight::LightType TSTrafficLight::CurrentType() const {
  // An index outside the list or on an empty entry reads as green, so callers need no check of
  // their own.
  if (lightToPlay < 0 || lightToPlay >= static_cast<int>(lights.size()) || !lights[lightToPlay]) {
    return LightType::Green;
  }
  return lights[lightToPlay]->lightType;
}

void TSTrafficLight::ChangeReservation(const TSPointReference& point, int ID, int lID) {
  // The indexes are checked by at(), which throws on a reference that does not fit the lane data.
  TrafficLane& lane = manager->lanes.at(point.lane);
  if (point.connector == -1) {
    lane.points.at(point.point).reservationId = ID;
    return;
  }
  TrafficConnector& connector = lane.connectors.at(point.connector);
  TrafficPoint& reserved = connector.points.at(point.point);
  reserved.reservationId = ID;
  // The id belongs to the single point, but the flag covers the whole connector. Taking the
  // connector also clears the point's earlier holder, while freeing it leaves that field alone.
  if (ID != 0 || lID != -1) {
    connector.reservedByLight = true;
    connector.remainingGreenTime = -1;
    reserved.reservedBy = {};
  } else {
    connector.reservedByLight = false;
    connector.remainingGreenTime = -1;
  }
}

Routine TSTrafficLight::Cycle(Ref<TSTrafficLight> self) {
  for (;;) {
    int guard = 0;
    // Finds the next filled entry and wraps at the end. With three entries and the middle one
    // empty, index 1 moves on to 2, and index 3 returns to 0. The guard ends the routine after
    // about two passes, so a list without any filled entry cannot loop forever inside one frame.
    while (self->lightToPlay >= static_cast<int>(self->lights.size()) || !self->lights.at(self->lightToPlay)) {
      if (self->lightToPlay >= static_cast<int>(self->lights.size())) {
        self->lightToPlay = 0;
      } else {
        ++self->lightToPlay;
      }
      if (++guard > 2 * static_cast<int>(self->lights.size()) + 2) co_return;
    }
    TSLight& phase = *self->lights.at(self->lightToPlay);
    self->ShowPhase(phase, true);
    bool block =
        phase.lightType == LightType::Red || (phase.lightType == LightType::Yellow && self->yellowLightsStopTraffic);
    // A phase without lights, or a yellow that does not stop traffic, matches neither branch and
    // leaves the points as the previous phase set them.
    for (const TSPointReference& point : self->pointsNormalLight) {
      if (phase.lightType == LightType::Green) {
        self->ChangeReservation(point, 0, -1);
      } else if (block) {
        self->ChangeReservation(point, self->trafficLightID, self->trafficLightID);
      }
    }
    // After joining another client's cycle, the first phase lasts only for the handed-over rest;
    // later phases use their full time.
    self->remainingTime = self->isFirst ? self->getTimerToMasterClient : phase.lightTime;
    while (self->remainingTime > 0) {
      self->remainingTime -= Clock::DeltaTime();
      co_await NextFrame();
    }
    self->isFirst = false;
    // Looked up again because the index and the list are public and may have changed during the
    // wait.
    if (self->lightToPlay < static_cast<int>(self->lights.size()) && self->lights[self->lightToPlay]) {
      TSLight& ended = *self->lights[self->lightToPlay];
      if (ended.enableDisableRenderer) {
        if (ended.lightMeshRenderer) ended.lightMeshRenderer->SetEnabled(false);
      }
      if (ended.lightGameObject) ended.lightGameObject->SetActive(false);
    }
    ++self->lightToPlay;
  }
}

void TSTrafficLight::GetLightInfoToMasterClient(int index, float timer, float masterRelay, float currentRelay) {
  // With 12 seconds left at network time 100 and a current time of 103, 9 seconds remain in the
  // phase.
  float elapsed = currentRelay - masterRelay;
  lightToPlay = index;
  getTimerToMasterClient = timer - elapsed;
  isFirst = true;
  if (getTimerToMasterClient <= 0) {
    lightToPlay = index + 1;
    getTimerToMasterClient = lights.at(index + 1).value().lightTime - elapsed;
  }
  if (getTimerToMasterClient <= 0) {
    lightToPlay = index + 2;
    getTimerToMasterClient = lights.at(index + 2).value().lightTime - elapsed;
  }
  // The running routine is stopped first, since two of them would both advance lightToPlay.
  StopRoutine("Cycle");
  cycling_ = true;
  StartRoutine(Cycle(this), "Cycle");
}

}  // namespace zt
