#pragma once

#include "engine/base/ref.h"
#include "engine/scene/component.h"

namespace zt {

class CanvasGroup;
class Image;
class RectTransform;

/// The generated logo clip of the intro: the logo fades and settles in, a stripe sweeps under it, and all fades out.
class IntroClip : public Component {
 public:
  Ref<CanvasGroup> logo;
  Ref<RectTransform> logoRect;
  Ref<Image> stripe;  ///< A horizontally filled image.

  /// Shows the clip at `progress` (0..1).
  void ShowFrame(float progress);
};

}  // namespace zt
