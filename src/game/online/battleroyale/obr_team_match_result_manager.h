#pragma once

#include <string>
#include <vector>

#include "game/online/battleroyale/obr_results.h"

namespace zt {

class OBRSpecUI;

/// The team match's end on this client: whether the local player won for his team, the winning team told to all
/// (event 155), the spectator view of a player who is out, the result table with the winning team first, and the
/// reward for every member of the winning team.
class OBRTeamMatchResultManager : public OBRResults {
 public:
  Ref<SceneObject> watchingCanvas;
  std::vector<Ref<OBRSpecUI>> specPlayerList;
  int winnerTeamID = -1;  ///< -1 for no winner.
  bool isFillSpec = false;
  Ref<OBRSpecUI> currentSpec;

  OBRTeamMatchResultManager() { rewardGold = 35; }

  static Ref<OBRTeamMatchResultManager> Instance();

  void ShowResultCanvas(bool lastRound, OBRGameStatus status);
  void ShowResultForTeamMatch(int teamId);
  /// The records of the team first, then the others, each in list order.
  static std::vector<OBRPlayerInfo> OrderListForTeamMatch(const std::vector<OBRPlayerInfo>& list, int teamId);
  void WinControl();
  void SpecMode();
  void ChangeSpecPlayer(const std::string& playerName);
  OBRGameStatus GetPlayerStatus(const std::string& playerName) const;

 protected:
  void OnWake() override;
  void OnDestroy() override;

 protected:
  bool IsWinner(const OBRPlayerInfo& info) const override { return winnerTeamID >= 0 && info.teamID == winnerTeamID; }

 private:
  void Watch(OBRSpecUI& row);

  static inline Ref<OBRTeamMatchResultManager> instance_;
};

}  // namespace zt
