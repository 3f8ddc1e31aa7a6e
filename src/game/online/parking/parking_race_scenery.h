#pragma once

#include <vector>

#include "engine/base/color.h"
#include "engine/scene/component.h"

namespace zt {

class Renderer;
class Routine;
class SpawnPoint;
class Texture;

/// Gives the parking deck its reflections while enabled: a probe with the fixed panorama of the showroom's bake,
/// taken away with its texture when the object goes.
class ParkingRaceReflection : public Component {
 public:
  static constexpr const char* kPanorama = "ReflectionProbes/AllCars/ReflectionProbe-0";

  Asset<Texture> RProbe;  ///< The probe's texture, held only to be unloaded.

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

/// A parked decoration car's paint: one of `carColors`, drawn when the car is made and kept for its life. A quality
/// change, which may give the car new materials, paints it again.
class CarColor : public Component {
 public:
  static constexpr double kDelay = 0.1;  ///< Real seconds after enabling, once the car's own look is on.

  std::vector<Color> carColors;
  Ref<Renderer> _carRenderer;  ///< The body: its first material is the paint.
  int _index = 0;

  /// Paints the car again, after the short wait, while it is in the scene; an inactive car is painted when it comes
  /// back.
  void ChangeColor();
  void CopyTo(SceneObject& target) const override;

 protected:
  void OnWake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  static Routine Paint(Ref<CarColor> self);
};

/// The parked rows' tools: swap the parked cars below for spawn markers and back, which gives a new random set of
/// parked cars in the same places. Nothing in the game calls them; the scene's builder and tests do.
class ParkingCarSpawnPointCreator : public Component {
 public:
  std::vector<Ref<SceneObject>> Cars;
  std::vector<Ref<SpawnPoint>> SpawnPoints;

  void CarsToSpawnPoints();
  void SpawnPointsToCars();
  /// A new random set of parked cars where the old ones stood.
  void ResetCars();
  /// Every marker becomes the first parked car of the spawn point controller: one model along the whole row.
  void SpawnPointsToFerrari();

 private:
  /// The objects of every `CarColor` below.
  std::vector<Ref<SceneObject>> PaintedCars() const;
  std::vector<Ref<SpawnPoint>> Markers() const;
};

}  // namespace zt
