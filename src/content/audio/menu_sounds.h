#pragma once

#include <string>
#include <vector>

namespace zt {

/// The interface's sound effects under "Audios/", the menu's and the online city's music under "Music/", the radio's tracks under "Radio/"
/// and the cities' background sound under "Ambience/": all synthesised when first heard.
void AddMenuSounds();

/// The menu's playlist, the online city's and the radio's tracks, as resource paths.
const std::vector<std::string>& MenuMusicTracks();
const std::vector<std::string>& CityMusicTracks();
const std::vector<std::string>& RadioTracks();

/// The street's background sound by day, and at dusk.
inline constexpr const char* kCityAmbience = "Ambience/City";
inline constexpr const char* kDuskAmbience = "Ambience/Dusk";

/// The drag race's two tunes: a tick for each second of the start's count and the start itself, and the result.
inline constexpr const char* kDragRaceCountdownTune = "Audios/DragRaceCountdown";
inline constexpr const char* kDragRaceResultTune = "Audios/DragRaceResult";

}  // namespace zt
