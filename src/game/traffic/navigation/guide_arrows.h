#pragma once

#include <memory>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/scene/component.h"

namespace zt {

class SceneObject;
class ScrollView;
class Template;

/// Moves an arrow towards a waypoint and turns it to face it; true once it is within a metre.
bool ArrowStep(SceneObject& arrow, const SceneObject& target, float moveSpeed, float rotateSpeed, float deltaTime);

/// An arrow that glides along a chain of waypoints for ever, jumping back to the first after the last.
class ArrowFollowRepeatly : public Component {
 public:
  std::shared_ptr<std::vector<Ref<SceneObject>>> waypoints;  ///< Shared with the spawner and the other arrows.
  int startIndex = 0;
  int _waypointIndex = 0;
  float moveSpeed = 6;  ///< Metres a second.
  float rotateSpeed = 7;

 protected:
  void OnStart() override;

 private:
  void OnLateUpdate() override;
};

/// An arrow that travels a chain of waypoints once and then goes.
class ArrowPathFollower : public Component {
 public:
  std::vector<Ref<SceneObject>> waypoints;
  int waypointIndex = 0;
  float moveSpeed = 1;  ///< Metres a second.
  float rotateSpeed = 7;

 protected:
  void OnStart() override;

 private:
  void OnLateUpdate() override;
};

/// Fills a chain with a train of looping arrows, one a frame, arrow n starting at waypoint n.
class ArrowSpawnerNew : public Component {
 public:
  Asset<Template> arrowPool;  ///< Carries an `ArrowFollowRepeatly`.
  Ref<SceneObject> ArrowMoverObjects;
  Ref<SceneObject> path;  ///< Its children, in order, are the waypoints.
  std::shared_ptr<std::vector<Ref<SceneObject>>> waypoints = std::make_shared<std::vector<Ref<SceneObject>>>();
  int arrowLimit = 20;
  int currentArrowCount = 0;

 protected:
  void OnStart() override;
  void OnEnable() override { currentArrowCount = 0; }

 private:
  void OnLateUpdate() override;
  bool started_ = false;
};

/// Releases a single arrow along a chain every two to three seconds.
class ArrowSpawner : public Component {
 public:
  Asset<Template> arrowPool;  ///< Carries an `ArrowPathFollower`.
  Ref<SceneObject> ArrowMoverObjects;
  Ref<SceneObject> path;
  float arrowCreationTime = 1;  ///< Seconds until the next arrow.
  int pathChildCount = 0;
  Ref<SceneObject> npcReferenceHolder;

 private:
  void OnUpdate() override;
};

/// Shows the up and down hints of a scrolling list while there is more to see that way.
class ArrowUpDownForScrollbar : public Component {
 public:
  Ref<SceneObject> upArrow, downArrow;
  Ref<ScrollView> scroll;
  Vec2 lastValue{-1, -1};

  void ScrollChanged(Vec2 position);

 protected:
  void OnWake() override;
};

}  // namespace zt
