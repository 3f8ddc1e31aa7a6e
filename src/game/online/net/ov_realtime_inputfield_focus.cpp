/*
 * Polls the chat field for focus in a routine that ends at its first hit, so each end of an edit
 * has to start a new watch.
 */
#include "game/online/net/ov_realtime_inputfield_focus.h"

#include "engine/scene/routine.h"
#include "engine/widgets/input_field.h"
#include "game/online/net/network_manager.h"
#include "game/online/net/relay_client.h"
#include "platform/realtime/realtime_client.h"

namespace zt {

void OVRealtimeInputfieldFocus::OnWake() {
  field = Get<InputField>();
  if (field) field->onEndEdit.Add(this, [this](const std::string&) { FocusLost(); });
}

void OVRealtimeInputfieldFocus::OnEnable() {
  StopRoutine(wit);
  wit = StartRoutine(IsTyping(this));
}

void OVRealtimeInputfieldFocus::OnDisable() {
  StopRoutine(wit);
  Announce(false);
}

void OVRealtimeInputfieldFocus::FocusLost() {
  Announce(false);
  wit = StartRoutine(IsTyping(this));
}

// Checks once per physics step and returns after announcing, so one stretch of typing sends one
// start event.
Routine OVRealtimeInputfieldFocus::IsTyping(Ref<OVRealtimeInputfieldFocus> self) {
  while (!(self->field && self->field->IsFocused())) co_await PhysicsStep();
  Announce(true);
}

void OVRealtimeInputfieldFocus::Announce(bool typing) {
  // Outside a room nothing is sent. The event carries no content: its code alone tells start from
  // stop.
  if (!RelayClient::InRoom()) return;
  const EEventType code = typing ? EEventType::R_StartTyping : EEventType::R_StopTyping;
  RelayClient::Client().RaiseEvent(static_cast<uint8_t>(code), realtime::Value(), {.target = realtime::Target::All});
}

}  // namespace zt
