#pragma once

namespace zt {

/// The workshop's parts and wraps pages, with everything the parts are made of.
void AddWorkshopParts();

}  // namespace zt
