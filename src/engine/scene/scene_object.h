#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/inactive.h"

namespace zt {

class Scene;

/// Which pose an object keeps when it gets a new parent.
enum class Keep { World, Local };

/// A node of a scene: a name, a transform, children and components. The engine owns it; hold a `Ref` to it.
class SceneObject final : public Tracked, public Locatable {
 public:
  using Builder = std::function<void(SceneObject&)>;

  /// A new root in the active scene. `build` runs while it is dormant, and the whole tree wakes afterwards.
  static SceneObject& Create(std::string name, const Builder& build = {});
  /// A new last child on this object's layer; likewise dormant during `build`.
  SceneObject& AddChild(std::string name, const Builder& build = {});
  SceneObject& AddChild(std::string name, Vec3 localPosition, Quat localRotation = {});
  /// Copies the tree with the engine's own components, as "<name>(Clone)", keeping its local pose.
  SceneObject& Copy(Ref<SceneObject> parent = {}) const;

  /// Destroys the tree at the end of the frame. Doing so twice is harmless.
  void Destroy();
  void DestroyAfter(float seconds);
  /// Destroys it now. Its memory stays valid to the end of the frame.
  void DestroyNow();
  void DestroyChildren();
  bool IsDoomed() const { return doomed_; }
  /// Makes this a root that scene loads leave alone.
  void KeepAcrossScenes();

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  /// "/Canvas/Options/Back".
  std::string Path() const;
  std::string Location() const override { return Path(); }
  const std::string& Tag() const { return tag_; }
  bool HasTag(std::string_view tag) const { return tag_ == tag; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  int Layer() const { return layer_; }
  void SetLayer(int layer);
  void SetLayerOfTree(int layer);
  Scene& OwningScene() const;

  /// The object's own flag.
  bool ActiveSelf() const { return activeSelf_; }
  /// True when it and all its ancestors are active, and it is no longer being built.
  bool ActiveInHierarchy() const { return active_; }
  /// Runs the wake, enable and disable callbacks of the subtree before it returns.
  void SetActive(bool active);

  // The tree.
  Ref<SceneObject> Parent() const { return parent_; }
  SceneObject& Root();
  /// An empty parent makes this a root of the active scene.
  void SetParent(Ref<SceneObject> parent, Keep keep = Keep::World);
  /// True for the object itself too.
  bool IsWithin(const SceneObject& ancestor) const;
  int ChildCount() const { return static_cast<int>(children_.size()); }
  /// Throws when there is no such child.
  SceneObject& Child(int index) const { return *children_.at(index); }
  /// A snapshot, so the tree may change during a walk.
  std::vector<Ref<SceneObject>> Children() const;
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void MoveToFirstSibling() { SetSiblingIndex(0); }
  void MoveToLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }
  /// A child by name, or by a path such as "Chassis/Mirrors"; active or not.
  Ref<SceneObject> Find(std::string_view path) const;
  /// The first descendant with this name, at any depth.
  Ref<SceneObject> FindDescendant(std::string_view name) const;
  /// Visits this object and its descendants in tree order. `visit` must not rearrange the tree.
  void Walk(const Builder& visit, Inactive inactive = Inactive::Include);

  // Components. `T` may be a base class or an interface.
  /// On an active object the component wakes before this returns.
  template <class T, class... Args>
  T& Add(Args&&... args) {
    return static_cast<T&>(Attach(std::unique_ptr<Component>(new T(std::forward<Args>(args)...))));
  }
  template <class T>
  Ref<T> Get() const {
    return GetPointer<T>();
  }
  /// Like `Get`, for interfaces, which a `Ref` cannot hold.
  template <class T>
  T* GetPointer() const {
    return static_cast<T*>(Search(Cast<T>));
  }
  /// Throws when the object has no `T`.
  template <class T>
  T& Require() const {
    return *Get<T>();
  }
  template <class T>
  T& GetOrAdd() {
    T* found = GetPointer<T>();
    return found ? *found : Add<T>();
  }
  template <class T>
  std::vector<Ref<T>> GetAll() const {
    return Typed<T>(Gather(Cast<T>, false, Inactive::Include));
  }
  /// Searches this object, whether active or not, and then its descendants.
  template <class T>
  Ref<T> GetInChildren(Inactive inactive = Inactive::Skip) const {
    return static_cast<T*>(SearchDown(Cast<T>, inactive));
  }
  template <class T>
  std::vector<Ref<T>> GetAllInChildren(Inactive inactive = Inactive::Skip) const {
    return Typed<T>(Gather(Cast<T>, true, inactive));
  }
  /// Searches this object and then its ancestors.
  template <class T>
  Ref<T> GetInParents() const {
    return static_cast<T*>(SearchUp(Cast<T>));
  }
  int ComponentCount() const { return static_cast<int>(components_.size()); }
  Component& ComponentAt(int index) const { return *components_.at(index); }

