#pragma once

namespace zt {

/// The solo theory test: a tile on the menu's play screen opens a test of 5 or 30 questions.
void AddTheoryTest();

}  // namespace zt
