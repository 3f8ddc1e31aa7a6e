#pragma once

#include "game/online/battleroyale/obr_car_info_manager.h"

namespace zt {

class OBRResultManager;

/// The solo battle royale: the last player still playing wins, or at the fifth deadline the one nearest the last
/// zone's centre. The master opens the waiting window as soon as the scene stands.
class OnlineBattleRoyaleSystem final : public OBRCarInfoManager {
 public:
  Ref<OBRResultManager> obrResultManager;

  static Ref<OnlineBattleRoyaleSystem> Instance();
  bool TeamMatch() const override { return false; }

 protected:
  bool SpawnOpensWindow() const override { return false; }
  int RoundAfterLastZone() const override { return kZones - 1; }
  bool CanStartLate() const override { return !carInfoList.empty(); }
  void ShowNoWinner() override;
  void Decide(const std::string& name, OBRGameStatus state, const StillPlaying& playing) override;
  void OnLastZoneDecided(const OBRPlayerInfo& nearest, bool ownNearest) override;
};

}  // namespace zt
