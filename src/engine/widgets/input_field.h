#pragma once

#include <string>

#include "engine/base/event.h"
#include "engine/base/ref.h"
#include "engine/widgets/selectable.h"

namespace zt {

class SceneObject;
class Text;
class Widget;

enum class InputContent {
  Standard,
  Integer,       ///< Digits, with a leading minus.
  Decimal,       ///< Digits, a minus and one point.
  Alphanumeric,  ///< Letters and digits of ASCII.
  Password,      ///< Shown as asterisks.
};

/// A line of text that the player types into. A tap gives it the focus, which turns on the system's text input
/// (`Input::SetTyping`); Return ends the edit and submits, Escape ends it and restores what was there before, and
/// tapping elsewhere ends it too. Typing stops only at the next frame, so the Escape or Return that ended an edit does
/// not also close a screen.
class InputField : public Selectable, public PointerClickHandler {
 public:
  Ref<Text> textComponent;
  Ref<Widget> placeholder;  ///< Shown while the text is empty.
  InputContent content = InputContent::Standard;
  int characterLimit = 0;  ///< In characters, not bytes; 0 means none.
  bool readOnly = false;
  bool multiLine = false;  ///< Return then adds a line break, and only Escape or a tap outside ends the edit.
  /// Raised for every change, typed or set from code.
  Event<const std::string&> onValueChanged;
  /// Raised when an edit ends: Return, Escape, losing the focus.
  Event<const std::string&> onEndEdit;
  /// Raised before `onEndEdit` when Return ends an edit.
  Event<const std::string&> onSubmit;

  const std::string& GetText() const { return text_; }
  /// Cut to the character limit; raises `onValueChanged` when the text changes.
  void SetText(std::string text);
  void SetTextWithoutNotify(std::string text);

  bool IsFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();

  void OnPointerClick(PointerEvent& event) override;
  void OnSelect() override {}
  void OnDeselect() override;
  void CopyTo(SceneObject& target) const override;
  void OnCopied(const CopyMap& twins) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  std::string Accepted(std::string_view typed) const;
  void Set(std::string text, bool notify);
  void EndEdit(bool restore);
  void Show() const;

  std::string text_;
  std::string before_;
  bool focused_ = false;
  float blink_ = 0;
};

}  // namespace zt
