#pragma once

#include <algorithm>
#include <vector>

namespace zt {

/// The enabled members of a kind, in the order they were enabled.
template <class T>
class ActiveList {
 public:
  void Add(T* item) {
    if (std::find(items_.begin(), items_.end(), item) == items_.end()) items_.push_back(item);
  }
  void Remove(T* item) { std::erase(items_, item); }
  const std::vector<T*>& Items() const { return items_; }

 private:
  std::vector<T*> items_;
};

}  // namespace zt
