#pragma once

#include "content/kit/kit.h"

namespace zt {

/// A city room's options in five tabs (driving, sound, graphics, game and weather), hidden until opened; the game goes
/// on under them. `hud` is the room's driving screen, whose own driving options the first tab opens.
kit::ModalNode AddRoomOptions(SceneObject& canvas, SceneObject& hud);

}  // namespace zt
