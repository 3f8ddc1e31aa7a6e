/*
 * Carries the ranked race's messages between the two games and spawns the local car once the room
 * is joined. The master opens the handshake with ReadyMaster, the other racer answers with
 * ReadyOther, and the master then sends Start to both. Incoming events pass through Receive, which
 * checks shape and sender before it touches the registry, the screens or the race system. In bot
 * mode the controller neither listens nor spawns a car.
 */
#include "game/online/ranked/online_ranked_race_relay_controller.h"

#include <cmath>
#include <optional>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "game/online/net/message_sender.h"
#include "game/online/net/network_manager.h"
#include "game/online/net/relay_client.h"
#include "game/online/ranked/online_ranked_race_player_info_controller.h"
#include "game/online/ranked/online_ranked_race_system.h"
#include "game/online/ranked/online_ranked_race_ui_controller.h"
#include "platform/realtime/realtime_client.h"

namespace zt {

namespace {

using S = OnlineRankedRacePlayerState;
using E = OnlineRankedRaceEvent;

/// A match id as the master makes it: 36 characters of hexadecimal digits and hyphens.
bool IsMatchId(const std::string& id) {
  // Checked first, so the fixed positions below exist. The hyphens at 8, 13, 18 and 23 split the
  // id into groups of 8, 4, 4, 4 and 12 digits.
  if (id.size() != 36) return false;
  for (size_t i = 0; i < id.size(); ++i) {
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    // The cast is needed because isxdigit is undefined for negative char values.
    if (dash ? id[i] != '-' : !std::isxdigit(static_cast<unsigned char>(id[i]))) return false;
  }
  return true;
}

Ref<OnlineRankedRacePlayerInfoController> Registry() { return OnlineRankedRacePlayerInfoController::Instance(); }

/// The finish time that a report carries at `index`: a number of seconds within the race's clock, or nothing (an
/// older report without one, or a value that no race could take), and the own clock is used instead.
std::optional<float> FinishTimeAt(const realtime::ValueArray& items, size_t index) {
  if (index >= items.size()) return std::nullopt;
  const std::optional<double> seconds = items[index].Number();
  const Ref<OnlineRankedRaceSystem> system = OnlineRankedRaceSystem::Instance();
  // NaN needs the isfinite test, since its comparisons are false and would let it through. With
  // tempTimer at 180, a time of 83.4 is accepted, while -1 and 200 are refused; without a race
  // system there is no limit to check against, so the time is refused too.
  if (!seconds || !std::isfinite(*seconds) || *seconds < 0 || !system || *seconds > system->tempTimer) {
    Log::Warning("[ranked] a finish came with no usable time; the own race clock gives it");
    return std::nullopt;
  }
  return static_cast<float>(*seconds);
}

}  // namespace

// Searches the scene when nothing is cached, so callers can get the controller before its OnWake
// has run.
Ref<OnlineRankedRaceRelayController> OnlineRankedRaceRelayController::Instance() {
  if (!instance_) {
    for (const Ref<OnlineRankedRaceRelayController>& found : FindComponents<OnlineRankedRaceRelayController>()) {
      instance_ = found;
      break;
    }
  }
  return instance_;
}

void OnlineRankedRaceRelayController::OnWake() {
  // A second controller removes itself before it listens to events, so messages aren't handled
  // twice.
  if (instance_ && instance_.Get() != this) {
    Destroy();
    return;
  }
  instance_ = Ref<OnlineRankedRaceRelayController>(this);
  botMode_ = ranked::IsBotMode();
  if (botMode_) return;
  if (RelayClient::Exists() && RelayClient::Client().IsMaster()) {
    RelayClient::Client().SetRoomFlags(false, false, -1);
  }
  ListenToEvents(true);
}

void OnlineRankedRaceRelayController::OnStart() {
  if (botMode_) return;
  StartRoutine(WaiterCar(Ref<OnlineRankedRaceRelayController>(this)), "WaiterCar");
}

void OnlineRankedRaceRelayController::OnDestroy() {
  ListenToEvents(false);
  // A duplicate being destroyed must not clear the reference to the controller in use.
  if (instance_.Get() == this) instance_ = {};
}

Routine OnlineRankedRaceRelayController::WaiterCar(Ref<OnlineRankedRaceRelayController> self) {
  co_await Seconds(5);
  Log::Info("RacingBotMode {} connected {}", ranked::IsBotMode() ? 1 : 0,
            RelayClient::Exists() && RelayClient::Client().IsConnected());
  co_await Until([] { return RelayClient::Exists() && RelayClient::Client().IsConnected() &&
                             RelayClient::Client().InRoom(); });
  // The component may be gone after the waits, so self is tested before a car is spawned.
  if (!self) co_return;
  // The car is made on its start point rather than at the origin, so that nobody sees it anywhere else.
  Pose start;
  if (Ref<OnlineRankedRaceSystem> system = OnlineRankedRaceSystem::Instance()) {
    start = system->startPoint[RelayClient::Client().IsMaster() ? 0 : 1];
  }
  SceneObject* car = SpawnOwnRoomCar(start.position, start.rotation);
  // Set here so that the registry knows the own car even before it is registered; the master's
  // handshake depends on it.
  if (car && Registry()) Registry()->myCar = Ref<SceneObject>(car);
}

void OnlineRankedRaceRelayController::Raise(E code, realtime::ValueArray content, realtime::Target target) {
  // Outside a room the event is dropped without notice to the caller.
  if (!RelayClient::Exists() || !RelayClient::Client().InRoom()) return;
  realtime::EventOptions options;
  options.target = target;
  options.reliable = true;
  RelayClient::Client().RaiseEvent(static_cast<uint8_t>(code), realtime::Value(std::move(content)), options);
}

void OnlineRankedRaceRelayController::SendReadyToOther(S state) {
  if (!RelayClient::Exists() || !RelayClient::Client().IsMaster()) return;
  Raise(E::ReadyMaster, {RelayClient::PlayerName(), static_cast<int>(state)}, realtime::Target::Others);
}

void OnlineRankedRaceRelayController::SendReadyToMaster(S playerState) {
  Raise(E::ReadyOther, {RelayClient::PlayerName(), static_cast<int>(playerState)}, realtime::Target::Master);
  // The message goes to the master alone, so the local registry has to be updated here. This
  // happens even if Raise dropped the event.
  if (Registry()) Registry()->UpdatePlayerReadyInfo(OnlineRankedRacePlayerInfoController::LocalName());
}

void OnlineRankedRaceRelayController::SendUpdatePlayerInfoEvent(const std::string& playerName, S state) {
  realtime::ValueArray content{playerName, static_cast<int>(state)};
  // A finish carries the time this game measured, which every screen then shows.
  if (Ref<OnlineRankedRaceSystem> system = OnlineRankedRaceSystem::Instance(); system && state == S::Finish) {
    // Becomes the third item, which the receiver reads at index 2; a time-out report has just two.
    content.emplace_back(system->Elapsed());
  }
  Raise(E::FinishRace, std::move(content), realtime::Target::All);
}

void OnlineRankedRaceRelayController::SendGuidIDEvent() {
  if (!RelayClient::Exists() || !RelayClient::Client().IsMaster()) return;
  // The master stores the id itself, because the event goes to the others.
  guidID = Rng().Guid();
  Raise(E::GuidID, {guidID}, realtime::Target::Others);
}

void OnlineRankedRaceRelayController::OnEvent(uint8_t code, const realtime::Value& content, int sender) {
  Receive(code, content, sender);
}

void OnlineRankedRaceRelayController::Receive(uint8_t code, const realtime::Value& content, int senderActor) {
  // Codes beyond GuidID, and RequestOther, are dropped before the cast to the enum.
  if (code > static_cast<uint8_t>(E::GuidID) || code == static_cast<uint8_t>(E::RequestOther)) return;
  if (!content.Is<realtime::ValueArray>()) return;
  const realtime::ValueArray& items = content.As<realtime::ValueArray>();
  // The identity comes from the actor number of the event, not from a name in its content. An
  // actor that can't be resolved ends the handling.
  const std::optional<MessageSender> sender = MessageSender::Of(RelayClient::Client(), senderActor);
  if (!sender) return;
  const auto stateAt = [&](size_t index) -> std::optional<S> {
    return index < items.size() ? StateOf(items[index]) : std::nullopt;
  };
  // Who may say what: the master's events only from the master, a racer's report only about himself.
  switch (static_cast<E>(code)) {
    case E::ReadyMaster: {
      const std::optional<S> state = stateAt(1);
      if (!state || !sender->isMaster || sender->Is(RelayClient::PlayerName())) return;
      // Answering waits until both racers are registered, because setting the state of an unknown
      // name does nothing and the master's state would be lost.
      if (Registry() && Registry()->racingPlayerInfo.size() > 1) {
        AnswerMaster(sender->name, *state);
      } else {
        StartRoutine(PlayerInfoWaiter(Ref<OnlineRankedRaceRelayController>(this), sender->name, *state));
      }
      return;
    }
    case E::Start: {
      const std::optional<S> state = stateAt(0);
      if (!state || !sender->isMaster) return;
      // Waiting starts the opening animation and Ready starts the race; other states are ignored.
      if (*state == S::Waiting) {
        if (Ref<OnlineRankedRaceUIController> screens = OnlineRankedRaceUIController::Instance()) {
          screens->StartAnimation();
        }
      } else if (*state == S::Ready) {
        if (Ref<OnlineRankedRaceSystem> system = OnlineRankedRaceSystem::Instance()) system->RaceStart();
      }
      return;
    }
    case E::ReadyOther: {
      const std::optional<S> state = stateAt(1);
      if (!state || !RelayClient::Client().IsMaster() || sender->Is(RelayClient::PlayerName())) return;
      if (Registry()) {
        Registry()->UpdatePlayerReadyInfo(sender->name);
        for (const OnlineRankedRacePlayerInGameInfo& info : Registry()->playerInGameInfo) {
          Log::Info("{} {}", info.playerName, StateName(info.playerState));
        }
      }
      // Passes the received state on. In the handshake the registry sends Waiting, AnswerMaster
      // returns Waiting, and this Start makes the games play the opening animation.
      Raise(E::Start, {static_cast<int>(*state)}, realtime::Target::All);
      return;
    }
    case E::FinishRace: {
      const std::optional<S> state = stateAt(1);
      // Disconnect isn't accepted as a message; it comes from OnPlayerLeftRoom.
      if (!state || (*state != S::Finish && *state != S::TimeOut)) return;
      if (items.empty() || !items[0].Is<std::string>() || !sender->Is(items[0].As<std::string>())) {
        Log::Warning("[ranked] dropped a finish report about somebody other than its sender");
        return;
      }
      if (Registry()) Registry()->UpdateFinishPlayerInGameInfo(sender->name, *state, FinishTimeAt(items, 2));
      return;
    }
    case E::GuidID: {
      if (!sender->isMaster || items.empty() || !items[0].Is<std::string>()) return;
      // A malformed id leaves the previous guidID in place.
      if (!IsMatchId(items[0].As<std::string>())) return;
      guidID = items[0].As<std::string>();
      return;
    }
    default:
      return;
  }
}

// Stores the master's state first, then replies with the same state, which also marks the local
// racer ready.
void OnlineRankedRaceRelayController::AnswerMaster(std::string masterName, S state) {
  if (Registry()) Registry()->UpdateStatePlayerInGameInfo(masterName, state);
  SendReadyToMaster(state);
}

// The name and state are taken by value, because the sender and content in Receive no longer exist
// when the wait ends.
Routine OnlineRankedRaceRelayController::PlayerInfoWaiter(Ref<OnlineRankedRaceRelayController> self,
                                                          std::string masterName, S state) {
  co_await Until([] { return Registry() && Registry()->playersReady; });
  if (self) self->AnswerMaster(masterName, state);
}

void OnlineRankedRaceRelayController::OnPlayerEnteredRoom(const realtime::Player& player) {
  Log::Info("[ranked] {} joined the race room", player.nickname);
}

// If the leaver's finish already fixed the order, the registry keeps it and just tells the result
// screen that he had finished.
void OnlineRankedRaceRelayController::OnPlayerLeftRoom(const realtime::Player& player) {
  if (Registry()) Registry()->UpdateFinishPlayerInGameInfo(player.nickname, S::Disconnect);
}

}  // namespace zt
