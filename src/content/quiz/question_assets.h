#pragma once

namespace zt {

/// Registers the quiz's question assets: the duel's bank and the solo test's list.
void AddQuestionAssets();

}  // namespace zt
