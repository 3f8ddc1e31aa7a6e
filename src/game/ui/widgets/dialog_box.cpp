/*
 * Puts questions on screen by rewiring the same three buttons. Each full `Show` clears the
 * listeners that the last one added and adds the new actions; an events component takes the same
 * path, passing actions that raise its own events and no texts.
 */
#include "game/ui/widgets/dialog_box.h"

#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "game/ui/widgets/lang_text.h"

namespace zt::Orvane {
namespace {

void Retranslate(const Ref<Text>& text) {
  if (!text) return;
  if (Ref<LangText> translation = text->Get<LangText>()) translation->Translate();
}

}  // namespace

void DialogBox::Show(Action yes, Action no, Action cancel, std::optional<std::string> message,
                     std::optional<std::string> title) {
  Object().SetActive(true);
  if (title && Title) Title->text = *title;
  if (message && Message) Message->text = *message;
  Retranslate(Title);
  Retranslate(Message);
  const std::pair<Ref<Button>, Action> answers[] = {
      {Yes, std::move(yes)}, {No, std::move(no)}, {Cancel, std::move(cancel)}};
  for (const auto& [button, action] : answers) {
    if (!button) continue;
    // Only the listeners of earlier calls go; those the scene bound stay and run first.
    button->onClick.Clear();
    // An empty action is left out, as calling an empty `std::function` throws.
    if (action) button->onClick.Add(this, action);
    button->onClick.Add(this, &DialogBox::Hide);
  }
}

void DialogBox::Show(DialogBoxEvents& events) {
  events.LinkedDialogBox = this;
  events.Show();
}

void DialogBox::Hide() { Object().SetActive(false); }

void DialogBoxEvents::Show() {
  if (!LinkedDialogBox) return;
  // The actions capture this component, so it must live as long as they stay on the buttons.
  LinkedDialogBox->Show([this] { Yes.Raise(); }, [this] { No.Raise(); }, [this] { Cancel.Raise(); });
}

}  // namespace zt::Orvane
