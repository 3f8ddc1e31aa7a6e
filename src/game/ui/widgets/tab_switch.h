#pragma once

#include <vector>

#include "engine/base/event.h"
#include "engine/scene/component.h"

namespace zt {

class SceneObject;

/// Shows one page of a row of tabs. Each tab's first child is its selected-state marker.
class TabSwitch : public Component {
 public:
  std::vector<Ref<SceneObject>> tabs;
  std::vector<Ref<SceneObject>> pages;
  int selected = 0;
  /// Raised with the index after each change.
  Event<int> onSelected;

  void Select(int index);

 protected:
  void OnEnable() override { Select(selected); }
};

}  // namespace zt
