#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"

namespace zt {

class Scene;
class SceneObject;

/// Where a new instance goes. What is left out stays as the template's builder made it, relative to the parent.
struct Placement {
  Ref<SceneObject> parent{};
  std::optional<Vec3> position{};  ///< In the world.
  std::optional<Quat> rotation{};  ///< In the world.
};

/// A recipe for a tree of objects. Held as `Asset<Template>`.
class Template {
 public:
  /// The same as `SceneObject::Builder`, which this header does without.
  using Builder = std::function<void(SceneObject&)>;

  /// `builder` is given the root, which bears `name`.
  Template(std::string name, Builder builder);
  Template(const Template&) = delete;
  ~Template();

  const std::string& Name() const { return name_; }
  /// Whether new instances begin active. Until it is set, the builder decides.
  void SetActive(bool active) { active_ = active; }

  /// Builds "<name>(Clone)", places it, runs `prepare`, and only then wakes it.
  SceneObject& Instantiate(const Placement& placement = {}, const Builder& prepare = {}) const;
  SceneObject& Instantiate(SceneObject& parent) const;
  SceneObject& Instantiate(Vec3 position, Quat rotation) const {
    return Instantiate({.position = position, .rotation = rotation});
  }

  /// One instance that never wakes and that no search finds, to read from. Changing it does not change new instances.
  SceneObject& Prototype() const;

 private:
  std::string name_;
  Builder builder_;
  std::optional<bool> active_;
  mutable std::unique_ptr<Scene> shelf_;
};

inline Asset<Template> MakeTemplate(std::string name, Template::Builder builder) {
  return MakeAsset<Template>(std::move(name), std::move(builder));
}

}  // namespace zt
