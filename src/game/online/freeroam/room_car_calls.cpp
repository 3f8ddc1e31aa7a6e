/*
 * Sends what the local player does with horn, siren and emotes over the car's network view. Every
 * call passes through one helper, which drops it when the view is missing or belongs to another
 * player. Horn, siren and emote calls go to all, so the sender's own client gets them too. Emotes
 * are also held back by a counter kept in a shared variable, which each accepted try raises by
 * one.
 */
#include "game/online/freeroam/room_car_calls.h"

#include "engine/base/log.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "game/core/game_event.h"
#include "game/core/global_variable.h"
#include "game/online/freeroam/emotes.h"
#include "game/online/net/network_manager.h"
#include "platform/realtime/network_views.h"

namespace zt {

namespace {

void Send(const Ref<realtime::NetworkView>& view, std::string_view method,
          realtime::CallTarget target, realtime::ValueArray arguments = {}) {
  if (view && view->IsMine()) view->Call(method, target, std::move(arguments));
}

}  // namespace

RoomCarCalls* RoomCarCalls::Local() {
  Ref<NetworkManager> manager = NetworkManager::Instance();
  Ref<SceneObject> car = manager ? manager->localCar() : Ref<SceneObject>();
  // Null without a manager, a local car or this component on it, so callers test the result.
  return car ? car->GetPointer<RoomCarCalls>() : nullptr;
}

void RoomCarCalls::SendHornPlayRpc() {
  Log::Info("hornplay rpc sended");
  Send(CallView(), "SendHornPlayToNetwork", realtime::CallTarget::All);
}

void RoomCarCalls::SendHornStopRpc() { Send(CallView(), "SendHornStopToNetwork", realtime::CallTarget::All); }

void RoomCarCalls::SendSirenPlayRpc(int id) {
  Log::Info("hornplay rpc sended");
  Send(CallView(), "SendSirenPlayToNetwork", realtime::CallTarget::All, {id});
}

void RoomCarCalls::SendSirenStopRpc(int id) {
  Send(CallView(), "SendSirenStopToNetwork", realtime::CallTarget::All, {id});
}

void RoomCarCalls::SendSirenOpenCloseRpc(bool on) {
  // Buffered, so that players who join later get the call too; the sender itself doesn't receive
  // it.
  Send(CallView(), "SendSirenOpenCloseToNetwork", realtime::CallTarget::OthersBuffered, {on});
}

void RoomCarCalls::SendEmoteRpc() {
  Asset<FloatVariable> forceTime = Resources::Load<FloatVariable>(emote_assets::kForceTime);
  if (!forceTime) return;
  // A count of 7 still passes and becomes 8; the next try finds 8, raises the switch-off event and
  // returns without adding to the count.
  if (forceTime->Value() > kEmoteSpamLimit) {
    if (Asset<GameEvent> disable = Resources::Load<GameEvent>(emote_assets::kDisableEmotes)) disable->Raise();
    Log::Info("DisablingEMOTES");
    return;
  }
  const Ref<EmoteSyncer> bubble = Bubble();
  // A car without a bubble counts as showing none, so its emote is sent.
  if (!(bubble && bubble->ShowsBubble())) {
    Asset<StringVariable> emote = Resources::Load<StringVariable>(emote_assets::kCurrentEmoteId);
    Send(CallView(), "SendEmotesToNetwork", realtime::CallTarget::All, {emote ? emote->Value() : std::string()});
  }
  forceTime->SetValue(forceTime->Value() + 1);
}

}  // namespace zt
