#pragma once

#include <string>

#include "engine/base/geometry.h"
#include "engine/scene/component.h"

namespace zt {

class GridLayout;
class RectTransform;
class Routine;
class SceneObject;
class ScrollView;

enum class GridType { Vertical = 0, Horizontal = 1 };

/// The self-sizing grid that list screens fill at run time: it sits on a scroll view's content beside a grid layout
/// and grows or shrinks the content by one cell step per added or removed row.
class GridLayoutSizeFitterComponent : public Component {
 public:
  /// The row template, among the interface templates (`RT::UIPrefabs`).
  std::string objName;
  bool ExpandingNecessary = true;
  GridType type = GridType::Vertical;
  Vec2 forceScale{1, 1};
  int count = 0;
  bool useMultipleRows = false;
  bool giveOnePanelGAP = false;

  bool IsVertical() const { return type == GridType::Vertical; }
  /// Takes an existing object into the grid.
  void Add(SceneObject& item);
  void AddObj() { AddObjForGrid(); }
  /// Makes a row from `objName` and adds it; none when the template is unknown.
  Ref<SceneObject> AddObjForGrid();
  void AddBlank();
  /// Uncounts one row and shrinks the content; no object is touched.
  void Remove();
  /// Removes one row (the last when none is given) at the end of the frame.
  void RemoveObj(Ref<SceneObject> item = {}, const std::string& poolName = "");
  /// Empties the grid, or without `removeObjects` only shrinks it one step.
  void Clean(bool removeObjects, const std::string& poolName = "");
  bool CanMoveHorizontally(int row) const;
  void CheckHorizontalExpanding();
  /// The last recount: x the items, y those of the first column.
  Vec2 ColRow() const { return colRow_; }

 protected:
  void OnWake() override { FindParts(); }

 private:
  bool FindParts();
  Ref<SceneObject> Make(const std::string& name);
  Routine Recount();
  Routine RemoveLater(Ref<SceneObject> item, std::string poolName);

  Ref<RectTransform> rect_;
  Ref<GridLayout> grid_;
  Ref<ScrollView> scrollRect_;
  Vec2 startSize_{};
  Vec2 colRow_{};
};

}  // namespace zt
