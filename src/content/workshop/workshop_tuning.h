#pragma once

namespace zt {

/// The workshop's tuning page: ride height front and rear, camber, spacers front and rear and rim size.
void AddWorkshopTuning();

}  // namespace zt
