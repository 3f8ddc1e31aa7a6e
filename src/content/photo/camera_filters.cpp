/*
 * Registers one grading table per colour filter, each made from a small function that maps a
 * colour to its graded colour. The functions share the saturation and contrast helpers, whose
 * results are clamped to 0 to 1 with alpha 1.
 */
#include "content/photo/camera_filters.h"

#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/render/graphics.h"
#include "engine/render/texture.h"
#include "engine/resources/resources.h"

namespace zt {
namespace {

float Luma(Color c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

// Moves each channel away from the colour's luma or towards it: 0 gives grey, 1 changes nothing,
// and more than 1 strengthens the colour.
Color Saturate(Color c, float amount) {
  const float l = Luma(c);
  return {Clamp01(l + (c.r - l) * amount), Clamp01(l + (c.g - l) * amount), Clamp01(l + (c.b - l) * amount), 1};
}

Color Contrast(Color c, float amount) {
  // Scales around mid-grey: with 1.25, 0.7 becomes 0.75 and 0.5 stays.
  auto f = [amount](float v) { return Clamp01(0.5f + (v - 0.5f) * amount); };
  return {f(c.r), f(c.g), f(c.b), 1};
}

struct Filter {
  const char* name;
  Color (*grade)(Color);
};

constexpr Filter kFilters[] = {
    {"Ocean",
     [](Color c) {
       return Saturate(Color{c.r * 0.85f, c.g * 1.0f, Clamp01(c.b * 1.15f + 0.04f), 1}, 1.1f);
     }},
    {"Living In Color", [](Color c) { return Contrast(Saturate(c, 1.55f), 1.08f); }},
    {"Cold Pop",
     [](Color c) {
       return Contrast(Color{c.r * 0.9f, Clamp01(c.g * 1.02f), Clamp01(c.b * 1.2f), 1}, 1.25f);
     }},
    {"Lo-Fi",
     [](Color c) {
       const Color faded = Saturate(c, 0.55f);
       // Black is lifted to (0.12, 0.10, 0.08) and white lowered to (0.92, 0.88, 0.80).
       return Color{0.12f + faded.r * 0.8f, 0.1f + faded.g * 0.78f, 0.08f + faded.b * 0.72f, 1};
     }},
    {"Sunset",
     [](Color c) {
       return Saturate(Color{Clamp01(c.r * 1.15f + 0.05f), Clamp01(c.g * 0.95f + 0.02f), c.b * 0.75f, 1}, 1.15f);
     }},
};

}  // namespace

void AddCameraFilters() {
  for (const Filter& filter : kFilters) {
    Resources::Register<Texture>(std::string("Filters/") + filter.name,
                                 [filter] { return MakeGradingTable(filter.grade, filter.name); });
  }
}

}  // namespace zt
