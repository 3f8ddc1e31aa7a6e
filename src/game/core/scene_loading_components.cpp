/*
 * Components that call the engine's scene functions directly, plus one that turns its object each
 * frame.
 */
#include "game/core/scene_loading_components.h"

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace zt {

void AutoSceneLoader::OnStart() {
  const std::vector<std::string> names = Scenes::RegisteredNames();
  // With three registered scenes, indices 0 to 2 load; -1 or 3 is logged and nothing loads.
  if (SceneIndex < 0 || SceneIndex >= static_cast<int>(names.size())) {
    Log::Error("No scene has the index {}", SceneIndex);
    return;
  }
  Scenes::Load(names[static_cast<size_t>(SceneIndex)], Mode);
}

void SetActiveScene::OnStart() { Scenes::SetActive(Object().OwningScene()); }

void NewSceneTest::LoadScene(std::string name) {
  if (Scenes::Exists(name)) Scenes::Load(name);
}

void NewLoadingIconAnimation::OnUpdate() {
  // Scaled by frame time: 5 × 5 gives 0.5 degrees in a 0.02 s frame.
  if (isActive) Object().Rotate({0, 0, angle * speed * Clock::DeltaTime()});
}

}  // namespace zt
