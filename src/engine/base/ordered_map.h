#pragma once

#include <tsl/ordered_map.h>

namespace zt {

/// A map that keeps insertion order. Walking it gives constant pairs: change values through `at`, `[]` or `it.value()`.
template <class Key, class Value>
using OrderedMap = tsl::ordered_map<Key, Value>;

}  // namespace zt
