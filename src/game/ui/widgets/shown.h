#pragma once

#include <string>

#include "engine/base/ref.h"

namespace zt {

class SceneObject;
class Text;

/// Shows or hides a screen's part that may be missing.
void Show(const Ref<SceneObject>& object, bool shown);

/// Sets the text of a label that may be missing.
void Write(const Ref<Text>& text, const std::string& value);

}  // namespace zt
