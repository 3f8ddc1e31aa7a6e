#pragma once

#include <vector>

#include "engine/base/ref.h"

namespace zt {

class Template;

/// The low-poly town cars of the traffic: five shapes in two paints each.
std::vector<Asset<Template>> MakeTrafficCarTemplates();

}  // namespace zt
