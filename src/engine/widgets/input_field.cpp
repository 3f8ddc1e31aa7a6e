/*
 * Runs one edit at a time on a text field, from focus through polled keys to the closing events.
 * While focused, OnUpdate builds a candidate text from the keys of the frame and passes it to Set,
 * which stores it, refreshes the display and then raises the change event. An edit closes through
 * EndEdit or, for Return on a single line, through OnUpdate itself. Both clear `focused_` before
 * touching the selection.
 */
#include "engine/widgets/input_field.h"

#include "engine/base/clock.h"
#include "engine/base/text.h"
#include "engine/input/input.h"
#include "engine/input/keys.h"
#include "engine/scene/copy_map.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/event_system.h"
#include "engine/widgets/internal/widget_state.h"
#include "engine/widgets/text.h"

namespace zt {

namespace {

constexpr float kBlinkSeconds = 0.5f;

// Setting bit 32 folds capitals onto small letters, as 'A' (65) becomes 'a' (97), so one range
// covers both.
bool IsAsciiLetterOrDigit(char32_t c) { return (c >= '0' && c <= '9') || ((c | 32) >= 'a' && (c | 32) <= 'z'); }

}  // namespace

// Returns the whole new text, not just the accepted part: the rules for a minus, a point and the
// limit depend on what is already there.
std::string InputField::Accepted(std::string_view typed) const {
  std::u32string kept = DecodeUtf8(text_);
  for (const char32_t c : DecodeUtf8(typed)) {
    if (c < 32 && !(c == '\n' && multiLine)) continue;
    bool fits = true;
    switch (content) {
      case InputContent::Integer:
        fits = (c >= '0' && c <= '9') || (c == '-' && kept.empty());
        break;
      case InputContent::Decimal:
        fits = (c >= '0' && c <= '9') || (c == '-' && kept.empty()) ||
               (c == '.' && kept.find(U'.') == std::u32string::npos);
        break;
      case InputContent::Alphanumeric:
        fits = IsAsciiLetterOrDigit(c);
        break;
      default:
        break;
    }
    if (!fits) continue;
    if (characterLimit > 0 && static_cast<int>(kept.size()) >= characterLimit) break;
    kept.push_back(c);
  }
  return EncodeUtf8(kept);
}

void InputField::SetText(std::string text) { Set(std::move(text), true); }
void InputField::SetTextWithoutNotify(std::string text) { Set(std::move(text), false); }

void InputField::Set(std::string text, bool notify) {
  if (characterLimit > 0 && Utf8Length(text) > characterLimit) text = Utf8Prefix(text, characterLimit);
  // Refreshes even unchanged text, but raises no event for it.
  if (text == text_) {
    Show();
    return;
  }
  text_ = std::move(text);
  Show();
  if (notify) onValueChanged.Raise(text_);
}

void InputField::ActivateInputField() {
  if (focused_ || !IsInteractable() || readOnly) return;
  focused_ = true;
  // Kept for Escape, which puts this text back.
  before_ = text_;
  blink_ = 0;
  WidgetSystem::Get().State().releaseTyping = false;
  Input::SetTyping(true);
  EventSystem::SetSelected(Object());
  Show();
}

void InputField::DeactivateInputField() { EndEdit(false); }

void InputField::EndEdit(bool restore) {
  // Clearing the flag first makes a nested call, such as from OnDeselect when the selection is
  // cleared, return here, so `onEndEdit` is raised once per edit.
  if (!focused_) return;
  focused_ = false;
  WidgetSystem::Get().State().releaseTyping = true;
  if (restore) SetText(before_);
  if (EventSystem::Selected().Get() == &Object()) EventSystem::SetSelected({});
  Show();
  onEndEdit.Raise(text_);
}

void InputField::OnPointerClick(PointerEvent& /*event*/) { ActivateInputField(); }

void InputField::OnDeselect() { EndEdit(false); }

void InputField::OnUpdate() {
  if (!focused_) return;
  blink_ += Clock::RealDeltaTime();
  if (Input::KeyDown(Key::Escape)) {
    EndEdit(true);
    return;
  }
  if (Input::KeyDown(Key::Return)) {
    // Does not use EndEdit, because `onSubmit` has to come before `onEndEdit`.
    if (!multiLine) {
      focused_ = false;
      WidgetSystem::Get().State().releaseTyping = true;
      if (EventSystem::Selected().Get() == &Object()) EventSystem::SetSelected({});
      Show();
      onSubmit.Raise(text_);
      onEndEdit.Raise(text_);
      return;
    }
    SetText(Accepted("\n"));
  }
  std::string edited = text_;
  if (Input::KeyRepeated(Key::Backspace) && !edited.empty()) {
    edited = Utf8Prefix(edited, Utf8Length(edited) - 1);
  }
  if (!Input::TypedText().empty()) {
    // Accepted builds on `text_`, so the draft stands in for it during the call. With "12", a
    // Backspace and a typed 3 in one frame, it sees "1" and returns "13"; the swap back restores
    // "12", so that the change is noticed below.
    std::swap(edited, text_);
    std::string accepted = Accepted(Input::TypedText());
    std::swap(edited, text_);
    edited = std::move(accepted);
  }
  if (edited != text_) {
    // Restarts the blink, so the cursor shows right after a change.
    blink_ = 0;
    SetText(std::move(edited));
  } else {
    Show();
  }
}

void InputField::Show() const {
  if (placeholder) placeholder->Object().SetActive(text_.empty() && !focused_);
  if (!textComponent) return;
  std::string shown = content == InputContent::Password ? std::string(Utf8Length(text_), '*') : text_;
  // The cursor is on for the first half of each second: a blink time of 1.2 leaves 0.2 and shows
  // it, 0.7 hides it. It is added to the shown string only, never to `text_`.
  if (focused_ && std::fmod(blink_, 2 * kBlinkSeconds) < kBlinkSeconds) shown += "|";
  textComponent->richText = false;
  textComponent->text = std::move(shown);
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  Show();
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  EndEdit(false);
}

void InputField::CopyTo(SceneObject& target) const {
  InputField& twin = target.Add<InputField>(*this);
  // The copy takes over the member values, and a focus copied along would make both fields answer
  // the same keys.
  twin.focused_ = false;
}

void InputField::OnCopied(const CopyMap& twins) {
  Selectable::OnCopied(twins);
  twins.Remap(textComponent);
  twins.Remap(placeholder);
}

}  // namespace zt
