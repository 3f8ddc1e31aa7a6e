#include "game/online/battleroyale/obr_result_manager.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene/scene_object.h"
#include "game/online/battleroyale/obr_car_relay.h"
#include "game/online/battleroyale/obr_match.h"
#include "game/online/net/relay_client.h"
#include "game/vehicle/kvd_camera.h"
#include "game/vehicle/kvd_car_controller_v3.h"

namespace zt {

namespace {

using S = OBRGameStatus;
constexpr const char* kPrefix = "<color=blue>[OBRResultManager]</color>";

}  // namespace

Ref<OBRResultManager> OBRResultManager::Instance() { return instance_; }

void OBRResultManager::OnWake() { instance_ = Ref<OBRResultManager>(this); }

void OBRResultManager::OnDestroy() {
  if (instance_.Get() == this) instance_ = {};
}

void OBRResultManager::ShowResultCanvas(bool lastRound, S status, bool isGameFinished, bool) {
  SpecMode();
  Ref<OBRMatch> match = OBRMatch::Running();
  if (!match) return;
  if (!isShow) {
    // Shown already: later reports may still tell who won.
    InferWinner();
    ShowResult();
    return;
  }
  for (const OBRPlayerInfo& info : match->carInfoList) {
    if (!info.playerCar) continue;
    if (Ref<OBRCarRelay> car = info.playerCar->Get<OBRCarRelay>()) car->distanceControl = false;
  }
  Log::Error("last Round {}", lastRound);
  const OBRPlayerInfo* mine = match->MyPlayerInfo();
  if (lastRound && !isGameFinished) {
    if (mine && match->distanceInfo.contains(mine->playerViewId)) {
      currrentStatus = status;
      match->SendMyDistanceEvent();
      // A player who went out meanwhile is waited for no longer.
      TryDecide();
    } else {
      Log::Info("lastRound false");
    }
    return;
  }
  // A match that ended with nobody left has no own record to judge.
  const bool playing = mine && mine->playerGameStatus == S::Playing;
  bool won = false;
  if (status == S::Finish || status == S::Disconnect || status == S::TimeOut) {
    won = playing && (status != S::TimeOut || match->isStayArea);
    if (!won) Log::Info("{} alan dışında kaldım. {} {}", kPrefix, StatusName(status), match->isStayArea);
  }
  if (won) {
    WinControl();
    Log::Info("Oyunu ben kazandım.");
    AnnounceWinner(RelayClient::PlayerName());
  }
  Log::Info("winnerPlayer {}", isWinnerPlayer);
  InferWinner();
  ShowResult();
  isShow = false;
}

void OBRResultManager::SetDistanceOtherPlayers(int playerViewId, float distance) {
  Ref<OBRMatch> match = OBRMatch::Running();
  if (!match) return;
  if (isDistanceComplete) {
    // Decided here already; the reports still tell the others' screens who was nearest.
    match->distanceInfo[playerViewId] = distance;
    InferWinner();
    ShowResult();
    return;
  }
  match->distanceInfo[playerViewId] = distance;
  reported_.insert(playerViewId);
  ++countDistance;
  TryDecide();
}

void OBRResultManager::TryDecide() {
  Ref<OBRMatch> match = OBRMatch::Running();
  if (!match || isDistanceComplete) return;
  // Every client decides from the same reported distances, each from its car's owner, rather than from its own
  // measurements of the others, or from one player's report counted twice.
  int active = 0;
  for (const OBRPlayerInfo& info : match->carInfoList) {
    if (info.playerGameStatus != S::Playing || !info.playerCar || !match->distanceInfo.contains(info.playerViewId)) {
      continue;
    }
    ++active;
    if (!reported_.contains(info.playerViewId)) return;
  }
  Log::Error("ActivePlayer {} Count {}", active, countDistance);
  if (active == 0) return;
  Log::Error("Sonuç Ekranı Düzenlendi. Devam ediliyor...");
  isDistanceComplete = true;
  ShowUIContinue();
}

void OBRResultManager::ShowUIContinue() {
  Ref<OBRMatch> match = OBRMatch::Running();
  if (!match) return;
  const OBRPlayerInfo* mine = match->MyPlayerInfo();
  if (mine && match->distanceInfo.contains(mine->playerViewId)) {
    const std::string nearestName = NearerThanMine(*match, *mine);
    const bool nearest = nearestName.empty();
    const bool playing = mine->playerGameStatus == S::Playing;
    bool won = false;
    if (currrentStatus == S::Finish || currrentStatus == S::Disconnect) {
      won = playing;
    } else if (currrentStatus == S::TimeOut) {
      won = playing && match->isStayArea;
    } else if (nearest && match->isStayArea) {
      Log::Info("{} oyunu ben kazandım.", kPrefix);
      won = true;
    } else {
      Log::Info("{} Kazanan : {}", kPrefix, nearestName);
    }
    if (won) {
      WinControl();
      AnnounceWinner(RelayClient::PlayerName());
    }
  }
  InferWinner();
  ShowResult();
}

void OBRResultManager::WinControl() { PayReward(); }

std::vector<OBRPlayerInfo> OBRResultManager::OrderList(const std::vector<OBRPlayerInfo>& list) const {
  std::vector<OBRPlayerInfo> ordered;
  const auto take = [&](auto&& wanted) {
    for (const OBRPlayerInfo& info : list) {
      const bool listed = std::any_of(ordered.begin(), ordered.end(),
                                      [&](const OBRPlayerInfo& o) { return o.playerName == info.playerName; });
      if (!listed && wanted(info)) ordered.push_back(info);
    }
  };
  if (!isWinnerPlayer.empty()) take([&](const OBRPlayerInfo& info) { return info.playerName == isWinnerPlayer; });
  take([](const OBRPlayerInfo& info) { return info.playerGameStatus == S::Playing; });
  take([](const OBRPlayerInfo& info) { return IsOut(info.playerGameStatus); });
  take([](const OBRPlayerInfo&) { return true; });
  return ordered;
}

void OBRResultManager::ShowResult() {
  Ref<OBRMatch> match = OBRMatch::Running();
  if (!match) return;
  ShowRows(OrderList(match->carInfoList));
  const OBRPlayerInfo* mine = match->MyPlayerInfo();
  Log::Info("{} oyun durumum : {}", kPrefix, mine ? StatusName(mine->playerGameStatus) : "none");
}

void OBRResultManager::InferWinner() {
  Ref<OBRMatch> match = OBRMatch::Running();
  if (!match || !isWinnerPlayer.empty()) return;
  std::vector<const OBRPlayerInfo*> playing;
  bool allDecided = true;
  for (const OBRPlayerInfo& info : match->carInfoList) {
    if (info.playerGameStatus == S::Playing) {
      playing.push_back(&info);
    } else if (!IsOut(info.playerGameStatus)) {
      allDecided = false;
    }
  }
  if (!allDecided || playing.empty()) return;
  if (playing.size() == 1) {
    if (!match->MatchBegun() || match->isWaiting) return;
    AnnounceWinner(playing.front()->playerName);
    return;
  }
  // At the end of the last round: the nearest of the reported distances, once every player still in has reported.
  if (!isDistanceComplete) return;
  const OBRPlayerInfo* nearest = nullptr;
  for (const OBRPlayerInfo* info : playing) {
    const auto found = match->distanceInfo.find(info->playerViewId);
    if (found == match->distanceInfo.end()) return;
    if (!nearest || found->second < match->distanceInfo.at(nearest->playerViewId)) nearest = info;
  }
  if (nearest) AnnounceWinner(nearest->playerName);
}

void OBRResultManager::SpecMode() {
  Ref<OBRMatch> match = OBRMatch::Running();
  if (!match || !match->kvdCamera) return;
  std::vector<Ref<KVD_CarControllerV3>> cars;
  for (const OBRPlayerInfo& info : match->carInfoList) {
    if (!info.playerCar || info.playerGameStatus != S::Playing) continue;
    if (Ref<KVD_CarControllerV3> car = info.playerCar->Get<KVD_CarControllerV3>()) cars.push_back(car);
  }
  if (cars.size() < 2) return;
  SceneObject& watched = Rng().Pick(cars)->Object();
  match->kvdCamera->SetTarget(watched);
  for (const OBRPlayerInfo& info : match->carInfoList) {
    if (info.playerCar.Get() == &watched) Log::Info("{} watching {}", kPrefix, info.playerName);
  }
}

}  // namespace zt
