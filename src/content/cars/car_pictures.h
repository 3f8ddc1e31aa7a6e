#pragma once

#include "engine/base/ref.h"

namespace zt {
class Material;
class SceneObject;
}  // namespace zt

namespace zt::cars {

struct CarSpec;

/// The car's near model as it stands on its wheels, with no rig: the body, the cockpit behind the glass and the four
/// wheels. `paint` replaces the catalogue's body paint.
void BuildModel(SceneObject& root, const CarSpec& spec, Asset<Material> paint = {});

/// Registers "Sprites/CarSprites/<id>" for every car: a studio picture of the car's own model, three quarters from
/// the front. A picture is drawn the first time it is shown, so a long list costs only what scrolls into view.
void AddCarPictures();

}  // namespace zt::cars
