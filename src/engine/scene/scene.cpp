/*
 * Queues requests to load and unload scenes and carries them out later, from the frame loop. Load,
 * LoadAsync and Unload only append to one shared queue; RunOperations takes requests from its
 * front, and Build or Remove then changes the list of loaded scenes. Build keeps a scene dormant
 * while its builder and the later steps run, then wakes all its roots together. The kept scene
 * lives apart from that list, so a Single load leaves it alone.
 */
#include "engine/scene/scene.h"

#include <algorithm>
#include <deque>
#include <stdexcept>

#include "engine/base/clock.h"
#include "engine/base/failure.h"
#include "engine/base/long_step.h"
#include "engine/base/ordered_map.h"
#include "engine/scene/life_cycle.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"

namespace zt {

// The wait holds a plain pointer to the operation, so the caller must keep the operation until the
// wait is over. If it is already done, the wait goes on at once.
Wait SceneOperation::Finished() const {
  return Until([this] { return isDone; });
}

namespace {

/// Where an operation waits for leave to go on.
constexpr float kReadyProgress = 0.9f;
// At the front of the queue, a load that starts at 0 reaches 0.45 in one RunOperations call and
// 0.9 in the second; both return early, so the third builds the scene.
constexpr float kProgressPerFrame = 0.45f;

struct Request {
  std::string name;
  std::optional<LoadMode> mode;  ///< None: unload.
  Asset<SceneOperation> operation;
};

struct State {
  OrderedMap<std::string, Scenes::Builder> builders;
  std::vector<std::unique_ptr<Scene>> loaded;
  std::unique_ptr<Scene> kept;
  Ref<Scene> active;
  std::deque<Request> requests;
} state;

// Checks the name for loads only. An unload of a scene that is not loaded is accepted, removes
// nothing and still ends as done.
Asset<SceneOperation> Enqueue(std::string_view name, std::optional<LoadMode> mode, float progress) {
  if (mode && !Scenes::Exists(name)) throw std::out_of_range("there is no scene named " + std::string(name));
  auto operation = MakeAsset<SceneOperation>();
  operation->progress = progress;
  state.requests.push_back({std::string(name), mode, operation});
  return operation;
}

}  // namespace

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() {
  // A destroy callback may leave a new object behind.
  while (!roots_.empty()) LifeCycle::Destroy(Roots());
}

SceneObject& Scene::Add(std::string name, const std::function<void(SceneObject&)>& build) {
  return SceneObject::Make(std::move(name), nullptr, this, build);
}

// A child has no scene_ of its own, so one that already stands somewhere below a root of this
// scene is moved out to become a root too.
void Scene::Adopt(SceneObject& object) {
  if (object.scene_ != this) object.MoveTo(nullptr, this, Keep::World);
}

std::vector<Ref<SceneObject>> Scene::Roots() const {
  std::vector<Ref<SceneObject>> roots;
  for (const auto& root : roots_) roots.emplace_back(root.get());
  return roots;
}

Ref<SceneObject> Scene::Find(std::string_view path) const {
  if (path.starts_with('/')) path.remove_prefix(1);
  const size_t slash = path.find('/');
  for (const auto& root : roots_) {
    if (root->Name() != path.substr(0, slash)) continue;
    if (Ref<SceneObject> found = slash == path.npos ? root.get() : root->Find(path.substr(slash + 1))) return found;
  }
  return {};
}

void* Scene::Search(Component::Caster cast) const {
  for (const auto& root : roots_) {
    if (void* found = root->SearchDown(cast, Inactive::Include)) return found;
  }
  return nullptr;
}

void Scene::AfterBuild(std::function<void()> step) { afterBuild_.push_back(std::move(step)); }

void Scenes::Register(std::string name, Builder builder) { state.builders[std::move(name)] = std::move(builder); }
bool Scenes::Exists(std::string_view name) { return state.builders.contains(std::string(name)); }

std::vector<std::string> Scenes::RegisteredNames() {
  std::vector<std::string> names;
  for (const auto& [name, builder] : state.builders) names.push_back(name);
  return names;
}

void Scenes::Load(std::string_view name, LoadMode mode) {
  // Nothing may hold up a load that was asked for at once.
  for (const Request& request : state.requests) {
    request.operation->allowActivation = true;
    request.operation->progress = kReadyProgress;
  }
  Enqueue(name, mode, kReadyProgress);
}

Asset<SceneOperation> Scenes::LoadAsync(std::string_view name, LoadMode mode) { return Enqueue(name, mode, 0); }
Asset<SceneOperation> Scenes::Unload(std::string_view name) { return Enqueue(name, std::nullopt, kReadyProgress); }
bool Scenes::IsLoading() { return !state.requests.empty(); }

// Falls back to the first loaded scene when the active one is gone, and adds an empty one when
// none is loaded, so a mere query can change the list.
Scene& Scenes::Active() {
  if (state.loaded.empty()) state.loaded.push_back(std::make_unique<Scene>("Empty"));
  if (!state.active) state.active = state.loaded.front().get();
  return *state.active;
}

void Scenes::SetActive(Scene& scene) { state.active = scene; }

// With two loaded scenes of one name, the one loaded first is found, and is thus the one that
// Unload removes.
Ref<Scene> Scenes::Named(std::string_view name) {
  const auto found = std::ranges::find(state.loaded, name, &Scene::Name);
  return found == state.loaded.end() ? nullptr : found->get();
}

std::vector<Ref<Scene>> Scenes::Loaded() {
  std::vector<Ref<Scene>> scenes;
  for (const auto& scene : state.loaded) scenes.emplace_back(scene.get());
  return scenes;
}

Scene& Scenes::Kept() {
  if (!state.kept) state.kept = std::make_unique<Scene>("Kept");
  return *state.kept;
}

void Scenes::RunOperations() {
  // What a new scene asks for while it wakes waits for the next frame, so that its components start first.
  for (size_t left = state.requests.size(); left > 0; --left) {
    SceneOperation& operation = *state.requests.front().operation;
    if (operation.progress < kReadyProgress) {
      operation.progress = std::min(operation.progress + kProgressPerFrame, kReadyProgress);
      return;
    }
    if (!operation.allowActivation) return;

    // The local request holds the operation after the pop, so the reference above stays valid
    // while callbacks run.
    const Request request = std::move(state.requests.front());
    state.requests.pop_front();
    if (request.mode) {
      Build(request.name, *request.mode);
    } else if (const Ref<Scene> scene = Named(request.name)) {
      Remove(*scene);
    }
    operation.progress = 1;
    operation.isDone = true;
    operation.completed.Raise();
  }
}

void Scenes::Build(const std::string& name, LoadMode mode) {
  const LongStep building;
  if (mode == LoadMode::Single) {
    while (!state.loaded.empty()) Remove(*state.loaded.back());
    LifeCycle::EndFrame();
    Clock::MarkSceneLoad();
  }
  // Listed before Active() is asked below, so that an additive load into an empty list does not
  // make Active() add an "Empty" scene.
  Scene& scene = *state.loaded.emplace_back(std::make_unique<Scene>(name));

  // The new scene is the active one while it is built, so that whatever its builder instantiates belongs to it.
  const Ref<Scene> active = mode == LoadMode::Single ? scene : Active();
  state.active = scene;
  scene.dormant_ = true;
  const std::string during = "the builder of scene " + name;
  Guarded(nullptr, during.c_str(), [&] { state.builders.at(name)(scene); });
  // A step may add further steps, which can reallocate the vector; hence the index, the size read
  // anew each time, and the move out before the call.
  for (size_t i = 0; i < scene.afterBuild_.size(); ++i) {
    Guarded(nullptr, during.c_str(), std::function(std::move(scene.afterBuild_[i])));
  }
  scene.afterBuild_.clear();
  scene.dormant_ = false;
  // Restored before the wake, so new roots that an additive scene's wake callbacks create go to
  // the scene that was active before.
  state.active = active;

  LifeCycle::Refresh(scene.Roots());
  loaded.Raise(scene, mode);
}

void Scenes::Remove(Scene& scene) {
  const std::string name = scene.Name();
  while (!scene.roots_.empty()) LifeCycle::Destroy(scene.Roots());
  // This deletes the scene, so the reference is dead from here on and the event uses the copied
  // name.
  std::erase_if(state.loaded, [&](const auto& candidate) { return candidate.get() == &scene; });
  unloaded.Raise(name);
}

void Scenes::UnloadAll() {
  // Kept objects are services, which the others' destroy callbacks may still call.
  while (!state.loaded.empty() || !Kept().roots_.empty()) {
    while (!state.loaded.empty()) Remove(*state.loaded.back());
    LifeCycle::Destroy(Kept().Roots());
  }
  // Comes last, to drop also what the destroy callbacks asked for.
  state.requests.clear();
}

}  // namespace zt
