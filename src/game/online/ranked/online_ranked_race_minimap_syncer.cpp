#include "game/online/ranked/online_ranked_race_minimap_syncer.h"

#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "game/online/ranked/online_ranked_race_bot_mode_controller.h"
#include "game/online/ranked/online_ranked_race_system.h"

namespace zt {

void OnlineRankedRaceMinimapSyncer::OnStart() {
  MinimapSyncer::OnStart();
  StartRoutine(WaiterIcon(), "WaiterIcon");
}

Routine OnlineRankedRaceMinimapSyncer::WaiterIcon() {
  co_await Until([] { return OnlineRankedRaceSystem::Exists(); });
  Ref<OnlineRankedRaceSystem> system = OnlineRankedRaceSystem::Instance();
  if (system && system->myIcon) icon = system->myIcon->GetInChildren<SpriteRenderer>(Inactive::Include);
  Ref<OnlineRankedRaceBotModeController> bot = OnlineRankedRaceBotModeController::Instance();
  if (icon && bot && bot->isBotMode) icon->color = colors::kRed;
}

}  // namespace zt
