#pragma once

#include <string_view>
#include <vector>

#include "engine/render/shader_effect.h"

namespace zt::render {

/// The passes of one of the engine's own effects; none for an unknown name.
std::vector<ShaderEffect::Pass> BuiltInEffect(std::string_view name);

}  // namespace zt::render
