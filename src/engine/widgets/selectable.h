#pragma once

#include "engine/base/color.h"
#include "engine/scene/component.h"
#include "engine/scene/copy_map.h"
#include "engine/widgets/pointer_events.h"
#include "engine/widgets/widget.h"

namespace zt {

/// The tints of a control in its states; they multiply the target widget's colour.
struct ColorStates {
  Color normal = colors::kWhite;
  Color highlighted{0.96f, 0.96f, 0.96f};  ///< Under the mouse.
  Color pressed{0.78f, 0.78f, 0.78f};
  Color selected{0.96f, 0.96f, 0.96f};
  Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
  float fadeSeconds = 0.1f;  ///< Real time.
};

/// The base of controls that answer touches: buttons, toggles, sliders, scrollbars, drop-downs and text fields.
/// A control that is not interactable, or lies in a group that is not, ignores touches and shows `disabled`.
class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public SelectHandler {
 public:
  /// The widget that shows the state; empty means the widget on the same object.
  Ref<Widget> targetWidget;
  ColorStates colors;
  bool interactable = true;

  /// Interactable itself and in every enclosing canvas group, and active and enabled.
  bool IsInteractable() const;
  bool IsPressed() const { return pressCount_ > 0; }
  bool IsHovered() const { return hovered_; }

  void OnPointerDown(PointerEvent& event) override;
  void OnPointerUp(PointerEvent& event) override;
  void OnPointerEnter(PointerEvent& event) override;
  void OnPointerExit(PointerEvent& event) override;
  void OnSelect() override {}
  void OnDeselect() override {}

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnLateUpdate() override;
  void OnCopied(const CopyMap& twins) override { twins.Remap(targetWidget); }

 private:
  Color Wanted() const;

  int pressCount_ = 0;
  bool hovered_ = false;
  Color shown_ = colors::kWhite;
  Color fadeFrom_ = colors::kWhite;
  Color fadeTo_ = colors::kWhite;
  float fadeTime_ = 0;
};

}  // namespace zt
