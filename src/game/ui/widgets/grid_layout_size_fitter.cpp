/*
 * Keeps a content rectangle in step with the rows of its grid by comparing the room they need with
 * the size it started from. A vertical grid grows at once in `Add`; a horizontal one waits for
 * `Recount` to see where the children were placed. Removal shrinks the rectangle straight away,
 * while the object itself goes at the end of the frame.
 */
#include "game/ui/widgets/grid_layout_size_fitter.h"

#include <limits>

#include "engine/base/log.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/scroll_view.h"
#include "game/core/object_pooler.h"
#include "game/core/resource_handler.h"

namespace zt {

// `startSize_` is the size at the moment of this call, so it must run before rows stretch the
// rectangle. It returns false without a grid layout, and `Add` and `Clean` then do nothing.
bool GridLayoutSizeFitterComponent::FindParts() {
  rect_ = RectOf(Object());
  grid_ = Get<GridLayout>();
  scrollRect_ = Object().GetInParents<ScrollView>();
  startSize_ = rect_->Size();
  if (!grid_) Log::Error("GridLayoutSizeFitterComponent on {} has no grid layout", Object().Path());
  return static_cast<bool>(grid_);
}

void GridLayoutSizeFitterComponent::Add(SceneObject& item) {
  if (!grid_ && !FindParts()) return;
  const Vec2 cell = grid_->cellSize;
  const Vec2 spacing = grid_->spacing;
  if (IsVertical()) {
    if (giveOnePanelGAP) ++count;
    // `count` leaves out the new row here. With cells 90 high, spacing 10 and a start of 350, a
    // row added at count 4 compares 400 with 350 and grows the content by 100.
    if (startSize_.y < count * cell.y + count * spacing.y) {
      rect_->SetOffsetMin(rect_->OffsetMin() - Vec2(0, cell.y + spacing.y));
    }
  }
  item.SetParent(Object(), Keep::Local);
  item.SetLocalPosition({});
  item.SetLocalScale({forceScale.x, forceScale.y, 1});
  ++count;
  if (!IsVertical()) StartRoutine(Recount(), "Recount");
}

Routine GridLayoutSizeFitterComponent::Recount() {
  co_await Seconds(0.05);
  const int children = Object().ChildCount();
  Log::Info("{}", children);
  if (children == 0) co_return;
  const float firstX = RectOf(Object().Child(0)).AnchoredPosition().x;
  int column = 0;
  for (const Ref<SceneObject>& child : Object().Children()) {
    // A difference below the smallest positive float means an equal x. Children at x 50, 50, 150,
    // 150, 250 and 250 make `colRow_` (6, 2).
    if (std::abs(RectOf(*child).AnchoredPosition().x - firstX) < std::numeric_limits<float>::denorm_min()) ++column;
  }
  colRow_ = {static_cast<float>(children), static_cast<float>(column)};
  Log::Info("column = {}row = {}", children, column);
  if (ExpandingNecessary) CheckHorizontalExpanding();
}

// Holds while the starting height has room for one more row, which keeps the content from
// widening. With height 300, cells of 100 and spacing 10, 2 rows give 300 / 3 + 20 = 120 against
// 110 and pass; 3 rows give 300 / 4 + 30 = 105 and fail.
bool GridLayoutSizeFitterComponent::CanMoveHorizontally(int row) const {
  if (!grid_) return false;
  const float d = useMultipleRows ? row : row + 1;
  return startSize_.y / d + row * grid_->spacing.y >= grid_->cellSize.y + grid_->spacing.y;
}

void GridLayoutSizeFitterComponent::CheckHorizontalExpanding() {
  if (!grid_) return;
  const Vec2 cell = grid_->cellSize;
  const Vec2 spacing = grid_->spacing;
  if (startSize_.x <= colRow_.x * spacing.x + colRow_.x * cell.x && !CanMoveHorizontally(static_cast<int>(colRow_.y))) {
    rect_->SetOffsetMin(rect_->OffsetMin() - Vec2(cell.x + spacing.x, 0));
    if (scrollRect_) scrollRect_->SetNormalizedPosition({0, 0});
  }
}

void GridLayoutSizeFitterComponent::Remove() {
  if (count < 1 || !grid_) return;
  --count;
  const Vec2 cell = grid_->cellSize;
  const Vec2 spacing = grid_->spacing;
  if (!IsVertical()) {
    // This test goes by the last recount, not by `count`.
    if (startSize_.x <= colRow_.x * spacing.x + colRow_.x * cell.x) {
      rect_->SetOffsetMin(rect_->OffsetMin() + Vec2(cell.x + spacing.x, 0));
      if (scrollRect_) scrollRect_->SetNormalizedPosition({0, 0});
    }
  } else if (startSize_.y < count * cell.y + count * spacing.y) {
    rect_->SetOffsetMin(rect_->OffsetMin() + Vec2(0, cell.y + spacing.y));
  }
}

Ref<SceneObject> GridLayoutSizeFitterComponent::Make(const std::string& name) {
  Asset<Template> row = ResourceHandler::Get<Template>(RT::UIPrefabs, name);
  if (!row) {
    Log::Error("No row template \"{}\"", name);
    return {};
  }
  SceneObject& item = row->Instantiate(Object());
  item.SetActive(true);
  Add(item);
  return item;
}

Ref<SceneObject> GridLayoutSizeFitterComponent::AddObjForGrid() { return Make(objName); }

void GridLayoutSizeFitterComponent::AddBlank() {
  Log::Info("Adding blank obj");
  Make("EmptyGridObj");
}

void GridLayoutSizeFitterComponent::RemoveObj(Ref<SceneObject> item, const std::string& poolName) {
  if (Object().ChildCount() == 0) return;
  if (!item) item = Object().Child(Object().ChildCount() - 1);
  StartRoutine(RemoveLater(item, poolName));
  Remove();
}

// Takes the name by value, since the caller's string may be gone when the routine resumes. The
// item may be gone by then too, hence the check after the wait.
Routine GridLayoutSizeFitterComponent::RemoveLater(Ref<SceneObject> item, std::string poolName) {
  co_await EndOfFrame();
  if (!item) co_return;
  Ref<ObjectPooler> pooler = ObjectPooler::Instance();
  if (poolName.empty() || !pooler) {
    item->Destroy();
  } else {
    pooler->RemoveToPool(poolName, *item);
  }
}

void GridLayoutSizeFitterComponent::Clean(bool removeObjects, const std::string& poolName) {
  if (!grid_ && !FindParts()) return;
  if (Object().ChildCount() == 0) return;
  if (!removeObjects) {
    Remove();
    return;
  }
  for (const Ref<SceneObject>& child : Object().Children()) {
    StartRoutine(RemoveLater(child, poolName));
    // The children are still in place during this loop, and `Remove` does nothing once `count` is
    // down to 0.
    Remove();
  }
}

}  // namespace zt
