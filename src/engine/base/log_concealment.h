#pragma once

#include <string_view>

namespace zt {

/// Leaves a credential, such as the player's id or a session token, out of every later message of the log, its
/// listeners included: requests and profiles carry them in many places. Texts shorter than 8 characters are ignored,
/// as they would blank out ordinary words.
void ConcealInLog(std::string_view secret);

}  // namespace zt
