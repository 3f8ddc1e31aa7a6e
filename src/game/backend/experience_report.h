#pragma once

#include <string_view>

#include "engine/scene/component.h"

namespace zt {

/// Tells the backend of experience that a win earned ("QUIZ_RESULT", with no gold). The backend keeps the player's
/// experience, so its answer's total becomes the profile's, also when it comes after the player has left the result
/// screen, as on a slow line: else the next upload of the profile would write the win away again. `what` names the win
/// in the log.
void ReportWinExperience(int xp, std::string_view what);

}  // namespace zt
