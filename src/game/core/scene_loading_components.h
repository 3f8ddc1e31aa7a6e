#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/scene.h"

namespace zt {

/// Loads the scene of a build index straight through the engine when it starts.
class AutoSceneLoader : public Component {
 public:
  int SceneIndex = 0;
  LoadMode Mode = LoadMode::Single;

 protected:
  void OnStart() override;
};

/// Makes the scene that holds it the active one, for scenes loaded alongside others.
class SetActiveScene : public Component {
 protected:
  void OnStart() override;
};

/// Loads a scene by name straight through the engine, replacing the open ones.
class NewSceneTest : public Component {
 public:
  void LoadScene(std::string name);
};

/// Turns its rectangle about the screen's axis by `angle` × `speed` degrees a second while active.
class NewLoadingIconAnimation : public Component {
 public:
  bool isActive = true;
  float speed = 5;
  float angle = 5;

 private:
  void OnUpdate() override;
};

}  // namespace zt

namespace zt {

/// A stand-in for a loading screen that the scenes once faked; it has nothing left to do, and its close is kept for
/// buttons that still call it.
class FakeLoadingScreenManager : public Component {
 public:
  void CloseFakeLoadingScreen() {}
};

}  // namespace zt
