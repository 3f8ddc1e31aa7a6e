#pragma once

#include <set>
#include <vector>

#include "game/online/battleroyale/obr_results.h"

namespace zt {

/// The solo match's end on this client: whether the local player won, the reward, the result rows in result order,
/// and the camera on a player still driving. In the last round the players still in the zone exchange their
/// distances to its centre (event 157), and the nearest wins.
class OBRResultManager : public OBRResults {
 public:
  OBRGameStatus currrentStatus = OBRGameStatus::None;  ///< The status handed over when the own distance was sent.
  int countDistance = 0;
  bool isDistanceComplete = false;

  static Ref<OBRResultManager> Instance();

  /// Called by the registry when this client's match is over or no other player is left playing.
  void ShowResultCanvas(bool lastRound, OBRGameStatus status, bool isGameFinished, bool isMyGameFinish);
  /// One player's last-round distance.
  void SetDistanceOtherPlayers(int playerViewId, float distance);
  void ShowUIContinue();
  void WinControl();
  /// The records in result order: the winner, those still playing, those out, the rest.
  std::vector<OBRPlayerInfo> OrderList(const std::vector<OBRPlayerInfo>& list) const;
  /// With two or more players still driving, the camera follows one of them at random.
  void SpecMode();

 protected:
  void OnWake() override;
  void OnDestroy() override;

 private:
  void ShowResult();
  /// The last-zone decision, once every car still in play has reported its own distance.
  void TryDecide();
  /// What every client can tell of the winner from the reports: the last player still playing, or the nearest of
  /// those who reported their distance at the end.
  void InferWinner();

  std::set<int> reported_;  ///< The cars whose owners reported their last-zone distance.
  static inline Ref<OBRResultManager> instance_;
};

}  // namespace zt
