/*
 * Sets the weather system's time of day at start, if there is one.
 */
#include "game/levels/level_night.h"

#include "engine/base/ref.h"
#include "platform/weather/weather_system.h"

namespace zt {

void LevelNight::OnStart() {
  if (Ref<WeatherSystem> weather = WeatherSystem::Instance()) weather->SetTimeOfDay(timeOfDay);
}

}  // namespace zt
