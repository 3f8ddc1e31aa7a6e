#pragma once

#include <string>
#include <vector>

namespace zt {

/// The interface's sound effects under "Audios/", the menu's music under "Music/" and the radio's tracks under
/// "Radio/": all synthesised when first heard.
void AddMenuSounds();

/// The menu's playlist and the radio's tracks, as resource paths.
const std::vector<std::string>& MenuMusicTracks();
const std::vector<std::string>& RadioTracks();

}  // namespace zt
