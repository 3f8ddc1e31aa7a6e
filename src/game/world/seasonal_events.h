#pragma once

#include <string>
#include <vector>

#include "engine/base/random.h"
#include "engine/scene/component.h"

namespace zt {

class AudioSource;
class ParticleSystem;
class Rigidbody;
class Routine;
class SceneObject;
class Template;
class Text;

/// Pumpkins that keep reappearing on free nodes of a route until ten stand.
class PumpkinSystemController : public Component {
 public:
  static Ref<PumpkinSystemController> Instance();

  Ref<AudioSource> audio;
  Asset<Template> prefab;  ///< Its child trigger carries a `PumpkinCollide`.
  Ref<SceneObject> pumpkinParent;
  Ref<SceneObject> pathParent;
  std::vector<Ref<SceneObject>> nodes;  ///< The free ones.
  int currentPumpkinCount = 0;
  int pumpkinLimit = 10;
  Random rand{1};  ///< Seeded from the game's generator when the pumpkins start, so a city out of season draws none.
  float pumpkinCreationTime = 1;

  void CreatePumpkin();
  void DestroyPumpkin(SceneObject& pumpkin);

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  void OnUpdate() override;
};

/// The trigger of a pumpkin: the local car collects it.
class PumpkinCollide : public Component {
 public:
  Ref<SceneObject> node;
  void OnTriggerEnter(Collider& other) override;
};

/// A snowman of the hunt. Only snowman 1 of the ocean city shows, until it is found.
class FindCarController : public Component {
 public:
  int snowID = 0;
  std::vector<int> fmL;
  Ref<SceneObject> foundPanel;  ///< The level's found panel and its text.
  Ref<Text> foundText;

  void OnTriggerEnter(Collider& other) override;

 protected:
  void OnWake() override;
};

/// The hunt's panel in the garage: the take button shows with exactly ten finds.
class FindCarMenuController : public Component {
 public:
  /// The car that ten finds earn.
  static inline const std::string kRewardCar = "snowmobile";

  Ref<Text> snowCount;
  std::string sC;
  int Sci = 0;
  Ref<SceneObject> takeButton;

  void OpenBox();
  /// Gives the snowmobile; `carObjectName` and `carIndex` are the garage's current car. The snowmobile is not in the
  /// catalogue, so a car index outside it means the car of that name.
  void TakeFindCar(const std::string& carObjectName, int carIndex);
};

/// A snowball that bursts on the player or the yeti, or after four seconds.
class DestroySnow : public Component {
 public:
  float Bullet_Forward_Force = 200;
  float interval = 4;
  float temp = 0;
  bool already = false;
  Ref<ParticleSystem> m_Particle;
  Ref<Rigidbody> Temporary_RigidBody;

  void OnCollisionEnter(const Collision& collision) override;

 protected:
  void OnStart() override;

 private:
  void OnUpdate() override;
};

/// Festival lights that are on while the player's car or character is in the area.
class CityPointLightTrigger : public Component {
 public:
  std::vector<Ref<SceneObject>> lights;
  bool carTrigger = false;
  bool characterTrigger = false;

  void LightsOnOff(bool state);
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
};

/// Flashes a particle object five times a second, in real time.
class FestivalNightGateParticle : public Component {
 public:
  Ref<SceneObject> particleObject;
  float time = 0.2f;

 protected:
  void OnStart() override;

 private:
  static Routine Flash(Ref<FestivalNightGateParticle> self);
};

/// Shows a city's seasonal pieces in their season, by the calendar: the winter ones from December to February, the
/// Halloween ones through October.
class SeasonalDecorations : public Component {
 public:
  Ref<SceneObject> winter;
  Ref<SceneObject> halloween;

  static bool IsWinter(int month) { return month == 12 || month <= 2; }
  static bool IsHalloween(int month) { return month == 10; }

 protected:
  void OnWake() override;
};

}  // namespace zt
