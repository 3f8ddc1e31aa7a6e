#pragma once

#include <string_view>

#include "engine/scene/component.h"

namespace zt {

/// Tells the backend of experience that a win earned ("QUIZ_RESULT", with no gold). The backend keeps the player's
/// experience, so its answer's total becomes the profile's; an answer that comes after `owner` is gone is dropped.
/// `what` names the win in the log.
void ReportWinExperience(const Component& owner, int xp, std::string_view what);

}  // namespace zt
