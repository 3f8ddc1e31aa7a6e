#include "game/online/ranked/online_ranked_race_minimap_syncer.h"

#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/routine.h"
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
  // The local player's marker is the car's own map marker, which the car puts on in a ranked race.
  co_await Until([this] { return static_cast<bool>(Object().Find(kMarker)); });
  icon = Object().Find(kMarker)->Get<Renderer>();
  Ref<OnlineRankedRaceBotModeController> bot = OnlineRankedRaceBotModeController::Instance();
  if (icon && bot && bot->isBotMode && icon->MaterialCount() > 0) icon->OwnMaterial()->SetColor("_Color", colors::kRed);
}

}  // namespace zt
