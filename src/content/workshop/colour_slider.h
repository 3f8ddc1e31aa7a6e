#pragma once

#include "content/kit/kit.h"
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "game/customization/color_pick_util.h"

namespace zt {

/// Turns a kit slider into a colour slider: its track shows a gradient image (returned, for a gradient component to
/// fill) in place of the plain line and its fill.
RawImage& AddGradientTrack(const kit::SliderNode& node);

/// Makes a kit slider one channel of a colour picker: the gradient component `Gradient` fills its track and the
/// channel component `Channel` on the track writes the picker's channel `type`.
template <class Gradient, class Channel, class Picker>
Channel& AddPickerChannel(const kit::SliderNode& node, Picker& picker, ColorTypes type) {
  if (node.value) node.value->text = "";
  RawImage& raw = AddGradientTrack(node);
  Gradient& gradient = raw.Object().template Add<Gradient>();
  gradient.picker = picker;
  gradient.sliderImage = raw;
  gradient.type = type;
  Channel& channel = node.slider.Object().template Add<Channel>();
  channel.slider = node.slider;
  channel.type = type;
  channel.hsvpicker = picker;
  return channel;
}

}  // namespace zt
