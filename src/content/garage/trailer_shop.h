#pragma once

#include "engine/base/ref.h"

namespace zt {

class SceneObject;
struct MainMenu;

/// The truck's trailer shop beside the garage's stand: no trailer and three trailers to choose, each previewed on the
/// truck, with its price until it is bought. `opener` shows only while the truck is on the stand.
void AddTrailerShop(MainMenu& menu, SceneObject& logic, SceneObject& opener, Ref<SceneObject> garagePanels,
                    Ref<SceneObject> notEnoughMoney);

}  // namespace zt
