#pragma once

namespace zt {

/// The workshop: its paint materials, the cart line, and the "WORKSHOP" entry of the main menu that opens it over
/// the showroom for the current car.
void AddWorkshop();

}  // namespace zt
