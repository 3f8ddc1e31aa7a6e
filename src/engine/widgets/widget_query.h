#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"

namespace zt {

class SceneObject;

/// A widget as the player sees it, for tools that drive the game from outside.
struct WidgetInfo {
  Ref<SceneObject> object;
  /// The control that a tap on it works: the object itself, or the button, toggle or field around a label.
  Ref<SceneObject> control;
  std::string path;  ///< "/Canvas/Options/Back".
  std::string kind;  ///< "Text", "Button", "Toggle", "Slider", "Scrollbar", "Dropdown", "InputField", "Image".
  std::string text;  ///< Without rich-text tags; for a control, its first label.
  Rect screenRect;   ///< The part left after clipping, in screen pixels.
  bool interactable = false;
};

/// Reads what the canvases show.
class WidgetQuery {
 public:
  /// Texts that show something and every control that can be seen, in drawing order, bottom first. Widgets outside
  /// the screen, clipped away or faded to nothing by a group are left out.
  static std::vector<WidgetInfo> Visible();
  /// The topmost visible widget whose text is `label`, or whose object has the path `label` (a path begins with '/').
  /// A control wins over a plain text of the same label.
  static std::optional<WidgetInfo> Find(std::string_view label);
  /// Whether a tap at `screenPoint` would reach `target` (or something inside it) before anything else.
  static bool HitsFirst(Vec2 screenPoint, const SceneObject& target);
  /// Where to tap a widget: the middle of its visible part.
  static Vec2 TapPoint(const WidgetInfo& info) { return info.screenRect.Center(); }
};

}  // namespace zt
