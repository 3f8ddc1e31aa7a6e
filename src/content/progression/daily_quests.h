#pragma once

namespace zt {

/// The daily quests: their manager, the "DAILY QUESTS" menu button and its panel.
void AddDailyQuests();

}  // namespace zt
