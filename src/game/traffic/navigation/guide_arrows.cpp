/*
 * Moves guide arrows along chains of waypoints and switches the hints of a scrolling list. Both
 * kinds of arrow share one step function and advance their index when it reports arrival. The
 * spawners hand over the waypoints right after creating an arrow, which relies on the arrow's
 * OnStart running later, since that is where it places itself. Looping arrows share one list with
 * their spawner, whereas one-way arrows each get their own copy.
 */
#include "game/traffic/navigation/guide_arrows.h"

#include <cmath>

#include "engine/base/clock.h"
#include "engine/base/math.h"
#include "engine/base/random.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/widgets/scroll_view.h"

namespace zt {

bool ArrowStep(SceneObject& arrow, const SceneObject& target, float moveSpeed, float rotateSpeed, float deltaTime) {
  Vec3 goal = target.Position();
  arrow.SetPosition(MoveTowards(arrow.Position(), goal, moveSpeed * deltaTime));
  Vec3 toward = goal - arrow.Position();
  // At the goal there is no direction left to normalise, so the arrow keeps its rotation.
  if (Length(toward) > 1e-4f) {
    arrow.SetRotation(
        Slerp(arrow.Rotation(), LookRotation(Normalized(toward)), std::min(1.0f, rotateSpeed * deltaTime)));
  }
  return Distance(goal, arrow.Position()) < 1;
}

void ArrowFollowRepeatly::OnStart() {
  _waypointIndex = startIndex;
  if (waypoints && _waypointIndex >= 0 && _waypointIndex < static_cast<int>(waypoints->size())) {
    if (const Ref<SceneObject>& at = (*waypoints)[_waypointIndex]) Object().SetPosition(at->Position());
  }
}

void ArrowFollowRepeatly::OnLateUpdate() {
  if (!waypoints || _waypointIndex < 0 || _waypointIndex >= static_cast<int>(waypoints->size())) return;
  const Ref<SceneObject>& target = (*waypoints)[_waypointIndex];
  // An empty slot holds this arrow in place, while ArrowPathFollower steps past one.
  if (!target) return;
  if (!ArrowStep(Object(), *target, moveSpeed, rotateSpeed, Clock::DeltaTime())) return;
  ++_waypointIndex;
  // A chain of one waypoint does not wrap: the index stays at 1 and the arrow rests.
  if (_waypointIndex >= static_cast<int>(waypoints->size()) && waypoints->size() > 1) {
    // Round again: back to the first waypoint, on towards the second.
    if ((*waypoints)[0]) Object().SetPosition((*waypoints)[0]->Position());
    _waypointIndex = 1;
  }
}

void ArrowPathFollower::OnStart() {
  if (!waypoints.empty() && waypoints[0]) Object().SetPosition(waypoints[0]->Position());
}

void ArrowPathFollower::OnLateUpdate() {
  // An arrow that was given no waypoints is destroyed on its first late update.
  if (waypointIndex >= static_cast<int>(waypoints.size())) {
    Object().Destroy();
    return;
  }
  const Ref<SceneObject>& target = waypoints[waypointIndex];
  if (!target || ArrowStep(Object(), *target, moveSpeed, rotateSpeed, Clock::DeltaTime())) ++waypointIndex;
}

void ArrowSpawnerNew::OnStart() {
  waypoints->clear();
  if (path) {
    for (const Ref<SceneObject>& child : path->Children()) waypoints->push_back(child);
  }
  // With 5 waypoints the default limit of 20 becomes 4, so arrows start at waypoints 0 to 3; with
  // none it becomes -1 and nothing is spawned.
  if (arrowLimit >= static_cast<int>(waypoints->size())) arrowLimit = static_cast<int>(waypoints->size()) - 1;
  started_ = true;
}

void ArrowSpawnerNew::OnLateUpdate() {
  if (!started_ || !arrowPool || currentArrowCount >= arrowLimit) return;
  SceneObject& parent = ArrowMoverObjects ? *ArrowMoverObjects : Object();
  SceneObject& arrow = arrowPool->Instantiate(parent);
  if (Ref<ArrowFollowRepeatly> follower = arrow.GetInChildren<ArrowFollowRepeatly>(Inactive::Include)) {
    follower->startIndex = currentArrowCount;
    follower->waypoints = waypoints;
  }
  ++currentArrowCount;
}

void ArrowSpawner::OnUpdate() {
  arrowCreationTime -= Clock::DeltaTime();
  if (arrowCreationTime > 0 || !arrowPool) return;
  SceneObject& parent = ArrowMoverObjects ? *ArrowMoverObjects : Object();
  SceneObject& arrow = arrowPool->Instantiate(parent);
  npcReferenceHolder = arrow;
  pathChildCount = path ? static_cast<int>(path->Children().size()) : 0;
  if (Ref<ArrowPathFollower> follower = arrow.GetInChildren<ArrowPathFollower>(Inactive::Include); follower && path) {
    for (const Ref<SceneObject>& child : path->Children()) follower->waypoints.push_back(child);
  }
  arrowCreationTime = Rng().Range(2.0f, 3.0f);
}

void ArrowUpDownForScrollbar::OnWake() {
  if (!scroll) scroll = Get<ScrollView>();
  if (scroll) scroll->onValueChanged.Add(this, &ArrowUpDownForScrollbar::ScrollChanged);
}

void ArrowUpDownForScrollbar::ScrollChanged(Vec2 position) {
  if (!upArrow || !downArrow) return;
  // lastValue moves only with an accepted change, so a slow drift adds up until it counts.
  if (std::abs(position.x - lastValue.x) < 1e-5f && std::abs(position.y - lastValue.y) < 1e-5f) return;
  lastValue = position;
  // From 0.2 to 0.8 neither branch runs and both arrows keep their last state.
  if (position.y < 0.2f) {
    upArrow->SetActive(true);
    downArrow->SetActive(false);
  } else if (position.y > 0.8f) {
    upArrow->SetActive(false);
    downArrow->SetActive(true);
  }
}

}  // namespace zt
