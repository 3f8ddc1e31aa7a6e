#pragma once

#include <functional>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/inactive.h"

/// Searches through all loaded scenes. Those by name and tag walk every object, so keep them out of per-frame code;
/// those by type cost only as much as there are instances.
namespace zt {

class SceneObject;

/// An active object by name, by a path such as "Canvas/Options", or by a path from a root ("/Canvas/Options").
Ref<SceneObject> FindObject(std::string_view nameOrPath);
Ref<SceneObject> FindWithTag(std::string_view tag);
std::vector<Ref<SceneObject>> FindAllWithTag(std::string_view tag);

/// Remembers which component classes derive from one class or interface.
class TypeQuery {
 public:
  explicit TypeQuery(bool (*matches)(Component*)) : matches_(matches) {}

  template <class T>
  static TypeQuery& Of() {
    static TypeQuery& query = For(typeid(T), [](Component* c) { return dynamic_cast<T*>(c) != nullptr; });
    return query;
  }
  /// The one query for the class `type`, made on first use with `matches`, which tests for that class.
  static TypeQuery& For(const std::type_info& type, bool (*matches)(Component*));

  Component* First(Inactive inactive);
  std::vector<Component*> All(Inactive inactive);

 private:
  void CatchUp();

  bool (*matches_)(Component*);
  std::vector<ComponentType*> matching_;
  std::vector<ComponentType*> undecided_;  ///< Had no instance to test.
  size_t seenTypes_ = 0;
};

/// The oldest `T`, enabled or not.
template <class T>
Ref<T> FindComponent(Inactive inactive = Inactive::Skip) {
  return static_cast<T*>(TypeQuery::Of<T>().First(inactive));
}

template <class T>
std::vector<Ref<T>> FindComponents(Inactive inactive = Inactive::Skip) {
  std::vector<Ref<T>> found;
  for (Component* component : TypeQuery::Of<T>().All(inactive)) found.push_back(static_cast<T*>(component));
  return found;
}

/// Calls `call` on each of `components` that is alive on an active object, each inside the safety net.
void BroadcastTo(const std::vector<Component*>& components, const std::function<void(Component&)>& call);

/// Calls `call` on every component of an active object that implements `Interface`, each inside the safety net.
template <class Interface, class Call>
void Broadcast(Call call) {
  BroadcastTo(TypeQuery::Of<Interface>().All(Inactive::Skip),
              [&](Component& component) { call(dynamic_cast<Interface&>(component)); });
}

}  // namespace zt
