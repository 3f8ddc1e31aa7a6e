#pragma once

#include <optional>

#include <vector>

#include "engine/base/color.h"
#include "engine/base/random.h"
#include "engine/base/ref.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace zt {
class Material;

class SceneObject;

/// How particles are born and how they live. Changes affect those born afterwards.
struct ParticleSettings {
  float rate = 10;  ///< Particles a second.
  int burst = 0;    ///< Particles at once on `Play`.
  bool loop = true;
  float duration = 1;  ///< Seconds of emission when it does not loop.
  bool playOnEnable = true;
  int maxParticles = 200;

  Vec3 area{};           ///< The box around the object in which they are born.
  float spread = 15;     ///< Degrees by which they may stray from the object's +z.
  float speed = 1;       ///< Metres a second.
  float lifetime = 1;    ///< Seconds.
  float variety = 0.3f;  ///< Speed, lifetime and size vary by this share.
  Vec3 acceleration{};
  bool worldSpace = true;  ///< Off, they move with the object.

  Color startColor = colors::kWhite;
  Color endTint{1, 1, 1, 0};     ///< What the start colour has been multiplied by at the end of life.
  std::vector<Color> palette{};  ///< If not empty, each particle is also tinted by one of these.
  float startSize = 0.3f;        ///< Metres.
  float growth = 1;              ///< The end size over the start size.
  float stretch = 0;             ///< Draws streaks of this many seconds of travel: rain and sparks.
  float spin = 0;                ///< Degrees a second, either way.
};

/// Emits small pictures that face the camera; soft see-through dots unless it is given another material.
class ParticleSystem : public Renderer {
 public:
  explicit ParticleSystem(ParticleSettings settings = {}, Asset<Material> material = {});
  ParticleSystem(const ParticleSystem& other);

  /// These three also reach the systems on the object's descendants.
  void Play();
  /// Ends the emission; the particles live on.
  void Stop();
  void Clear();
  bool IsPlaying() const { return playing_; }
  void Emit(int count);
  int ParticleCount() const { return static_cast<int>(particles_.size()); }

  Bounds MeshBounds() override;
  const Mesh* MeshToDraw(const Viewpoint& viewpoint) override;
  bool InWorldSpace() const override { return settings.worldSpace; }
  void CopyTo(SceneObject& target) const override;

  ParticleSettings settings;
  bool emissionEnabled = true;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Particle {
    Vec3 origin{};
    Vec3 velocity{};
    Color color;
    float age = 0;
    float lifetime = 0;
    float size = 0;
    float angle = 0;
    float spin = 0;
  };

  void OnUpdate() override;
  void Begin();
  void Spawn(Vec3 emitter, float age);
  Vec3 PositionOf(const Particle& particle) const;

  std::vector<Particle> particles_;
  Mesh quads_;
  Random random_;
  Vec3 lastPosition_{};
  float playedFor_ = 0;
  float owed_ = 0;  ///< The part of a particle that is due.
  bool playing_ = false;
};

/// The glare around a lamp, or around the sun when `skyDistance` is set.
class LensFlare : public Renderer {
 public:
  LensFlare();
  LensFlare(const LensFlare& other);

  /// How a lamp's glare fades as the eye leaves its beam and its neighbourhood: (100 - 1.11 a) / 100 * 4 / d, with
  /// a the angle in degrees between the lamp's forward axis and the way to `eye`, d the distance in metres. Negative
  /// from about 90 degrees. Empty exactly on the axis (or at the lamp), where the caller keeps what it had.
  static std::optional<float> Facing(const SceneObject& lamp, Vec3 eye);

  Bounds MeshBounds() override;
  const Mesh* MeshToDraw(const Viewpoint& viewpoint) override;
  bool InWorldSpace() const override { return true; }
  void CopyTo(SceneObject& target) const override;

  Color color = colors::kWhite;
  float brightness = 1;  ///< Sets its size on the screen; nothing shows at 0 or below.
  /// Above 0: the glare of a far light, drawn this many metres from the eye against the object's forward axis (where
  /// a sun that shines along it stands), as bright as the object's light shines. Give it a material without fog.
  float skyDistance = 0;

 private:
  Vec3 Centre(const Viewpoint& viewpoint, float& size) const;

  Mesh quad_;
};

}  // namespace zt
