/*
 * Keeps the tree of objects: makes, copies, moves, orders and searches them. An object is owned by
 * one list, its parent's children_ or its scene's roots_, and Siblings picks that list from
 * parent_ and scene_, so these must be set before the object goes in and still hold when it is
 * taken out. Creation runs through Make and a change of parent through MoveTo; both end in
 * LifeCycle::Refresh, which brings the components into line with the new place. The downward
 * searches go depth first, in child order.
 */
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <stdexcept>

#include "engine/base/long_step.h"
#include "engine/base/math.h"
#include "engine/scene/copy_map.h"
#include "engine/scene/layers.h"
#include "engine/scene/life_cycle.h"
#include "engine/scene/scene.h"

namespace zt {

static_assert(layer::kDefault == 0, "a new object starts on the default layer");

// Making objects is what a long build spends its time on, so it is where the build gives way to its services.
SceneObject::SceneObject(std::string name) : name_(std::move(name)) { LongStep::Tick(); }
SceneObject::~SceneObject() = default;

SceneObject& SceneObject::Make(std::string name, SceneObject* parent, Scene* scene, const Builder& build) {
  std::unique_ptr<SceneObject> created(new SceneObject(std::move(name)));
  SceneObject& object = *created;
  object.parent_ = parent;
  object.scene_ = scene;
  if (parent) object.layer_ = parent->layer_;
  // Goes into the tree before the builder runs, so the builder can already ask for the object's
  // path, parent or scene.
  object.Siblings().push_back(std::move(created));
  if (build) {
    object.building_ = true;
    try {
      build(object);
    } catch (...) {
      object.DestroyNow();
      throw;
    }
    object.building_ = false;
  }
  LifeCycle::Refresh(object);
  return object;
}

SceneObject& SceneObject::Create(std::string name, const Builder& build) {
  return Scenes::Active().Add(std::move(name), build);
}

SceneObject& SceneObject::AddChild(std::string name, const Builder& build) {
  return Make(std::move(name), this, nullptr, build);
}

SceneObject& SceneObject::AddChild(std::string name, Vec3 localPosition, Quat localRotation) {
  SceneObject& child = AddChild(std::move(name));
  child.SetLocalPosition(localPosition);
  child.SetLocalRotation(localRotation);
  return child;
}

SceneObject& SceneObject::Copy(Ref<SceneObject> parent) const {
  const Builder build = [&](SceneObject& twin) {
    CopyMap twins;
    CopyInto(twin, twins);
    // Runs after the whole tree is copied, so a component can look up the twin of any paired
    // object or component, wherever it stands in the tree.
    twin.Walk([&](SceneObject& object) {
      for (const auto& component : object.components_) component->OnCopied(twins);
    });
  };
  return parent ? parent->AddChild(name_ + "(Clone)", build) : Create(name_ + "(Clone)", build);
}

void SceneObject::CopyInto(SceneObject& twin, CopyMap& twins) const {
  twins.Pair(*this, twin);
  twin.tag_ = tag_;
  twin.layer_ = layer_;
  // Set directly, without SetActive: the copy is still being built, and the Refresh that ends the
  // Make of its top object applies the flag.
  twin.activeSelf_ = activeSelf_;
  twin.SetLocalPosition(localPosition_);
  twin.SetLocalRotation(localRotation_);
  twin.SetLocalScale(localScale_);
  for (const auto& component : components_) {
    const size_t before = twin.components_.size();
    component->CopyTo(twin);
    // CopyTo may add nothing, and then there is no pair; otherwise the last component added counts
    // as the twin.
    if (twin.components_.size() > before) twins.Pair(*component, *twin.components_.back());
  }
  // Copying A, whose only child is B, into A itself gives it the children B and A(Clone) before
  // this loop starts; B alone is copied.
  for (size_t i = 0; i < children_.size(); ++i) {
    // A copy placed inside its own source is still being built, and must not be copied in turn.
    if (!children_[i]->building_) children_[i]->CopyInto(twin.AddChild(children_[i]->name_), twins);
  }
}

void SceneObject::Destroy() {
  if (!std::exchange(doomed_, true)) LifeCycle::Doom(*this, 0);
}

void SceneObject::DestroyAfter(float seconds) { LifeCycle::Doom(*this, seconds); }
void SceneObject::DestroyNow() { LifeCycle::Destroy({this}); }

void SceneObject::DestroyChildren() {
  for (const auto& child : children_) child->Destroy();
}

void SceneObject::KeepAcrossScenes() { Scenes::Kept().Adopt(*this); }

std::string SceneObject::Path() const { return (parent_ ? parent_->Path() : "") + '/' + name_; }

void SceneObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) throw std::out_of_range("no such layer");
  if (std::exchange(layer_, layer) != layer) TellWatchers(&Component::OnLayerChanged);
}

