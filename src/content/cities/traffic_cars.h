#pragma once

#include <vector>

#include "engine/scene/template.h"

namespace zt {

/// The low-poly town cars of the traffic: five shapes in two paints each.
std::vector<Asset<Template>> MakeTrafficCarTemplates();

}  // namespace zt
