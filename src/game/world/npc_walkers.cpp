/*
 * Populates the streets near the local player's car with walkers that follow chains of waypoints.
 * NodeDetector adds the paths of a PathNode to NPCSpawner::activePaths and takes them out again;
 * the spawner draws from that list on a timer and gives each new walker a FollowPath. A path's
 * entry in pathCounts marks it as open: RemovePath erases the entry, then NPCController has the
 * walkers check for it and leave. Walkers at the end of their path lower that count and raise the
 * decrease event. FollowPathRepeatly shares the stepping code but stays outside this bookkeeping.
 */
#include "game/world/npc_walkers.h"

#include "engine/base/clock.h"
#include "engine/base/math.h"
#include "engine/base/random.h"
#include "engine/physics/collider.h"
#include "engine/resources/resources.h"
#include "engine/scene/animator.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "game/core/game_event.h"
#include "game/data/database.h"
#include "platform/realtime/network_views.h"

namespace zt {

namespace {

Ref<NPCSpawner>& FirstSpawner() {
  static Ref<NPCSpawner> first;
  return first;
}

Ref<NPCController>& FirstController() {
  static Ref<NPCController> first;
  return first;
}

}  // namespace

// Moves at most speed * dt and reports arrival within 1 unit, so a walker turns to the next point
// without touching this one. At speed 2 a frame of 0.02 s moves 0.04 units.
bool StepTowards(SceneObject& walker, Vec3 target, float speed, float rotateSpeed, Quat& targetRot) {
  float dt = Clock::DeltaTime();
  Vec3 position = MoveTowards(walker.Position(), target, speed * dt);
  walker.SetPosition(position);
  Vec3 toward = target - position;
  // At the target the direction has almost no length and cannot be normalized, so the previous
  // targetRot is kept.
  if (LengthSquared(toward) > 1e-8f) targetRot = LookRotation(Normalized(toward));
  walker.SetRotation(Slerp(walker.Rotation(), targetRot, rotateSpeed * dt));
  return Distance(position, target) < 1;
}

// The spawner.

Ref<NPCSpawner> NPCSpawner::Instance() { return FirstSpawner(); }

void NPCSpawner::OnStart() {
  if (!FirstSpawner()) FirstSpawner() = this;
  if (!Database::Instance().IsOpenPublic()) return;
  for (int key = 0; key < 6; ++key) {
    const std::string& family = keys.at(rand.Range(0, static_cast<int>(keys.size())));
    // The upper bound is exclusive, so a count of 7 gives variants 1 to 6. The keys 0 to 5 must
    // stay without gaps, because CreateNPC draws a number below size() and looks it up as a key.
    int variant = rand.Range(1, prefabNamesCount.at(family));
    allNPCs[key] = Resources::Load<Template>("Prefabs/AIThings/" + family + "_" + std::to_string(variant));
  }
}

void NPCSpawner::OnEnable() {
  currentNpcCount = 0;
  DetectQuality();
}

void NPCSpawner::DetectQuality() {
  switch (Database::Instance().QualityLevel()) {
    case 0:
      npcLimit = 20;
      break;
    case 2:
      npcLimit = 35;
      break;
    case 4:
      npcLimit = 45;
      break;
    case 5:
      npcLimit = 65;
      break;
    default:
      break;
  }
}

void NPCSpawner::OnUpdate() {
  npcCreationTime -= Clock::DeltaTime();
  if (npcCreationTime <= 0 && currentNpcCount < npcLimit && !activePaths.empty()) {
    if (CreateNPC()) ++currentNpcCount;
    // The wait of 2 to 4 seconds restarts after a failed attempt too. At the limit the timer runs
    // on below zero, so a freed place is tried on the next update.
    npcCreationTime = Rng().Range(2.0f, 4.0f);
  }
}

bool NPCSpawner::CreateNPC() {
  Ref<SceneObject> path = activePaths.at(Rng().Range(0, static_cast<int>(activePaths.size())));
  if (!path) return false;
  const std::string& name = path->Name();
  if (GetPathCount(name) > currentLimit) return false;
  if (allNPCs.empty()) return false;
  const Asset<Template>& recipe = allNPCs.at(Rng().Range(0, static_cast<int>(allNPCs.size())));
  // A missing template leaves its key empty; that draw makes nobody.
  if (!recipe) return false;
  SceneObject& walker = recipe->Instantiate(*NpcMoverObjects);
  FollowPath& follower = walker.Add<FollowPath>();
  // The count entry must exist before the walker checks its path, since CheckPathExist removes a
  // walker whose path name has none.
  AddPathCount(name);
  follower.SetDatas(decreaseEvent, name);
  for (const Ref<SceneObject>& point : path->Children()) follower.waypoints.push_back(point);
  return true;
}

// Looks up without inserting: operator[] would create an entry, and a mere entry tells
// CheckPathExist that the path is open.
int NPCSpawner::GetPathCount(const std::string& name) const {
  auto found = pathCounts.find(name);
  return found == pathCounts.end() ? 0 : found->second;
}

void NPCSpawner::AddPathCount(const std::string& name) { ++pathCounts[name]; }

void NPCSpawner::DecreasePathCount(const std::string& name) {
  if (auto found = pathCounts.find(name); found != pathCounts.end()) --found->second;
}

// Shares the limit in whole numbers: 35 walkers over 4 entries gives 8 each. With no paths the old
// value stays, which also avoids dividing by zero.
void NPCSpawner::GetCurrentLimit() {
  if (activePaths.empty()) return;
  currentLimit = npcLimit / static_cast<int>(activePaths.size());
}

// The order matters: the name is read while the reference into activePaths is still valid, and the
// count is erased before CheckNPCRoads, which removes walkers whose entry is gone.
void NPCSpawner::RemovePath(int index) {
  const Ref<SceneObject>& path = activePaths.at(index);
  if (path) pathCounts.erase(path->Name());
  activePaths.erase(activePaths.begin() + index);
  GetCurrentLimit();
  if (Ref<NPCController> controller = NPCController::Instance()) controller->CheckNPCRoads();
}

// A walker.

void FollowPath::SetDatas(Asset<GameEvent> decrease, std::string id) {
  decreaseCurrentNPC = std::move(decrease);
  pathId = std::move(id);
}

void FollowPath::CheckPathExist() {
  Ref<NPCSpawner> spawner = NPCSpawner::Instance();
  if (spawner && spawner->pathCounts.count(pathId)) return;
  if (decreaseCurrentNPC) decreaseCurrentNPC->Raise();
  Object().Destroy();
}

void FollowPath::OnStart() {
  characterAnimator = Get<Animator>();
  moveSpeed = 2;
  if (waypointIndex < static_cast<int>(waypoints.size()) && waypoints[waypointIndex]) {
    Object().SetPosition(waypoints[waypointIndex]->Position());
  }
}

void FollowPath::OnUpdate() {
  if (waypointIndex >= static_cast<int>(waypoints.size())) {
    if (decreaseCurrentNPC) decreaseCurrentNPC->Raise();
    if (Ref<NPCSpawner> spawner = NPCSpawner::Instance()) spawner->DecreasePathCount(pathId);
    Object().Destroy();
    return;
  }
  const Ref<SceneObject>& waypoint = waypoints[waypointIndex];
  if (!waypoint) {
    ++waypointIndex;
    return;
  }
  if (StepTowards(Object(), waypoint->Position(), moveSpeed, rotateSpeed, targetRot)) ++waypointIndex;
}

void FollowPath::SetCharacterIdle() {
  if (characterAnimator) characterAnimator->SetBool("IdleStart", true);
  StartRoutine(GetMoving(this), "GetMoving");
}

void FollowPath::SetCharacterMoving() {
  if (characterAnimator) characterAnimator->SetBool("IdleStart", false);
  moveSpeed = 2;
}

Routine FollowPath::CheckIdle(Ref<FollowPath> self) {
  co_await Seconds(3);
  self->state = Rng().Range(0, 100);
  if (self->state > 95) {
    self->alreadyIdled = true;
    self->SetCharacterIdle();
  } else if (!self->alreadyIdled) {
    self->StartRoutine(CheckIdle(self), "CheckIdle");
  }
}

Routine FollowPath::GetMoving(Ref<FollowPath> self) {
  co_await Seconds(5);
  self->SetCharacterMoving();
}

// A looping walker.

void FollowPathRepeatly::OnStart() {
  moveSpeed = 2;
  if (!waypoints.empty() && waypoints.front()) Object().SetPosition(waypoints.front()->Position());
}

void FollowPathRepeatly::OnUpdate() {
  if (waypointIndex >= static_cast<int>(waypoints.size()) || !waypoints[waypointIndex]) return;
  if (StepTowards(Object(), waypoints[waypointIndex]->Position(), moveSpeed, rotateSpeed, targetRot)) {
    ++waypointIndex;
    // Wraps to waypoint 1, so the first point serves only as the start: with 4 points the order is
    // 0, 1, 2, 3, 1, 2, 3. A lone waypoint repeats itself.
    if (waypointIndex >= static_cast<int>(waypoints.size())) waypointIndex = waypoints.size() > 1 ? 1 : 0;
  }
}

// The controller.

Ref<NPCController> NPCController::Instance() { return FirstController(); }

void NPCController::OnWake() {
  if (!FirstController()) FirstController() = this;
  ChangeState();
}

void NPCController::OnDestroy() {
  // Only the registered controller clears the slot, so destroying a second one leaves the first
  // reachable.
  if (FirstController().Get() == this) FirstController() = {};
}

void NPCController::ChangeState() {
  bool open = Database::Instance().IsOpenPublic();
  auto show = [open](const Ref<SceneObject>& object) {
    if (object && object->ActiveSelf() != open) object->SetActive(open);
  };
  show(NpcSpawner);
  for (const Ref<SceneObject>& item : closingItems) show(item);
  if (NpcMoverObjects) {
    show(NpcMoverObjects);
    if (!open) {
      // Inactive walkers are included because their parent has just been switched off.
      for (const Ref<FollowPath>& walker : NpcMoverObjects->GetAllInChildren<FollowPath>(Inactive::Include)) {
        walker->Object().Destroy();
      }
    }
  }
}

void NPCController::CheckNPCRoads() {
  if (!NpcMoverObjects) return;
  for (const Ref<FollowPath>& walker : NpcMoverObjects->GetAllInChildren<FollowPath>(Inactive::Include)) {
    // One trigger exit can remove several paths in a row; skipping doomed walkers keeps them from
    // raising the decrease event again.
    if (walker && !walker->Object().IsDoomed()) walker->CheckPathExist();
  }
}

void NPCController::DeleteAnimals() {
  for (const Ref<SceneObject>& animal : deleteAnimals) DestroyIfAny(animal);
  Resources::UnloadUnused();
}

// The detector on the car.

void NodeDetector::OnWake() {
  // Only the local player's car wakes paths. The detector rides on the car itself here, so it removes only itself.
  if (Ref<realtime::NetworkView> view = Object().Root().Get<realtime::NetworkView>(); view && !view->IsMine())
    Destroy();
}

void NodeDetector::OnTriggerEnter(Collider& other) {
  Ref<PathNode> node = other.Object().Get<PathNode>();
  Ref<NPCSpawner> spawner = NPCSpawner::Instance();
  if (!node || !spawner) return;
  // Duplicates are kept: a path listed by two nodes appears twice, which raises its chance of
  // being drawn and counts twice when the limit is divided.
  spawner->activePaths.insert(spawner->activePaths.end(), node->myPaths.begin(), node->myPaths.end());
  spawner->GetCurrentLimit();
}

void NodeDetector::OnTriggerExit(Collider& other) {
  Ref<PathNode> node = other.Object().Get<PathNode>();
  Ref<NPCSpawner> spawner = NPCSpawner::Instance();
  if (!node || !spawner) return;
  for (const Ref<SceneObject>& path : node->myPaths) {
    if (!path) continue;
    // Runs backwards because RemovePath erases at i, which shifts only entries already visited.
    // Names are compared since pathCounts is keyed by name, so all entries sharing the name go
    // together.
    for (int i = static_cast<int>(spawner->activePaths.size()) - 1; i >= 0; --i) {
      const Ref<SceneObject>& entry = spawner->activePaths[i];
      if (entry && entry->Name() == path->Name()) spawner->RemovePath(i);
    }
  }
}

}  // namespace zt
