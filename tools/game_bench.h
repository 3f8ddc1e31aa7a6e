#pragma once

#include <functional>

namespace zt {

class Json;

/// Plays the real game in an off-screen 1280x720 window and prints its figures, the last line one JSON object:
/// the start to the main menu (with the first start's measurement of the machine, also given on its own), a second
/// start's, which measures nothing, and a level's load (work only: the
/// intro's and fades' frames are not drawn), frames a second driving in the city at quality 0 and 5 and at the
/// quality that the first start chose (each frame shown as a window shows it), each against the rasteriser's bare
/// limit, the spread of frame times, how much faster than real time the game runs with drawing off, and the peak
/// memory. ZENTARO_BENCH_FRAMES names a file for each measured frame's time. `more` adds further figures to the JSON
/// object once the game has quit, and says whether they were taken. Returns the exit code.
int RunGameBench(const std::function<bool(Json&)>& more = {});

}  // namespace zt
