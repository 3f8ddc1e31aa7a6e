/*
 * Works out where a half-circle wheel's buttons stand and prepares the buttons and their
 * rotations. The three functions share no state: the caller passes in the wheel, the buttons and
 * the numbers. Places are computed once for a given count, while the rotations follow the wheel's
 * own parent and the current mode.
 */
#include "game/online/freeroam/button_wheel.h"

#include <cmath>

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "game/data/orvane_prefs.h"
#include "game/online/net/authentication_relay.h"

namespace zt {

WheelLayout LayOutWheel(int count, float defaultAngle, Vec3 tempScale) {
  WheelLayout layout;
  // Returning early also guards the division below; the caller then gets no positions and a zero
  // angle.
  if (count <= 0) return layout;
  layout.angle = defaultAngle / static_cast<float>(count);
  layout.distance = std::abs(layout.angle) * static_cast<float>(count);
  layout.positions.reserve(count);
  for (int i = 0; i < count; ++i) {
    // With 4 buttons over 180 degrees the step is 45, so theta runs 22.5, 67.5, 112.5, 157.5 and
    // the first place at scale 1 is about (-166, -69). A negative `defaultAngle` keeps the radius
    // positive but turns theta negative, which mirrors the places in y.
    const float theta = layout.angle * (static_cast<float>(i) + 0.5f) * kDegToRad;
    layout.positions.emplace_back(-tempScale.x * layout.distance * std::cos(theta),
                                  -tempScale.y * layout.distance * std::sin(theta), 0);
  }
  return layout;
}

void ReadyWheelButton(SceneObject& button) {
  if (Ref<Button> press = button.Get<Button>()) press->interactable = true;
  if (button.ChildCount() > 0) {
    if (Ref<Image> mark = button.Child(0).Get<Image>()) mark->SetEnabled(false);
  }
}

void CorrectWheelRotations(SceneObject& wheel, Vec3 rotatedVal, const Ref<SceneObject>& mainButton,
                           const std::vector<Ref<SceneObject>>& buttons) {
  if (Ref<SceneObject> parent = wheel.Parent()) parent->SetLocalEulerAngles(rotatedVal);
  if (mainButton) {
    const bool facesUp = Scenes::Active().Name() == "0-ASIL MENU" || AuthenticationRelay::InOneOfTheRealtimeMaps() ||
                         OrvanePrefs::GetString("currentMode", "offlineGameplay") == "ParkingRace";
    Vec3 turn = mainButton->LocalEulerAngles();
    turn.z = facesUp ? 0 : 180;
    mainButton->SetLocalEulerAngles(turn);
  }
  // World rotation is set after the parent has turned; set before, it would be turned along with
  // the parent.
  for (const Ref<SceneObject>& button : buttons) {
    if (button) button->SetRotation(Quat());
  }
}

}  // namespace zt
