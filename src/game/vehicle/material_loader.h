#pragma once

#include "engine/scene/component.h"

namespace zt {

enum class OVFuelState;
class KVD_CarControllerV3;

/// The car root: names the car, and stops and restarts it for the fuel. Despite its name it loads no materials.
class MaterialLoader : public Component {
 public:
  std::string carName;
  Ref<KVD_CarControllerV3> controller;

 protected:
  void OnWake() override;
  void OnStart() override;

 private:
  void OnFuelState(OVFuelState state);
};

}  // namespace zt
