#include "engine/render/environment.h"

#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/render/internal/active_list.h"
#include "engine/render/texture.h"

namespace zt {
namespace {

ActiveList<Environment> environments;
ActiveList<ReflectionProbe> probes;
ActiveList<PlanarReflection> floors;

}  // namespace

Atmosphere& Environment::Current() {
  static Atmosphere plain;
  return environments.Items().empty() ? plain : *environments.Items().back();
}

void Environment::OnEnable() { environments.Add(this); }
void Environment::OnDisable() { environments.Remove(this); }

const ReflectionProbe* ReflectionProbe::Current() {
  const auto& items = probes.Items();
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    if ((*it)->panorama) return *it;
  }
  return nullptr;
}

Asset<Texture> ReflectionProbe::StudioPanorama() {
  static const Asset<Texture> panorama = Texture::Computed(
      512, 256,
      [](Vec2 uv) {
        // 0 below `from`, 1 beyond `to`, smooth between; either way round.
        const auto edge = [](float from, float to, float x) { return SmoothStep(0, 1, InverseLerp(from, to, x)); };
        // v runs from straight down (0) to straight up (1); u once around.
        const float height = uv.y * 2 - 1;
        Color c = Lerp(Color::Hex(0x0b0c0f), Color::Hex(0x1d2026), edge(-1, 0.2f, height));
        // Long lights along the ceiling, and a softer band low on the walls.
        if (height > 0.55f) {
          const float stripe = std::abs(std::fmod(uv.x * 6, 1.0f) - 0.5f);
          const float lamp = edge(0.12f, 0.06f, stripe) * edge(0.55f, 0.7f, height);
          c = Lerp(c, Color{2.4f, 2.4f, 2.3f}, lamp);
        }
        const float band = edge(0.18f, 0.0f, std::abs(height - 0.1f));
        c = c + Color{0.10f, 0.11f, 0.13f, 0} * band;
        // Tall soft boxes round the walls, from the floor to well above the car, where its flanks and bonnet look:
        // a glossy coat shows their crisp edges, a matt one only a faint glow.
        const float box = std::abs(std::fmod(uv.x * 6 + 0.25f, 1.0f) - 0.5f);
        const float panel = edge(0.3f, 0.27f, box) * edge(-0.3f, -0.25f, height) * edge(0.42f, 0.38f, height);
        c = Lerp(c, Color{0.92f, 0.9f, 0.85f}, panel);
        c.a = 1;
        return Color{std::min(c.r, 1.0f), std::min(c.g, 1.0f), std::min(c.b, 1.0f), 1};
      },
      // Reflections read the smaller copies for rough surfaces.
      {.name = "StudioPanorama", .wrap = TextureWrap::Repeat, .filter = TextureFilter::Mipmapped});
  return panorama;
}

void ReflectionProbe::OnEnable() { probes.Add(this); }
void ReflectionProbe::OnDisable() { probes.Remove(this); }

const std::vector<PlanarReflection*>& PlanarReflection::Active() { return floors.Items(); }
void PlanarReflection::OnEnable() { floors.Add(this); }
void PlanarReflection::OnDisable() { floors.Remove(this); }

}  // namespace zt
