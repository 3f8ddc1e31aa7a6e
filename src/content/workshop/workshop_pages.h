#pragma once

#include <functional>
#include <string>

#include "engine/base/ref.h"

namespace zt {

class SceneObject;
struct MainMenu;
class CarCustomizationMarketManager;
class WorkshopScreen;
class AtolyeCamAnimations;
class AtolyeCamera;

/// What a workshop page's builder may reach: the menu, the workshop screen over it and its cart.
struct WorkshopPageContext {
  MainMenu& menu;
  SceneObject& screen;
  CarCustomizationMarketManager& market;
  WorkshopScreen& workshop;
  /// The workshop camera's moves to its views, and the camera, whose taps on the car reach the decal editor.
  Ref<AtolyeCamAnimations> cameraMoves;
  Ref<AtolyeCamera> atolyeCamera;
};

/// One tab of the workshop. Tabs appear by `order` (paint 0, upgrades 100), then in the order they were added.
struct WorkshopPage {
  std::string label;
  int order = 0;
  std::function<void(SceneObject& page, WorkshopPageContext& context)> build;
};

/// Adds a tab to the workshop. Call it before the main menu is built, from the feature's own `Add…` function.
void AddWorkshopPage(WorkshopPage page);

}  // namespace zt