  // The transform, relative to the parent.
  Vec3 LocalPosition() const { return localPosition_; }
  Quat LocalRotation() const { return localRotation_; }
  Vec3 LocalEulerAngles() const;
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalPosition(Vec3 position);
  void SetLocalRotation(Quat rotation);
  void SetLocalEulerAngles(Vec3 angles);
  void SetLocalScale(Vec3 scale);

  // The transform in the world.
  Vec3 Position() const { return LocalToWorld()[3]; }
  Quat Rotation() const;
  Vec3 EulerAngles() const;
  /// The product of the scales down the tree; exact unless a scaled ancestor has turned children.
  Vec3 Scale() const;
  Pose WorldPose() const { return {Position(), Rotation()}; }
  Vec3 Right() const { return Rotation() * kRight; }
  Vec3 Up() const { return Rotation() * kUp; }
  Vec3 Forward() const { return Rotation() * kForward; }
  const Mat4& LocalToWorld() const {
    if (stale_) Refresh();
    return localToWorld_;
  }
  void SetPosition(Vec3 position);
  void SetRotation(Quat rotation);
  void SetEulerAngles(Vec3 angles);
  void SetPose(Vec3 position, Quat rotation);
  void SetPose(const Pose& pose) { SetPose(pose.position, pose.rotation); }
  void LookAt(Vec3 point, Vec3 up = kUp);
  /// These two work along and about the object's own axes.
  void Translate(Vec3 offset) { SetPosition(Position() + Rotation() * offset); }
  void Rotate(Vec3 angles);
  void RotateAround(Vec3 point, Vec3 axis, float degrees);

  /// Points are moved, turned and scaled; directions only turned.
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }
  Vec3 InverseTransformDirection(Vec3 world) const;

  SceneObject(const SceneObject&) = delete;
  ~SceneObject() override;

 private:
  friend class Component;
  friend class LifeCycle;
  friend class Scene;
  friend class Template;

  using Caster = Component::Caster;

  template <class T>
  static constexpr Caster Cast = &Component::CastTo<T>;
  template <class T>
  static std::vector<Ref<T>> Typed(const std::vector<void*>& found) {
    std::vector<Ref<T>> refs(found.size());
    for (size_t i = 0; i < found.size(); ++i) refs[i] = static_cast<T*>(found[i]);
    return refs;
  }

  explicit SceneObject(std::string name);
  static SceneObject& Make(std::string name, SceneObject* parent, Scene* scene, const Builder& build);
  Component& Attach(std::unique_ptr<Component> component);
  void* Search(Caster cast) const;
  void* SearchDown(Caster cast, Inactive inactive) const;
  void* SearchUp(Caster cast) const;
  std::vector<void*> Gather(Caster cast, bool descend, Inactive inactive) const;
  std::vector<std::unique_ptr<SceneObject>>& Siblings() const;
  std::unique_ptr<SceneObject> Detach();
  void MoveTo(SceneObject* parent, Scene* scene, Keep keep);
  void CopyInto(SceneObject& twin, CopyMap& twins) const;
  void MarkMoved();
  void Refresh() const;
  void TellWatchers(void (Component::*notice)());

  std::string name_;
  std::string tag_ = "Untagged";
  SceneObject* parent_ = nullptr;
  Scene* scene_ = nullptr;  ///< Set on roots only.
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;

  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1};
  mutable Mat4 localToWorld_{1};
  mutable Quat worldRotation_{};
  mutable bool stale_ = true;

  int layer_ = 0;  ///< The default layer.
  bool activeSelf_ = true;
  bool active_ = false;
  bool building_ = false;
  bool doomed_ = false;
  bool dying_ = false;
  bool watched_ = false;
};

/// Destroys an object or a component at the end of the frame; does nothing for an empty handle.
template <class T>
void DestroyIfAny(Ref<T> target) {
  if (target) target->Destroy();
}

/// Activates or deactivates every object of a list that still exists.
void SetAllActive(const std::vector<Ref<SceneObject>>& objects, bool active);

}  // namespace zt
