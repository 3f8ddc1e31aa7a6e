/*
 * Carries a colour from three sliders to a set of images, and a slider's value to a text, both
 * polled every frame. At start the sliders take the stored colour; after that they are the source
 * and the stored colour follows them.
 */
#include "game/vehicle/dashboard_colors.h"

#include <fmt/format.h>

#include "engine/base/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"

namespace zt {

void KVD_DashboardColors::OnWake() {
  // With no images to paint, the component switches itself off at wake.
  if (huds.empty()) SetEnabled(false);
}

void KVD_DashboardColors::OnStart() {
  // The sliders must hold the colour before the first update reads them back, or their own values
  // would replace it.
  if (hudColor_R) hudColor_R->SetValueWithoutNotify(hudColor.r);
  if (hudColor_G) hudColor_G->SetValueWithoutNotify(hudColor.g);
  if (hudColor_B) hudColor_B->SetValueWithoutNotify(hudColor.b);
}

void KVD_DashboardColors::OnUpdate() {
  if (hudColor_R) hudColor.r = hudColor_R->Value();
  if (hudColor_G) hudColor.g = hudColor_G->Value();
  if (hudColor_B) hudColor.b = hudColor_B->Value();
  for (const Ref<Image>& hud : huds) {
    if (hud) hud->color = hudColor;
  }
}

void KVD_UISliderTextReader::OnWake() {
  if (!slider) {
    slider = Object().GetInParents<Slider>();
  } else if (!text) {
    text = Object().GetInChildren<Text>();
  }
}

void KVD_UISliderTextReader::OnUpdate() {
  if (slider && text) text->text = fmt::format("{:.1f}", slider->Value());
}

}  // namespace zt
