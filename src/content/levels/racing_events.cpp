/*
 * Hands out racing events by name, registering each on its first request, so raisers and listeners
 * can ask in either order.
 */
#include "content/levels/racing_events.h"

#include "engine/resources/resources.h"
#include "game/core/game_event.h"

namespace zt {

Asset<GameEvent> RacingEvent(std::string_view name) {
  const std::string path = "Events/Racing/" + std::string(name);
  if (!Resources::Exists<GameEvent>(path)) Resources::Register<GameEvent>(path, [] { return MakeAsset<GameEvent>(); });
  return Resources::Load<GameEvent>(path);
}

}  // namespace zt
