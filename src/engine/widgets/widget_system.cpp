/*
 * Collects canvases, lays them out and turns their widgets into screen triangles. After the late
 * updates LayoutAll handles the root canvases; Draw later takes the sorted canvases and walks each
 * one through VisitCanvas. The walk hands every enabled widget to a visitor along with the alpha,
 * clip and raycast state gathered from the objects above it, and other callers can use the same
 * walk. Draw fills one shared mesh per widget, lets the effects change it, then projects and fades
 * its vertices into the draw list.
 */
#include "engine/widgets/widget_system.h"

#include "engine/base/failure.h"
#include "engine/base/math.h"
#include "engine/engine.h"
#include "engine/render/graphics.h"
#include "engine/render/vertex_2d.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/internal/layout_pass.h"
#include "engine/widgets/internal/projection.h"
#include "engine/widgets/internal/render_bridge.h"
#include "engine/widgets/internal/widget_state.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/widget_mesh.h"

namespace zt {

namespace widgets {

// No clip leaves `a` whole. Rectangles that don't overlap give an empty one, not a negative size:
// x from 0 to 100 against 150 to 200 gives low 150 and high 100, and raising high to 150 makes the
// width 0.
std::optional<Rect> Intersect(const Rect& a, const std::optional<Rect>& clip) {
  if (!clip) return a;
  const Vec2 low = glm::max(a.Min(), clip->Min());
  const Vec2 high = glm::min(a.Max(), clip->Max());
  return Rect::FromCorners(low, glm::max(low, high));
}

namespace {

// `state` is passed by value, so what an object's groups and mask change reaches its own subtree
// but not its siblings.
void Walk(SceneObject& object, const Canvas& root, WidgetVisit state,
          const std::function<void(const WidgetVisit&)>& visit) {
  if (!object.ActiveInHierarchy()) return;
  const Ref<RectTransform> rect = object.Get<RectTransform>();
  if (!rect) {
    for (int i = 0; i < object.ChildCount(); ++i) Walk(object.Child(i), root, state, visit);
    return;
  }
  // A copy, since a visitor may add components.
  const RectTransform::Parts parts = rect->OwnParts();
  // A nested canvas with its own sorting is skipped with everything below it, as it is walked
  // separately. The comparison with `root` lets the walk enter the canvas it starts from.
  if (const Canvas* nested = parts.canvas.Get();
      nested && nested != &root && nested->Enabled() && nested->overrideSorting) {
    return;
  }
  for (const Ref<CanvasGroup>& group : parts.groups) {
    if (!group || !group->Enabled()) continue;
    const float alpha = Clamp01(group->alpha);
    // Alphas multiply down the tree: 0.5 inside 0.5 gives 0.25, while a group that ignores its
    // parents starts again at its own 0.5.
    state.alpha = group->ignoreParentGroups ? alpha : state.alpha * alpha;
    state.blocksRaycasts = group->blocksRaycasts && (group->ignoreParentGroups || state.blocksRaycasts);
  }
  for (const Ref<Widget>& widget : parts.widgets) {
    if (widget && widget->Enabled()) {
      state.widget = widget.Get();
      visit(state);
    }
  }
  // The mask is applied after the object's own widgets were visited, so it clips the children
  // only. Padding is in canvas units: at scale 2, a width of 200 with `padding.x` 10 and
  // `padding.z` 20 moves the left edge by 20 and leaves 140. An empty area ends the walk here.
  if (const RectMask* mask = parts.mask.Get(); mask && mask->Enabled()) {
    Rect area = RectOf(object).ScreenRect();
    const float scale = root.ScaleFactor();
    area.x += mask->padding.x * scale;
    area.y += mask->padding.y * scale;
    area.width -= (mask->padding.x + mask->padding.z) * scale;
    area.height -= (mask->padding.y + mask->padding.w) * scale;
    state.clip = Intersect(area, state.clip);
    if (state.clip->width <= 0 || state.clip->height <= 0) return;
  }
  for (int i = 0; i < object.ChildCount(); ++i) Walk(object.Child(i), root, state, visit);
}

uint32_t Faded(uint32_t packed, float alpha) {
  if (alpha >= 1) return packed;
  // Alpha sits in the top byte, and adding 0.5 rounds to the nearest step: 255 at alpha 0.5
  // becomes 128.
  const auto a = static_cast<uint32_t>(static_cast<float>(packed >> 24) * alpha + 0.5f);
  return (packed & 0x00ffffffu) | a << 24;
}

}  // namespace

// Measures how many pixels one unit along the object's x axis covers on screen. A length too small
// to use, a NaN (which fails the comparison too) or an origin behind the camera gives 1, which
// keeps the logarithm below valid. A measured 100 becomes about 107.6, the nearest quarter step at
// 2 to the power 6.75.
float WorldPixelScale(const Canvas& canvas, const Mat4& matrix) {
  const Vec3 origin = WorldToScreen(canvas, Vec3(matrix[3]));
  const Vec3 step = WorldToScreen(canvas, Vec3(matrix * Vec4(1, 0, 0, 1)));
  const float scale = Distance(Vec2(origin), Vec2(step));
  if (!(scale > 1e-4f) || origin.z <= 0) return 1;
  // Quarter steps of a doubling, so that texts are laid out anew only now and then as the camera moves.
  return std::exp2(std::round(std::log2(scale) * 4) / 4);
}

void VisitCanvas(Canvas& canvas, const std::function<void(const WidgetVisit&)>& visit) {
  SceneObject& object = canvas.Object();
  WidgetVisit state{nullptr, 1, std::nullopt, true};
  // The walk starts at the canvas itself, so a nested canvas takes the group state of its parent
  // first. Its own groups are left to Walk; including them here would apply them twice.
  if (!canvas.IsRootCanvas()) {
    const GroupState groups = GroupStateOf(*object.Parent());
    state.alpha = groups.alpha;
    state.blocksRaycasts = groups.blocksRaycasts;
  }
  Walk(object, canvas, state, visit);
}

}  // namespace widgets

WidgetSystem::WidgetSystem() : impl_(std::make_unique<Impl>()) { Graphics::drawOverlay.Add(this, &WidgetSystem::Draw); }

WidgetSystem::~WidgetSystem() = default;

WidgetSystem& WidgetSystem::Get() { return Engine::Current().GetSystem<WidgetSystem>(); }

void WidgetSystem::AddCanvas(Canvas& canvas) {
  // References to destroyed canvases are swept out here, on each addition; the other loops skip
  // them.
  std::erase_if(impl_->canvases, [](const Ref<Canvas>& known) { return !known; });
  if (std::find(impl_->canvases.begin(), impl_->canvases.end(), Ref<Canvas>(canvas)) == impl_->canvases.end()) {
    impl_->canvases.emplace_back(canvas);
  }
}

std::vector<Canvas*> WidgetSystem::SortedCanvases() const {
  std::vector<Canvas*> sorted;
  for (const Ref<Canvas>& canvas : impl_->canvases) {
    if (canvas && canvas->IsActiveAndEnabled() && &canvas->SortingCanvas() == canvas.Get()) {
      sorted.push_back(canvas.Get());
    }
  }
  // World canvases lie under the overlays; ties keep the order in which the canvases were first enabled.
  std::stable_sort(sorted.begin(), sorted.end(), [](const Canvas* a, const Canvas* b) {
    const bool aOver = a->RootCanvas().IsScreenSpace();
    const bool bOver = b->RootCanvas().IsScreenSpace();
    if (aOver != bOver) return !aOver;
    return a->sortingOrder < b->sortingOrder;
  });
  return sorted;
}

void WidgetSystem::AfterLateUpdate() { LayoutAll(); }

void WidgetSystem::LayoutAll() {
  // Loops over a copy, so a canvas registered during layout can't invalidate the iteration.
  for (const Ref<Canvas>& canvas : std::vector(impl_->canvases)) {
    if (!canvas || !canvas->IsActiveAndEnabled() || !canvas->IsRootCanvas()) continue;
    Guarded(canvas.Get(), "laying out a canvas", [&] { widgets::LayoutTree(canvas->Object()); });
  }
}

void WidgetSystem::Draw(DrawList& list) {
  const widgets::TrustPlacement trusted;
  WidgetMesh& mesh = impl_->mesh;
  for (Canvas* canvas : SortedCanvases()) {
    const bool screen = canvas->RootCanvas().IsScreenSpace();
    widgets::VisitCanvas(*canvas, [&](const widgets::WidgetVisit& visit) {
      if (visit.alpha <= 0) return;
      Widget& widget = *visit.widget;
      const SceneObject& object = widget.Object();
      const Mat4& matrix = object.LocalToWorld();
      mesh.Clear();
      // Set before Fill, which may size its triangles by it. A screen canvas takes the length of
      // the matrix's x axis, since its world units are already pixels.
      mesh.pixelScale = screen ? Length(Vec2(matrix[0])) : widgets::WorldPixelScale(*canvas, matrix);
      Guarded(&widget, "drawing a widget", [&] {
        widget.Fill(mesh);
        // Effects run after Fill and in component order, so each one works on the result of the
        // one before.
        for (int i = 0; i < object.ComponentCount(); ++i) {
          if (auto* effect = dynamic_cast<MeshEffect*>(&object.ComponentAt(i)); effect && effect->Enabled()) {
            effect->Modify(mesh);
          }
        }
      });
      if (mesh.indices.empty()) return;
      Vec2 snap{0};
      if (mesh.snapToPixels && screen) {
        const Vec2 origin{matrix[3]};
        // One offset serves the whole mesh, keeping its shape: an origin at x 10.3 moves every
        // vertex by -0.3.
        snap = glm::round(origin) - origin;
      }
      // Marks where this widget's vertices begin in the shared list. It lets the loop take them
      // back if one lies behind the camera, before any index refers to them, and it shifts the
      // mesh's indices at the end: with 40 vertices already present, index 2 becomes 42.
      const auto first = static_cast<uint32_t>(list.vertices.size());
      for (Vertex2D vertex : mesh.vertices) {
        const Vec3 world = matrix * Vec4(vertex.position, 0, 1);
        if (screen) {
          vertex.position = Vec2(world) + snap;
        } else {
          const Vec3 projected = widgets::WorldToScreen(*canvas, world);
          if (projected.z <= 0) {  // Behind the camera: the whole widget is left out.
            list.vertices.resize(first);
            return;
          }
          vertex.position = Vec2(projected);
        }
        vertex.color = widgets::Faded(vertex.color, visit.alpha);
        list.vertices.push_back(vertex);
      }
      widgets::SetDrawState(list, mesh.texture, visit.clip, widget.material);
      for (const uint32_t index : mesh.indices) list.indices.push_back(first + index);
    });
  }
}

}  // namespace zt
