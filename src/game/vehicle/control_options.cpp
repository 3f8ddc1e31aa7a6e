/*
 * The chosen driving controls are shown here and changed from one screen. The highlighter rereads
 * the saved scheme and the pedal types whenever it is enabled. The screen fills its toggles from
 * stored state as it opens, passes choices on to the input and gearbox objects, and gives way to
 * the layout editor until that one's panel closes.
 */
#include "game/vehicle/control_options.h"

#include "engine/prefs/prefs.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/text.h"
#include "engine/widgets/toggle.h"
#include "engine/widgets/widget.h"
#include "game/core/language_handler.h"
#include "game/data/database.h"
#include "game/ui/controls/ui_properties_system.h"
#include "game/vehicle/gearbox_controls.h"
#include "game/vehicle/kvd_mobile_buttons.h"
#include "game/vehicle/position_screens.h"

namespace zt {

// ---- ControlUIoptionGamePlay

void ControlUIoptionGamePlay::OnEnable() {
  Refresh();
  RefreshGasBrake();
}

void ControlUIoptionGamePlay::Refresh() { ChangeControl(Prefs::GetInt("SavedControl", 0)); }

void ControlUIoptionGamePlay::ChangeControl(int control) {
  for (const Ref<Widget>& image : controls) {
    if (image) image->color = notSelectedColor;
  }
  // All images are dimmed first, so an index out of range, such as 5 with three images, leaves
  // none lit.
  if (control >= 0 && control < static_cast<int>(controls.size()) && controls[control]) {
    controls[control]->color = selectedColor;
  }
}

void ControlUIoptionGamePlay::RefreshGasBrake() {
  const Database& db = Database::Instance();
  // Type 1 is the button and 0 the gradual pedal; with another value neither is marked. Gas shows
  // its choice by colour, brake by opacity.
  if (ButtonGas) ButtonGas->color = db.GasType() == 1 ? selectedColor : notSelectedColor;
  if (GradualGas) GradualGas->color = db.GasType() == 0 ? selectedColor : notSelectedColor;
  if (ButtonBrake) ButtonBrake->alpha = db.BrakeType() == 1 ? 1.0f : 0.5f;
  if (GradualBrake) GradualBrake->alpha = db.BrakeType() == 0 ? 1.0f : 0.5f;
}

// ---- DrivingOptionsScreen

void DrivingOptionsScreen::Open(Ref<SceneObject> from) {
  back = from;
  if (back) back->SetActive(false);
  const bool reverses = Database::Instance().autoReverseEnabled();
  // Set without notifying, so that filling in the stored state does not run the toggle's change
  // handlers as if the player had tapped it.
  if (autoReverseToggle) autoReverseToggle->SetIsOnWithoutNotify(reverses);
  if (autoReverseState) autoReverseState->text = LanguageHandler::GetString(reverses ? "ON" : "OFF");
  if (sensorToggle) sensorToggle->SetIsOnWithoutNotify(Database::Instance().Sensor());
  if (hood) hood->ButtonCont();
  if (wheel) wheel->ButtonCont();
  if (screen) screen->SetActive(true);
}

void DrivingOptionsScreen::Close() {
  if (screen) screen->SetActive(false);
  if (back) back->SetActive(true);
}

void DrivingOptionsScreen::ChooseControl(int control) {
  if (input) input->ChangeController(control);
  if (option) option->ChangeControl(control);
}

void DrivingOptionsScreen::SetAutoReverse(bool on) {
  // SendCB is given the opposite of the toggle: switching auto reverse on sends false.
  if (autoReverse) autoReverse->SendCB(!on);
  if (autoReverseState) autoReverseState->text = LanguageHandler::GetString(on ? "ON" : "OFF");
}

void DrivingOptionsScreen::EditControls() {
  // Tested before the screen is hidden, since without an editor nothing would bring it back.
  if (!editor) return;
  if (screen) screen->SetActive(false);
  editor->StartUIPropertySystem();
  editing_ = true;
}

void DrivingOptionsScreen::OnUpdate() {
  // The editor's closing is noticed by polling its panel. The flag limits this to one return per
  // edit; without it, an idle editor's inactive panel would switch the screen on again every
  // frame, even after Close.
  if (editing_ && editor && editor->uiPropertyPanel && !editor->uiPropertyPanel->ActiveSelf()) OnEditorClosed();
}

void DrivingOptionsScreen::OnEditorClosed() {
  editing_ = false;
  if (screen) screen->SetActive(true);
}

}  // namespace zt