void SceneObject::SetLayerOfTree(int layer) {
  Walk([&](SceneObject& object) { object.SetLayer(layer); });
}

Scene& SceneObject::OwningScene() const { return parent_ ? parent_->OwningScene() : *Ref<Scene>(scene_); }

void SceneObject::SetActive(bool active) {
  if (std::exchange(activeSelf_, active) != active) LifeCycle::Refresh(*this);
}

SceneObject& SceneObject::Root() { return parent_ ? parent_->Root() : *this; }

void SceneObject::SetParent(Ref<SceneObject> parent, Keep keep) {
  // Also returns for a root that is given an empty parent, even if it stands in a scene other than
  // the active one.
  if (parent.Get() == parent_) return;
  if (parent && parent->IsWithin(*this)) throw std::logic_error("an object cannot be its own ancestor: " + Path());
  // While a scene is being built, its objects stay in it.
  Scene* const scene = parent ? nullptr : OwningScene().dormant_ ? &OwningScene() : &Scenes::Active();
  MoveTo(parent.Get(), scene, keep);
}

void SceneObject::MoveTo(SceneObject* parent, Scene* scene, Keep keep) {
  if (dying_) return;
  // Pose and scale are read before Detach, as both depend on the old parent.
  const Pose pose = WorldPose();
  const Vec3 scale = Scale();
  std::unique_ptr<SceneObject> self = Detach();
  parent_ = parent;
  scene_ = scene;
  Siblings().push_back(std::move(self));
  MarkMoved();
  if (keep == Keep::World) {
    SetPose(pose);
    // A world scale of 2 under a parent scaled by 4 becomes 0.5. A parent scaled to 0 gives no
    // finite result, and the old local scale stays.
    const Vec3 local = parent ? scale / parent->Scale() : scale;
    if (IsFinite(local)) SetLocalScale(local);
  }
  Walk([](SceneObject& object) { object.TellWatchers(&Component::OnReparented); });
  LifeCycle::Refresh(*this);
}

std::vector<std::unique_ptr<SceneObject>>& SceneObject::Siblings() const {
  return parent_ ? parent_->children_ : OwningScene().roots_;
}

// Ownership passes to the caller: dropping the result deletes the object. Until parent_ or scene_
// is set again, Siblings and OwningScene cannot be used on it.
std::unique_ptr<SceneObject> SceneObject::Detach() {
  const auto place = Siblings().begin() + SiblingIndex();
  std::unique_ptr<SceneObject> self = std::move(*place);
  Siblings().erase(place);
  parent_ = nullptr;
  scene_ = nullptr;
  return self;
}

bool SceneObject::IsWithin(const SceneObject& ancestor) const {
  return this == &ancestor || (parent_ && parent_->IsWithin(ancestor));
}

std::vector<Ref<SceneObject>> SceneObject::Children() const {
  std::vector<Ref<SceneObject>> children;
  children.reserve(children_.size());
  for (const auto& child : children_) children.emplace_back(child.get());
  return children;
}

int SceneObject::SiblingIndex() const {
  const auto& siblings = Siblings();
  return static_cast<int>(std::ranges::find(siblings, this, &std::unique_ptr<SceneObject>::get) - siblings.begin());
}

