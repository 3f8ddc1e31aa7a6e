#pragma once

#include "engine/scene/component.h"

namespace zt {

class DropDownMapSelects;
class Routine;
class Text;

/// An entry of the room settings' map dropdown, which wears a badge when its map is marked new.
class MapSelectItem : public Component {
 public:
  Ref<DropDownMapSelects> drp;
  Ref<Text> label;
  Ref<SceneObject> isNewObj;

  static constexpr float kBadgeDelay = 0.5f;  ///< Seconds of game time after the entry appears.

 protected:
  void OnEnable() override;

 private:
  Routine OpenDropDown();
};

}  // namespace zt
