/*
 * Builds object trees from a stored builder function, either as new instances or as one prototype
 * kept in a dormant scene of its own.
 */
#include "engine/scene/template.h"

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace zt {

Template::Template(std::string name, Builder builder) : name_(std::move(name)), builder_(std::move(builder)) {}

Template::~Template() = default;

SceneObject& Template::Instantiate(const Placement& placement, const Builder& prepare) const {
  const SceneObject::Builder build = [&](SceneObject& root) {
    builder_(root);
    // Follows the builder, so this name replaces one set there.
    root.SetName(name_ + "(Clone)");
    if (active_) root.SetActive(*active_);
    if (placement.position) root.SetPosition(*placement.position);
    if (placement.rotation) root.SetRotation(*placement.rotation);
    if (prepare) prepare(root);
  };
  return placement.parent ? placement.parent->AddChild(name_, build) : SceneObject::Create(name_, build);
}

SceneObject& Template::Instantiate(SceneObject& parent) const { return Instantiate({.parent = parent}); }

SceneObject& Template::Prototype() const {
  if (!shelf_) {
    auto shelf = std::make_unique<Scene>("");
    // Must be set before the object is added, or the prototype could wake.
    shelf->dormant_ = true;
    shelf->Add(name_, builder_);
    shelf_ = std::move(shelf);
  }
  return *shelf_->roots_.at(0);
}

}  // namespace zt
