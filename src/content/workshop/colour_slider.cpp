/*
 * Adds a gradient strip inside a kit slider's track and turns the plain line and its fill
 * transparent, leaving those objects in place.
 */
#include "content/workshop/colour_slider.h"

#include "content/kit/kit_parts.h"
#include "engine/base/color.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"

namespace zt {

RawImage& AddGradientTrack(const kit::SliderNode& node) {
  SceneObject& track = node.slider.Object();
  SceneObject& band = track.AddChild("Gradient");
  RectTransform& rect = band.GetOrAdd<RectTransform>();
  rect.SetAnchors({0, 0.5f}, {1, 0.5f});
  // The anchors stretch sideways, so the width is the track's minus 40, while the height is a
  // fixed 22.
  rect.SetSizeDelta({-40, 22});
  // The first sibling is drawn first, which keeps the track's other children on top.
  band.MoveToFirstSibling();
  RawImage& raw = band.Add<RawImage>();
  raw.raycastTarget = false;
  // The line and its fill would cover the gradient.
  if (Ref<SceneObject> line = track.Find("Line")) {
    if (Ref<Image> image = line->Get<Image>()) image->color = colors::kClear;
    if (Ref<SceneObject> fill = line->Find("FillArea/Fill")) {
      if (Ref<Image> image = fill->Get<Image>()) image->color = colors::kClear;
    }
  }
  return raw;
}

}  // namespace zt
