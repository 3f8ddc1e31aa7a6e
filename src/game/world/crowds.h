#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/random.h"
#include "game/core/singleton.h"

namespace zt {

class Animator;
class Routine;
class TalkingAnimController;
class Template;

/// Loads the crowd models once, follows the public option and now and then changes what some visible people do.
class HumanModelsSpawnController : public SingletonBehaviour<HumanModelsSpawnController> {
 public:
  std::map<std::string, int> modelNames{{"man_", 7}, {"woman_", 5}};
  std::vector<Asset<Template>> models;
  std::vector<Ref<TalkingAnimController>> openModels;
  std::vector<std::string> types{"Talking", "Idle"};
  Random random{Rng().Next()};

  void OpenClosePublicUpdater();
  void UpdateAnims();
  void DestroyModels();

 protected:
  void OnWake() override;
};

/// One standing group: filled the first time the player's car comes near, shown again when it returns.
class ModelGroupController : public Component {
 public:
  std::vector<Ref<TalkingAnimController>> modelHolders;
  bool alreadyCreated = false;

  void SpawnModels();
  void UpdateAnimations();

 protected:
  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  static Routine SpawnSlowly(Ref<ModelGroupController> self);
};

/// One spot of a group, where one person stands.
class TalkingAnimController : public Component {
 public:
  Ref<Animator> animator;
  Ref<SceneObject> model;
  Ref<SceneObject> modelTransform;

  void Spawn();
  void DeleteModel();
  void UpdateAnimation(const std::string& name);
};

/// Rides on the local player's car and wakes the groups whose volumes it is inside.
class IdleNodeDetector : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 protected:
  void OnWake() override;
};

/// Animation events of the character models put them back in place.
class CharacterPositionResetIdleAnimation : public Component {
 public:
  void FixPositionZero();
  void FixPositionRotation();
  void FixPossEvent();
};

}  // namespace zt