void SceneObject::SetSiblingIndex(int index) {
  auto& siblings = Siblings();
  const auto from = siblings.begin() + SiblingIndex();
  const auto to = siblings.begin() + Clamp(index, 0, static_cast<int>(siblings.size()) - 1);
  if (from == to) return;
  // Moving A to index 2 in A B C D gives B C A D; moving D to index 1 gives A D B C.
  from < to ? std::rotate(from, from + 1, to + 1) : std::rotate(to, from, from + 1);
  Walk([](SceneObject& object) { object.TellWatchers(&Component::OnReparented); });
}

Ref<SceneObject> SceneObject::Find(std::string_view path) const {
  for (const auto& child : children_) {
    const std::string& name = child->name_;
    if (path == name) return child.get();
    // The path is longer than the name here, so the index is in range. The test keeps "Chassis"
    // from matching "Chassis2/Mirrors".
    if (!path.starts_with(name) || path[name.size()] != '/') continue;
    if (Ref<SceneObject> found = child->Find(path.substr(name.size() + 1))) return found;
  }
  return {};
}

// A match deep under the first child wins over a direct child that comes later.
Ref<SceneObject> SceneObject::FindDescendant(std::string_view name) const {
  for (const auto& child : children_) {
    if (child->name_ == name) return child.get();
    if (Ref<SceneObject> found = child->FindDescendant(name)) return found;
  }
  return {};
}

// The starting object is visited even when inactive; with Skip, an inactive child hides its whole
// subtree.
void SceneObject::Walk(const Builder& visit, Inactive inactive) {
  visit(*this);
  for (size_t i = 0; i < children_.size(); ++i) {
    if (inactive == Inactive::Include || children_[i]->activeSelf_) children_[i]->Walk(visit, inactive);
  }
}

Component& SceneObject::Attach(std::unique_ptr<Component> component) {
  LongStep::Tick();
  Component& added = *components_.emplace_back(std::move(component));
  added.object_ = this;
  watched_ |= added.watching_;
  // An object that has been destroyed gives an empty Ref. The component is still stored, so the
  // caller gets a usable reference, but it is neither registered nor woken.
  if (!Ref<SceneObject>(this)) return added;
  LifeCycle::Register(added);
  LifeCycle::Refresh(added);
  return added;
}

void* SceneObject::Search(Caster cast) const {
  for (const auto& component : components_) {
    if (void* found = cast(component.get())) return found;
  }
  return nullptr;
}

void* SceneObject::SearchDown(Caster cast, Inactive inactive) const {
  if (void* found = Search(cast)) return found;
  for (const auto& child : children_) {
    if (inactive == Inactive::Skip && !child->activeSelf_) continue;
    if (void* found = child->SearchDown(cast, inactive)) return found;
  }
  return nullptr;
}

void* SceneObject::SearchUp(Caster cast) const {
  void* found = Search(cast);
  return found || !parent_ ? found : parent_->SearchUp(cast);
}

// The lambda takes itself as an argument in order to recurse. Without `descend`, only this
// object's own components are tested.
std::vector<void*> SceneObject::Gather(Caster cast, bool descend, Inactive inactive) const {
  std::vector<void*> found;
  const auto gather = [&](const auto& recurse, const SceneObject& object) -> void {
    for (const auto& component : object.components_) {
      if (void* match = cast(component.get())) found.push_back(match);
    }
    for (const auto& child : object.children_) {
      if (descend && (inactive == Inactive::Include || child->activeSelf_)) recurse(recurse, *child);
    }
  };
  gather(gather, *this);
  return found;
}

// A notice must not add components to this object or take any out of the list, as the loop runs
// over it directly.
void SceneObject::TellWatchers(void (Component::*notice)()) {
  if (!watched_) return;
  for (const auto& component : components_) {
    if (component->watching_ && !component->removed_) (component.get()->*notice)();
  }
}

void SetAllActive(const std::vector<Ref<SceneObject>>& objects, bool active) {
  // Works on a copy, since callbacks may change the caller's list, and tests each handle at its
  // turn, since an earlier callback may have destroyed the object.
  for (const Ref<SceneObject>& object : std::vector(objects)) {
    if (object) object->SetActive(active);
  }
}

}  // namespace zt
