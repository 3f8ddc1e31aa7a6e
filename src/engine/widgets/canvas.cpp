/*
 * Works out how a canvas relates to the screen and to the canvases above it. Scale, size and
 * fitting all depend on whether the canvas is a root, which is answered from a cached link to the
 * nearest canvas above. Waking touches the structure mark before fitting, because the fit asks
 * that question.
 */
#include "engine/widgets/canvas.h"

#include "engine/application.h"
#include "engine/base/math.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/widget_system.h"

namespace zt {

float Canvas::ScaleFactor() const {
  if (mode == CanvasMode::World) return 1;
  if (!IsRootCanvas()) return RootCanvas().ScaleFactor();
  const Vec2 screen = Screen::Size();
  if (scaling == CanvasScaling::ConstantPixels || referenceResolution.x <= 0 || referenceResolution.y <= 0) {
    return scale > 0 ? scale : 1;
  }
  const Vec2 ratio = screen / referenceResolution;
  switch (scaling) {
    case CanvasScaling::Expand:
      // A 2400x1080 screen over a 1920x1080 reference has the ratios 1.25 and 1. Expand takes 1
      // and gives a canvas of 2400x1080 units; Shrink takes 1.25 and gives 1920x864.
      return std::min(ratio.x, ratio.y);
    case CanvasScaling::Shrink:
      return std::max(ratio.x, ratio.y);
    // With ratios of 2 and 0.5 and a match of 0.5, the logarithms 1 and -1 blend to 0, a factor of
    // 1. A plain average would give 1.25.
    default:
      // Blending in log space keeps halving the width and halving the height symmetric.
      return std::exp2(LerpUnclamped(std::log2(ratio.x), std::log2(ratio.y), Clamp01(match)));
  }
}

Vec2 Canvas::Size() const {
  if (mode == CanvasMode::ScreenOverlay && IsRootCanvas()) return Screen::Size() / ScaleFactor();
  const Ref<RectTransform> rect = Get<RectTransform>();
  return rect ? rect->Size() : Vec2{0};
}

const Canvas::Links& Canvas::Linked() const {
  const SceneObject* parent = Object().Parent().Get();
  // Both keys are needed: a canvas added further up leaves this object's parent pointer as it was,
  // so only the generation can tell that the link is stale.
  if (links_.generation == StructureMark::Generation() && links_.parent == parent) return links_;
  links_.generation = StructureMark::Generation();
  links_.parent = parent;
  links_.parentCanvas = parent ? parent->GetInParents<Canvas>() : Ref<Canvas>();
  return links_;
}

bool Canvas::IsRootCanvas() const { return !Linked().parentCanvas; }

const Canvas& Canvas::RootCanvas() const {
  const Canvas* canvas = this;
  while (const Canvas* above = canvas->Linked().parentCanvas.Get()) canvas = above;
  return *canvas;
}

const Canvas& Canvas::SortingCanvas() const {
  const Canvas* canvas = this;
  while (!canvas->overrideSorting) {
    const Canvas* above = canvas->Linked().parentCanvas.Get();
    if (!above) break;
    canvas = above;
  }
  return *canvas;
}

void Canvas::FitToScreen() {
  SceneObject& object = Object();
  RectTransform& rect = RectOf(object);
  if (mode != CanvasMode::ScreenOverlay || !IsRootCanvas()) return;
  const float factor = ScaleFactor();
  rect.anchorMin_ = rect.anchorMax_ = rect.pivot_ = Vec2{0};
  rect.sizeDelta_ = Screen::Size() / factor;
  rect.anchoredPosition_ = Vec2{0};
  const Ref<SceneObject> parent = object.Parent();
  const Vec3 parentScale = parent ? parent->Scale() : Vec3{1};
  // Dividing by the parent's scale cancels it, so the canvas ends up at `factor` overall: a factor
  // of 1.5 under a parent scaled by 0.5 needs a local scale of 3.
  const Vec3 wantedScale = Vec3{factor} / parentScale;
  if (object.Position() != Vec3{0}) object.SetPosition(Vec3{0});
  if (object.Rotation() != Quat{}) object.SetRotation(Quat{});
  if (object.LocalScale() != wantedScale) object.SetLocalScale(wantedScale);
}

void Canvas::OnWake() {
  StructureMark::Touch();
  FitToScreen();
}

void Canvas::OnEnable() { WidgetSystem::Get().AddCanvas(*this); }

SceneObject& AddScreenCanvas(std::string name, int sortingOrder) {
  SceneObject& root = SceneObject::Create(std::move(name), [&](SceneObject& object) {
    object.Add<RectTransform>();
    Canvas& canvas = object.Add<Canvas>();
    canvas.sortingOrder = sortingOrder;
    canvas.FitToScreen();
  });
  return root;
}

void Canvas::CopyTo(SceneObject& target) const { target.Add<Canvas>(*this); }

}  // namespace zt
