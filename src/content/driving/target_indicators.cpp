#include "content/driving/target_indicators.h"

#include <string>
#include <vector>

#include "content/kit/kit.h"
#include "content/kit/kit_parts.h"
#include "engine/base/color.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "game/missions/scheduler/target_indicator.h"

namespace zt {

namespace {

constexpr int kIndicators = 4;         ///< How many marked places can be pointed at at once.
constexpr char32_t kPointer = 0xE55D;  ///< An arrowhead pointing up.
constexpr float kDisc = 84;            ///< Canvas units across the disc that holds the distance.
constexpr float kRim = 4;              ///< Canvas units of the amber rim round it.
constexpr float kPointerSize = 52;     ///< Of the arrowhead outside the rim, which points to the place.

Image& AddDisc(SceneObject& parent, std::string name, float size, Color colour) {
  SceneObject& object = AddRectChild(parent, std::move(name), {size, size});
  Image& image = kit::parts::AddImage(object, kit::parts::Disc(), colour);
  image.raycastTarget = false;
  return image;
}

}  // namespace

void AddTargetIndicators(SceneObject& canvas, SceneObject& hud) {
  SceneObject& holder = AddRectChild(canvas, "TargetIndicators");
  RectOf(holder).Stretch();
  TargetIndicatorManager& manager = holder.Add<TargetIndicatorManager>();
  std::vector<Ref<RectTransform>> badges;
  for (int i = 0; i < kIndicators; ++i) {
    SceneObject& slot = AddRectChild(holder, "Indicator" + std::to_string(i));
    RectOf(slot).Stretch();
    TargetIndicator& indicator = slot.Add<TargetIndicator>();
    // A round badge turns toward its place, so that only the arrowhead on its rim shows the turn; the distance in its
    // middle stays upright. It takes no touch, and at the screen's edge it keeps clear of the controls, the minimap
    // and the badges before it in the pool.
    const float across = kDisc + 2 * kRim + 2 * kPointerSize;
    SceneObject& arrow = AddRectChild(slot, "Arrow", {across, across});
    Image& rim = AddDisc(arrow, "Rim", kDisc + 2 * kRim, kit::palette::kAccent.WithAlpha(0.9f));
    AddDisc(arrow, "Disc", kDisc, kit::palette::kPanel);
    kit::Icon(arrow, kPointer, kPointerSize, kit::palette::kAccent)
        .Size({kPointerSize, kPointerSize})
        .Place({0.5f, 0.5f}, {0, kDisc / 2 + kRim + kPointerSize * 0.4f});
    // The number and its unit under it, kept upright about the badge's middle.
    SceneObject& distance = AddRectChild(arrow, "Distance", {kDisc - 12, 36});
    RectOf(distance).SetPivot({0.5f, 0.25f});
    indicator.distanceText =
        &kit::parts::AddText(distance, "0", 30, kit::palette::kText, true, TextAnchor::MiddleCenter, false);
    SceneObject& unit = AddRectChild(distance, "Unit", {kDisc - 12, 24});
    RectOf(unit).SetAnchoredPosition({0, -26});
    kit::parts::AddText(unit, "m", 20, kit::palette::kTextMuted, false, TextAnchor::MiddleCenter, false);
    indicator.canvasRect = &RectOf(canvas);
    indicator.rectTransform = &RectOf(arrow);
    indicator.controlRoots = {&hud, &canvas};
    if (const Ref<SceneObject> minimap = hud.Find("MiniMap")) indicator.keepClearOf.push_back(&RectOf(*minimap));
    indicator.keepClearOf.insert(indicator.keepClearOf.end(), badges.begin(), badges.end());
    badges.push_back(&RectOf(rim.Object()));
    indicator.footprint = across / 2;
    arrow.SetActive(false);
    manager.indicators.push_back({&indicator, {}});
  }
}

}  // namespace zt
