/*
 * Loads the stored control choices, marks the matching buttons and stores new picks.
 * MenuOptionsController reloads its three choices in StartControl, on the options window's event
 * and on start, and its UpdateUI methods set, mark and save in one go.
 * SettingsModeChangeWithSprite keeps marking and saving apart: its getters mark a row of buttons
 * and its setters pass on or store a value. The throttle style and the vibration switch are read
 * from Database, while the steering input of the picture buttons is read from Prefs.
 */
#include "game/ui/settings/menu_options_controller.h"

#include "engine/base/color.h"
#include "engine/base/log.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "game/core/language_handler.h"
#include "game/data/database.h"
#include "game/levels/level_loader.h"
#include "game/ui/settings/menu_options_manager.h"

namespace zt {

void MenuOptionsController::OnWake() {
  if (Ref<MenuOptionsManager> manager = MenuOptionsManager::Instance()) {
    manager->optionsEnabled.Add(this, &MenuOptionsController::StartControl);
  }
}

void MenuOptionsController::StartControl() {
  // Each value must be read before its UpdateUI call, which saves the field it is given; the other
  // way round would overwrite the stored choice with the field's old value.
  GetControllerType();
  UpdateUIController(controllerType);
  GetGasType();
  GetBrakeType();
  UpdateUIGasController(gasType);
  UpdateUIBrakeController(brakeType);
  Log::Info("[MenuOptionsControl] Control Starting...");
}

void MenuOptionsController::MarkTinted(const std::vector<Ref<Button>>& buttons, int chosen) const {
  for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
    if (!buttons[i]) continue;
    // An index that matches no button, such as -1, leaves the whole list clickable and in
    // `notSelectedColor`.
    buttons[i]->interactable = i != chosen;
    Ref<SceneObject> parent = buttons[i]->Object().Parent();
    if (Ref<Image> image = parent ? parent->Get<Image>() : nullptr)
      image->color = i == chosen ? selectedColor : notSelectedColor;
  }
}

void MenuOptionsController::UpdateUIController(int type) {
  controllerType = type;
  MarkTinted(controllerButtons, type);
  SaveController();
}

void MenuOptionsController::UpdateUIGasController(int type) {
  gasType = type;
  MarkTinted(gasButtons, type);
  SaveGasType();
}

void MenuOptionsController::UpdateUIBrakeController(int type) {
  brakeType = type;
  for (int i = 0; i < static_cast<int>(brakeButtons.size()); ++i) {
    if (!brakeButtons[i]) continue;
    brakeButtons[i]->interactable = i != type;
    // Brake buttons fade as a whole through a CanvasGroup, added where there is none, rather than
    // by a parent image's tint.
    brakeButtons[i]->Object().GetOrAdd<CanvasGroup>().alpha = i == type ? 1 : 0.5f;
  }
  SaveBrakeType();
}

void MenuOptionsController::GetControllerType() { controllerType = Database::Instance().ControllerType(); }
void MenuOptionsController::GetGasType() { gasType = Database::Instance().GasType(); }
void MenuOptionsController::GetBrakeType() { brakeType = Database::Instance().BrakeType(); }

void MenuOptionsController::SaveController() {
  Database::Instance().SetControllerType(controllerType);
  Log::Info("[MenuOptionsController]  SaveController : {}", controllerType);
}

void MenuOptionsController::SaveGasType() {
  Database::Instance().SetGasType(gasType);
  Log::Info("[MenuOptionsController]  SaveGasType : {}", gasType);
}

void MenuOptionsController::SaveBrakeType() {
  Database::Instance().SetBrakeType(brakeType);
  Log::Info("[MenuOptionsController]  SaveBrakeType : {}", brakeType);
}

void SettingsModeChangeWithSprite::GetAllSettingsForUI() {
  if (type == SettingsType::Direksiyon) {
    getDireksiyon();
  } else if (type == SettingsType::GasPedal) {
    getGasPedal(Database::Instance().GasType());
  }
}

void SettingsModeChangeWithSprite::getGasPedal(int value) {
  for (const Ref<Button>& button : buttons) {
    if (Ref<Image> image = button ? button->Get<Image>() : nullptr) image->color = colors::kWhite.WithAlpha(0.5f);
  }
  if ((value == 0 || value == 1) && value < static_cast<int>(buttons.size())) CloseAllButtons(buttons[value]);
}

void SettingsModeChangeWithSprite::getDireksiyon() {
  // The default 10 lies outside 0 to 2, so with nothing stored no button is marked and the row
  // keeps its look.
  const int saved = Prefs::GetInt("SavedControl", 10);
  if (saved >= 0 && saved <= 2 && saved < static_cast<int>(buttons.size())) CloseAllButtons(buttons[saved]);
}

// Resets the whole row before marking one button, so the earlier choice becomes clickable again; a
// null choice leaves all of them dimmed and open to choose.
void SettingsModeChangeWithSprite::CloseAllButtons(Ref<Button> chosen) {
  const float alpha = type == SettingsType::GasPedal ? 0.5f : 0.3f;
  for (const Ref<Button>& button : buttons) {
    if (!button) continue;
    if (Ref<Image> image = button->Get<Image>()) image->color = colors::kWhite.WithAlpha(alpha);
    button->interactable = true;
  }
  if (!chosen) return;
  if (Ref<Image> image = chosen->Get<Image>()) image->color = colors::kWhite;
  chosen->interactable = false;
}

void SettingsModeChangeWithSprite::setGasPedal(int value) {
  // Without a level loader the value goes straight to the database; this method does not mark the
  // buttons anew itself.
  if (Ref<LevelLoader> loader = LevelLoader::Instance()) {
    loader->GazTipi(value);
  } else {
    Database::Instance().SetGasType(value);
  }
}

void SettingsModeChangeWithSprite::setDireksiyon(int value) {
  Prefs::SetInt("SavedControl", value);
  Log::Info("Saved Controls are set to -> {}", Prefs::GetInt("SavedControl", 10));
}

void VibrateOnOff::Show() {
  if (vibration)
    vibration->text = LanguageHandler::GetString(Database::Instance().VibrationPermission() == 1 ? "ON" : "OFF");
}

void VibrateOnOff::SetVibrate() {
  Database& database = Database::Instance();
  // Anything other than 1 counts as off: 1 turns to 0, and 0 or any other value turns to 1.
  database.SetVibrationPermission(database.VibrationPermission() == 1 ? 0 : 1);
  Show();
}

}  // namespace zt
