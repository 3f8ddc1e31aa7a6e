/*
 * Leads the local player along a race track and decides on this client when the race is over.
 * Enabling the track resets it and shows the first, second and last checkpoints; when the local
 * car enters the solid one, that one closes and the next opens. At the finish line crossings come
 * in by trigger or by another racer's report, and both end in one method that counts each owner
 * once. The race ends when that count reaches the coordinator's number of racers or when the
 * line's clock runs out.
 */
#include "game/online/freeroam/race_checkpoints.h"

#include <algorithm>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world_text.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "game/online/freeroam/racing_system.h"
#include "game/online/net/local_car.h"
#include "game/online/net/relay_client.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "platform/realtime/network_views.h"
#include "platform/realtime/realtime_client.h"

namespace zt {

namespace {

constexpr const char* kFinalName = "FinalCheckpoint";

void SpriteAlpha(SceneObject& checkpoint, float alpha) {
  if (checkpoint.ChildCount() < 2) return;
  if (Ref<SpriteRenderer> sprite = checkpoint.Child(1).Get<SpriteRenderer>()) sprite->color.a = alpha;
}

void Dress(const Ref<SceneObject>& part, const char* sprite) {
  if (!part) return;
  if (Ref<SpriteRenderer> renderer = part->Get<SpriteRenderer>()) renderer->sprite = Resources::Load<Sprite>(sprite);
}

/// The realtime player whose car this is, in a room.
const realtime::Player* Owner(const SceneObject& car) {
  const Ref<realtime::NetworkView> view = car.GetInParents<realtime::NetworkView>();
  return view ? RelayClient::Client().FindPlayer(view->Owner()) : nullptr;
}

/// The realtime name of the player whose car this is.
std::string OwnerName(const SceneObject& car) {
  // Alone, each car counts as the local player's. In a room the name is the user id, the same key
  // that ReportedFinish gets, so that a crossing seen and a crossing reported match.
  if (!RelayClient::InRoom()) return RelayClient::PlayerName();
  const realtime::Player* player = Owner(car);
  return player ? player->userId : std::string();
}

}  // namespace

// ---- RaceCheckpointSystem

void RaceCheckpointSystem::OnEnable() { LevelStartSetup(); }

void RaceCheckpointSystem::LevelStartSetup() {
  for (const Ref<SceneObject>& checkpoint : raceCheckpoints) {
    if (checkpoint) checkpoint->SetActive(false);
  }
  if (raceCheckpoints.empty()) return;
  // A race starts from the first checkpoint, on a fresh clock, and the finish waits for the player's turn.
  currentIndex = 0;
  eligibleForFinish = false;
  if (const Ref<SceneObject>& last = raceCheckpoints.back()) {
    if (Ref<RaceCheckpoint> line = last->Get<RaceCheckpoint>()) line->ResetForRace();
  }
  // On a track of two the indices are 0, 1, 1 and the finish is merely switched on twice; on a
  // track of one they are 0, 1, 0 and the size check drops the 1.
  for (size_t i : {size_t{0}, size_t{1}, raceCheckpoints.size() - 1}) {
    if (i < raceCheckpoints.size() && raceCheckpoints[i]) raceCheckpoints[i]->SetActive(true);
  }
  if (raceCheckpoints[0]) MakeCheckpointSolid(*raceCheckpoints[0]);
  if (raceCheckpoints.size() > 1 && raceCheckpoints[1]) MakeCheckpointFade(*raceCheckpoints[1]);
}

void RaceCheckpointSystem::MakeCheckpointFade(SceneObject& checkpoint) {
  // The finish line keeps its collider even while faded, because other racers may cross it before
  // the local player is due there. FinishSteps turns him away until then.
  if (checkpoint.Name() != kFinalName) {
    if (Ref<BoxCollider> box = checkpoint.Get<BoxCollider>()) box->SetEnabled(false);
  }
  SpriteAlpha(checkpoint, 0.5f);
}

void RaceCheckpointSystem::MakeCheckpointSolid(SceneObject& checkpoint) {
  if (Ref<BoxCollider> box = checkpoint.Get<BoxCollider>()) box->SetEnabled(true);
  SpriteAlpha(checkpoint, 1);
}

// On a track of four, the first call makes checkpoint 1 solid and 2 faded, the second makes 2
// solid and 3 faded, and the third makes 3 solid and sets eligibleForFinish, since nothing follows
// it.
void RaceCheckpointSystem::OpenNextCheckpoint() {
  const int count = static_cast<int>(raceCheckpoints.size());
  if (currentIndex >= 0 && currentIndex < count && raceCheckpoints[currentIndex]) {
    raceCheckpoints[currentIndex]->SetActive(false);
  }
  ++currentIndex;
  if (currentIndex >= count) return;
  SceneObject& current = *raceCheckpoints[currentIndex];
  current.SetActive(true);
  MakeCheckpointSolid(current);
  Log::Info("{} {}", currentIndex, count);
  if (currentIndex + 1 < count) {
    raceCheckpoints[currentIndex + 1]->SetActive(true);
    MakeCheckpointFade(*raceCheckpoints[currentIndex + 1]);
    return;
  }
  eligibleForFinish = true;
  Log::Info("Last checkpoint is on!");
  for (int child : {0, 1}) {
    if (child < current.ChildCount()) {
      if (Ref<SpriteRenderer> sprite = current.Child(child).Get<SpriteRenderer>()) sprite->SetEnabled(true);
    }
  }
  if (current.ChildCount() > 3) {
    if (Ref<MeshRenderer> mesh = current.Child(3).Get<MeshRenderer>()) mesh->SetEnabled(true);
  }
}

Ref<SceneObject> RaceCheckpointSystem::Current() const {
  if (currentIndex < 0 || currentIndex >= static_cast<int>(raceCheckpoints.size())) return {};
  // Crossing the line clears eligibleForFinish but leaves the index here while others still drive,
  // so the flag is what tells a finished player from one who is due.
  if (currentIndex == static_cast<int>(raceCheckpoints.size()) - 1 && !eligibleForFinish) return {};
  return raceCheckpoints[currentIndex];
}

void RaceCheckpointSystem::AddMeToStandings() {
  if (rSystem) rSystem->AddMeToStandings(RelayClient::PlayerName());
}

void RaceCheckpointSystem::ResetRaceStatus() {
  if (rSystem) rSystem->ResetRaceStatus();
}

// ---- RaceCheckpoint

void RaceCheckpoint::OnWake() {
  // The number of children picks the layout: one or two make a plain checkpoint, five or more a
  // finish line, and with three or four only Arrows is set.
  if (Object().ChildCount() == 0) return;
  Arrows = &Object().Child(0);
  if (Object().ChildCount() < 3) {
    Dress(Arrows, "Checkpoint/check2");
    if (Object().ChildCount() < 2) return;
    Ring = &Object().Child(1);
    Dress(Ring, "Checkpoint/check4");
    Ring->SetLocalScale(Vec3(1.5f));
    Ring->SetLocalPosition(v3cp);
    return;
  }
  if (Object().ChildCount() < 5) return;
  Ring = &Object().Child(2);
  FinishF = &Object().Child(3);
  FinishT = &Object().Child(4);
  Dress(Arrows, "Checkpoint/check1");
  Dress(Ring, "Checkpoint/check4");
  Dress(FinishF, "Checkpoint/finish");
  Ring->SetLocalScale(Vec3(1.5f));
  Ring->SetLocalPosition(v3cp2);
  FinishF->SetLocalScale(Vec3(0.4f));
  FinishT->SetLocalScale(Vec3(0.5f));
  FinishT->SetLocalPosition(v3cp3);
  if (Ref<WorldText> text = FinishT->Get<WorldText>()) text->color = Color::Bytes(66, 207, 200, 255);
}

void RaceCheckpoint::ResetForRace() {
  raceTime = 0;
  finishedPlayers = 0;
  wholeRaceFinished = false;
  // Names left from the last race would make Crossed refuse the same owners in this one.
  standings.clear();
  clearStandings = false;
  standingsTimer = 5;
}

void RaceCheckpoint::OnTriggerEnter(Collider& other) {
  // The collider may belong to a part of the car, so the tag is read from the object that holds
  // the controller.
  Ref<KVD_CarControllerV3> car = other.Object().GetInParents<KVD_CarControllerV3>();
  SceneObject& entering = car ? car->Object() : other.Object();
  if (!entering.HasTag("Player") || !rCheckpointSystem) return;
  if (finish) {
    FinishSteps(entering);
    return;
  }
  // Remote cars can trigger this too, but only the local car moves this client's course forward.
  if (local_car::IsMine(entering)) rCheckpointSystem->OpenNextCheckpoint();
}

void RaceCheckpoint::FinishSteps(SceneObject& car) {
  const bool mine = local_car::IsMine(car);
  if (mine && !rCheckpointSystem->eligibleForFinish) {
    Log::Info("[RACING] I'm not eligible for finish!");
    return;
  }
  // Another player's car counts only when he races: a passer-by who drives through the line is no finisher.
  if (!mine && RelayClient::InRoom() && rCheckpointSystem->rSystem) {
    const realtime::Player* owner = Owner(car);
    if (!owner || !rCheckpointSystem->rSystem->Registered(owner->actor)) return;
  }
  Crossed(OwnerName(car), mine);
}

void RaceCheckpoint::ReportedFinish(const std::string& owner) {
  if (!finish || !rCheckpointSystem || !Object().ActiveInHierarchy() || owner.empty()) return;
  // The trigger and the report can come in either order; whichever is first enters the name, and
  // the other stops at this check or at the one in Crossed.
  if (std::find(standings.begin(), standings.end(), owner) != standings.end()) return;
  Log::Info("[RACING] {} reports his finish", owner);
  Crossed(owner, false);
}

void RaceCheckpoint::Crossed(const std::string& owner, bool mine) {
  if (std::find(standings.begin(), standings.end(), owner) != standings.end()) {
    Log::Info("[RACING] User already passed the finish line!");
    return;
  }
  Ref<RacingSystem> coordinator = rCheckpointSystem->rSystem;
  ++finishedPlayers;
  // With three racers the third crossing brings finishedPlayers to 3 and ends the race here. In a
  // room only the master announces the end; alone, this client does it itself.
  if (coordinator && finishedPlayers == coordinator->racers) {
    coordinator->racers = 0;
    rCheckpointSystem->currentIndex = 0;
    clearStandings = true;
    Log::Info("[RACING] Race is done!");
    if (RelayClient::InRoom() ? RelayClient::IsMasterClient() : true) coordinator->FinishRaceRPC();
    wholeRaceFinished = true;
  } else {
    Log::Info("[RACING] Race is still in progress!");
  }
  standings.push_back(owner);
  if (mine) {
    Log::Info("[RACING] I passed the finish line!");
    rCheckpointSystem->AddMeToStandings();
    if (coordinator && coordinator->rStandings) coordinator->rStandings->Object().SetActive(true);
    rCheckpointSystem->ResetRaceStatus();
    rCheckpointSystem->eligibleForFinish = false;
  }
  if (wholeRaceFinished) {
    finishedPlayers = 0;
    wholeRaceFinished = false;
    CloseTrack();
  }
}

void RaceCheckpoint::CloseTrack() {
  Object().SetActive(false);
  if (Ref<SceneObject> track = Object().Parent()) track->SetActive(false);
}

void RaceCheckpoint::TimesUp() {
  // Ends the race much as the last crossing does, but enters nobody in the standings; the null
  // checks let the line close even without a coordinator.
  Ref<RacingSystem> coordinator = rCheckpointSystem ? rCheckpointSystem->rSystem : Ref<RacingSystem>{};
  if (coordinator) coordinator->racers = 0;
  if (rCheckpointSystem) rCheckpointSystem->currentIndex = 0;
  clearStandings = true;
  Log::Info("[RACING] Race is done! Time is up!");
  if (coordinator && (!RelayClient::InRoom() || RelayClient::IsMasterClient())) coordinator->FinishRaceRPC();
  if (coordinator) coordinator->ResetRaceStatus();
  finishedPlayers = 0;
  wholeRaceFinished = false;
  if (rCheckpointSystem) rCheckpointSystem->eligibleForFinish = false;
  CloseTrack();
}

void RaceCheckpoint::OnUpdate() {
  const float dt = Clock::DeltaTime();
  // raceInProgress is set before the countdown, so the seconds before GO count towards kTimeLimit
  // too.
  if (finish && rCheckpointSystem && rCheckpointSystem->rSystem && rCheckpointSystem->rSystem->raceInProgress) {
    raceTime += dt;
    if (raceTime > RacingSystem::kTimeLimit) {
      raceTime = 0;
      TimesUp();
    }
  }
  if (clearStandings) {
    standingsTimer -= dt;
    if (standingsTimer <= 0) {
      standings.clear();
      standingsTimer = 5;
      clearStandings = false;
    }
  }
}

}  // namespace zt
