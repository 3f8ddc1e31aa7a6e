#pragma once

namespace zt {

/// The workshop's upgrade tab: power, grip, brake and nitro, each on its own page.
void AddWorkshopUpgrades();

}  // namespace zt
