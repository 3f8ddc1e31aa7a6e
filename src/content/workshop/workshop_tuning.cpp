#include "content/workshop/workshop_tuning.h"

#include <cstdio>

#include "content/kit/kit.h"
#include "content/workshop/panel_switch.h"
#include "content/workshop/workshop_pages.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "game/core/triggers.h"
#include "game/customization/car_performance_ui.h"
#include "game/ui/menu/info_slider.h"
#include "game/workshop/atolye_cam_animations.h"
#include "game/workshop/car_customization_market_manager.h"
#include "game/workshop/workshop_part_lists.h"
#include "game/workshop/workshop_screen.h"

namespace zt {

namespace {

/// One tuning slider, with its caption above and its value beside it.
Ref<Slider> AddTuningSlider(SceneObject& page, const char* name, const char* caption, const char* format, float scale) {
  kit::Label(page, caption, kit::metrics::kSmallSize, kit::palette::kTextMuted).Height(28);
  kit::SliderNode node = kit::Slider(page, name, "", 0, 1, 0);
  node.Height(68);
  // The caption stands above, so the track takes the row's empty caption room.
  if (node.label) node.label->Object().SetActive(false);
  kit::Node{node.slider.Object()}.Grow();
  // Touches keep the shown car awake, so that its wheels follow the slider at once.
  node.slider.Object().Add<SliderController>();
  Ref<Text> value = node.value;
  const std::string pattern = format;
  auto show = [value, pattern, scale](float v) {
    if (!value) return;
    char text[32];
    std::snprintf(text, sizeof text, pattern.c_str(), static_cast<double>(v * scale));
    value->text = text;
  };
  node.slider.onValueChanged.Bind(show);
  // Values set without a change notice (reading the car) show too.
  Ref<Slider> slider = node.slider;
  node.object.Add<TriggerOnEnable>().OnTriggered.Bind([slider, show] {
    if (slider) show(slider->Value());
  });
  return node.slider;
}

void AddTuningPage(SceneObject& page, WorkshopPageContext& context) {
  kit::Stack(page, kit::Flow::Column, 4);
  CarPerformanceUI& tuning = page.Add<CarPerformanceUI>();
  context.market.carPerformanceUI = tuning;
  // The suspension and the rims share the page: a switch shows one panel at a time, the suspension first.
  JantPanUICont& panels = page.Add<JantPanUICont>();
  PanelSwitchRow switchRow = AddPanelSwitchRow(page, "PanSwitch", "SUSPENSION", "RIMS", 300);
  switchRow.swap.OnClick(panels, &JantPanUICont::ClickPan);
  kit::Node susTitle = switchRow.first;
  kit::Node rimTitle = switchRow.second;
  kit::Node suspension = kit::Group(page, "SusPan", kit::Flow::Column, 4);
  kit::Node rims = kit::Group(page, "JanUpPan", kit::Flow::Column, 4);
  panels.SusPan = suspension.object;
  panels.JanUpPan = rims.object;
  panels.SusText = susTitle.object;
  panels.JanText = rimTitle.object;
  tuning.carFrontSuspensionSlider = AddTuningSlider(suspension.object, "FrontHeight", "FRONT HEIGHT", "%.0f%%", 100);
  tuning.carRearSuspensionSlider = AddTuningSlider(suspension.object, "RearHeight", "REAR HEIGHT", "%.0f%%", 100);
  tuning.carCamberSlider = AddTuningSlider(suspension.object, "Camber", "CAMBER", "%.1f\u00B0", 1);
  tuning.carSpacerFrontSlider = AddTuningSlider(rims.object, "FrontSpacer", "FRONT SPACER", "%.0f mm", 1000);
  tuning.carSpacerRearSlider = AddTuningSlider(rims.object, "RearSpacer", "REAR SPACER", "%.0f mm", 1000);
  tuning.carJantSizeSlider = AddTuningSlider(rims.object, "RimSize", "RIM SIZE", "%.0f%%", 100);
  rims.object.SetActive(false);
  rimTitle.object.SetActive(false);
  // Opening the page turns the camera to the wheels, shows the car's values, then listens to the player.
  Ref<CarPerformanceUI> screen = tuning;
  Ref<AtolyeCamAnimations> moves = context.cameraMoves;
  page.Add<TriggerOnEnable>().OnTriggered.Bind([screen, moves] {
    if (moves) moves->ChangeCameraTransform(static_cast<int>(WorkShopCameraType::Tune));
    if (!screen) return;
    screen->OnDisableCarPerformenceSlider();
    screen->GetSuspensionValue();
    screen->OnEnableCarPerformenceSlider();
  });
  Ref<SceneObject> pageRef = page;
  context.workshop.onOpened.Bind([pageRef, screen] {
    if (!pageRef || !pageRef->ActiveInHierarchy() || !screen) return;
    screen->OnDisableCarPerformenceSlider();
    screen->GetSuspensionValue();
    screen->OnEnableCarPerformenceSlider();
  });
}

}  // namespace

void AddWorkshopTuning() { AddWorkshopPage({"TUNING", 150, AddTuningPage}); }

}  // namespace zt
