#pragma once

#include <vector>

#include "engine/base/event.h"
#include "engine/scene/component.h"
#include "engine/widgets/selectable.h"

namespace zt {

class SceneObject;
class ToggleGroup;

/// An on/off switch. `graphic` (a check mark) shows while it is on.
class Toggle : public Selectable, public PointerClickHandler {
 public:
  Ref<Widget> graphic;
  /// Toggles in one group exclude each other.
  Ref<ToggleGroup> group;
  /// Raised with the new state whenever it changes, from code too.
  Event<bool> onValueChanged;

  bool IsOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  void SetGroup(Ref<ToggleGroup> group);

  void OnPointerClick(PointerEvent& event) override;
  void CopyTo(SceneObject& target) const override;
  void OnCopied(const CopyMap& twins) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void ShowGraphic() const;

  bool isOn_ = true;
};

/// Keeps at most one of its toggles on; with `allowSwitchOff` off, exactly one once any is on.
class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;

  /// Those on active objects that are on.
  std::vector<Ref<Toggle>> ActiveToggles() const;
  bool AnyTogglesOn() const;
  void SetAllTogglesOff(bool notify = true);

  void CopyTo(SceneObject& target) const override;

 private:
  friend class Toggle;
  void Register(Toggle& toggle);
  void Unregister(Toggle& toggle);
  void TurnedOn(Toggle& toggle);

  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace zt
