#pragma once

#include <string_view>

#include "engine/base/ref.h"

namespace zt {

class GameEvent;

/// A racing level's shared event, "Events/Racing/<name>": the level templates raise it and the level screen listens.
/// "countdownEvent" is one count of the start, "canvasRacingMode" shows the race's own screen.
Asset<GameEvent> RacingEvent(std::string_view name);

}  // namespace zt
