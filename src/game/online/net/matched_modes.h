#pragma once

#include <span>
#include <string>
#include <string_view>

namespace zt {

/// A mode that the backend's queue fills: what the queue calls it, what "currentMode" says while it runs, the scene
/// that the loading screen loads, and the mode's own scene that the map adds on top of itself ("" when the loaded
/// scene is the mode's own). Every queued mode enters its matched room and its scene through this one table.
struct MatchedMode {
  std::string_view roomType;
  std::string_view currentMode;
  std::string_view mapScene;
  std::string_view modeScene;
  std::string_view label;  ///< The queue menu's button.
};

namespace matched_modes {

std::span<const MatchedMode> All();
/// Nothing for a room type that no mode has.
const MatchedMode* OfRoomType(std::string_view roomType);
/// The mode whose "currentMode" this is; nothing for modes that the queue does not fill.
const MatchedMode* OfCurrentMode(std::string_view currentMode);
/// Whether its scenes are built, so that the menu offers it.
bool Playable(const MatchedMode& mode);

}  // namespace matched_modes

}  // namespace zt
