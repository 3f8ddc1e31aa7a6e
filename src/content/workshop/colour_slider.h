#pragma once

#include "content/kit/kit.h"

namespace zt {

class RawImage;

/// Turns a kit slider into a colour slider: its track shows a gradient image (returned, for a gradient component to
/// fill) in place of the plain line and its fill.
RawImage& AddGradientTrack(const kit::SliderNode& node);

}  // namespace zt
