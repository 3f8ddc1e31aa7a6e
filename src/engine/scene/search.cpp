/*
 * Finds objects by name, path or tag, and components by type. The former walk the active objects
 * of all loaded scenes and the kept one; the latter go through instance lists kept per component
 * class. A TypeQuery learns which classes match by testing one instance of each, and brings that
 * knowledge up to date before each search.
 */
#include "engine/scene/search.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <typeindex>
#include <unordered_map>

#include "engine/base/failure.h"
#include "engine/scene/life_cycle.h"
#include "engine/scene/scene.h"

namespace zt {
namespace {

template <class Predicate>
std::vector<Ref<SceneObject>> ActiveObjectsWhere(Predicate matches) {
  std::vector<Ref<Scene>> scenes = Scenes::Loaded();
  // Added last, so a match in a loaded scene comes before one in the kept scene.
  scenes.emplace_back(Scenes::Kept());
  std::vector<Ref<SceneObject>> found;
  const SceneObject::Builder visit = [&](SceneObject& object) {
    if (object.ActiveInHierarchy() && matches(object)) found.emplace_back(object);
  };
  for (const Ref<Scene>& scene : scenes) {
    for (const Ref<SceneObject>& root : scene->Roots()) root->Walk(visit, Inactive::Skip);
  }
  return found;
}

Ref<SceneObject> FirstOf(const std::vector<Ref<SceneObject>>& objects) { return objects.empty() ? nullptr : objects[0]; }

bool IsVisibleTo(const Component& component, Inactive inactive) {
  const SceneObject& object = component.Object();
  if (object.ActiveInHierarchy()) return true;
  // Objects on a shelf stay hidden even when inactive ones are asked for.
  return inactive == Inactive::Include && !object.OwningScene().IsShelf();
}

}  // namespace

Ref<SceneObject> FindObject(std::string_view nameOrPath) {
  return FirstOf(ActiveObjectsWhere([&](const SceneObject& object) {
    // A cheap test that rejects most objects before a path string is built.
    if (!nameOrPath.ends_with(object.Name())) return false;
    const std::string path = object.Path();
    // The added slash makes matches begin at a whole name: "Options" finds "/Canvas/Options" but
    // not "/Canvas/MyOptions".
    return nameOrPath.starts_with('/') ? path == nameOrPath : path.ends_with('/' + std::string(nameOrPath));
  }));
}

Ref<SceneObject> FindWithTag(std::string_view tag) { return FirstOf(FindAllWithTag(tag)); }

std::vector<Ref<SceneObject>> FindAllWithTag(std::string_view tag) {
  return ActiveObjectsWhere([&](const SceneObject& object) { return object.HasTag(tag); });
}

TypeQuery& TypeQuery::For(const std::type_info& type, bool (*matches)(Component*)) {
  static std::mutex guard;
  static std::unordered_map<std::type_index, std::unique_ptr<TypeQuery>> queries;
  const std::scoped_lock lock(guard);
  std::unique_ptr<TypeQuery>& query = queries[type];
  // The first `matches` given for a type is kept; later ones are ignored.
  if (!query) query = std::make_unique<TypeQuery>(matches);
  return *query;
}

void TypeQuery::CatchUp() {
  // Appending to a deque leaves its elements in place, so the pointers kept to them stay valid.
  std::deque<ComponentType>& types = LifeCycle::Types();
  while (seenTypes_ < types.size()) undecided_.push_back(&types[seenTypes_++]);
  std::erase_if(undecided_, [&](ComponentType* type) {
    // Without an instance there is nothing to test, so the class stays undecided until a later
    // search.
    if (type->instances.empty()) return false;
    if (matches_(type->instances.front())) matching_.push_back(type);
    return true;
  });
}

Component* TypeQuery::First(Inactive inactive) {
  CatchUp();
  Component* oldest = nullptr;
  for (const ComponentType* type : matching_) {
    for (Component* component : type->instances) {
      // Compares ages before the costlier visibility test. With serials 5, 3 and 4, where 3 is
      // hidden, the result is 4.
      const bool isOlder = !oldest || LifeCycle::SerialOf(*component) < LifeCycle::SerialOf(*oldest);
      if (isOlder && IsVisibleTo(*component, inactive)) oldest = component;
    }
  }
  return oldest;
}

std::vector<Component*> TypeQuery::All(Inactive inactive) {
  CatchUp();
  std::vector<Component*> found;
  for (const ComponentType* type : matching_) {
    for (Component* component : type->instances) {
      if (IsVisibleTo(*component, inactive)) found.push_back(component);
    }
  }
  // The lists are gathered class by class, so sorting by serial is what puts the oldest first
  // across classes.
  std::ranges::sort(found, {}, [](const Component* component) { return LifeCycle::SerialOf(*component); });
  return found;
}

void BroadcastTo(const std::vector<Component*>& components, const std::function<void(Component&)>& call) {
  for (Component* component : components) {
    // Checked just before each call, since an earlier call may have destroyed or deactivated a
    // later component in the list.
    if (!Ref<Component>(component) || !component->Object().ActiveInHierarchy()) continue;
    Guarded(component, "a broadcast", [&] { call(*component); });
  }
}

}  // namespace zt
