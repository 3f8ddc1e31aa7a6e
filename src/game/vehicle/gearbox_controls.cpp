/*
 * Connects the on-screen gear levers, the automatic-reverse option and the cruise button to the
 * car the player is driving. The active car is looked up through the scene manager when it is
 * needed, as it may be absent or replaced while these components live on. The gearbox mode goes to
 * the shared settings, whereas the manual lever and the cruise button act on the car itself.
 * `TripGear` keeps no mode flag: which of its objects are shown is its state.
 */
#include "game/vehicle/gearbox_controls.h"

#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/input/keys.h"
#include "engine/render/particles.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/widget.h"
#include "game/data/database.h"
#include "game/ui/widgets/shown.h"
#include "game/vehicle/car_body_controller.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "game/vehicle/kvd_settings.h"

namespace zt {
namespace {

Ref<KVD_CarControllerV3> PlayerCar() {
  Ref<KVD_SceneManager> registry = KVD_SceneManager::Instance();
  return registry ? registry->activePlayerVehicle : Ref<KVD_CarControllerV3>();
}

// A missing object counts as hidden. Only the object's own flag is read, so a hidden parent does
// not change the answer.
bool Shown(const Ref<SceneObject>& object) { return object && object->ActiveSelf(); }

void SetAutomatic(bool automatic) {
  if (Asset<KVD_Settings> settings = KVD_Settings::Instance()) settings->useAutomaticGear = automatic;
}

}  // namespace

// ---- TripGear

void TripGear::OnWake() { SetAutomatic(true); }

void TripGear::toMan() {
  Log::Error("TOMANNNN");
  // Goes on only from the complete automatic layout, so a second press during manual driving
  // changes nothing.
  if (Shown(toto) || !Shown(OtoHand)) return;
  // Without a scroll bar the lever position is not checked. With one, a value of 0.05 passes and
  // 0.5 is refused.
  if (otoGearScroll && std::abs(otoGearScroll->Value()) >= 0.1f) return;
  SetAutomatic(false);
  Show(toman, false);
  Show(toto, true);
  Show(OtoHand, false);
  Show(ManHand, true);
}

void TripGear::toOto() {
  if (Shown(toman) || !Shown(ManHand)) return;
  SetAutomatic(true);
  Show(toto, false);
  Show(toman, true);
  Show(ManHand, false);
  Show(OtoHand, true);
}

// ---- ManuelGear

void ManuelGear::OnWake() { TakeRest(); }

// Runs again at each press, so a lever that the layout has moved since waking gets a new rest
// height and new limits. It must not do so during a drag: a second touch would take the displaced
// height as the rest.
void ManuelGear::TakeRest() {
  rect = Get<RectTransform>();
  if (!rect || isDrag) return;
  tempY = rect->AnchoredPosition().y;
  minY = tempY - kStroke;
  maxY = tempY + kStroke;
}

void ManuelGear::OnPointerDown(PointerEvent& /*event*/) { TakeRest(); }

void ManuelGear::OnBeginDrag(PointerEvent& event) {
  isDrag = true;
  // Measuring from the press rather than from the start of the drag keeps the movement made before
  // the drag was recognised.
  grab_ = event.pressPosition.y;
}

void ManuelGear::OnDrag(PointerEvent& event) {
  if (!rect) return;
  // Screen pixels to canvas units: the lever's own rectangle gives the scale.
  const float pixels = rect->ScreenRect().height;
  // A lever 200 units high drawn over 400 pixels gives a scale of 0.5, so a pull of 40 pixels
  // moves it 20 units. A pull of 100 pixels would give 50 and is held at the 35 of `kStroke`. The
  // height is worked out from `tempY` on each event, so rounding does not build up.
  const float scale = pixels > 0 ? rect->Size().y / pixels : 1;
  const Vec2 at = rect->AnchoredPosition();
  rect->SetAnchoredPosition({at.x, Clamp(tempY + (event.position.y - grab_) * scale, minY, maxY)});
}

void ManuelGear::OnEndDrag(PointerEvent& /*event*/) {
  isDrag = false;
  Stroke(rect ? rect->AnchoredPosition().y - tempY : 0);
}

void ManuelGear::OnUpdate() {
  // Keys are ignored during a drag, because `Stroke` would put the lever back to rest under the
  // player's finger, and during typing, where the same keys are letters.
  if (isDrag || Input::IsTyping()) return;
  if (upKey != Key::None && Input::KeyDown(upKey)) Stroke(kStroke);
  if (downKey != Key::None && Input::KeyDown(downKey)) Stroke(-kStroke);
}

// Only the sign of the stroke counts: a pull of 2 units shifts one gear just as a full one does.
// The lever returns to rest even when there is no car to shift.
void ManuelGear::Stroke(float dy) {
  difY = Clamp(dy, -kStroke, kStroke);
  if (rect) rect->SetAnchoredPosition({rect->AnchoredPosition().x, tempY});
  Ref<KVD_CarControllerV3> car = PlayerCar();
  if (!car) return;
  // The lever moves the gear index itself, without the controller's timed change.
  if (difY > 0 && car->currentGear < car->totalGears - 1) {
    ++car->currentGear;
  } else if (difY < 0 && car->currentGear > 0) {
    --car->currentGear;
  } else {
    // At either end of the gear range, or with a stroke of zero, nothing was shifted, so the
    // exhaust effect is skipped. With 6 gears the index stays within 0 to 5.
    return;
  }
  ExhaustPop(*car);
}

void ManuelGear::ExhaustPop(KVD_CarControllerV3& car) {
  Ref<CarBodyController> body = car.Get<CarBodyController>();
  if (!body || !body->egzosGameObject || car.speed < 25) return;
  SceneObject& flame = *body->egzosGameObject;
  // The object is activated before its particles are played, as an inactive one would not show
  // them. Its first two children at most are used.
  flame.SetActive(true);
  for (int i = 0; i < 2 && i < flame.ChildCount(); ++i) {
    if (Ref<ParticleSystem> particles = flame.Child(i).Get<ParticleSystem>()) particles->Play();
  }
}

// ---- AutoReverseController

void AutoReverseController::OnEnable() {
  arEnabled = Database::Instance().autoReverseEnabled();
  if (Ref<KVD_CarControllerV3> car = PlayerCar()) cbc = car->Get<CarBodyController>();
  Show(enabled, !arEnabled);
  Show(disabled, arEnabled);
}

void AutoReverseController::SendCB(bool eV) {
  Log::Error("GETAR");
  // The option may have been enabled before the car existed, so the body is looked up again here.
  if (!cbc) {
    if (Ref<KVD_CarControllerV3> car = PlayerCar()) cbc = car->Get<CarBodyController>();
  }
  if (cbc) {
    cbc->SetAutoReverse(eV);
  } else {
    // No car yet: the choice is still the player's to keep.
    CarBodyController::StoreAutoReverse(!eV);
  }
  arEnabled = !eV;
  Show(enabled, eV);
  Show(disabled, !eV);
}

// ---- CruiseController

void CruiseController::OpenCloseCruiseController() {
  // The first press, or one after the car has gone, binds the button to the present car. The car
  // is given this object so that it can report changes back through `ReflectUI`, which is why no
  // colour is set here.
  if (!_tookCareOfReferences || !_kvdCarControllerV3) {
    _kvdCarControllerV3 = PlayerCar();
    if (!_kvdCarControllerV3) return;
    _kvdCarControllerV3->cruiseControllerUI = this;
    _tookCareOfReferences = true;
  }
  if (_kvdCarControllerV3->cruiseControlEnabled) {
    _kvdCarControllerV3->DisableCruiseController();
  } else {
    _kvdCarControllerV3->EnableCruiseController();
  }
}

void CruiseController::ReflectUI() {
  if (!ccImage) return;
  const bool on = _kvdCarControllerV3 && _kvdCarControllerV3->cruiseControlEnabled;
  // The image's present alpha goes into both colours, so a faded button stays faded when its state
  // changes.
  const float alpha = ccImage->color.a;
  greenColor = {0, 1, 0, alpha};
  whiteColor = {1, 1, 1, alpha};
  ccImage->color = on ? greenColor : whiteColor;
}

void CruiseController::OnUpdate() {
  // A new car starts without cruise control; the button must not stay green for the old one.
  if (_tookCareOfReferences && _kvdCarControllerV3 != PlayerCar()) {
    _tookCareOfReferences = false;
    // The reference is cleared before the redraw, since `ReflectUI` reads it and turns white when
    // there is no car. The next press then binds the new one.
    _kvdCarControllerV3 = {};
    ReflectUI();
  }
}

}  // namespace zt
