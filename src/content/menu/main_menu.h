#pragma once

#include <functional>
#include <string>

#include "content/kit/kit.h"

namespace zt {

class MenuItemsStateController;
class MenuMuzik;
class Scene;
class Text;

/// The parts of the main menu that other features fill, handed to each feature while the menu is built.
struct MainMenu {
  Scene& scene;
  SceneObject& canvas;
  /// Bottom right, filled right to left: the big entries, such as "PLAY" (use `kit::Primary` for that one only).
  SceneObject& mainButtons;
  /// The column on the left: "GARAGE", "WORKSHOP" and the like.
  SceneObject& sideButtons;
  /// Icon buttons in the top bar, before the balances.
  SceneObject& topButtons;
  /// A full-screen layer above the menu and below its dialogs, for the screens the entries open.
  SceneObject& screens;
  /// Tell it when a screen opens and closes (`OpenPanel` / `ClosePanel`), so the standing buttons hide meanwhile.
  Ref<MenuItemsStateController> states;
  Ref<MenuMuzik> music;
  /// The top bar and its balance texts, which the balance counters run.
  Ref<SceneObject> topBar;
  Ref<Text> cash;
  Ref<Text> gold;
};

/// Adds something to the main menu. Features run in the order they were added, after the menu's own parts.
void AddMainMenuFeature(std::string name, std::function<void(MainMenu&)> feature);

/// Registers the main menu scene, "0-ASIL MENU".
void AddMainMenu();

}  // namespace zt
