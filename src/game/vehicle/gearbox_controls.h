#pragma once

#include "engine/base/color.h"
#include "engine/input/input.h"
#include "engine/input/keys.h"
#include "engine/scene/component.h"
#include "engine/widgets/pointer_events.h"

namespace zt {

class CarBodyController;
class KVD_CarControllerV3;
class RectTransform;
class SceneObject;
class Scrollbar;
class Widget;

/// Switches the driving screen between the automatic lever and the manual one, and the gearbox with them. Every
/// driving scene starts automatic.
class TripGear : public Component {
 public:
  Ref<SceneObject> toman;  ///< The button that switches to manual.
  Ref<SceneObject> toto;   ///< The button that switches to automatic.
  Ref<SceneObject> OtoHand;
  Ref<SceneObject> ManHand;
  Ref<Scrollbar> otoGearScroll;

  /// Refused unless the automatic lever stands in drive (below 0.1).
  void toMan();
  void toOto();

 protected:
  void OnWake() override;
};

/// The manual lever: dragged up it shifts up a gear, down a gear down, and springs back when let go. Its keys give
/// a full stroke each.
class ManuelGear : public Component,
                   public PointerDownHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler {
 public:
  static constexpr float kStroke = 35;  ///< Canvas units either way.

  float tempY = 0;  ///< The rest height, canvas units.
  float minY = 0;
  float maxY = 0;
  float difY = 0;  ///< The last stroke.
  Ref<RectTransform> rect;
  bool isDrag = false;
  Key upKey = Key::None;
  Key downKey = Key::None;

  void OnPointerDown(PointerEvent& event) override;
  void OnBeginDrag(PointerEvent& event) override;
  void OnDrag(PointerEvent& event) override;
  void OnEndDrag(PointerEvent& event) override;
  /// Ends a stroke of `dy` units: the lever returns to rest and the car shifts.
  void Stroke(float dy);

 protected:
  void OnWake() override;

 private:
  void OnUpdate() override;
  void TakeRest();
  void ExhaustPop(KVD_CarControllerV3& car);
  float grab_ = 0;
};

/// The option that lets the brake pedal reverse the car. `enabled` is shown exactly while automatic reverse is off.
class AutoReverseController : public Component {
 public:
  Ref<CarBodyController> cbc;
  Ref<SceneObject> enabled;
  Ref<SceneObject> disabled;
  bool arEnabled = false;

  /// True: the gear lever is used and automatic reverse is off; false: automatic reverse on.
  void SendCB(bool eV);

 protected:
  void OnEnable() override;
};

/// The cruise-control button: holds the present speed, and goes green while it does.
class CruiseController : public Component {
 public:
  Ref<KVD_CarControllerV3> _kvdCarControllerV3;
  bool _tookCareOfReferences = false;
  Ref<Widget> ccImage;
  Color greenColor{0, 1, 0, 1};
  Color whiteColor{1, 1, 1, 1};

  void OpenCloseCruiseController();
  /// Called by the car whenever cruise control goes on or off.
  void ReflectUI();

 private:
  void OnUpdate() override;
};

}  // namespace zt
