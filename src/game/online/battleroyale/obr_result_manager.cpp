#include "game/online/battleroyale/obr_result_manager.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene/scene_object.h"
#include "game/online/battleroyale/obr_car_info_manager.h"
#include "game/online/battleroyale/obr_car_relay.h"
#include "game/online/net/relay_client.h"
#include "game/vehicle/kvd_camera.h"
#include "game/vehicle/kvd_car_controller_v3.h"

namespace zt {

namespace {

using S = OBRGameStatus;
constexpr const char* kPrefix = "[OBRResultManager]";

}  // namespace

Ref<OBRResultManager> OBRResultManager::Instance() { return instance_; }

void OBRResultManager::OnWake() { instance_ = Ref<OBRResultManager>(this); }

void OBRResultManager::OnDestroy() {
  if (instance_.Get() == this) instance_ = {};
}

void OBRResultManager::ShowResultCanvas(bool lastRound, S status, bool isGameFinished, bool) {
  SpecMode();
  Ref<OBRCarInfoManager> match = OBRCarInfoManager::Running();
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
    // The own game ended in the last round while others still play: the result waits for the last zone's reports,
    // or for the others to go out.
    if (!mine || !match->distanceInfo.count(mine->playerViewId)) Log::Error("lastRound false");
    Log::Info("{} waiting for the last zone", kPrefix);
    return;
  }
  // A match that ended with nobody left has no own record to judge.
  const bool playing = mine && mine->playerGameStatus == S::Playing;
  bool won = false;
  if (status == S::Finish || status == S::Disconnect || status == S::TimeOut) {
    won = playing && (status != S::TimeOut || match->isStayArea);
    if (!won) Log::Info("{} alan dışında kaldım. {} {}", kPrefix, StatusName(status), match->isStayArea);
    // The others went out at a deadline that the own clock has not quite reached: outside the zone, so is the own car,
    // and the others must hear it, or they would take the last one left for the winner.
    if (playing && status == S::TimeOut && !match->isStayArea) match->OutOfTheZone();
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

void OBRResultManager::ShowUIContinue(const std::string& nearest, bool ownNearest) {
  Ref<OBRCarInfoManager> match = OBRCarInfoManager::Running();
  if (!match || isDistanceComplete) return;
  isDistanceComplete = true;
  Log::Error("Sonuç Ekranı Düzenlendi. Devam ediliyor...");
  for (const OBRPlayerInfo& info : match->carInfoList) {
    if (!info.playerCar) continue;
    if (Ref<OBRCarRelay> car = info.playerCar->Get<OBRCarRelay>()) car->distanceControl = false;
  }
  // The own report was made at the deadline inside the zone, so being nearest is the whole of the win.
  if (ownNearest) {
    Log::Info("{} oyunu ben kazandım.", kPrefix);
    WinControl();
    AnnounceWinner(RelayClient::PlayerName());
  } else {
    Log::Info("{} Kazanan : {}", kPrefix, nearest);
    AnnounceWinner(nearest);
  }
  ShowResult();
  isShow = false;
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
  Ref<OBRCarInfoManager> match = OBRCarInfoManager::Running();
  if (!match) return;
  ShowRows(OrderList(match->carInfoList));
  const OBRPlayerInfo* mine = match->MyPlayerInfo();
  Log::Info("{} oyun durumum : {}", kPrefix, mine ? StatusName(mine->playerGameStatus) : "none");
}

void OBRResultManager::InferWinner() {
  Ref<OBRCarInfoManager> match = OBRCarInfoManager::Running();
  if (!match) return;
  // Players who go out at one deadline report one after the other: the last of them looked like the winner until his
  // own report came. Only the own client's win rule names the own player, and it never takes its word back.
  if (!isWinnerPlayer.empty() && !isReward) {
    for (const OBRPlayerInfo& info : match->carInfoList) {
      if (info.playerName == isWinnerPlayer && IsOut(info.playerGameStatus)) RetractWinner();
    }
  }
  if (!isWinnerPlayer.empty()) return;
  const bool allOut = !match->carInfoList.empty() &&
                      std::all_of(match->carInfoList.begin(), match->carInfoList.end(),
                                  [](const OBRPlayerInfo& info) { return IsOut(info.playerGameStatus); });
  if (allOut && match->MatchBegun() && !noWinnerTold_) {
    noWinnerTold_ = true;
    Log::Info("[OBR] nobody won: every player is out");
  }
  std::vector<const OBRPlayerInfo*> playing;
  bool allDecided = true;
  for (const OBRPlayerInfo& info : match->carInfoList) {
    if (info.playerGameStatus == S::Playing) {
      playing.push_back(&info);
    } else if (!IsOut(info.playerGameStatus)) {
      allDecided = false;
    }
  }
  // Once a player has reached the fifth deadline in the zone, only the last zone's reports name the winner.
  if (match->LastZoneReached()) {
    if (match->LastZoneWinner()) AnnounceWinner(*match->LastZoneWinner());
    return;
  }
  if (!allDecided || playing.size() != 1 || !match->MatchBegun() || match->isWaiting) return;
  // The own record still in play here went out itself: had it won, the win rule would have named it.
  if (playing.front()->playerName == RelayClient::PlayerName()) return;
  AnnounceWinner(playing.front()->playerName);
}

void OBRResultManager::SpecMode() {
  Ref<OBRCarInfoManager> match = OBRCarInfoManager::Running();
  if (!match || !match->kvdCamera) return;
  KVD_Camera& camera = *match->kvdCamera;
  // Only a car still drawn can be watched: the notice of a player's end hides his car before his status changes, and
  // the cars that stay in the last zone are hidden while their status is still Playing.
  std::vector<Ref<KVD_CarControllerV3>> cars;
  for (const OBRPlayerInfo& info : match->carInfoList) {
    if (!info.playerCar || info.playerGameStatus != S::Playing || !info.playerCar->ActiveInHierarchy()) continue;
    if (Ref<KVD_CarControllerV3> car = info.playerCar->Get<KVD_CarControllerV3>()) cars.push_back(car);
  }
  SceneObject* watched = nullptr;
  if (cars.size() >= 2) {
    watched = &Rng().Pick(cars)->Object();
  } else {
    // With fewer the camera stays, unless the car it follows is gone: a view left inside a hidden car shows nothing.
    const Ref<KVD_CarControllerV3>& followed = camera.playerCar;
    if (followed && followed->Object().ActiveInHierarchy()) return;
    if (cars.empty()) {
      if (followed) {
        camera.Overlook(followed->Object().Position());
      } else if (match->myCar) {
        camera.Overlook(match->myCar->Position());
      }
      return;
    }
    watched = &cars.front()->Object();
  }
  camera.SetTarget(*watched);
  for (const OBRPlayerInfo& info : match->carInfoList) {
    if (info.playerCar.Get() == watched) Log::Info("{} watching {}", kPrefix, info.playerName);
  }
}

}  // namespace zt
