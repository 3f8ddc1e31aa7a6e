#pragma once

#include <vector>

#include "game/online/battleroyale/obr_results.h"

namespace zt {

/// The solo match's end on this client: whether the local player won, the reward, the result rows in result order,
/// and the camera on a player still driving. At the fifth deadline the players still in the zone report their
/// distances to its centre (event 157), and the nearest of the reports wins (the match decides it, for both variants).
class OBRResultManager : public OBRResults {
 public:
  bool isDistanceComplete = false;  ///< The last zone has been decided.

  static Ref<OBRResultManager> Instance();

  /// Called by the registry when this client's match is over or no other player is left playing.
  void ShowResultCanvas(bool lastRound, OBRGameStatus status, bool isGameFinished, bool isMyGameFinish);
  /// The last zone's decision: `nearest` reported the smallest distance; `ownNearest` when the own car is as near.
  void ShowUIContinue(const std::string& nearest, bool ownNearest);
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
  /// What every client can tell of the winner from the reports: the last player still playing, or the last zone's
  /// nearest.
  void InferWinner();

  bool noWinnerTold_ = false;
  static inline Ref<OBRResultManager> instance_;
};

}  // namespace zt
