#pragma once

#include <string>

#include "engine/scene/component.h"

namespace zt {

class Animator;
class MaterialLoader;
class SceneObject;

/// The ambulance's rear-door button: shown only in that car; each press flips the door for every player.
class AmbulanceDoorSystem : public Component {
 public:
  Ref<SceneObject> Door;  ///< The button.
  Ref<SceneObject> doorPrefabObject;
  bool Opened = false;
  Ref<MaterialLoader> materialLoader;

  void AmbulanceDoorControl();
  /// Without the own car nothing happens, and the state stays.
  void DoorOpenClose();

 protected:
  void OnWake() override { AmbulanceDoorControl(); }
  void OnStart() override;
};

/// The convertible roof's button: shown only in the convertibles that have a folding roof.
class CabrioController : public Component {
 public:
  Ref<SceneObject> Cabrio;  ///< The button.
  Ref<SceneObject> cabrioPrefabObject;
  Ref<SceneObject> cabrioPrefabObjectInt;
  bool Opened = false;
  Ref<MaterialLoader> materialLoader;

  static bool HasFoldingRoof(const std::string& carId);
  void CabrioControl();
  void CabrioOP();

 protected:
  void OnWake() override { CabrioControl(); }
  void OnStart() override;
};

/// A building's door that opens as the player's car drives up and closes behind it, from wherever it has got to.
class Door : public Component {
 public:
  Ref<Animator> anim;
  float AnimSpeed = 1;
  std::string _animName;

 protected:
  void OnStart() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
};

/// A siren light bar: left and right take turns every 0.5 s, each with a short dark flash after it lights.
class Cakar : public Component {
 public:
  Ref<SceneObject> sol;  ///< Left.
  Ref<SceneObject> sag;  ///< Right.
  float time = 0;
  float sayac = 0;  ///< s since the switch.
  bool durum = false;

 private:
  void OnUpdate() override;
};

}  // namespace zt
