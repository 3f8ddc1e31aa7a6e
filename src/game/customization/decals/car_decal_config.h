#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/event.h"
#include "engine/base/geometry.h"
#include "engine/scene/component.h"
#include "game/customization/decals/car_decal_behaviours.h"
#include "game/workshop/atolye_cam_animations.h"

namespace zt {

class Camera;
class CarDecalCollider;
class CarDecalUI;
class MenuCamera;
class Projector;
class SceneObject;
class Slider;
class Text;

/// Moves the decal being edited with one finger.
struct ISwipeDecal {
  virtual ~ISwipeDecal() = default;
  Ref<CarDecalCollider> carDecalCollider;
  Ref<SceneObject> decalObject;
  Ref<Projector> projector;
  CarDecalBehaviours carDecalBehaviours = CarDecalBehaviours::None;
  Ref<Camera> mainCamera;
  Ref<CarDecalUI> carDecalUI;
  virtual void Execute() = 0;
};

/// Resizes and turns the decal being edited with two fingers.
struct IZoomAndRotateDecal {
  virtual ~IZoomAndRotateDecal() = default;
  CarDecalBehaviours carDecalBehaviours = CarDecalBehaviours::None;
  Ref<Projector> projector;
  Ref<SceneObject> decalObject;
  virtual void Execute() = 0;
};

/// The one-finger drag on the drag panel: screen motion maps onto the car's axes by the chosen view. The mouse's
/// left button is the first finger, so a mouse drags the same way.
struct CarDecalSwipe : ISwipeDecal {
  Vec2 _prevPoint{};
  static inline Event<Vec3> onDecalPosChange;
  void Execute() override;
};

/// The pinch resizes, the turn of the line through two fingers rolls the decal. The mouse wheel acts out a pinch.
struct CarDecalZoomAndRotate : IZoomAndRotateDecal {
  static constexpr float kMaxSize = 1.65936f;
  static constexpr float kMinSize = 0.03373822f;
  float initialFingersDistance = 0;
  float initialScale = 0;
  static inline Event<float> onDecalSizeChange;
  void Execute() override;
  /// Degrees by which the line from the first touch to the second turned in this frame, times pi/2 when either
  /// moved; 0 otherwise.
  static float TurnAngleDelta(Vec2 firstBefore, Vec2 secondBefore, Vec2 first, Vec2 second);
};

/// The mouse's own drag: while the right button is held the decal follows the pointer across its own face, the way
/// the pointer moves on the screen, whichever view shows it.
struct PCCarDecalSwipe : ISwipeDecal {
  /// Metres per pixel of pointer motion: the mouse axis (pixels / 200) divided by 5.
  static constexpr float kMetresPerPixel = 1.0f / 1000;
  bool isMouseDragging = false;
  static inline Event<Vec3> onDecalPosChange;
  void Execute() override;
};

/// The mouse's own resize: the wheel grows or shrinks the decal at 5 units a second, between 0.12 and 0.84.
struct PCCarDecalZoomAndRotate : IZoomAndRotateDecal {
  static constexpr float kMaxSize = 0.84f;
  static constexpr float kMinSize = 0.12f;
  static inline Event<float> onDecalSizeChange;
  void Execute() override;
};

/// Binds the spawned decal to the touch strategies and the mouse's own pair and runs them while decal editing is on.
class CarDecalConfig : public Component {
 public:
  Ref<Slider> _sliderRotate;
  Ref<SceneObject> workshopCamera;
  Ref<CarDecalUI> carDecalUI;
  Ref<SceneObject> _projector_gameoject;
  Ref<Camera> cam;
  CarDecalBehaviours carDecalBehaviours = CarDecalBehaviours::None;
  Ref<MenuCamera> atolyeCamera;
  std::unique_ptr<ISwipeDecal> swipe;
  std::unique_ptr<IZoomAndRotateDecal> zoom;
  std::unique_ptr<ISwipeDecal> mouseSwipe;
  std::unique_ptr<IZoomAndRotateDecal> mouseZoom;
  bool isDecal = false;

  CarDecalConfig();
  bool isDoneButton() const { return _isDoneButton; }
  void SetDoneButton(bool on);
  void StoreDecals(Ref<SceneObject> decal);
  void RotateAmount(float degrees);
  void OnDecalEditingEnd();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;

 private:
  void FindCamera();
  void OnUpdate() override;
  void OnLateUpdate() override;
  bool _isDoneButton = false;
};

/// The trigger box on a decal: remembers where the decal last lay over the body, for the drag to fall back to.
class CarDecalCollider : public Component {
 public:
  bool isOnCar = true;
  Vec3 lastGoodPos{};

 private:
  // The box and the body belong to the same rigid body, which raises no contacts between its own colliders, so the
  // box asks each physics step whether the body still lies under it.
  void OnFixedUpdate() override;
};

/// Chooses one of four views of the car for placing decals: right, back, left and the bonnet from the front.
class CarDecalUI : public Component {
 public:
  std::vector<std::string> textContents;
  Ref<AtolyeCamAnimations> workshopCam;
  Ref<Text> baseText;
  std::map<int, WorkShopCameraType> workShopCameraType{{0, WorkShopCameraType::RightWrap},
                                                       {1, WorkShopCameraType::BackWrap},
                                                       {2, WorkShopCameraType::LeftWrap},
                                                       {3, WorkShopCameraType::FrontWrap}};

  int Iter() const { return iter_; }
  void SetIter(int value) {
    if (value != iter_) iter_ = value;
  }
  void NextSpesification();
  void PrevSpesification();
  void Refresh();
  void WorkShopCamera();

 protected:
  void OnEnable() override { Refresh(); }

 private:
  int iter_ = 0;
};

}  // namespace zt
