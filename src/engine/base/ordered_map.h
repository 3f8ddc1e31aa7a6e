#pragma once

#include <tsl/ordered_map.h>

namespace zt {

/// A map that keeps insertion order. Walking it gives constant pairs: change values through `at`, `[]` or `it.value()`.
/// A class of its own rather than an alias, so that a header whose functions only pass maps along can declare it
/// (`template <class Key, class Value> class OrderedMap;`) without including this.
template <class Key, class Value>
class OrderedMap : public tsl::ordered_map<Key, Value> {
 public:
  using tsl::ordered_map<Key, Value>::ordered_map;
};

}  // namespace zt
