#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/event.h"
#include "engine/scene/component.h"

namespace zt {

class SceneObject;
class Wait;

/// A named set of root objects, loaded and unloaded together.
class Scene : public Tracked {
 public:
  explicit Scene(std::string name);
  ~Scene() override;

  const std::string& Name() const { return name_; }
  /// A new root. While the scene is being built, everything in it is dormant.
  SceneObject& Add(std::string name, const std::function<void(SceneObject&)>& build = {});
  /// Makes `object` a root of this scene.
  void Adopt(SceneObject& object);
  std::vector<Ref<SceneObject>> Roots() const;
  /// By a path from a root, such as "Canvas/Options"; active or not. Builders use it to reach each other's objects.
  Ref<SceneObject> Find(std::string_view path) const;
  /// The first `T` in this scene, also a dormant or inactive one.
  template <class T>
  Ref<T> Get() const {
    return static_cast<T*>(Search(Component::CastTo<T>));
  }
  /// For builders: runs `step` once the whole scene stands and before it wakes, to wire up what others add later.
  void AfterBuild(std::function<void()> step);
  /// True for the hidden scene that holds a template's prototype.
  bool IsShelf() const { return dormant_ && name_.empty(); }

 private:
  friend class LifeCycle;
  friend class SceneObject;
  friend class Scenes;
  friend class Template;

  void* Search(Component::Caster cast) const;

  std::string name_;
  std::vector<std::unique_ptr<SceneObject>> roots_;
  std::vector<std::function<void()>> afterBuild_;
  bool dormant_ = false;
};

enum class LoadMode {
  Single,    ///< Replaces all loaded scenes and becomes the active one.
  Additive,  ///< Joins the loaded scenes; the active one stays.
};

/// A load or unload in progress. Await it with `co_await operation->Finished()`.
struct SceneOperation {
  float progress = 0;           ///< Rests at 0.9 while `allowActivation` is off.
  bool allowActivation = true;  ///< While off, this and all later operations wait.
  bool isDone = false;
  Event<> completed;

  Wait Finished() const;
};

/// The registry of scene builders, and the scenes that are loaded. Loads take effect between frames, in request order.
class Scenes {
 public:
  using Builder = std::function<void(Scene&)>;

  /// After the new scene's wake and enable callbacks, and before its start callbacks.
  static inline Event<Scene&, LoadMode> loaded;
  static inline Event<const std::string&> unloaded;

  /// A scene's index is its place in the order of registration.
  static void Register(std::string name, Builder builder);
  static bool Exists(std::string_view name);
  static std::vector<std::string> RegisteredNames();

  /// Loads before the next frame. Throws for an unknown name.
  static void Load(std::string_view name, LoadMode mode = LoadMode::Single);
  /// Loads a few frames from now, reporting progress.
  static Asset<SceneOperation> LoadAsync(std::string_view name, LoadMode mode = LoadMode::Single);
  static Asset<SceneOperation> Unload(std::string_view name);
  static bool IsLoading();

  /// The scene that takes new root objects. There always is one.
  static Scene& Active();
  static void SetActive(Scene& scene);
  static Ref<Scene> Named(std::string_view name);
  static bool IsLoaded(std::string_view name) { return static_cast<bool>(Named(name)); }
  static std::vector<Ref<Scene>> Loaded();
  /// Holds the objects that are kept across loads.
  static Scene& Kept();

  // For the frame loop.
  static void RunOperations();
  static void UnloadAll();

 private:
  static void Build(const std::string& name, LoadMode mode);
  static void Remove(Scene& scene);
};

}  // namespace zt
