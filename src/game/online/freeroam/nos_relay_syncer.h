#pragma once

#include "engine/scene/component.h"

namespace zt {

class KVD_CarControllerV3;
class SceneObject;

/// Shows the nitro flame of another player's car while its stream says that he uses nitro. The own car's flame is
/// the driving's own business.
class NosRelaySyncer : public Component {
 public:
  static constexpr const char* kFlamePath = "Exhaust/0";

  bool isMine = true;
  Ref<SceneObject> exhaust;  ///< The flame object, made for other players' cars only.
  Ref<KVD_CarControllerV3> carController;

 protected:
  void OnStart() override;

 private:
  void OnFixedUpdate() override;
  void Show(bool on);
};

}  // namespace zt
