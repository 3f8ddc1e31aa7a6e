#pragma once

#include "engine/scene/component.h"
#include "engine/scene/routine_handle.h"

namespace zt {

class InputField;
class Routine;

/// On the chat's text field: tells the room when the player starts typing (raised event 22) and when he stops (23),
/// so that the others see a typing mark over his car.
class OVRealtimeInputfieldFocus : public Component {
 public:
  Ref<InputField> field;
  RoutineHandle wit;

  /// The end of an edit: typing stopped, and the watch for the next begins.
  void FocusLost();

 protected:
  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  static Routine IsTyping(Ref<OVRealtimeInputfieldFocus> self);
  static void Announce(bool typing);
};

}  // namespace zt
