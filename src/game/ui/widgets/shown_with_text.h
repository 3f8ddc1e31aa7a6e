#pragma once

#include <vector>

#include "engine/base/ref.h"
#include "engine/scene/component.h"

namespace zt {

class CanvasGroup;
class Text;

/// Keeps a box of texts out of sight while every one of them is empty, as a speech box between one line and the
/// next, so that no empty panel stands on the screen. Fades the canvas group on its object.
class ShownWithText : public Component {
 public:
  std::vector<Ref<Text>> texts;

 protected:
  void OnWake() override;
  void OnDisable() override;

 private:
  void OnLateUpdate() override;

  Ref<CanvasGroup> group_;
};

}  // namespace zt
