#pragma once

#include <vector>

#include "engine/base/ref.h"
#include "game/ui/widgets/canvas_group_fade.h"

namespace zt {

class Text;

/// Keeps a box of texts out of sight while every one of them is empty, as a speech box between one line and the
/// next, so that no empty panel stands on the screen. Fades the canvas group on its object.
class ShownWithText : public CanvasGroupFade {
 public:
  std::vector<Ref<Text>> texts;

 protected:
  std::optional<float> Alpha() const override;
};

}  // namespace zt
