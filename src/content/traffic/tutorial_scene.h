#pragma once

namespace zt {

/// The five-step driving lesson over the big city, "Tutorial", its narrator pictures, and its entry in the main menu
/// with the question put to a new player.
void AddTutorial();

}  // namespace zt
