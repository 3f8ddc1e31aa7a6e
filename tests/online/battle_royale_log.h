#pragma once

#include <string>

#include "tests/online/online_session.h"

namespace zt {

/// The winner that a player's game of the battle royale named last, or "" when it named none.
std::string WinnerOf(const OnlineSession::Outcome& outcome);

}  // namespace zt
