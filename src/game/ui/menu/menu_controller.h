#pragma once

#include <stack>
#include <vector>

#include "engine/base/color.h"
#include "engine/scene/component.h"
#include "game/core/singleton.h"

namespace zt {

struct DateTime;

class GameEvent;
class LevelButtonUI;
class Routine;
class SceneObject;
class Text;

enum class MenuType { Menu = 0, EarnLearn = 1, WatchEarn = 2, Multiplayer = 3, TWC = 4 };

/// Switches the main menu between its groups of screens. Objects whose name holds "TWC" keep their state.
class MenuController : public SingletonBehaviour<MenuController> {
 public:
  std::vector<std::pair<MenuType, std::vector<Ref<SceneObject>>>> Menus;
  bool twcControl = true;

  bool TWCControl() const { return twcControl; }
  void SetTWCControl(bool value) { twcControl = value; }

  void Open(MenuType type);
  void OpenMenu(int type) { Open(static_cast<MenuType>(type)); }
  /// Makes the buttons of a group interactable or not.
  void Control(MenuType type, bool state);
  void ControlOpen(int type) { Control(static_cast<MenuType>(type), twcControl); }
};

enum class MenuPanelState {
  menu = 0,
  online = 1,
  settings = 2,
  mission = 3,
  garage = 4,
  inapp = 5,
  career = 6,
  myfriends = 7
};

/// The stack of open menu panels, which hides the menu's standing buttons while any panel is open.
class MenuItemsStateController : public Component {
 public:
  Ref<SceneObject> menuButtons;
  Ref<SceneObject> profileButton;
  Ref<SceneObject> settingsButton;
  Ref<SceneObject> resourcesInfo;

  void OpenPanel(int state);
  /// Closes the top panel, whatever `state` says.
  void ClosePanel(int state);
  void CloseAll();
  void CloseDefaults();
  void DefaultMenu();
  void CheckMenuStates();
  int OpenCount() const { return static_cast<int>(activeStates_.size()); }

 protected:
  void OnStart() override { activeStates_.push(MenuPanelState::menu); }

 private:
  std::stack<MenuPanelState> activeStates_;
};

enum class GiftPanelSelection { freegift = 0, ourgames = 1, rateus = 2 };

struct GiftPanelTextGameObject {
  Ref<Text> txt;
  Ref<SceneObject> selected;
  Ref<SceneObject> Panel;
};

/// The tabs of the gift panel.
class MenuGiftPanelHandler : public Component {
 public:
  std::vector<std::pair<GiftPanelSelection, GiftPanelTextGameObject>> panels;
  Color normalTextColor{1, 1, 1, 0.6f};
  Color selectedTextColor = colors::kWhite;
  GiftPanelSelection currentType = GiftPanelSelection::ourgames;

  void ChagePanel(int typeNum);

 protected:
  void OnEnable() override { ChagePanel(2); }
};

/// The staggered entrance of the menu's buttons.
class MenuAnimation : public Component {
 public:
  /// Each button's open/close tween, toggled 0.1 s apart.
  std::vector<Ref<class UiTween>> buttonTweens;
  /// The menu emote the player chose.
  Asset<class IntVariable> currentEmote;

  void Animation();
  void setEmote(int index);

 private:
  Routine Stagger();
};

/// Shows the chest notice once the free chest has waited eight hours since it was last given, by trusted time.
class MenuChestNotification : public Component {
 public:
  Ref<SceneObject> ChestNotification;

  /// When the free chest was last given.
  static DateTime sonVerilme();
  /// Whether a chest given at `given` may be opened again at `now`.
  static bool ChestIsDue(const DateTime& given, const DateTime& now);

 protected:
  void OnStart() override;
};

/// The gate of the city modes of the older level menu: once a city tile has opened its mode, a player who has not
/// come as far as starter level 24 is told so (`FinishStarter`) and, a second later, taken back to the list of modes.
/// A city mode in which the player already has a level open stays open: the starter family unlocks no further
/// levels by itself, and a fresh profile's first level is a city-night one.
class CheckCityLevel : public Component {
 public:
  Asset<GameEvent> FinishStarter;
  Asset<GameEvent> FinishTutorial;  ///< Not raised.
  Ref<LevelButtonUI> LevelButton;

  void CheckLevel();
  void CheckTut() {}
  /// Whether the mode of the tile named `mode` holds a level that the player has open.
  static bool ModeHasOpenLevel(const std::string& mode);
};

/// A tap on the menu's idle character (the collider named "Neutral Idle") makes it look round: the animator's
/// "Checking" flag goes on.
class MenuIdleClicked : public Component {
 public:
  static inline const std::string Checking = "Checking";
  /// The character stands by the car only while the menu's main entries show: the garage and the workshop, which
  /// show the same car, hide them.
  Ref<SceneObject> idleCharacter;
  Ref<SceneObject> shownWith;

 private:
  void OnUpdate() override;
};

/// The workshop's body-kit tab: usable only on a car that has a body kit, and the body-kit buttons not at all on a
/// car whose roof is marked 99. Opening and closing the workshop switch the top panel's objects.
class WokShopTopPanelController : public Component {
 public:
  Ref<class Button> bKitButon;
  Ref<class Image> bKitImage;
  std::vector<Ref<class Button>> bKitButons;
  std::vector<std::pair<Ref<SceneObject>, bool>> defaultTopPanel;
  std::vector<std::pair<Ref<SceneObject>, bool>> workshopTopPanel;

  void DefaultPanel();
  void WorkShopPanel();

 protected:
  void OnEnable() override;
  void OnDisable() override { DefaultPanel(); }

 private:
  void OnFixedUpdate() override;
};

/// Puts the top panel's profile, level and fuel items on the places that their hidden counterparts mark.
class TopPanelUIController : public Component {
 public:
  Ref<SceneObject> showProfileObject;
  Ref<SceneObject> showLevelObject;
  Ref<SceneObject> showFuelObject;
  Ref<SceneObject> hideProfileObject;
  Ref<SceneObject> hideLevelObject;
  Ref<SceneObject> hideFuelObject;

  void Open() { UpdatePosition(); }
  void Close() { UpdatePosition(); }
  void UpdatePosition();

 protected:
  /// Lays the bar out at once, so that the menu's first frame shows the items on their places.
  void OnStart() override;
};

/// Shows the application's version: `Format` with the version in place of {0}.
class ShowVersion : public Component {
 public:
  std::string Format = "v{0}";

 protected:
  void OnWake() override;
};

}  // namespace zt
