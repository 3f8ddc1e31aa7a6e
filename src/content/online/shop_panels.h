#pragma once

namespace zt {

class SceneObject;

/// The shop panels of a city room on its `canvas`: buy, confirm, collect, not enough money, and the total waiting.
void AddShopPanels(SceneObject& canvas);

/// The income service, which the main menu makes and every later scene keeps.
void AddShopService();

}  // namespace zt
