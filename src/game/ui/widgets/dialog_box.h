#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/base/event.h"
#include "engine/scene/component.h"

namespace zt {

class Button;
class Text;

namespace Orvane {

class DialogBoxEvents;

/// The question dialog: a title, a message and up to three answers. Each answer runs the caller's action and then
/// hides the dialog.
class DialogBox : public Component {
 public:
  using Action = std::function<void()>;

  Ref<Button> Yes;
  Ref<Button> No;
  Ref<Button> Cancel;
  Ref<Text> Title;
  Ref<Text> Message;

  /// Shows the dialog. A missing text keeps what the dialog holds; a missing action leaves that answer to only hide.
  void Show(Action yes, Action no = {}, Action cancel = {}, std::optional<std::string> message = {},
            std::optional<std::string> title = {});
  void Show(DialogBoxEvents& events);
  void Hide();
};

/// Answers of a dialog that a scene binds: showing through this keeps the dialog's own texts.
class DialogBoxEvents : public Component {
 public:
  Ref<DialogBox> LinkedDialogBox;
  Event<> Yes;
  Event<> No;
  Event<> Cancel;

  void Show();
};

}  // namespace Orvane
}  // namespace zt
