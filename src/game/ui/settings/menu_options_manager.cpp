/*
 * Switches the options window between its tabs and panels by turning scene objects on and off.
 * Enabling the manager shows tab 0 first and then raises `optionsEnabled`, so listeners run with
 * that tab already set up. The panel handler tracks its open panel by id, and each settings item
 * switches its own text colour and content.
 */
#include "game/ui/settings/menu_options_manager.h"

#include "engine/base/color.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"

namespace zt {

void MenuOptionsManager::OnEnable() {
  MainPanelChange(0);
  optionsEnabled.Raise();
}

void MenuOptionsManager::MainPanelChange(int state) {
  for (const auto& [tab, objects] : mainPanelChange) {
    if (tab != state) SetAllActive(objects, false);
  }
  // Turned on in a second pass, so an object listed under both the old and the new tab ends up
  // active.
  for (const auto& [tab, objects] : mainPanelChange) {
    if (tab == state) SetAllActive(objects, true);
  }
  if (generalObject) {
    for (const Ref<SceneObject>& child : generalObject->Children()) child->SetActive(false);
  }
  // A state other than 0 or 1 leaves both first children off and both headings in
  // `disableStateColor`.
  if (optionsObject && optionsObject->ChildCount() > 0) optionsObject->Child(0).SetActive(state == 0);
  if (gameInformationObject && gameInformationObject->ChildCount() > 0) {
    gameInformationObject->Child(0).SetActive(state == 1);
  }
  const Color options = state == 0 ? activeStateColor : disableStateColor;
  const Color information = state == 1 ? activeStateColor : disableStateColor;
  if (optionsIcon) optionsIcon->color = options;
  if (optionText) optionText->color = options;
  if (gameInfoIcon) gameInfoIcon->color = information;
  if (gameInfoText) gameInfoText->color = information;
}

// Records the id without switching anything on, so a first OpenPanel("profile") returns early.
void MenuOptionsPanelHandler::OnWake() { lastOpened_ = Find("profile") ? "profile" : ""; }

MenuOptionPanelUIInfo* MenuOptionsPanelHandler::Find(const std::string& id) {
  for (auto& [key, info] : optionPanelDict) {
    if (key == id) return &info;
  }
  return nullptr;
}

void MenuOptionsPanelHandler::OpenPanel(const std::string& panelId) {
  MenuOptionPanelUIInfo* next = Find(panelId);
  if (!next || panelId == lastOpened_) return;
  if (next->selectedBorder) next->selectedBorder->SetActive(true);
  if (next->panel) next->panel->SetActive(true);
  // The old entry closes after the new one opens, so a border or panel shared by the two would end
  // up off.
  if (MenuOptionPanelUIInfo* last = Find(lastOpened_)) {
    if (last->selectedBorder && last->selectedBorder->ActiveSelf()) last->selectedBorder->SetActive(false);
    if (last->panel && last->panel->ActiveSelf()) last->panel->SetActive(false);
  }
  lastOpened_ = panelId;
}

void GeneralSettingsItem::Active() {
  if (itemText) itemText->color = colors::kWhite;
  if (contentPanel) contentPanel->SetActive(true);
}

void GeneralSettingsItem::Deactive() {
  if (itemText) itemText->color = colors::kWhite.WithAlpha(0.55f);
  if (contentPanel) contentPanel->SetActive(false);
}

void OptionsSettings::CloseAllPanels() {
  for (const Ref<GeneralSettingsItem>& item : items) {
    // Leaves no item open; showing one again takes a call to its Active.
    if (item) item->Deactive();
  }
}

}  // namespace zt
