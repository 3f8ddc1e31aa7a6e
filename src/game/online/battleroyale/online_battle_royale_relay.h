#pragma once

#include <string>

#include "engine/scene/component.h"
#include "platform/realtime/network_views.h"

namespace zt {

/// The networked object that the master makes once the match's scene stands: it opens, on every client, the window
/// within which the players' cars should arrive. When the window ends the master starts with the players present.
class OnlineBattleRoyaleRelay : public Component, public realtime::RemoteCallReceiver, public realtime::StreamObserver {
 public:
  static inline Ref<OnlineBattleRoyaleRelay> instance;

  bool isGetTimer = true;     ///< The stream still carries data.
  bool isFirstEvent = false;  ///< A time stamp is asked for the next write.
  bool isStart = false;
  float timer = -1;

  /// On the owner's client: "WaitingEndTimer" to all, buffered, through the server.
  void SendWaitingEndTimer();
  /// Opens the window on this client: it ends `OBRCarInfoManager::kWaitingWindow` seconds from now.
  void WaitingEndTimer(const std::string& playerName);
  void StartTimer() { isFirstEvent = true; }

  bool OnRemoteCall(std::string_view method, const realtime::ValueArray& arguments,
                    const realtime::MessageInfo& info) override;
  void OnStream(realtime::ViewStream& stream, const realtime::MessageInfo& info) override;

 protected:
  void OnWake() override;
  void OnStart() override;
  void OnDestroy() override;
};

}  // namespace zt
