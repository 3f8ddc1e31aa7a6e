#pragma once

namespace zt {

/// Raised after the player's username changed, so that name labels redraw.
inline constexpr const char* kNicknameChangedEvent = "Events/Menu/onNicknameChange";

/// Registers the own profile (opened from the top bar's icon), the username form and the name labels that follow it.
void AddProfileScreens();
/// Opens the username form over whatever screen is open.
void OpenUsernamePanel();

}  // namespace zt
