#pragma once

#include "engine/base/color.h"
#include "engine/base/random.h"
#include "engine/scene/component.h"

namespace zt {

class AudioSource;
class KVD_CarControllerV3;
class LensFlare;
class Light;
class ParticleSystem;

/// A car's exhaust: smoke while the engine runs, thicker on the gas; flames that pop when the gas is released high in
/// the revs and burn blue under nitro, with a flickering light and a backfire sound.
class KVD_Exhaust : public Component {
 public:
  Ref<KVD_CarControllerV3> carController;
  Ref<ParticleSystem> particle;  ///< The smoke, on this object.
  Ref<ParticleSystem> flame;
  Ref<Light> flameLight;
  Ref<AudioSource> flameSource;
  Ref<LensFlare> lensFlare;  ///< The flame's glare, found among the exhaust's children.
  float flareBrightness = 1;
  float finalFlareBrightness = 0;
  float flameTime = 0;  ///< Seconds since the gas was released.
  Color flameColor = colors::kRed;
  Color boostFlameColor = colors::kBlue;
  bool previewFlames = false;
  float minEmission = 5;  ///< Smoke particles a second at idle.
  float maxEmission = 50;
  float minSize = 2.5f;  ///< Metres; the template's particles are sized against these.
  float maxSize = 5;
  float minSpeed = 0.5f;  ///< Metres a second.
  float maxSpeed = 5;
  /// The smoke's particles are this share of the sizes above.
  float sizeScale = 0.1f;

  static constexpr float kSmokeTopSpeed = 150;  ///< km/h from which the smoke blows away unseen.

 protected:
  void OnStart() override;

 private:
  void OnUpdate() override;
  void Smoke();
  void Flame();
  void Flare();

  /// The flicker and the choice of pop are looks only: they draw from their own generator, so that they never shift
  /// the game's own draws.
  Random flicker_{0x5eed};
};

}  // namespace zt
