#include "content/driving/target_indicators.h"

#include "content/kit/kit.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "game/missions/scheduler/target_indicator.h"

namespace zt {

namespace {

constexpr int kIndicators = 4;  ///< How many marked places can be pointed at at once.
constexpr char32_t kArrowUp = 0xE5D8;

}  // namespace

void AddTargetIndicators(SceneObject& canvas) {
  SceneObject& holder = AddRectChild(canvas, "TargetIndicators");
  RectOf(holder).Stretch();
  TargetIndicatorManager& manager = holder.Add<TargetIndicatorManager>();
  for (int i = 0; i < kIndicators; ++i) {
    SceneObject& slot = AddRectChild(holder, "Indicator" + std::to_string(i));
    RectOf(slot).Stretch();
    TargetIndicator& indicator = slot.Add<TargetIndicator>();
    // The arrow turns toward its place; the number under it stays upright.
    SceneObject& arrow = kit::Panel(slot, "Arrow", kit::Flow::Free, {150, 150}).object;
    if (Ref<Image> disc = arrow.Get<Image>()) disc->raycastTarget = false;
    kit::Icon(arrow, kArrowUp, 64, kit::palette::kAccent).Size({80, 80}).Place({0.5f, 1}, {0, -6});
    kit::Node distance = kit::Value(arrow, "Distance", "0", 34);
    distance.Size({140, 48}).Place({0.5f, 0}, {0, 18});
    indicator.distanceText = distance.object.Require<Text>();
    indicator.canvasRect = &RectOf(canvas);
    indicator.rectTransform = &RectOf(arrow);
    arrow.SetActive(false);
    manager.indicators.push_back({&indicator, {}});
  }
}

}  // namespace zt
