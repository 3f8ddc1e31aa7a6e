#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/random.h"
#include "engine/scene/component.h"

namespace zt {

class Animator;
class GameEvent;
class Routine;
class SceneObject;
class Template;

/// A walker path: its waypoints are the object's direct children in sibling order. Paths are told apart by name.
class NPCPath : public Component {
 public:
  bool isDraw = false;  ///< Draws the path in an editor view; there is none in the game.
};

/// A trigger volume whose paths come alive while the player's car is inside it.
class PathNode : public Component {
 public:
  std::vector<Ref<SceneObject>> myPaths;
};

/// Creates walkers on the active paths at a slow rate, capped per path and in total by the graphics quality.
class NPCSpawner : public Component {
 public:
  /// The first spawner that started.
  static Ref<NPCSpawner> Instance();

  Ref<SceneObject> NpcMoverObjects;  ///< Walkers are created under it.
  Asset<GameEvent> decreaseEvent;    ///< Handed to each walker, raised when it leaves.
  std::vector<std::string> keys{"man", "woman", "man", "woman", "dog", "cat", "man", "woman"};
  std::map<std::string, int> prefabNamesCount{{"dog", 8}, {"cat", 3}, {"man", 7}, {"woman", 5}};
  std::map<int, Asset<Template>> allNPCs;
  std::vector<Ref<SceneObject>> activePaths;  ///< May hold a path twice, when two nodes share it.
  std::map<std::string, int> pathCounts;      ///< Live walkers by path name.
  int npcLimit = 20;
  int currentLimit = 3;
  int currentNpcCount = 0;
  float npcCreationTime = 1;  ///< Seconds to the next attempt.
  Random rand{Rng().Next()};

  void DetectQuality();
  /// One attempt; true when a walker was made.
  bool CreateNPC();
  int GetPathCount(const std::string& name) const;
  void AddPathCount(const std::string& name);
  void DecreasePathCount(const std::string& name);
  void DecreaseCurrentNPC() { --currentNpcCount; }
  void GetCurrentLimit();
  void RemovePath(int index);

 protected:
  void OnStart() override;
  void OnEnable() override;

 private:
  void OnUpdate() override;
};

/// Walks a walker along its path's waypoints and removes it at the end.
class FollowPath : public Component {
 public:
  std::vector<Ref<SceneObject>> waypoints;
  int waypointIndex = 0;
  float moveSpeed = 1;  ///< m/s; 2 once it walks.
  float rotateSpeed = 7;
  Quat targetRot{};
  Ref<Animator> characterAnimator;
  int state = 0;
  bool alreadyIdled = false;
  Asset<GameEvent> decreaseCurrentNPC;
  std::string pathId;

  void SetDatas(Asset<GameEvent> decrease, std::string id);
  /// Leaves when its path has no count any more.
  void CheckPathExist();
  void SetCharacterIdle();
  void SetCharacterMoving();
  /// Every 3 s a 4 % chance of a five-second pause, once in a walker's life.
  static Routine CheckIdle(Ref<FollowPath> self);
  static Routine GetMoving(Ref<FollowPath> self);

 protected:
  void OnStart() override;

 private:
  void OnUpdate() override;
};

/// A decorative walker that loops its waypoints for ever, visiting the first only at the start.
class FollowPathRepeatly : public Component {
 public:
  std::vector<Ref<SceneObject>> waypoints;
  int waypointIndex = 0;
  float moveSpeed = 1;
  Quat targetRot{};
  float rotateSpeed = 7;

 protected:
  void OnStart() override;

 private:
  void OnUpdate() override;
};

/// Switches the whole population with the player's public option.
class NPCController : public Component {
 public:
  static Ref<NPCController> Instance();

  Ref<SceneObject> NpcSpawner;
  Ref<SceneObject> NpcMoverObjects;
  std::vector<Ref<SceneObject>> closingItems;
  std::vector<Ref<SceneObject>> deleteAnimals;

  void ChangeState();
  void CheckNPCRoads();
  void DeleteAnimals();

 protected:
  void OnWake() override;
  void OnDestroy() override;
};

/// Rides on the local player's car and wakes the paths of the nodes it is inside.
class NodeDetector : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 protected:
  void OnWake() override;
};

/// Moves a walker one step toward a waypoint and turns it to face it; true once within a metre.
bool StepTowards(SceneObject& walker, Vec3 target, float speed, float rotateSpeed, Quat& targetRot);

}  // namespace zt
