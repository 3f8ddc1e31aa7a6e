/*
 * Holds the small components behind the main menu, which work on their scene objects largely
 * independently of one another. Some act when called, such as the group, panel and tab switches;
 * others poll game state every frame or physics step, or set themselves up once when they wake or
 * start. Missing scene references are skipped. The closest link between methods is in
 * MenuItemsStateController, whose stack of open panels decides when the default buttons return.
 */
#include "game/ui/menu/menu_controller.h"

#include "engine/application.h"
#include "engine/base/date_time.h"
#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/animator.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "game/backend/safe_date_time.h"
#include "game/core/game_event.h"
#include "game/core/global_variable.h"
#include "game/customization/car_customization_tools.h"
#include "game/data/database.h"
#include "game/garage/garage_manager.h"
#include "game/levels/level_button_ui.h"
#include "platform/tween/ui_tween.h"

namespace zt {

// Objects with TWC in their name are switched on with their own group but never switched off here,
// so they outlast a change of menu.
void MenuController::Open(MenuType type) {
  for (const auto& [group, objects] : Menus) {
    for (const Ref<SceneObject>& object : objects) {
      if (!object) continue;
      if (group == type) {
        if (!object->ActiveSelf()) object->SetActive(true);
      } else if (object->ActiveSelf() && object->Name().find("TWC") == std::string::npos) {
        object->SetActive(false);
      }
    }
  }
}

void MenuController::Control(MenuType type, bool state) {
  for (const auto& [group, objects] : Menus) {
    if (group != type) continue;
    for (const Ref<SceneObject>& object : objects) {
      if (!object) continue;
      Log::Info("TWC Name {} State : {}", object->Name(), state ? "True" : "False");
      if (Ref<Button> button = object->Get<Button>()) button->interactable = state;
    }
  }
}

void MenuItemsStateController::CloseDefaults() {
  for (const Ref<SceneObject>& object : {menuButtons, profileButton, settingsButton}) {
    if (object && object->ActiveSelf()) object->SetActive(false);
  }
}

void MenuItemsStateController::DefaultMenu() {
  for (const Ref<SceneObject>& object : {menuButtons, profileButton, settingsButton, resourcesInfo}) {
    if (object) object->SetActive(true);
  }
}

void MenuItemsStateController::OpenPanel(int state) {
  CloseDefaults();
  activeStates_.push(static_cast<MenuPanelState>(state));
}

// The argument is not used: the panel opened last is dropped. After OpenPanel calls for two panels
// other than `menu`, the first close leaves one entry and the buttons stay hidden; the second
// empties the stack and DefaultMenu brings them back.
void MenuItemsStateController::ClosePanel(int) {
  if (!activeStates_.empty()) activeStates_.pop();
  CheckMenuStates();
}

// Unlike OpenPanel, this also hides resourcesInfo, and it leaves the stack as it is.
void MenuItemsStateController::CloseAll() {
  CloseDefaults();
  if (resourcesInfo) resourcesInfo->SetActive(false);
}

void MenuItemsStateController::CheckMenuStates() {
  if (activeStates_.empty() || activeStates_.top() == MenuPanelState::menu) DefaultMenu();
}

void MenuGiftPanelHandler::ChagePanel(int typeNum) {
  const auto type = static_cast<GiftPanelSelection>(typeNum);
  if (type == currentType) return;
  currentType = type;
  // All tabs are cleared before the chosen one is set, so an object used by two tabs ends up
  // active when either is chosen.
  for (const auto& [selection, tab] : panels) {
    if (tab.txt) tab.txt->color = normalTextColor;
    if (tab.selected) tab.selected->SetActive(false);
    if (tab.Panel) tab.Panel->SetActive(false);
  }
  for (const auto& [selection, tab] : panels) {
    if (selection != type) continue;
    if (tab.txt) tab.txt->color = selectedTextColor;
    if (tab.selected) tab.selected->SetActive(true);
    if (tab.Panel) tab.Panel->SetActive(true);
  }
}

void MenuAnimation::setEmote(int index) {
  if (currentEmote) currentEmote->SetValue(index);
}

DateTime MenuChestNotification::sonVerilme() { return Database::Instance().HediyeSandigiSonVerilmeTarihi(); }

// The bound is strict: a chest given at 10:00 is not yet due at exactly 18:00, only after it. Both
// times must be on the same clock; OnStart passes `now` in UTC.
bool MenuChestNotification::ChestIsDue(const DateTime& given, const DateTime& now) { return given.AddHours(8) < now; }

void MenuChestNotification::OnStart() {
  if (ChestNotification) ChestNotification->SetActive(ChestIsDue(sonVerilme(), SafeDateTime::UtcNow()));
}

void MenuIdleClicked::OnUpdate() {
  // Tests the whole hierarchy, so hiding a parent of shownWith hides the character too.
  if (idleCharacter && shownWith) idleCharacter->SetActive(shownWith->ActiveInHierarchy());
  const std::vector<Touch>& touches = Input::Touches();
  // Only the frame in which the first touch lands counts, so holding a finger down does not cast a
  // ray every frame.
  if (touches.empty() || touches[0].phase != TouchPhase::Began) return;
  Ref<Camera> camera = Camera::Main();
  if (!camera) return;
  const auto hit = Physics::Raycast(camera->ScreenRay(touches[0].position));
  if (!hit || !hit->collider || hit->collider->Object().Name() != "Neutral Idle") return;
  Log::Info("Idle hit!!");
  if (Ref<Animator> animator = hit->collider->Object().Get<Animator>()) animator->SetBool(Checking, true);
}

// Refreshes the kit buttons at once instead of leaving them stale until the next physics step.
void WokShopTopPanelController::OnEnable() {
  WorkShopPanel();
  OnFixedUpdate();
}

void WokShopTopPanelController::DefaultPanel() {
  for (const auto& [object, on] : defaultTopPanel) {
    if (object) object->SetActive(on);
  }
}

void WokShopTopPanelController::WorkShopPanel() {
  for (const auto& [object, on] : workshopTopPanel) {
    if (object) object->SetActive(on);
  }
}

void WokShopTopPanelController::OnFixedUpdate() {
  Ref<GarageManager> garage = GarageManager::Instance();
  Ref<CarCustomizationTools> parts =
      garage && garage->currentCar ? garage->currentCar->Get<CarCustomizationTools>() : Ref<CarCustomizationTools>();
  // With no current car the buttons keep their last state.
  if (!parts) return;
  for (const Ref<Button>& button : bKitButons) {
    if (button) button->interactable = parts->roofrot != 99;
  }
  if (bKitImage) bKitImage->color.a = parts->haveBodyKit ? 1.0f : 0.5f;
  if (bKitButon) bKitButon->interactable = parts->haveBodyKit;
}

void MenuAnimation::Animation() { StartRoutine(Stagger(), "Stagger"); }

Routine MenuAnimation::Stagger() {
  // The routine pauses between tweens, so it walks a copy; a change to buttonTweens meanwhile
  // cannot upset the loop.
  const std::vector<Ref<UiTween>> tweens = buttonTweens;
  for (const Ref<UiTween>& tween : tweens) {
    if (tween) tween->Toggle();
    co_await Seconds(0.1);
  }
}

void ShowVersion::OnWake() {
  Ref<Text> text = Get<Text>();
  if (!text) return;
  std::string shown = Format;
  // Only the first placeholder is replaced; a Format without one is shown unchanged.
  if (const size_t at = shown.find("{0}"); at != std::string::npos) shown.replace(at, 3, Application::Version());
  text->text = shown;
}

void TopPanelUIController::OnStart() {
  // Layout has to be settled before UpdatePosition reads the slots, or it could copy positions
  // from before the layout pass.
  if (Ref<RectTransform> rect = Get<RectTransform>()) ForceLayout(*rect);
  UpdatePosition();
}

// Copies local positions, so a shown object and its slot coincide only if their parents share the
// same space.
void TopPanelUIController::UpdatePosition() {
  const std::pair<Ref<SceneObject>, Ref<SceneObject>> pairs[] = {
      {showFuelObject, hideFuelObject}, {showProfileObject, hideProfileObject}, {showLevelObject, hideLevelObject}};
  for (const auto& [shown, slot] : pairs) {
    if (shown && slot) shown->SetLocalPosition(slot->LocalPosition());
  }
  auto where = [](const Ref<SceneObject>& object) {
    if (!object) return std::string("none");
    const Vec3 p = object->Position();
    return fmt::format("({:.1f}, {:.1f}, {:.1f})", p.x, p.y, p.z);
  };
  Log::Info("{} **** {} **** {}", where(hideLevelObject), where(hideFuelObject), where(hideProfileObject));
}

// A mode name outside the table gives false. For CityDay the names cdst1 to cdst25 are tried until
// one is open.
bool CheckCityLevel::ModeHasOpenLevel(const std::string& mode) {
  static const std::pair<const char*, std::pair<const char*, int>> modes[] = {{"CityNight", {"cnst", 30}},
                                                                              {"CityDay", {"cdst", 25}}};
  const Database& database = Database::Instance();
  for (const auto& [tile, family] : modes) {
    if (mode != tile) continue;
    for (int n = 1; n <= family.second; ++n) {
      if (database.CheckLevel(family.first + std::to_string(n))) return true;
    }
  }
  return false;
}

void CheckCityLevel::CheckLevel() {
  if (Database::Instance().CheckLevel("st24")) return;
  // Only a mode that has just opened is closed again; a press that closed it leaves it closed.
  if (!LevelButton || !LevelButton->ActiveMode || !LevelButton->BackButtonObjMode ||
      !LevelButton->BackButtonObjMode->ActiveSelf()) {
    return;
  }
  if (ModeHasOpenLevel(LevelButton->ActiveMode->Name())) return;
  if (FinishStarter) FinishStarter->Raise();
  CallAfter("BackButtonMode", 1, [this] {
    // Checked again because the mode may have been closed during the delay.
    if (LevelButton && LevelButton->BackButtonObjMode && LevelButton->BackButtonObjMode->ActiveSelf()) {
      LevelButton->BackButtonMode();
    }
  });
}

}  // namespace zt
