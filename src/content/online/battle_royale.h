#pragma once

namespace zt {

/// The battle royale's arena scene "OnlineBattleRoyale", which the matched room loads for both variants, with its
/// screens, sounds and the data the match reads.
void AddBattleRoyale();

}  // namespace zt
