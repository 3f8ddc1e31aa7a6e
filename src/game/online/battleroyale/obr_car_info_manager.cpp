/*
 * Keeps this client's registry of battle royale players and exchanges the events that start a
 * match, report on its players and end it. Cars register into carInfoList; when the master has a
 * record for each player he asks the others for readiness, and their answers lead to the start
 * event. Raise sends the events, and Receive checks sender and content before handing them to the
 * methods that apply them. Reports and departures meet in UpdateFinishPlayerInfo, which updates
 * the records and lets the variant decide the result. Records are matched by player name
 * throughout.
 */
#include "game/online/battleroyale/obr_car_info_manager.h"

#include <cmath>

#include "engine/base/log.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "game/online/battleroyale/obr_car_relay.h"
#include "game/online/battleroyale/online_battle_royale_ui_manager.h"
#include "game/online/net/message_sender.h"
#include "game/online/net/relay_client.h"
#include "platform/realtime/realtime_client.h"

namespace zt {

namespace {

using S = OBRGameStatus;
using E = OBRRaiseEventType;

// The states an out-report may still replace. A player whose result is already recorded keeps it,
// even if he leaves the room afterwards.
bool StillIn(S status) { return status == S::Playing || status == S::Ready || status == S::Waiting; }

}  // namespace

// ---- Finding the controller

Ref<OBRCarInfoManager> OBRCarInfoManager::Running() { return running_; }

std::string OBRCarInfoManager::LogPrefix() const { return TeamMatch() ? "[OBRTeamMatch]" : "[OBRSystem]"; }

std::string OBRCarInfoManager::RelayPrefix() const { return TeamMatch() ? "[OBRTeamMatchRelay]" : "[OBRRelay]"; }

float OBRCarInfoManager::NetworkTime() {
  // Reads 0 while no relay client exists, so a caller cannot tell that case from a clock at zero.
  return RelayClient::Exists() ? static_cast<float>(RelayClient::Client().ServerTime()) : 0.0f;
}

bool OBRCarInfoManager::IsMaster() { return RelayClient::Exists() && RelayClient::Client().IsMaster(); }

// The pointer leads into carInfoList and is good only until the next registration, which may move
// the vector's elements. The same holds for Find.
const OBRPlayerInfo* OBRCarInfoManager::MyPlayerInfo() const {
  const std::string own = RelayClient::PlayerName();
  for (const OBRPlayerInfo& info : carInfoList) {
    if (info.playerName == own) return &info;
  }
  return nullptr;
}

OBRPlayerInfo* OBRCarInfoManager::Find(const std::string& playerName) {
  for (OBRPlayerInfo& info : carInfoList) {
    if (info.playerName == playerName) return &info;
  }
  return nullptr;
}

// ---- The registry

void OBRCarInfoManager::ADDNewOBRInfo(const OBRPlayerInfo& newInfo) {
  // A repeated announcement changes nothing: the first record stays, and neither the player count
  // nor the handshake is touched again.
  if (Find(newInfo.playerName)) return;
  carInfoList.push_back(newInfo);
  if (IsMaster()) {
    const size_t players = RelayClient::Client().Players().size();
    // With four players, the third record gives 4 == 3 + 1 and starts the waiting routine for the
    // last car; the fourth gives 4 == 4 and sends the readiness request. Once isTimerControl is
    // set, neither happens from here.
    if (players == carInfoList.size() + 1) {
      Log::Info("{} Oyuncular bağlandı. Oyun başlayacak.Master oyunculara istek atıyor...", RelayPrefix());
      if (!isTimerControl) StartRoutine(Waiter(true), "Waiter");
    } else if (players == carInfoList.size() && !isTimerControl) {
      StartGameRaiseEventToOther();
    }
  }
  OnRegistered(newInfo.playerName);
}

void OBRCarInfoManager::StartGameRaiseEventToOther() {
  Log::Info("{} master istek atıyor. Diğer oyuncu sayısı {}", RelayPrefix(),
            RelayClient::Client().Players().size() - 1);
  Raise(E::ReadyToOther, {}, realtime::Target::Others);
}

void OBRCarInfoManager::UpdateReadyPlayerInfo(const MessageSender& sender) {
  // The request goes to the others only, so a client that is itself master has nothing to answer.
  if (!sender.isMaster || IsMaster()) {
    Log::Warning("{} dropped event 153 from {}: only the master asks", RelayPrefix(), sender.name);
    return;
  }
  Log::Info("{} oyuncular mastera istek atıyor. Toplam oyuncu sayısı {}", RelayPrefix(),
            RelayClient::Client().Players().size());
  // The own name goes along because Receive on the master compares it with the sender.
  Raise(E::ReadyToMaster, {RelayClient::PlayerName()}, realtime::Target::Master);
}

void OBRCarInfoManager::UpdateReadyPlayerInfoToMaster(const std::string& senderName) {
  const std::string own = RelayClient::PlayerName();
  bool allReady = true;
  for (OBRPlayerInfo& info : carInfoList) {
    // A late answer must not bring a player who has left back to Ready.
    if (info.playerName == senderName && info.playerGameStatus != S::Disconnect) info.playerGameStatus = S::Ready;
    if (info.playerName == own) {
      // The master is not asked by event, so his own record becomes Ready with the first answer
      // that arrives. With three players, that answer leaves one record unready; the second
      // completes the set and starts the match.
      info.playerGameStatus = S::Ready;
      Log::Info("{} ready  {}", info.playerName, StatusName(info.playerGameStatus));
    }
    if (info.playerGameStatus != S::Ready) allReady = false;
  }
  if (!allReady || !isStartGameEvent) return;
  Log::Info("{} tüm oyuncular hazır oyun başlıyor...", RelayPrefix());
  // Cleared before sending, so further answers cannot raise a second start.
  isStartGameEvent = false;
  Raise(E::GameStart, {}, realtime::Target::All);
}

void OBRCarInfoManager::UpdateFinishPlayerInfoSendRaiseEvent(bool stayArea, S state) {
  // Goes to the sender as well: the own record and isMyGameFinish change when the report is
  // received, not here.
  Raise(E::TimeOut, {RelayClient::PlayerName(), stayArea, static_cast<int>(state)}, realtime::Target::All);
}

void OBRCarInfoManager::UpdateFinishPlayerInfo(const std::string& name, bool stayArea, S state) {
  // The solo screens hear of every report first; the team's are told after the team check.
  if (!TeamMatch()) OnlineBattleRoyaleUIManager::ObrPlayerInfoEvent.Raise(name, state);
  const std::string own = RelayClient::PlayerName();
  StillPlaying playing;
  for (OBRPlayerInfo& info : carInfoList) {
    // Must be tested before the status is replaced below, as it relies on the own record still
    // being Playing.
    if (info.playerGameStatus == S::Playing && info.playerName == own && own == name) {
      Log::Info("{} benim oyunum bitti.Sonuç ekranı gösterilecek", RelayPrefix());
      isMyGameFinish = true;
    }
    // A report from inside the zone leaves the status at Playing and only notes the name.
    // Inserting it before Decide lets LastZoneReached already answer true there.
    if (stayArea && state == S::None && info.playerName == name && info.playerGameStatus == S::Playing &&
        AtTheLastDeadline()) {
      endedInZone_.insert(name);
    }
    // Ready and Waiting records are included, so a player who drops out before the start is marked
    // too.
    if (StillIn(info.playerGameStatus) && info.playerName == name && !stayArea) {
      info.playerGameStatus = state;
      Log::Info("{} oyuncunun durumu bitti olarak değiştiriliyor. Oyunu biten oyuncu {} {}", RelayPrefix(), name,
                StatusName(state));
    }
    // Runs after the status change, so a player just reported out no longer counts as playing. If
    // A on team 1 receives the report that B, the last of team 2, is out, only team1 is set and
    // others stays false.
    if (info.playerGameStatus != S::Playing) continue;
    if (info.playerName != own) {
      Log::Info("{} oyunu bitmeyen oyuncu var. Oyun devam ediyor.", RelayPrefix());
      playing.others = true;
    }
    (info.teamID == 1 ? playing.team1 : playing.team2) = true;
  }
  Decide(name, state, playing);
  // A player going out may be the last one the last zone waited for.
  TryDecideLastZone();
}

void OBRCarInfoManager::SendGameTime() {
  Raise(E::StartGameTime, {RelayClient::Client().ServerTime()}, realtime::Target::All);
}

void OBRCarInfoManager::GameTime(const MessageSender& sender, const realtime::ValueArray& content) {
  if (!sender.isMaster) {
    Log::Warning("{} dropped event 156 from {}: only the master stamps the start", RelayPrefix(), sender.name);
    return;
  }
  const std::optional<double> time = content.empty() ? std::nullopt : content[0].Number();
  // NaN or infinity would spoil every deadline counted from this time.
  if (!time || !std::isfinite(*time)) {
    Log::Warning("{} dropped event 156 from {}: no time", RelayPrefix(), sender.name);
    return;
  }
  StartGameTime(*time);
}

void OBRCarInfoManager::SendMyDistanceEvent(float distance) {
  // Without an own record there is no view id to send, and receivers match the distance to its car
  // by that id.
  const OBRPlayerInfo* mine = MyPlayerInfo();
  if (!mine) return;
  if (mine->playerCar) {
    if (Ref<OBRCarRelay> car = mine->playerCar->Get<OBRCarRelay>()) car->distanceControl = false;
  }
  // Receive accepts only a float and a 32-bit integer here; sending the distance as a double would
  // get the report dropped.
  Raise(E::DistanceInfo, {distance, mine->playerViewId}, realtime::Target::All);
}

void OBRCarInfoManager::SendFinishTeamMatchGame(const std::string& winner, int teamId) {
  Raise(E::FinishTeamMatchGame, {winner, teamId}, realtime::Target::All);
}

// ---- Raised events

void OBRCarInfoManager::Raise(E code, realtime::ValueArray content, realtime::Target target) {
  // Outside a room the event is dropped silently, neither queued nor reported to the caller.
  if (!RelayClient::Exists() || !RelayClient::Client().InRoom()) return;
  realtime::EventOptions options;
  options.target = target;
  options.reliable = true;
  // Events without data carry an empty value instead of an empty array; Receive treats both as no
  // items.
  const realtime::Value payload = content.empty() ? realtime::Value() : realtime::Value(std::move(content));
  RelayClient::Client().RaiseEvent(static_cast<uint8_t>(code), payload, options);
}

void OBRCarInfoManager::OnEvent(uint8_t eventCode, const realtime::Value& content, int sender) {
  Receive(eventCode, content, sender);
}

void OBRCarInfoManager::Receive(uint8_t eventCode, const realtime::Value& content, int senderActor) {
  // Codes outside the range belong to others. The check relies on the enumerators from GameStart
  // to DistanceInfo being consecutive.
  if (eventCode < static_cast<uint8_t>(E::GameStart) || eventCode > static_cast<uint8_t>(E::DistanceInfo)) return;
  const std::optional<MessageSender> sender = MessageSender::Of(RelayClient::Client(), senderActor);
  if (!sender) return;
  static const realtime::ValueArray kNone;
  // Content that is not an array counts as empty, so the size checks below reject it without a
  // case of their own.
  const realtime::ValueArray& items = content.Is<realtime::ValueArray>() ? content.As<realtime::ValueArray>() : kNone;
  const auto text = [&](size_t i) { return i < items.size() && items[i].Is<std::string>(); };
  const auto drop = [&](std::string_view why) {
    Log::Warning("{} dropped event {} from {}: {}", RelayPrefix(), eventCode, sender->name, why);
  };
  switch (static_cast<E>(eventCode)) {
    case E::GameStart:
      if (!sender->isMaster) return drop("only the master starts the match");
      StartGameEvent();
      return;
    case E::TimeOut: {
      if (items.size() != 3 || !text(0) || !items[1].Is<bool>()) return drop("not a report");
      const std::optional<S> state = ReportedStatusOf(items[2]);
      if (!state) return drop("no state a player reports");
      // The name in the content must be the sender's own; otherwise one player could report
      // another as out.
      if (!sender->Is(items[0].As<std::string>())) return drop("a report about somebody else");
      UpdateFinishPlayerInfo(sender->name, items[1].As<bool>(), *state);
      return;
    }
    case E::ReadyToOther:
      UpdateReadyPlayerInfo(*sender);
      return;
    case E::ReadyToMaster:
      // Ignored without a warning, as an answer may reach a client that is not the master.
      if (!IsMaster() || sender->isMaster) return;
      if (!text(0) || !sender->Is(items[0].As<std::string>())) return drop("a readiness of somebody else");
      UpdateReadyPlayerInfoToMaster(sender->name);
      return;
    case E::FinishTeamMatchGame: {
      if (!TeamMatch()) return;
      if (items.size() != 2 || !text(0) || !items[1].Is<int32_t>()) return drop("not a winner");
      if (!sender->Is(items[0].As<std::string>())) return drop("a win of somebody else");
      const OBRPlayerInfo* record = Find(sender->name);
      // The winner must still be Playing here and belong to the team he names: a sender recorded
      // on team 1 who announces team 2 is dropped.
      if (!record || record->teamID != items[1].As<int32_t>() || record->playerGameStatus != S::Playing) {
        return drop("a win of a team or player that cannot have won");
      }
      OnWinnerAnnounced(*sender, items[1].As<int32_t>());
      return;
    }
    case E::StartGameTime:
      GameTime(*sender, items);
      return;
    case E::DistanceInfo: {
      if (items.size() != 2 || !items[0].Is<float>() || !items[1].Is<int32_t>()) return drop("not a distance");
      const OBRPlayerInfo* record = Find(sender->name);
      if (!record || record->playerViewId != items[1].As<int32_t>()) return drop("a distance of another car");
      if (!std::isfinite(items[0].As<float>()) || items[0].As<float>() < 0) return drop("no distance");
      // The in-zone report (152) must be applied before the distance (157). A distance that comes
      // first is dropped and not kept for later.
      if (!endedInZone_.contains(sender->name)) return drop("a distance of a car that did not end in the zone");
      SetDistanceOtherPlayers(*record, items[0].As<float>());
      return;
    }
  }
}

void OBRCarInfoManager::OnPlayerLeftRoom(const realtime::Player& player) {
  Log::Info("{} oyuncu oyundan ayrıldı.İsim : {}", RelayPrefix(), player.nickname);
  // Applied directly, without raising an event. Passing false for the zone flag turns a record
  // still in play into Disconnect, and the usual decision follows, so a departure can end the
  // match or complete the last zone.
  UpdateFinishPlayerInfo(player.nickname, false, S::Disconnect);
}

}  // namespace zt
