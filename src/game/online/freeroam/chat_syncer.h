#pragma once

#include "engine/scene/routine_handle.h"
#include "game/online/net/relay_callbacks.h"

namespace zt {

struct ChatMessageInfo;

/// Shows the room chat over the cars of the online city: each line as a bubble over its sender's car, and a typing
/// mark over the car of a player who is typing. The car is always the sender's own, as the relay stamped him.
class ChatSyncer : public RelayCallbacks {
 public:
  static constexpr const char* kOverlay = "Serializer(Clone)";
  RoutineHandle showChTxtRoutine;

  /// Puts the line into the bubble of car `car`, which counts its seconds anew.
  void ShowChatText(const ChatMessageInfo& info, SceneObject& car);

  void OnEvent(uint8_t code, const realtime::Value& content, int sender) override;

 protected:
  void OnWake() override;
  void OnDisable() override;
};

/// Hides a chat bubble five seconds after it was last shown.
class ChatTextCloser : public Component {
 public:
  static constexpr float kSeconds = 5;  ///< Of game time.

  void CloseObject();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace zt
