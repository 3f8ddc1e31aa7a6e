// What nearly every file needs; the build precompiles it.
#ifndef ZENTARO_ENGINE_PRELUDE_H
#define ZENTARO_ENGINE_PRELUDE_H

#include <algorithm>
#include <array>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <numeric>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

#include "engine/base/clock.h"
#include "engine/base/color.h"
#include "engine/base/curve.h"
#include "engine/base/event.h"
#include "engine/base/json_fields.h"
#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/base/ordered_map.h"
#include "engine/base/random.h"
#include "engine/base/text.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/scene/template.h"

#endif
