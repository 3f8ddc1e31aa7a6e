#pragma once

namespace zt {

class RectTransform;

/// Grows a chat's row holder, anchored at its bottom, by raising its top edge `step` canvas units, while the list
/// holds more than `fewest` and fewer than `most` rows. The chats call it once per new row, so the holder keeps room
/// for each row it shows up to its limit; a negative step lowers the edge.
void ChangeGridOffset(RectTransform& grid, int rows, int fewest, int most, float step);

}  // namespace zt
