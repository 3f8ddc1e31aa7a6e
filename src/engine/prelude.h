// What nearly every file needs and what almost never changes; the build precompiles it. Engine headers stay out:
// a change to one of them would rebuild every precompiled header and with it every file of the game.
#ifndef ZENTARO_ENGINE_PRELUDE_H
#define ZENTARO_ENGINE_PRELUDE_H

#include <fmt/format.h>
#include <tsl/ordered_map.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <numeric>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

#endif
