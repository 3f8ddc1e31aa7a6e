#pragma once

#include <unordered_map>

#include "engine/base/ref.h"

namespace zt {

/// Pairs the objects and components of a copied tree with their twins.
class CopyMap {
 public:
  void Pair(const Tracked& source, Tracked& twin) { twins_[&source] = &twin; }

  /// Points `ref` at its target's twin, if the target lies inside the copied tree.
  template <class T>
  void Remap(Ref<T>& ref) const {
    if (auto found = twins_.find(ref.Get()); found != twins_.end()) ref = static_cast<T*>(found->second);
  }

 private:
  std::unordered_map<const Tracked*, Tracked*> twins_;
};

}  // namespace zt
