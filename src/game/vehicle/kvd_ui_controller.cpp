/*
 * Turns fingers and keys into driving input. KVD_UIController works out a value from 0 to 1 each
 * frame from Held, while KVD_KeyButton raises events through Press and Release, which its pointer
 * handlers and OnUpdate share.
 */
#include "game/vehicle/kvd_ui_controller.h"

#include "engine/base/clock.h"
#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/input/keys.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/canvas_group.h"
#include "game/ui/widgets/back_key.h"
#include "game/vehicle/kvd_settings.h"

namespace zt {
namespace {

bool KeyHeld(Key key) { return key != Key::None && Input::KeyHeld(key); }

}  // namespace

bool KVD_UIController::Held() const { return pressing || (!Input::IsTyping() && (KeyHeld(key) || KeyHeld(altKey))); }

void KVD_UIController::OnUpdate() {
  if (!interactable) {
    input = 0;
    // Dropping the press means that a finger still down does not count once the control is
    // switched back on; it has to press anew.
    pressing = false;
    return;
  }
  if (gradual) {
    input = Held() ? 1.0f : 0.0f;
    return;
  }
  const Asset<KVD_Settings> settings = KVD_Settings::Instance();
  const float rise = settings ? settings->UIButtonSensitivity : 3;
  const float fall = settings ? settings->UIButtonGravity : 5;
  // At the fallback rates a full rise takes a third of a second and a full fall 0.2 s.
  input = Clamp01(Held() ? input + Clock::DeltaTime() * rise : input - Clock::DeltaTime() * fall);
}

void KVD_UIController::OnDisable() {
  pressing = false;
  input = 0;
}

void KVD_KeyButton::OnUpdate() {
  if (Input::IsTyping()) return;
  // The screen may have been closed by this very press earlier in the frame, so one frame after it counts too.
  const bool open = yieldTo && yieldTo->ActiveInHierarchy();
  // If the screen is open in frame 100 and closed early in frame 101, yieldSeen_ is 100, so frame
  // 101 still yields and frame 102 does not.
  const bool yielded = open || yieldSeen_ == Clock::FrameCount() - 1;
  if (open) yieldSeen_ = Clock::FrameCount();
  // Escape closes the screen on top before it pauses the drive.
  const auto down = [](Key k) {
    return k != Key::None && Input::KeyDown(k) && (k != Key::Escape || !BackKey::AnswersEscape());
  };
  const auto up = [](Key k) { return k != Key::None && Input::KeyUp(k); };
  if (!yielded && (down(key) || down(altKey))) Press();
  // Letting go ignores the yielding, so a button held when the screen opened can still be
  // released.
  if (up(key) || up(altKey)) Release();
}

void KVD_KeyButton::SetInteractable(bool on) {
  if (interactable == on) return;
  interactable = on;
  if (Ref<CanvasGroup> group = Get<CanvasGroup>()) {
    group->alpha = on ? 1.0f : 0.4f;
    group->interactable = on;
  }
}

void KVD_KeyButton::Press() {
  if (!interactable) return;
  held_ = true;
  pressed.Raise();
}

void KVD_KeyButton::Release() {
  // A press that was refused never set held_, so letting go of it stays silent.
  if (!std::exchange(held_, false)) return;
  released.Raise();
}

}  // namespace zt
