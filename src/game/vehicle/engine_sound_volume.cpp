/*
 * Reads the saved engine loudness and clamps it: a stored 1.5 gives 1.
 */
#include "game/vehicle/engine_sound_volume.h"

#include "engine/base/math.h"
#include "engine/prefs/prefs.h"

namespace zt {

float EngineSoundVolume::Stored() { return Clamp01(Prefs::GetFloat(kPreference, 1)); }

}  // namespace zt
