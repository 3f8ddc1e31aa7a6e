#pragma once

#include "engine/base/ref.h"
#include "engine/scene/component.h"

namespace zt {

class SceneObject;

/// Opens and closes, together with the popup on its object, a clear button over the rest of the screen, which closes
/// the popup again when it is tapped or when Escape presses it: a popup left open would otherwise stay over the
/// screens opened beside it.
class PopupShade : public Component {
 public:
  /// Drawn just under the popup; a builder binds its button to `Close`.
  Ref<SceneObject> shade;

  void Close();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace zt
