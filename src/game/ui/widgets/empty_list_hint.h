#pragma once

#include "engine/scene/component.h"

namespace zt {

/// Shows a list's hint while the list holds no row, such as "No friend requests.", and hides it once a row comes.
class EmptyListHint : public Component {
 public:
  Ref<SceneObject> rows;  ///< The list's content, whose active children are its rows.
  Ref<SceneObject> hint;

 protected:
  void OnLateUpdate() override;
};

}  // namespace zt
