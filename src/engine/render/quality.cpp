#include "engine/render/quality.h"

#include <array>

#include "engine/application.h"
#include "engine/base/math.h"

namespace zt {
namespace {

// Each level costs more than the one below on a software rasteriser, where smooth (trilinear) texture filtering alone
// doubles the cost of a textured street. Low adds what shows by day for little (shine, clouds, smoke, far detail, the
// surroundings in glossy paint); lamps that light the road cost about a quarter of the frame each and by day show
// nothing, so they come with the shadows at Medium. docs/drawing.md gives each step's cost.
// clang-format off
constexpr std::array<QualityPreset, Quality::kLevelCount> kPresets{{
    {.name = "Very Low",  .shadowMapSize = 0,    .shadowDistance = 0,  .localLights = 0,  .detailScale = 0.5f,
     .highlights = false, .clouds = false, .particleShare = 0.25f, .pixelFog = false,
     .probeReflections = false},
    {.name = "Low",       .shadowMapSize = 0,    .shadowDistance = 0,  .localLights = 0,  .detailScale = 0.7f},
    {.name = "Medium",    .shadowMapSize = 1024, .shadowDistance = 25, .localLights = 4,  .detailScale = 0.85f},
    {.name = "High",      .shadowMapSize = 1024, .shadowDistance = 35, .localLights = 8,  .detailScale = 1,
     .reflectionScale = 0.5f, .softShadows = true},
    {.name = "Very High", .shadowMapSize = 2048, .shadowDistance = 50, .localLights = 12, .detailScale = 1.25f,
     .reflectionScale = 0.75f, .softShadows = true, .smoothTextures = true, .antialiasing = true},
    {.name = "Ultra",     .shadowMapSize = 2048, .shadowDistance = 80, .localLights = 16, .detailScale = 1.5f,
     .reflectionScale = 1, .softShadows = true, .smoothTextures = true, .antialiasing = true},
}};
// clang-format on

int level = 2;
float renderScale = 1;

}  // namespace

int Quality::Level() { return level; }
void Quality::SetLevel(int value) { level = Clamp(value, 0, kLevelCount - 1); }
const QualityPreset& Quality::Preset(int value) { return kPresets[Clamp(value, 0, kLevelCount - 1)]; }

float Quality::RenderScale() { return renderScale; }
void Quality::SetRenderScale(float scale) { renderScale = std::isfinite(scale) ? Clamp(scale, 0.25f, 1.0f) : 1; }

int Quality::TargetFrameRate() { return Application::FrameCap(); }
void Quality::SetTargetFrameRate(int rate) { Application::SetFrameCap(rate); }

}  // namespace zt
