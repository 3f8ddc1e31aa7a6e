/*
 * Raises only the top edge; both limits are exclusive, so a list at exactly `fewest` or `most`
 * rows changes nothing.
 */
#include "game/online/net/chat_grid_offset.h"

#include "engine/base/geometry.h"
#include "engine/widgets/rect_transform.h"

namespace zt {

void ChangeGridOffset(RectTransform& grid, int rows, int fewest, int most, float step) {
  if (rows <= fewest || rows >= most) return;
  grid.SetOffsetMax(grid.OffsetMax() + Vec2(0, step));
}

}  // namespace zt
