/*
 * Opens the waiting window on the clients by a buffered remote call from the view's owner, which
 * each receiver turns into an end time for its running match. Separately, the view's stream
 * carries one start time and goes quiet once isStart is set.
 */
#include "game/online/battleroyale/online_battle_royale_relay.h"

#include "engine/scene/scene_object.h"
#include "game/online/battleroyale/obr_car_info_manager.h"
#include "game/online/net/relay_client.h"
#include "platform/realtime/realtime_client.h"

namespace zt {

namespace {
constexpr const char* kWaitingEndTimer = "WaitingEndTimer";
}

void OnlineBattleRoyaleRelay::OnWake() {
  // The first instance stays. A second one destroys itself, and OnDestroy then leaves the slot
  // alone because it holds the other object.
  if (instance && instance.Get() != this) {
    Object().Destroy();
    return;
  }
  instance = Ref<OnlineBattleRoyaleRelay>(this);
}

void OnlineBattleRoyaleRelay::OnDestroy() {
  if (instance.Get() == this) instance = {};
}

void OnlineBattleRoyaleRelay::OnStart() {
  if (Ref<realtime::NetworkView> view = Get<realtime::NetworkView>()) view->Observe(*this);
  SendWaitingEndTimer();
}

void OnlineBattleRoyaleRelay::SendWaitingEndTimer() {
  Ref<realtime::NetworkView> view = Get<realtime::NetworkView>();
  if (!view || !view->IsMine()) return;
  // Buffered, so a player who joins after the call still receives it.
  view->Call(kWaitingEndTimer, realtime::CallTarget::AllBufferedViaServer, {RelayClient::PlayerName()});
}

bool OnlineBattleRoyaleRelay::OnRemoteCall(std::string_view method, const realtime::ValueArray&,
                                           const realtime::MessageInfo& info) {
  if (method != kWaitingEndTimer) return false;
  // The window is the room's master's to open; the view belongs to whoever made it.
  const Ref<realtime::NetworkView> view = Get<realtime::NetworkView>();
  // Returns true because the method is known, even though a call from anyone but the owner is
  // ignored.
  if (view && info.sender != view->Owner()) return true;
  WaitingEndTimer({});
  return true;
}

void OnlineBattleRoyaleRelay::WaitingEndTimer(const std::string&) {
  Ref<OBRCarInfoManager> match = OBRCarInfoManager::Running();
  if (!match || !RelayClient::Exists()) return;
  // Counted from the server time at arrival, so a client that receives the buffered call late gets
  // a full window from that moment.
  match->isWaitingTimerValue =
      static_cast<float>(RelayClient::Client().ServerTime()) + OBRCarInfoManager::kWaitingWindow;
  match->isWaitingTimer = true;
}

void OnlineBattleRoyaleRelay::OnStream(realtime::ViewStream& stream, const realtime::MessageInfo&) {
  if (!isGetTimer) return;
  if (stream.IsWriting() && isFirstEvent) {
    isFirstEvent = false;
    isStart = true;
    if (RelayClient::Exists()) timer = static_cast<float>(RelayClient::Client().ServerTime());
  }
  // Writer and reader share these lines, so the order of the two fields must stay the same on both
  // sides.
  stream.Serialize(isStart);
  stream.Serialize(timer);
  if (isStart) isGetTimer = false;
}

}  // namespace zt
