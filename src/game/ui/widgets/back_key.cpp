#include "game/ui/widgets/back_key.h"

#include "engine/base/clock.h"
#include "engine/base/ref.h"
#include "engine/input/input.h"
#include "engine/input/keys.h"
#include "engine/widgets/button.h"

namespace zt {
namespace {

/// In the order they were shown; the last one is on top.
std::vector<Ref<BackKey>>& Shown() {
  static std::vector<Ref<BackKey>> shown;
  return shown;
}

int& PressedFrame() {
  static int frame = -1;
  return frame;
}

}  // namespace

Ref<BackKey> BackKey::Current() {
  auto& shown = Shown();
  std::erase_if(shown, [](const Ref<BackKey>& key) { return !key || !key->IsActiveAndEnabled(); });
  for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
    Ref<Button> button = (*it)->Get<Button>();
    if (button && button->IsInteractable()) return *it;
  }
  return {};
}

bool BackKey::AnswersEscape() { return PressedFrame() == Clock::FrameCount() || Current(); }

void BackKey::OnEnable() {
  std::erase(Shown(), Ref<BackKey>(this));
  Shown().emplace_back(this);
}

void BackKey::OnDisable() { std::erase(Shown(), Ref<BackKey>(this)); }

void BackKey::OnUpdate() {
  if (!Input::KeyDown(Key::Escape) || Input::IsTyping() || PressedFrame() == Clock::FrameCount()) return;
  if (Current() != Ref<BackKey>(this)) return;
  // One press closes one screen, even when the closing shows another back key in the same frame.
  PressedFrame() = Clock::FrameCount();
  Require<Button>().Click();
}

}  // namespace zt
