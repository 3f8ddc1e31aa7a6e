#pragma once

#include <optional>
#include <string>

#include "engine/scene/scene_object.h"

namespace zt {

/// Where a new instance goes. What is left out stays as the template's builder made it, relative to the parent.
struct Placement {
  Ref<SceneObject> parent{};
  std::optional<Vec3> position{};  ///< In the world.
  std::optional<Quat> rotation{};  ///< In the world.
};

/// A recipe for a tree of objects. Held as `Asset<Template>`.
class Template {
 public:
  /// `builder` is given the root, which bears `name`.
  Template(std::string name, SceneObject::Builder builder);
  Template(const Template&) = delete;
  ~Template();

  const std::string& Name() const { return name_; }
  /// Whether new instances begin active. Until it is set, the builder decides.
  void SetActive(bool active) { active_ = active; }

  /// Builds "<name>(Clone)", places it, runs `prepare`, and only then wakes it.
  SceneObject& Instantiate(const Placement& placement = {}, const SceneObject::Builder& prepare = {}) const;
  SceneObject& Instantiate(SceneObject& parent) const { return Instantiate({.parent = parent}); }
  SceneObject& Instantiate(Vec3 position, Quat rotation) const {
    return Instantiate({.position = position, .rotation = rotation});
  }

  /// One instance that never wakes and that no search finds, to read from. Changing it does not change new instances.
  SceneObject& Prototype() const;

 private:
  std::string name_;
  SceneObject::Builder builder_;
  std::optional<bool> active_;
  mutable std::unique_ptr<Scene> shelf_;
};

inline Asset<Template> MakeTemplate(std::string name, SceneObject::Builder builder) {
  return MakeAsset<Template>(std::move(name), std::move(builder));
}

}  // namespace zt
