#pragma once

#include "engine/base/ref.h"

namespace zt {

class SceneObject;
struct MainMenu;

/// The wallpapers' pictures and room materials ("Materials/Garage/<name>"), with the themed looks of one of them,
/// and the Halloween props.
void AddGarageDecorAssets();

/// The garage decoration panel, opened by `opener`: wallpapers, the light switch and its colour, prices and the buy
/// button; and in the room, the wallpapered wall, the lamps and their light.
void AddGarageDecor(MainMenu& menu, SceneObject& opener, Ref<SceneObject> garagePanels,
                    Ref<SceneObject> notEnoughMoney);

}  // namespace zt
