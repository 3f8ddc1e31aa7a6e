#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/core/singleton.h"
#include "game/online/ranked/online_ranked_race_state.h"

namespace zt {

class Text;

/// One row of the in-race standings: the position and the name.
class OnlineRankedRaceUI : public Component {
 public:
  Ref<Text> playerRankText;
  Ref<Text> playerNameText;
};

/// A racer's car as the registry knows it.
struct OnlineRankedRacePlayerInfo {
  std::string playerName;  ///< The owner's realtime nickname.
  bool isReady = false;
  int playerCarViewId = 0;
  int playerOrder = 0;  ///< Arrival position: 0 for the first car registered, 1 for the second.
  Ref<SceneObject> playerCarObject;

  OnlineRankedRacePlayerInfo() = default;
  OnlineRankedRacePlayerInfo(std::string name, int viewId, Ref<SceneObject> car)
      : playerName(std::move(name)), playerCarViewId(viewId), playerCarObject(std::move(car)) {}
};

/// A racer as the race shows and reports him.
struct OnlineRankedRacePlayerInGameInfo {
  std::string playerName;
  int playerCarViewID = -1;    ///< -1 for a record made without a car.
  int playerOrder = 0;         ///< The registration position (0, 1) until the race runs, then 1 or 2.
  std::string playerIcon;      ///< The profile icon id.
  OnlineRankedRacePlayerState playerState = OnlineRankedRacePlayerState::Default;
  Ref<OnlineRankedRaceUI> playerUI;  ///< Empty for a record made without a car.
  std::string playerIDNumber;  ///< The backend id number, compared as text.
  /// Seconds from the release of the car to the finish, as the racer's own game measured them and sent them with
  /// his finish, so that every screen shows the same time; negative while he has not finished.
  float finishTime = -1;

  OnlineRankedRacePlayerInGameInfo() = default;
  OnlineRankedRacePlayerInGameInfo(std::string name, int viewId, int order, OnlineRankedRacePlayerState state,
                                   std::string icon, Ref<OnlineRankedRaceUI> row, std::string idNumber)
      : playerName(std::move(name)), playerCarViewID(viewId), playerOrder(order), playerIcon(std::move(icon)),
        playerState(state), playerUI(std::move(row)), playerIDNumber(std::move(idNumber)) {}
};

/// The ranked race's registry of its two racers: who is ready, which car is whose, the live order, and, at the end of
/// the race, which result screen is shown. Racers are told apart by their realtime nickname.
class OnlineRankedRacePlayerInfoController : public SingletonBehaviour<OnlineRankedRacePlayerInfoController> {
 public:
  std::vector<OnlineRankedRacePlayerInfo> racingPlayerInfo;
  std::vector<OnlineRankedRacePlayerInGameInfo> playerInGameInfo;
  Ref<SceneObject> myCar;
  Ref<SceneObject> otherCar;
  bool playersReady = false;  ///< Two in-game records are known; turns true once.
  Ref<Text> debugText;
  std::vector<Ref<OnlineRankedRaceUI>> playerUI;  ///< Row i shows the i-th in-game record.
  /// The standings panel whose first and last child the local row becomes.
  Ref<SceneObject> standingsPanel;

  /// Registers a networked car: its racing and in-game records, the own car, and on the master the first exchange
  /// of the handshake.
  void AddCarInfo(const std::string& name, int viewId, Ref<SceneObject> car, const std::string& idNumber,
                  const std::string& icon);
  /// Appends a ready-made racing record without any check (the computer-driven fallback car).
  void AddCarInfo(OnlineRankedRacePlayerInfo info);
  void AddPlayerInGameInfo(const std::string& name, int viewId, const std::string& idNumber, const std::string& icon);
  void UpdatePlayerReadyInfo(const std::string& name);
  void UpdateStatePlayerInGameInfo(const std::string& name, OnlineRankedRacePlayerState state);
  void PlayerInGameInfoPlayState();
  /// The live order: own and other position, 1 or 2.
  void UpdatePlayerOrder(int own, int other);
  /// A racer finished, ran out of time or left: the first report fixes the order, and the result screen follows.
  /// `finishTime` is the time a finish carried, already checked; without one the own race clock gives it.
  void UpdateFinishPlayerInGameInfo(const std::string& name, OnlineRankedRacePlayerState state,
                                    std::optional<float> finishTime = std::nullopt);
  /// The race never started in time.
  void RaceFinishTimeOut();
  /// The local player's in-game record, or null.
  OnlineRankedRacePlayerInGameInfo* GetMyInfo();
  OnlineRankedRacePlayerInGameInfo* FindInGame(const std::string& name);
  OnlineRankedRacePlayerInfo* FindRacing(const std::string& name);
  void DeletePlayerInfo(const std::string& name);
  void UpdateDebugText();
  /// The text that `UpdateDebugText` writes.
  std::string DebugText() const;

  /// The local player's realtime nickname; the relay's name in a room, else the profile's.
  static std::string LocalName();
};

}  // namespace zt
