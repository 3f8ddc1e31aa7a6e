#pragma once

namespace zt::render {

/// Counts the frames that were drawn; renderers remember the last one that showed them.
int DrawnFrame();
void BeginDrawnFrame();

}  // namespace zt::render
