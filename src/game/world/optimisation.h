#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene_object.h"

namespace zt {

class GameEvent;
class Text;
class TrafficSpawner;

/// Sets how much traffic a level has, by quality level and by the player's speed.
class TrafficLimit : public Component {
 public:
  Asset<Template> spawnerTemplate;  ///< Carries a `TrafficSpawner`.
  Ref<SceneObject> TrafficSpawner;
  Ref<zt::TrafficSpawner> TrafficSpawnerScript;
  int Offset = 60;
  int MaxDistance = 220;
  std::vector<std::string> levelsToCloseTrafficSpawner{"cn12"};

 protected:
  void OnWake() override;
  void OnStart() override;

 private:
  void OnUpdate() override;

  bool active_ = true;
};

/// Frees memory on request.
class GCControl : public Component {
 public:
  void GC();
  void GCResource(bool state);

 private:
  static Routine Collect(Ref<GCControl> self);
};

/// The optimisation panel's buttons.
class OptimizationPanel : public Component {
 public:
  std::vector<Ref<SceneObject>> deleteMissionsList, deleteAnimalsList;
  Asset<GameEvent> publicEvent;

  void DeleteCar();
  void DeleteMission();
  void DeletePublic();
  void DeleteAnimals();
  void GCResources();
  void Find();
  void Traverse(SceneObject& object);
};

/// Shows the frame time.
class FPS : public Component {
 public:
  float deltaTime = 0;
  Ref<Text> fpsText, currentFrameText, databaseFrameText;

  /// "16.7 ms (60 fps)".
  static std::string Describe(float deltaTime);

 private:
  void OnUpdate() override;
};

}  // namespace zt
