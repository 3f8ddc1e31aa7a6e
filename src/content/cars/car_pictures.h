#pragma once

namespace zt::cars {

/// Registers "Sprites/CarSprites/<id>" for every car: a studio picture of the car's own model, three quarters from
/// the front. A picture is drawn the first time it is shown, so a long list costs only what scrolls into view.
void AddCarPictures();

}  // namespace zt::cars
