#include "engine/render/particles.h"

#include <array>
#include <cmath>

#include "engine/base/clock.h"
#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/base/random.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/quality.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"

namespace zt {
namespace {

Asset<Material> DotMaterial() {
  static const Asset<Material> material = [] {
    auto made = Material::Transparent(colors::kWhite, Texture::SoftDot());
    made->name = "Default-Particle";
    return made;
  }();
  return material;
}

Asset<Material> FlareMaterial() {
  static const Asset<Material> material = [] {
    auto made = Material::Glow(colors::kWhite, Texture::SoftDot());
    made->name = "Default-Flare";
    return made;
  }();
  return material;
}

float Vary(Random& random, float value, float variety) { return value * (1 + random.Range(-variety, variety)); }

/// How far from the middle of the soft dot, in halves of its width, reach the texels that hold more than each number
/// of 255ths of alpha; below 0 where none does.
const std::array<float, 256>& SoftDotReach() {
  static const std::array<float, 256> reach = [] {
    std::array<float, 256> made;
    made.fill(-1);
    const Bitmap& dot = Texture::SoftDot()->Pixels();
    for (int y = 0; y < dot.height; ++y) {
      for (int x = 0; x < dot.width; ++x) {
        const int alpha = static_cast<int>(dot.pixels[size_t(y) * dot.width + x] >> 24);
        const float out = Length(Vec2((x + 0.5f) / dot.width - 0.5f, (y + 0.5f) / dot.height - 0.5f)) * 2;
        for (int k = 0; k < alpha; ++k) made[k] = std::max(made[k], out);
      }
    }
    return made;
  }();
  return reach;
}

/// The alpha by which a material multiplies its texture's where only its picture's alpha and the vertices' decide
/// what it covers: an unlit, see-through material of the soft dot, untiled. 0 for any other.
float DotAlphaOf(const Material* material) {
  if (!material || material->shader != Shader::Unlit || material->effect) return 0;
  if (material->blend != Blend::Alpha && material->blend != Blend::Additive) return 0;
  const MaterialValues::TextureSlot& main = material->values.mainTexture;
  if (main.texture != Texture::SoftDot() || main.scale != Vec2(1) || main.offset != Vec2(0)) return 0;
  return material->values.color.a * material->values.tintColor.a;
}

/// Of a soft dot whose texels are multiplied by `alpha`, the radius (in halves of its width) beyond which no pixel
/// changes; 0 where none does anywhere. A pixel changes only once its alpha reaches half of a 255th; a texel of k
/// 255ths brings it to `alpha * k` of them, and the smoothing between texels reaches one and a half texels further.
float SoftDotRadius(float alpha) {
  if (alpha <= 0) return 0;
  // The most 255ths that a texel may hold and still change nothing, with a margin for the rounding on the way.
  const float most = std::ceil(0.45f / alpha) - 1;
  if (most >= 255) return 0;
  const float reach = SoftDotReach()[static_cast<size_t>(most)];
  if (reach < 0) return 0;
  return std::min(1.0f, reach + 3.0f / static_cast<float>(Texture::SoftDot()->Width()));
}

}  // namespace

ParticleSystem::ParticleSystem(ParticleSettings settings, Asset<Material> material) : settings(std::move(settings)) {
  SetMaterials({material ? std::move(material) : DotMaterial()});
  castShadows = false;
  receiveShadows = false;
}

ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Renderer(other), settings(other.settings), emissionEnabled(other.emissionEnabled) {}

void ParticleSystem::Play() {
  Object().Walk([](SceneObject& object) {
    for (const Ref<ParticleSystem>& system : object.GetAll<ParticleSystem>()) system->Begin();
  });
}

void ParticleSystem::Stop() {
  Object().Walk([](SceneObject& object) {
    for (const Ref<ParticleSystem>& system : object.GetAll<ParticleSystem>()) system->playing_ = false;
  });
}

void ParticleSystem::Clear() {
  Object().Walk([](SceneObject& object) {
    for (const Ref<ParticleSystem>& system : object.GetAll<ParticleSystem>()) system->particles_.clear();
  });
}

void ParticleSystem::Emit(int count) {
  const Vec3 emitter = Object().Position();
  for (int i = 0; i < count; ++i) Spawn(emitter, 0);
}

void ParticleSystem::Begin() {
  playing_ = true;
  playedFor_ = 0;
  owed_ = 0;
  lastPosition_ = Object().Position();
  Emit(settings.burst);
}

void ParticleSystem::OnEnable() {
  Renderer::OnEnable();
  if (settings.playOnEnable) Begin();
}

void ParticleSystem::OnDisable() {
  Renderer::OnDisable();
  playing_ = false;
  particles_.clear();
}

void ParticleSystem::Spawn(Vec3 emitter, float age) {
  const float share = Quality::Preset().particleShare;
  if (static_cast<float>(particles_.size()) >= std::max(settings.maxParticles * share, 1.0f)) return;
  const Quat rotation = Object().Rotation();
  const Vec3 offset =
      settings.area * Vec3(random_.Range(-0.5f, 0.5f), random_.Range(-0.5f, 0.5f), random_.Range(-0.5f, 0.5f));
  // A direction within the cone around +z.
  const float tilt = random_.Range(0.0f, settings.spread) * kDegToRad;
  const float turn = random_.Range(0.0f, 2 * kPi);
  const Vec3 local{std::sin(tilt) * std::cos(turn), std::sin(tilt) * std::sin(turn), std::cos(tilt)};
  const float speed = Vary(random_, settings.speed, settings.variety);
  Particle particle;
  if (settings.worldSpace) {
    particle.origin = emitter + rotation * offset;
    particle.velocity = rotation * local * speed;
  } else {
    particle.origin = offset;
    particle.velocity = local * speed;
  }
  particle.color = settings.startColor;
  if (!settings.palette.empty()) particle.color = particle.color * random_.Pick(settings.palette);
  particle.age = age;
  particle.lifetime = std::max(Vary(random_, settings.lifetime, settings.variety), 0.01f);
  particle.size = Vary(random_, settings.startSize, settings.variety);
  particle.angle = random_.Range(0.0f, 360.0f);
  particle.spin = settings.spin * (random_.Chance(0.5f) ? 1 : -1);
  particles_.push_back(particle);
}

Vec3 ParticleSystem::PositionOf(const Particle& p) const {
  return p.origin + p.velocity * p.age + settings.acceleration * (0.5f * p.age * p.age);
}

void ParticleSystem::OnUpdate() {
  const float dt = Clock::DeltaTime();
  for (Particle& particle : particles_) particle.age += dt;
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  const Vec3 position = Object().Position();
  if (playing_ && emissionEnabled && dt > 0) {
    // The lowest quality gives off fewer: smoke near the camera covers much of the screen many times over.
    owed_ += settings.rate * Quality::Preset().particleShare * dt;
    const int due = static_cast<int>(owed_);
    owed_ -= due;
    // Spread births along the way the emitter came, so that a moving trail has no gaps.
    for (int i = 0; i < due; ++i) {
      const float share = (i + 1.0f) / due;
      Spawn(Lerp(lastPosition_, position, share), (1 - share) * dt);
    }
  }
  lastPosition_ = position;
  if (playing_) {
    playedFor_ += dt;
    if (!settings.loop && playedFor_ >= settings.duration) playing_ = false;
  }
}

Bounds ParticleSystem::MeshBounds() {
  Bounds bounds;
  float largest = 0;
  for (const Particle& particle : particles_) {
    const Vec3 p = PositionOf(particle);
    bounds.Include(p);
    if (settings.stretch > 0)
      bounds.Include(p - (particle.velocity + settings.acceleration * particle.age) * settings.stretch);
    largest = std::max(largest, particle.size * std::max(settings.growth, 1.0f));
  }
  if (bounds.IsEmpty()) return bounds;
  return {bounds.min - Vec3(largest), bounds.max + Vec3(largest)};
}

const Mesh* ParticleSystem::MeshToDraw(const Viewpoint& viewpoint) {
  if (particles_.empty()) return nullptr;
  Quat facing = viewpoint.rotation;
  Vec3 eye = viewpoint.position;
  if (!settings.worldSpace) {
    facing = Inverse(Object().Rotation()) * facing;
    eye = Object().InverseTransformPoint(eye);
  }
  const Vec3 right = facing * kRight, up = facing * kUp;
  // Far ones first, so that see-through dots blend.
  std::vector<std::pair<float, int>> order;
  order.reserve(particles_.size());
  for (size_t i = 0; i < particles_.size(); ++i) {
    order.emplace_back(-LengthSquared(PositionOf(particles_[i]) - eye), static_cast<int>(i));
  }
  std::sort(order.begin(), order.end());
  // Smoke near the lens covers much of the picture many times over, with most of each dot too faint to change a
  // pixel: the soft dot is drawn only as far out as it can show, round an octagon, or a square where it is small.
  const auto& materials = SharedMaterials();
  const float dotAlpha = DotAlphaOf(materials.empty() ? nullptr : materials[0].get());
  MeshData& data = quads_.Edit();
  data.vertices.clear();
  data.submeshes.resize(1);
  auto& indices = data.submeshes[0];
  indices.clear();
  for (const auto& [distance, index] : order) {
    const Particle& p = particles_[index];
    const float t = p.age / p.lifetime;
    const Color tint = Lerp(colors::kWhite, settings.endTint, t);
    const uint32_t packed = (p.color * tint).Packed();
    float radius = 1;
    if (dotAlpha > 0) {
      radius = SoftDotRadius(dotAlpha * static_cast<float>(packed >> 24) / 255);
      if (radius <= 0) continue;
    }
    const float half = p.size * LerpUnclamped(1, settings.growth, t) * 0.5f;
    const Vec3 centre = PositionOf(p);
    // The picture's middle and the ways to its right and top edges.
    Vec3 middle = centre, across, along;
    if (settings.stretch > 0) {
      const Vec3 velocity = p.velocity + settings.acceleration * p.age;
      const Vec3 tail = centre - velocity * settings.stretch;
      Vec3 side = Normalized(Cross(centre - tail, eye - centre)) * half;
      if (side == Vec3(0)) side = right * half;
      middle = (tail + centre) * 0.5f;
      across = side;
      along = (centre - tail) * 0.5f;
    } else {
      const float angle = (p.angle + p.spin * p.age) * kDegToRad;
      across = (right * std::cos(angle) + up * std::sin(angle)) * half;
      along = (up * std::cos(angle) - right * std::sin(angle)) * half;
    }
    const uint32_t first = static_cast<uint32_t>(data.vertices.size());
    const Vec3 normal = Normalized(eye - centre);
    const auto corner = [&](Vec2 at) {
      data.vertices.push_back({middle + across * at.x + along * at.y, normal, at * 0.5f + Vec2(0.5f), packed});
    };
    // An octagon pays where the dot spans many pixels; on a small one its six triangles cost more than they spare.
    const float extent = std::max(Length(across), Length(along));
    if (radius < 1 && extent > 0.02f * std::sqrt(-distance)) {
      const float out = radius / std::cos(kPi / 8);  // its corners lie that far out for its sides to touch the circle
      for (int k = 0; k < 8; ++k) {
        const float angle = kPi / 8 + k * kPi / 4;
        corner(Vec2(std::cos(angle), std::sin(angle)) * out);
      }
      for (uint32_t k = 1; k + 1 < 8; ++k) indices.insert(indices.end(), {first, first + k + 1, first + k});
    } else {
      for (const Vec2& at : {Vec2(-1, -1), Vec2(-1, 1), Vec2(1, 1), Vec2(1, -1)}) corner(at * radius);
      indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
  }
  return &quads_;
}

LensFlare::LensFlare() {
  SetMaterials({FlareMaterial()});
  castShadows = false;
  receiveShadows = false;
}

LensFlare::LensFlare(const LensFlare& other)
    : Renderer(other), color(other.color), brightness(other.brightness), skyDistance(other.skyDistance) {}

std::optional<float> LensFlare::Facing(const SceneObject& lamp, Vec3 eye) {
  const Vec3 toEye = eye - lamp.Position();
  const float distance = Length(toEye);
  if (distance < 1e-3f) return std::nullopt;
  const float angle = Angle(lamp.Forward(), toEye);
  if (angle == 0) return std::nullopt;
  return (100 - 1.11f * angle) / 100 * (4 / distance);
}

Bounds LensFlare::MeshBounds() {
  if (brightness <= 0) return {};
  // A sky glare moves with the eye, so it is never culled by place.
  if (skyDistance > 0) return Bounds::Around(Object().Position(), Vec3(1e6f));
  return Bounds::Around(Object().Position(), Vec3(2));
}

Vec3 LensFlare::Centre(const Viewpoint& viewpoint, float& size) const {
  if (skyDistance > 0) {
    float shine = 1;
    if (Ref<Light> light = Get<Light>()) shine = light->Enabled() ? light->intensity : 0;
    size = brightness * shine * skyDistance * 0.04f;
    return viewpoint.position - Object().Forward() * skyDistance;
  }
  const Vec3 position = Object().Position();
  const float distance = Distance(position, viewpoint.position);
  // A constant size on the screen, pulled a little towards the eye so that its own lamp does not hide it.
  size = distance < 0.05f ? 0 : brightness * distance * 0.04f;
  return position + (viewpoint.position - position) * std::min(0.5f / std::max(distance, 0.05f), 0.5f);
}

const Mesh* LensFlare::MeshToDraw(const Viewpoint& viewpoint) {
  if (brightness <= 0) return nullptr;
  float half = 0;
  const Vec3 centre = Centre(viewpoint, half);
  if (half <= 0) return nullptr;
  const Vec3 right = viewpoint.rotation * kRight * half, up = viewpoint.rotation * kUp * half;
  MeshData& data = quad_.Edit();
  data.vertices.clear();
  const uint32_t packed = color.Packed();
  const Vec3 normal = viewpoint.rotation * kBack;
  data.vertices.push_back({centre - right - up, normal, {0, 0}, packed});
  data.vertices.push_back({centre - right + up, normal, {0, 1}, packed});
  data.vertices.push_back({centre + right + up, normal, {1, 1}, packed});
  data.vertices.push_back({centre + right - up, normal, {1, 0}, packed});
  data.submeshes.assign(1, {0, 1, 2, 0, 2, 3});
  return &quad_;
}

void ParticleSystem::CopyTo(SceneObject& target) const { target.Add<ParticleSystem>(*this); }

void LensFlare::CopyTo(SceneObject& target) const { target.Add<LensFlare>(*this); }

}  // namespace zt
