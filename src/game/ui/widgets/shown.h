#pragma once

#include <string>

#include "engine/scene/scene_object.h"

namespace zt {

class Text;

/// Shows or hides a screen's part that may be missing.
inline void Show(const Ref<SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

/// Sets the text of a label that may be missing.
void Write(const Ref<Text>& text, const std::string& value);

}  // namespace zt
