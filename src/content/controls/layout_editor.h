#pragma once

#include "engine/base/ref.h"

namespace zt {

class SceneObject;
class UIPropertiesSystem;
class UIProperty;

/// Adds the driving controls' layout editor to a race screen canvas: the editor and its panel (size and opacity
/// sliders, undo, reset, save, close and the selected control's details), hidden until `StartUIPropertySystem`.
/// Register each movable control with `AddMovableControl`; bind a screen button to open the editor.
UIPropertiesSystem& AddLayoutEditor(SceneObject& canvas);

/// Makes `control` (a child of the race screen canvas) movable under `key`: adds its "outlines" border, its "selectUI"
/// button and the drag bindings, with `fading` as the images the opacity changes (the control's own image when empty).
UIProperty& AddMovableControl(UIPropertiesSystem& editor, SceneObject& control, const std::string& key,
                              std::vector<Ref<class Image>> fading = {});

}  // namespace zt
