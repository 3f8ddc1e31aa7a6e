#pragma once

#include "game/online/battleroyale/obr_team_match_relay.h"

namespace zt {

/// The two-against-two battle royale's controller: the round machinery of the solo match, where the master spawns
/// only once the others' cars are registered and opens the waiting window then, a late start needs players of both
/// teams, and the round counter reads 0 after the last zone.
class OBRTeamMatchSystem final : public OBRTeamMatchRelay {
 public:
  static Ref<OBRTeamMatchSystem> Instance();

 protected:
  bool SpawnOpensWindow() const override { return true; }
  int RoundAfterLastZone() const override { return 0; }
  bool CanStartLate() const override;
  void ShowNoWinner() override;
};

}  // namespace zt
