#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace zt {

class KVD_CarControllerV3;
class SceneObject;

/// The driving screen's buttons of two special cars: the truck's, which couple and uncouple its trailer, and the
/// van's, which switch its removable extra part on and off. Each group shows only while its car is driven.
class TrailerButtonController : public Component {
 public:
  Ref<SceneObject> trucks;           ///< The truck's buttons.
  Ref<SceneObject> news;             ///< The van's buttons.
  Ref<SceneObject> tN;               ///< The truck's trailer-button state.
  std::vector<Ref<SceneObject>> sL;  ///< The extra part's on and off marks.

  void LoadButtons();
  void TenEnable();
  /// -1 shows the van's extra part, any other value hides it.
  void Click(int d);
  void TrailerOn();
  void TrailerOff();

 protected:
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void CarSpawned(KVD_CarControllerV3& car);
  bool truckCase_ = false;
};

}  // namespace zt
