/*
 * Switches between on and off and shows the state through `graphic`, while a group turns the
 * others off when one goes on. A click or a call passes through `Toggle::Set`, which may refuse
 * it, and which tells the group through `TurnedOn` before raising its own event. Enabling a toggle
 * registers it with its group and disabling takes it out, so `toggles_` follows what is enabled.
 */
#include "engine/widgets/toggle.h"
#include "engine/scene/copy_map.h"
#include "engine/scene/scene_object.h"

namespace zt {

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
  if (on == isOn_) {
    ShowGraphic();
    return;
  }
  // A group that allows no switching off keeps its last toggle on.
  if (!on && group && !group->allowSwitchOff && group->IsActiveAndEnabled() && IsActiveAndEnabled() &&
      group->ActiveToggles().size() <= 1) {
    return;
  }
  isOn_ = on;
  if (on && group) group->TurnedOn(*this);
  ShowGraphic();
  if (notify) onValueChanged.Raise(isOn_);
}

void Toggle::ShowGraphic() const {
  if (!graphic) return;
  // A graphic on the toggle's own object is only disabled, since deactivating that object would
  // take the toggle down with it.
  if (&graphic->Object() == &Object()) {
    graphic->SetEnabled(isOn_);
  } else {
    graphic->Object().SetActive(isOn_);
  }
}

void Toggle::SetGroup(Ref<ToggleGroup> newGroup) {
  if (group) group->Unregister(*this);
  group = newGroup;
  if (group && IsActiveAndEnabled()) {
    group->Register(*this);
    if (isOn_) group->TurnedOn(*this);
  }
}

void Toggle::OnPointerClick(PointerEvent& /*event*/) {
  if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (group) {
    group->Register(*this);
    if (isOn_) group->TurnedOn(*this);
  }
  ShowGraphic();
}

void Toggle::OnDisable() {
  Selectable::OnDisable();
  if (group) group->Unregister(*this);
}

void Toggle::CopyTo(SceneObject& target) const { target.Add<Toggle>(*this); }

void Toggle::OnCopied(const CopyMap& twins) {
  Selectable::OnCopied(twins);
  twins.Remap(graphic);
  twins.Remap(group);
}

// Only the option is copied, not the members: toggles register themselves when they are enabled.
void ToggleGroup::CopyTo(SceneObject& target) const { target.Add<ToggleGroup>().allowSwitchOff = allowSwitchOff; }

std::vector<Ref<Toggle>> ToggleGroup::ActiveToggles() const {
  std::vector<Ref<Toggle>> on;
  for (const Ref<Toggle>& toggle : toggles_) {
    if (toggle && toggle->IsActiveAndEnabled() && toggle->IsOn()) on.push_back(toggle);
  }
  return on;
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

void ToggleGroup::SetAllTogglesOff(bool notify) {
  // Lifted during the loop, or the last active toggle would refuse to go off.
  const bool allowed = allowSwitchOff;
  allowSwitchOff = true;
  for (const Ref<Toggle>& toggle : std::vector(toggles_)) {
    if (!toggle) continue;
    if (notify) {
      toggle->SetIsOn(false);
    } else {
      toggle->SetIsOnWithoutNotify(false);
    }
  }
  allowSwitchOff = allowed;
}

void ToggleGroup::Register(Toggle& toggle) {
  std::erase_if(toggles_, [](const Ref<Toggle>& known) { return !known; });
  if (std::find(toggles_.begin(), toggles_.end(), Ref<Toggle>(toggle)) == toggles_.end()) toggles_.emplace_back(toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) { std::erase(toggles_, Ref<Toggle>(toggle)); }

void ToggleGroup::TurnedOn(Toggle& toggle) {
  // Loops over a copy, since listeners called below may enable or disable toggles and so change
  // `toggles_`. `isOn_` is written directly, so the keep-one rule in `Set` cannot refuse.
  for (const Ref<Toggle>& other : std::vector(toggles_)) {
    if (other && other.Get() != &toggle && other->IsOn()) {
      other->isOn_ = false;
      other->ShowGraphic();
      other->onValueChanged.Raise(false);
    }
  }
}

}  // namespace zt
