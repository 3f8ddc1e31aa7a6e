#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "game/customization/car_property.h"

namespace zt {

class SceneObject;
class TriggerOnEnable;

/// The decal view of the workshop: lists the decals stored on the current car, rebuilds the list after every
/// purchase, and offers the wrap panel only to cars that take wraps.
class WorkShopDecalController : public Component {
 public:
  CarProperty currentProperty;
  std::vector<Decal> currentDecal;
  Ref<SceneObject> decalGrid;
  /// Runs what the decal view runs when it opens; the rebuild after a purchase fires it again.
  Ref<TriggerOnEnable> workshopTriggerOnEnable;
  Ref<SceneObject> wrapPanel;

  void BuyedEvent();
  void DestroyDecalUI();
  void CarDecalUI();
  void UnWrapCar();

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  bool subscribed_ = false;
};

/// Puts its object on a named layer when the car is made, and keeps other players' cars off the decal layer.
class CarChangeLayer : public Component {
 public:
  std::string layerName = "Decal";
  int layerMask = 0;  ///< The layer number last applied.

  void DecalLayerControl();

 protected:
  void OnWake() override;
};

}  // namespace zt
