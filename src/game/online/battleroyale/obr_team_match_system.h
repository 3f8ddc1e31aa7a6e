#pragma once

#include "game/online/battleroyale/obr_match.h"

namespace zt {

class OBRTeamMatchResultManager;

/// The two-against-two battle royale: a team is out when none of its players still plays, and the other team wins;
/// at the fifth deadline the team of the player nearest the last zone's centre wins. Every client measures every car
/// itself, and the winner tells the others his team. The master spawns once the others' cars are registered, and
/// opens the waiting window only then.
class OBRTeamMatchSystem final : public OBRMatch {
 public:
  Ref<OBRTeamMatchResultManager> obrResultManager;

  static Ref<OBRTeamMatchSystem> Instance();
  bool TeamMatch() const override { return true; }

 protected:
  bool SpawnOpensWindow() const override { return true; }
  int RoundAfterLastZone() const override { return 0; }
  bool CanStartLate() const override;
  void ShowNoWinner() override;
  void Decide(const std::string& name, OBRGameStatus state, const StillPlaying& playing) override;
  void OnRegistered(const std::string& name) override;
  void OnWinnerAnnounced(const MessageSender& sender, int teamId) override;
};

}  // namespace zt
