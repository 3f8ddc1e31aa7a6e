#include "engine/widgets/internal/render_bridge.h"

namespace zt::widgets {

// TODO(render): hand these to the renderer once it is in; until then widgets lay out and take touches but draw nothing.
void SetDrawState(DrawList& /*list*/, const Asset<Texture>& /*texture*/, const std::optional<Rect>& /*clip*/) {}

Asset<Texture> MakeAtlasTexture(int /*size*/) { return {}; }

void CopyAtlasRows(const Asset<Texture>& /*texture*/, const std::vector<uint8_t>& /*coverage*/, int /*size*/,
                   int /*firstRow*/, int /*rowCount*/) {}

}  // namespace zt::widgets
