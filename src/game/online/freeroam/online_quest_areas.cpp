/*
 * Opens and closes the city's quest areas on a clock shared by the room. The master's timer waits
 * for a start time kept in a room property, opens a random area and later closes it. The area
 * passes each change on as a buffered call, which shows or hides it on the receiving client and
 * starts or stops the countdown panel there. Trigger zones report the own car through the same
 * area, whose sorted list yields the host. Calls and property changes are checked against their
 * sender before they take effect.
 */
#include "game/online/freeroam/online_quest_areas.h"

#include <algorithm>
#include <cmath>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/widgets/text.h"
#include "game/online/freeroam/multiplayer_quest.h"
#include "game/online/net/call_arguments.h"
#include "game/online/net/local_car.h"
#include "game/online/net/message_sender.h"
#include "game/online/net/relay_client.h"
#include "game/online/net/room_properties.h"
#include "game/ui/widgets/shown.h"
#include "platform/realtime/realtime_client.h"

namespace zt {

namespace {

// In a room this is the server's time, which makes times sent between clients comparable. Outside
// one the local clock stands in, and its values must not be mixed with the server's.
float NetworkNow() {
  return RelayClient::InRoom() ? static_cast<float>(RelayClient::Client().ServerTime()) : Clock::Time();
}

/// Whether `actor` is the master of the client's room now.
bool FromMaster(int actor) {
  if (!RelayClient::InRoom()) return false;
  const std::optional<MessageSender> sender = MessageSender::Of(RelayClient::Client(), actor);
  // An actor for whom no sender is found counts as not the master.
  return sender && sender->isMaster;
}

}  // namespace

// ---- the countdown panel

void OnlineQuestSystem::OnWake() {
  // The first panel to wake stays registered; a later one gives way with its whole object.
  if (instance_ && instance_.Get() != this) {
    Object().Destroy();
    return;
  }
  instance_ = this;
}

void OnlineQuestSystem::OnDestroy() {
  // The duplicate removed on waking passes through here too, and must leave the registered panel
  // in place.
  if (instance_.Get() == this) instance_ = {};
}

void OnlineQuestSystem::StartTimer(float endTime) {
  Log::Info("[MQ] the countdown of an opened area runs to {:.0f}", endTime);
  isUITimerActive = true;
  // An absolute time, not a duration, so a client that joins late shows the true rest: with an end
  // at 1030, joining at 1012 starts the display at 18 seconds.
  endTimer = endTime;
  Show(timerPanel, true);
}

void OnlineQuestSystem::StopTimer() {
  isUITimerActive = false;
  Show(timerPanel, false);
}

void OnlineQuestSystem::OnUpdate() {
  if (!isUITimerActive) return;
  const float remaining = endTimer - NetworkNow();
  // Written before the test for the end, so the last text shown comes from a remaining time of
  // zero or less.
  if (timerText) timerText->text = QuestCountdownText(remaining);
  if (remaining > 0) return;
  Log::Info("Süre bitti. Görevin başlama durumu kontrol edilecek!");
  // Only the ticking stops here. The panel stays up, and `endTimer` keeps its value, which a new
  // master reads to learn when to close the area.
  isUITimerActive = false;
}

// ---- an area

bool OnlineQuestRelayArea::IsOpen() const { return areaObject && areaObject->ActiveSelf(); }

void OnlineQuestRelayArea::ManuelOnEnable() {
  Log::Info("Görev alanı açıldı. Alan bilgisi gönderiliyor...");
  SendRPCObjectState(true);
}

void OnlineQuestRelayArea::ManuelOnDisable() {
  Log::Info("Görev alanı kapandı. Alan bilgisi gönderiliyor...");
  SendRPCObjectState(false);
}

void OnlineQuestRelayArea::SendRPCObjectState(bool open) {
  Ref<realtime::NetworkView> view = Get<realtime::NetworkView>();
  // Clients that do not own the view drop out silently, so calling this everywhere still sends one
  // message.
  if (!view || !view->IsMine() || !RelayClient::InRoom()) return;
  // Buffered, so that clients joining later receive it too. A closing call also carries a time:
  // the receiver wants both arguments but uses the time only when opening.
  view->Call(kStateCall, realtime::CallTarget::AllBuffered, {open, NetworkNow() + kOpenSeconds});
}

void OnlineQuestRelayArea::SendEnterExitAreaRPC(int viewId, bool entered) {
  Ref<realtime::NetworkView> view = Get<realtime::NetworkView>();
  // No ownership test of the area here, unlike the state call: any player's car may drive in. The
  // receiver checks who owns the car instead.
  if (!view || !RelayClient::InRoom()) return;
  view->Call(kEntryCall, realtime::CallTarget::AllBuffered, {viewId, entered});
}

void OnlineQuestRelayArea::SetActiveTest(bool state) { Show(areaObject, state); }

bool OnlineQuestRelayArea::OnRemoteCall(std::string_view method, const realtime::ValueArray& arguments,
                                        const realtime::MessageInfo& info) {
  if (method == kStateCall) {
    // The area belongs to the scene, so to the master: nobody else opens or closes it.
    const std::optional<bool> open = BoolAt(arguments, 0);
    const std::optional<float> closeTime = FloatAt(arguments, 1);
    if (!FromMaster(info.sender)) {
      Log::Warning("[MQ] player {} opened or closed a quest area, which only the master does; ignored", info.sender);
    } else if (open && closeTime) {
      RPCObjectStateListener(*open, *closeTime);
    }
    // True means that the call was meant for this object, even when it was ignored; false is
    // returned just for unknown method names.
    return true;
  }
  if (method != kEntryCall) return false;
  const std::optional<int> viewId = IntAt(arguments, 0);
  const std::optional<bool> entered = BoolAt(arguments, 1);
  if (!viewId || !entered) return true;
  // A car's coming and going is believed only from the car's owner.
  const realtime::NetworkView* car = RelayClient::InRoom() ? RelayClient::Session().Find(*viewId) : nullptr;
  // A view that cannot be found is treated like a car of someone else.
  if (!car || car->Owner() != info.sender) {
    Log::Warning("[MQ] player {} spoke of the car {}, which is not his; ignored", info.sender, *viewId);
    return true;
  }
  EnterExitAreaRPCListener(*viewId, *entered);
  return true;
}

void OnlineQuestRelayArea::RPCObjectStateListener(bool open, float closeTime) {
  Show(areaObject, open);
  const Ref<OnlineQuestSystem> panel = OnlineQuestSystem::Instance();
  if (open) {
    if (panel) panel->StartTimer(closeTime);
    return;
  }
  // Nobody counts as inside a closed area, so `Host()` gives 0 until a car enters again.
  enterAreaPlayerID.clear();
  // The countdown's last figures stay until the area closes, and go with it.
  if (panel) panel->StopTimer();
}

void OnlineQuestRelayArea::EnterExitAreaRPCListener(int viewId, bool entered) {
  Log::Info("{} relayID'sine sahip oyuncunun alan bilgisi ? {}", viewId, entered);
  const auto at = std::find(enterAreaPlayerID.begin(), enterAreaPlayerID.end(), viewId);
  // Repeated entries add nothing, and an exit of a car not on the list removes nothing, so a
  // message that arrives twice does no harm to the list.
  if (entered && at == enterAreaPlayerID.end()) enterAreaPlayerID.push_back(viewId);
  if (!entered && at != enterAreaPlayerID.end()) enterAreaPlayerID.erase(at);
  // `front()` below needs at least one entry.
  if (enterAreaPlayerID.empty()) return;
  // Sorting makes the host independent of the order of arrival: if 2001 enters and then 1001, the
  // host becomes 1001, and when that car leaves it is 2001 again.
  std::sort(enterAreaPlayerID.begin(), enterAreaPlayerID.end());
  Log::Info("Oyun kurucu {}", enterAreaPlayerID.front());
}

// ---- an area's zone

namespace {

/// The own car's view id, when `other` is a collider of it.
std::optional<int> OwnCarView(const Collider& other) {
  if (!local_car::IsLocalPlayer(other)) return std::nullopt;
  // The view is looked up on the car's root, since the collider that touched the zone may sit on a
  // child.
  const Ref<realtime::NetworkView> view = const_cast<SceneObject&>(other.Object()).Root().Get<realtime::NetworkView>();
  if (!view) return std::nullopt;
  return view->ViewId();
}

}  // namespace

void OnlineQuestRelayAreaTrigger::OnTriggerEnter(Collider& other) {
  const std::optional<int> view = OwnCarView(other);
  if (!view || !questArea) return;
  Log::Info("Çok oyunculu görev alanına girdi.Diğer oyunculara RPC gönderilecek!");
  questArea->SendEnterExitAreaRPC(*view, true);
}

void OnlineQuestRelayAreaTrigger::OnTriggerExit(Collider& other) {
  const std::optional<int> view = OwnCarView(other);
  if (!view || !questArea) return;
  Log::Info("Çok oyunculu görev alanından çıktı.Diğer oyunculara RPC gönderilecek!");
  questArea->SendEnterExitAreaRPC(*view, false);
}

// ---- the start time

float OnlineQuestTimer::NetworkTime() { return NetworkNow(); }

void OnlineQuestTimer::OnWake() {
  // A scene without an entry keeps the areas already assigned.
  if (const auto here = cities.find(Scenes::Active().Name()); here != cities.end()) questArea = here->second;
}

void OnlineQuestTimer::OnStart() {
  if (!RelayClient::InRoom()) return;
  // Registered before the first start is written or read, so a change that arrives after that is
  // not missed.
  RelayClient::Client().roomPropertiesChanged.Add(this, &OnlineQuestTimer::RoomPropertiesChanged);
  // The room's first master sets the first start; a later one finds it in the room.
  if (RelayClient::IsMasterClient() && !room_properties::Find(RelayClient::Client().RoomProperties(), kProperty)) {
    FindQuestTime();
    SendRPCButton();
  }
  // Reads what is in the room already; a start set before this client joined would not come as a
  // change.
  ControlQuestTimer();
}

// Sets only the number. The timer is armed, through `questTimerActive`, when the start is taken
// from the room property or from the timer call.
void OnlineQuestTimer::FindQuestTime() { questTimer = NetworkTime() + extraQuestTimer; }

void OnlineQuestTimer::SendRPCButton() { SetOnlineQuestTimer(questTimer); }

void OnlineQuestTimer::SetOnlineQuestTimer(float start) {
  // Only this key: a whole cached table written back would undo what others wrote since it was read.
  if (RelayClient::InRoom()) RelayClient::Client().SetRoomProperties({{kProperty, start}});
}

bool OnlineQuestTimer::AreaOpen() {
  for (const Ref<OnlineQuestTimer>& timer : FindComponents<OnlineQuestTimer>()) {
    if (timer->opened_) return true;
    for (const Ref<OnlineQuestRelayArea>& area : timer->questArea) {
      if (area && area->IsOpen()) return true;
    }
  }
  return false;
}

void OnlineQuestTimer::SendRPC() {
  Ref<realtime::NetworkView> view = Get<realtime::NetworkView>();
  if (!view || !view->IsMine() || !RelayClient::InRoom()) return;
  Log::Info("Görev başlangıç zaman bilgisi gönderildi.!");
  view->Call(kTimerCall, realtime::CallTarget::AllBuffered, {questTimer});
}

void OnlineQuestTimer::ControlQuestTimer() {
  if (!RelayClient::InRoom()) return;
  TakeStart(room_properties::Find(RelayClient::Client().RoomProperties(), kProperty));
}

void OnlineQuestTimer::RoomPropertiesChanged(const realtime::ValueTable& changes, int sender) {
  const realtime::Value* stored = room_properties::Find(changes, kProperty);
  if (!stored) return;
  // The property can be written by others in the room, so the sender is checked before the value
  // is used.
  if (!FromMaster(sender)) {
    Log::Warning("[MQ] player {} set the quest start, which only the master does; ignored", sender);
    return;
  }
  TakeStart(stored);
}

void OnlineQuestTimer::TakeStart(const realtime::Value* stored) {
  if (!stored) {
    Log::Error("OnlineQuestTimer keyi yok!");
    return;
  }
  const std::optional<double> start = stored->Number();
  // NaN must be stopped here: it compares false with everything, so it would pass as a future
  // start below and then as one already due in `OnUpdate`.
  if (!start || !std::isfinite(*start)) return;
  // A start already past is no start.
  if (NetworkTime() >= static_cast<float>(*start)) return;
  questTimerActive = true;
  questTimer = static_cast<float>(*start);
}

bool OnlineQuestTimer::OnRemoteCall(std::string_view method, const realtime::ValueArray& arguments,
                                    const realtime::MessageInfo& info) {
  if (method != kTimerCall) return false;
  const std::optional<float> start = FloatAt(arguments, 0);
  if (!start || !FromMaster(info.sender)) return true;
  Log::Info("Görev başlangıç zaman bilgisi alındı. Sayaç başlatılıyor...");
  questTimerActive = true;
  questTimer = *start;
  return true;
}

void OnlineQuestTimer::OnUpdate() {
  // The other clients still keep the start time and the armed flag up to date, so whichever
  // becomes master can go on from there.
  if (!RelayClient::InRoom() || !RelayClient::IsMasterClient()) return;
  // Read once, so that the tests and new times of this update share one moment.
  relayTime = NetworkTime();
  if (!opened_) {
    // An area that an earlier master opened: this one closes it when its countdown is up.
    for (const Ref<OnlineQuestRelayArea>& area : questArea) {
      const Ref<OnlineQuestSystem> panel = OnlineQuestSystem::Instance();
      if (!area || !area->IsOpen()) continue;
      opened_ = area;
      // The panel got its end time from the opening call, so the area keeps its full countdown
      // under the new master. Without a panel it closes in this same update.
      closesAt_ = panel ? panel->endTimer : relayTime;
      break;
    }
  }
  // The master closes the area that he opened once its countdown is up, and sets the next start.
  if (opened_ && relayTime >= closesAt_) {
    opened_->ManuelOnDisable();
    opened_ = {};
    // With the default values an area opened at 1000 closes at 1030, and the next start is 1120.
    questTimer = relayTime + nextQuestPause;
    SendRPCButton();
  }
  // A start exactly equal to the present time is due.
  if (!questTimerActive || questTimer > relayTime) return;
  // Disarmed before anything else, so one start opens one area; later updates stop above until a
  // new start is taken.
  questTimerActive = false;
  if (MultiplayerQuestGuilty::QuestRunning()) {
    // One co-op quest at a time: while another runs, the area waits.
    Log::Info("[MQ] another co-op quest runs, so the quest area opens later");
    // A start due at 1120 moves to 1150 by default and is tested afresh then, as often as needed.
    questTimer = relayTime + busyPause;
    SendRPCButton();
    return;
  }
  // Empty slots are left out first, so the random pick cannot land on one.
  std::vector<Ref<OnlineQuestRelayArea>> areas;
  for (const Ref<OnlineQuestRelayArea>& area : questArea) {
    if (area) areas.push_back(area);
  }
  if (areas.empty()) return;
  Log::Info("Görev başlangıç süresi doldu. Görev aktif ediliyor...");
  Log::Info("master görev alanını belirleyip açıyor...");
  // The upper bound is one past the last index, so this relies on `Range` leaving it out.
  opened_ = areas[Rng().Range(0, static_cast<int>(areas.size()))];
  // The same length that the area adds to its closing time, so the master closes it about when the
  // panels reach zero.
  closesAt_ = relayTime + OnlineQuestRelayArea::kOpenSeconds;
  opened_->ManuelOnEnable();
}

// ---- the quest scenes' join log

void MultiplayerQuest::OnPlayerEnteredRoom(const realtime::Player& player) {
  Log::Info("[MQ] Oyuncu bağlandı. {} name {}", player.actor, player.nickname);
}

}  // namespace zt
