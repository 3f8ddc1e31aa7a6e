#pragma once

#include <string>
#include <string_view>

#include "content/kit/kit.h"

namespace zt {

/// A scrolling list that takes its parent's room, with a line across its middle, behind the rows, for while it is
/// empty. Without `hintObject` the line shows whenever the list has no rows; with it, the screen's own rule shows it.
kit::ListNode HintedList(SceneObject& parent, std::string name, std::string_view empty,
                         Ref<SceneObject>* hintObject = nullptr);

}  // namespace zt
