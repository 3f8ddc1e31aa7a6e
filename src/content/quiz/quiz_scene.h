#pragma once

namespace zt {

/// The quiz duel: its scene with the match's panel, its assets, and the menu's quiz screen with the search, the duel
/// list and the invitation popup.
void AddQuiz();

/// The menu's quiz screens.
void AddQuizMenu();

}  // namespace zt
