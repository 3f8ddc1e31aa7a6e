/*
 * Keeps two lists of racers, matched by nickname: one for the networked cars, one for the
 * standings and the result. Registering a car fills both and, on the master, starts the ready
 * handshake through the relay controller. Later calls change the state and position of the in-game
 * records. A finish, time-out or leave ends in UpdateFinishPlayerInGameInfo, which fixes the order
 * once, using the race system's isRaceFinish flag, and then picks the result screen.
 */
#include "game/online/ranked/online_ranked_race_player_info_controller.h"

#include <fmt/format.h>

#include "engine/base/log.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text.h"
#include "game/data/database.h"
#include "game/online/net/relay_client.h"
#include "game/online/ranked/online_ranked_race_relay_controller.h"
#include "game/online/ranked/online_ranked_race_system.h"
#include "game/online/ranked/online_ranked_race_ui_controller.h"
#include "platform/realtime/network_views.h"
#include "platform/realtime/realtime_client.h"

namespace zt {

namespace {

constexpr const char* kTag = "<color=red> [OnlineRankRaceRelay] </color> ";

bool IsMasterClient() { return RelayClient::Exists() && RelayClient::Client().IsMaster(); }

// Gives 0 when there is no car or it has no network view.
int ViewIdOf(const Ref<SceneObject>& car) {
  if (!car) return 0;
  const Ref<realtime::NetworkView> view = car->Get<realtime::NetworkView>();
  return view ? view->ViewId() : 0;
}

bool IsLocalCar(const Ref<SceneObject>& car) {
  if (!car) return false;
  const Ref<realtime::NetworkView> view = car->Get<realtime::NetworkView>();
  return view && view->IsMine();
}

}  // namespace

std::string OnlineRankedRacePlayerInfoController::LocalName() {
  if (RelayClient::Exists() && RelayClient::Client().InRoom()) return RelayClient::PlayerName();
  return Database::Instance().Username();
}

// The pointer leads into the vector, so use it at once: adding a record may move the elements and
// leave it dangling.
OnlineRankedRacePlayerInGameInfo* OnlineRankedRacePlayerInfoController::FindInGame(const std::string& name) {
  for (OnlineRankedRacePlayerInGameInfo& info : playerInGameInfo) {
    if (info.playerName == name) return &info;
  }
  return nullptr;
}

OnlineRankedRacePlayerInfo* OnlineRankedRacePlayerInfoController::FindRacing(const std::string& name) {
  for (OnlineRankedRacePlayerInfo& info : racingPlayerInfo) {
    if (info.playerName == name) return &info;
  }
  return nullptr;
}

// A name that is already registered keeps its first record, including the old view id and car. The
// steps after that still run, so myCar and the handshake can react to a repeated call.
void OnlineRankedRacePlayerInfoController::AddCarInfo(const std::string& name, int viewId, Ref<SceneObject> car,
                                                      const std::string& idNumber, const std::string& icon) {
  OnlineRankedRacePlayerInfo info(name, viewId, car);
  if (!FindRacing(name)) {
    // Taken before the push, so the first car gets 0 and the second 1.
    info.playerOrder = static_cast<int>(racingPlayerInfo.size());
    racingPlayerInfo.push_back(info);
    Log::Info("{}oyuncu bilgileri eklendi.isim : {}", kTag, name);
  }
  AddPlayerInGameInfo(name, viewId, idNumber, icon);
  Log::Info("{}oyuncu listesi kontrol ediliyor. Oyuncu sayısı : {}", kTag, racingPlayerInfo.size());
  // Must come before the master check, which needs myCar and compares view ids with it.
  if (IsLocalCar(car)) myCar = car;
  // Covers both arrival orders. If the master's own car registers first, its id matches and the
  // size is 1, so nothing is sent; the rival's car then has a different id and triggers the
  // message. If the rival came first while myCar was still empty, the own car brings the size to 2
  // and triggers it instead.
  if (IsMasterClient() && myCar && (viewId != ViewIdOf(myCar) || racingPlayerInfo.size() == 2)) {
    Log::Info("Master, diğer oyuncuya istek gönderiyor ve kendi durumunu hazır olarak değiştiriyor.");
    if (Ref<OnlineRankedRaceRelayController> relay = OnlineRankedRaceRelayController::Instance()) {
      relay->SendReadyToOther(OnlineRankedRacePlayerState::Waiting);
    }
    UpdateStatePlayerInGameInfo(LocalName(), OnlineRankedRacePlayerState::Waiting);
  }
}

void OnlineRankedRacePlayerInfoController::AddCarInfo(OnlineRankedRacePlayerInfo info) {
  racingPlayerInfo.push_back(std::move(info));
}

void OnlineRankedRacePlayerInfoController::AddPlayerInGameInfo(const std::string& name, int viewId,
                                                               const std::string& idNumber, const std::string& icon) {
  // One number serves as row index, order and, plus one, the displayed rank: the first racer gets
  // row 0, order 0 and the text "1".
  const size_t count = playerInGameInfo.size();
  if (!FindInGame(name)) {
    // The number of rows sets the limit, so with an empty playerUI list no racer gets an in-game
    // record and playersReady stays false.
    if (count >= playerUI.size()) {
      // A two-player room has no third racer; one that shows up anyway gets no row and no record.
      Log::Warning("{}a third racer {} was refused", kTag, name);
    } else {
      Ref<OnlineRankedRaceUI> row = playerUI.at(count);
      if (row && row->playerRankText) row->playerRankText->text = std::to_string(count + 1);
      if (row && row->playerNameText) row->playerNameText->text = "-*" + name;
      playerInGameInfo.emplace_back(name, viewId, static_cast<int>(count), OnlineRankedRacePlayerState::Default, icon,
                                    row, idNumber);
      Log::Info("{}oyuncu bilgileri eklendi.isim : {}", kTag, name);
    }
  }
  // The relay's PlayerInfoWaiter waits for this flag before it answers the master.
  if (playerInGameInfo.size() > 1) playersReady = true;
  UpdateDebugText();
  Log::Info("{}oyuncu listesi kontrol ediliyor. Oyuncu sayısı : {}", kTag, racingPlayerInfo.size());
}

// Marks both records of the racer; a list that doesn't know the name is left as it is.
void OnlineRankedRacePlayerInfoController::UpdatePlayerReadyInfo(const std::string& name) {
  Log::Info("{}UpdatePlayerReadyInfo {}", kTag, name);
  if (OnlineRankedRacePlayerInfo* racing = FindRacing(name)) racing->isReady = true;
  if (OnlineRankedRacePlayerInGameInfo* info = FindInGame(name)) info->playerState = OnlineRankedRacePlayerState::Ready;
  UpdateDebugText();
}

void OnlineRankedRacePlayerInfoController::UpdateStatePlayerInGameInfo(const std::string& name,
                                                                       OnlineRankedRacePlayerState state) {
  if (OnlineRankedRacePlayerInGameInfo* info = FindInGame(name)) info->playerState = state;
  UpdateDebugText();
}

void OnlineRankedRacePlayerInfoController::PlayerInGameInfoPlayState() {
  for (OnlineRankedRacePlayerInGameInfo& info : playerInGameInfo) info.playerState = OnlineRankedRacePlayerState::Play;
  UpdateDebugText();
}

// Does nothing until two in-game records exist, so the registration order 0 and 1 stays until
// then.
void OnlineRankedRacePlayerInfoController::UpdatePlayerOrder(int own, int other) {
  if (playerInGameInfo.size() < 2) return;
  const std::string me = LocalName();
  for (OnlineRankedRacePlayerInGameInfo& info : playerInGameInfo) {
    const bool mine = info.playerName == me;
    info.playerOrder = mine ? own : other;
    if (!info.playerUI) continue;
    if (info.playerUI->playerRankText) info.playerUI->playerRankText->text = std::to_string(info.playerOrder);
    // Moving just the local row is enough for two racers: with own at 2 it goes to the end, which
    // leaves the rival's row on top.
    if (mine) {
      SceneObject& row = info.playerUI->Object();
      if (own == 1) {
        row.SetSiblingIndex(0);
      } else {
        row.MoveToLastSibling();
      }
    }
  }
}

// Works in two stages: the order is fixed by the first deciding report, then a screen is chosen
// for the report at hand. Later reports skip the first stage but still reach the second.
void OnlineRankedRacePlayerInfoController::UpdateFinishPlayerInGameInfo(const std::string& name,
                                                                        OnlineRankedRacePlayerState state,
                                                                        std::optional<float> finishTime) {
  using S = OnlineRankedRacePlayerState;
  Ref<OnlineRankedRaceSystem> system = OnlineRankedRaceSystem::Instance();
  // Read before the flag is set below. Once it is true, a later finish changes neither the
  // positions nor the stored state and time.
  const bool decided = system && system->isRaceFinish;
  // A time-out never ranks its sender above a finisher: it fixes nothing, so a finish that follows still decides the
  // order. Only a finish (or a leave, which the result screen orders itself) decides.
  if (!decided && state != S::TimeOut) {
    for (OnlineRankedRacePlayerInGameInfo& info : playerInGameInfo) {
      info.playerOrder = info.playerName == name ? 1 : 2;
      // A leave also passes through this loop, but it must not write Finish, because the
      // Disconnect branch below reads that state to tell whether the leaver had finished.
      if (info.playerName == name && state == S::Finish) {
        info.playerState = S::Finish;
        // A reported 83.4 is stored as 83.4; without a reported time the local race clock is used,
        // and without a race system the time is 0.
        info.finishTime = finishTime ? *finishTime : system ? system->Elapsed() : 0;
      }
    }
    if (system) system->isRaceFinish = true;
  }
  Ref<OnlineRankedRaceUIController> screens = OnlineRankedRaceUIController::Instance();
  const std::string me = LocalName();
  if (state == S::Finish && name == me) {
    Log::Info("{}benim oyunum bitti. Sonuç ekranı gösteriliyor....", kTag);
    if (screens) screens->FinishRace();
  } else if (state == S::TimeOut && name == me) {
    Log::Info("{}zaman bittiği için oyun bitti. Ödül verilmeyecek. Sonuç ekranı gösterilecek.", kTag);
    if (screens) screens->FinishRaceTimeOut();
  } else if (state == S::Disconnect) {
    Log::Info("{}oyuncu çıktığı için oyun bitti. Zaman kontrol edilip ödül verilecek.", kTag);
    if (const OnlineRankedRacePlayerInGameInfo* leaver = FindInGame(name)) {
      // True just when the leaver's finish was the report that fixed the order, since that is
      // where the state is set.
      const bool finished = leaver->playerState == S::Finish;
      if (finished) {
        Log::Info("Oyuncu bitirip çıktığı için ödül verilecek!");
      } else {
        Log::Info("Oyuncu bitirmeden çıktığı için zaman kontrol edilip ödül verilecek.");
      }
      if (screens) screens->FinishRaceDisconnect(finished);
    }
  } else if (state == S::Finish) {
    Log::Info("{}oyunculardan biri oyunu bitirdi. Oyun bitti. Sonuçlar gösterilecek.", kTag);
    if (screens) screens->FinishRace();
  }
  UpdateDebugText();
}

// Opens the time-out screen directly, leaving the records and isRaceFinish untouched.
void OnlineRankedRacePlayerInfoController::RaceFinishTimeOut() {
  Log::Info("{}zaman bittiği için oyun bitti. Ödül verilmeyecek. Sonuç ekranı gösterilecek.", kTag);
  if (Ref<OnlineRankedRaceUIController> screens = OnlineRankedRaceUIController::Instance()) screens->FinishRaceTimeOut();
}

OnlineRankedRacePlayerInGameInfo* OnlineRankedRacePlayerInfoController::GetMyInfo() { return FindInGame(LocalName()); }

// Removes the racing record alone; the in-game record stays, so the standings and the result can
// still show the racer. Returning right after the erase matters, as the iterator is no longer
// valid.
void OnlineRankedRacePlayerInfoController::DeletePlayerInfo(const std::string& name) {
  for (auto info = racingPlayerInfo.begin(); info != racingPlayerInfo.end(); ++info) {
    if (info->playerName == name) {
      racingPlayerInfo.erase(info);
      return;
    }
  }
}

std::string OnlineRankedRacePlayerInfoController::DebugText() const {
  std::string text;
  for (const OnlineRankedRacePlayerInGameInfo& info : playerInGameInfo) {
    text += fmt::format("{}-{}-{}- PlayerRank{}\n\n", info.playerName, info.playerCarViewID, StateName(info.playerState),
                        info.playerOrder);
  }
  return text;
}

// The text widget is optional; without it the string isn't even built.
void OnlineRankedRacePlayerInfoController::UpdateDebugText() {
  if (debugText) debugText->text = DebugText();
}

}  // namespace zt
