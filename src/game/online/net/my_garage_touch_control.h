#pragma once

#include "engine/base/geometry.h"
#include "engine/physics/physics.h"
#include "engine/scene/component.h"
#include "engine/scene/layer_mask.h"

namespace zt {

class Button;
class Camera;
struct PointerEvent;

/// Turns taps on the menu's 3D scene into menu actions: the own car or its keeper opens the garage from the menu and
/// leaves it from the garage, and in a room lobby the garage's invite button and a member's kick take their taps
/// through the scene as well. Only a tap that lands on one of the two full-screen drag panels counts, so a tap on any
/// other widget stays that widget's.
class MyGarageTouchControl : public Component {
 public:
  static constexpr float kTapPixels = 5;  ///< A release closer than this to its press is a tap.
  static constexpr float kReach = 1000;   ///< Metres of the ray into the scene.

  Ref<Camera> cam;
  LayerMask layer = kDefaultRaycastLayers;
  Ref<Button> myGarageButton;    ///< The menu's way into the garage.
  Ref<Button> garageBackButton;  ///< The garage's way back to the menu.
  Ref<Button> stopCar;           ///< Stops the shown car's engine.
  Ref<SceneObject> dragPanelMenu, dragPanelGarage;
  bool isActive = true;
  Vec3 startPos{}, endPos{};  ///< Screen pixels of the press and of the release.

  void OnPress(const PointerEvent& press);
  void OnRelease(const PointerEvent& release);
  void GarageControl(bool state) { isActive = state; }
  void MyGarage();
  void MyGarageOnClick();
  void CharacterOnClick();

 private:
  /// Whether a tapped object stands for this player: in a room, only what this client owns.
  bool IsOwn(SceneObject& hit) const;
  void StopShownCar();
};

}  // namespace zt
