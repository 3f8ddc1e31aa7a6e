#pragma once

#include "game/online/battleroyale/obr_car_info_manager.h"

namespace zt {

class OBRTeamMatchResultManager;

/// The team match's registry: the solo registry's records and events, with the team's own rules. A team is out when
/// none of its players still plays, and the other team wins; the winner tells the others his team (event 155); at
/// the fifth deadline the team of the player nearest the last zone's centre wins, by the players' own reports. The
/// screens' team counters follow every registration and every out-report.
class OBRTeamMatchRelay : public OBRCarInfoManager {
 public:
  Ref<OBRTeamMatchResultManager> obrResultManager;

  bool TeamMatch() const override { return true; }

 protected:
  void Decide(const std::string& name, OBRGameStatus state, const StillPlaying& playing) override;
  void OnRegistered(const std::string& name) override;
  void OnWinnerAnnounced(const MessageSender& sender, int teamId) override;
  void OnLastZoneDecided(const OBRPlayerInfo& nearest, bool ownNearest) override;
};

}  // namespace zt
