/*
 * Builds the two fixed tables behind the daily quests: what a quest pays, and what the player must
 * do to finish it. Each is filled by a lambda on first use and kept in a function-local static, so
 * later calls return the same object. The quest id joins them: a quest is drawn from the
 * definitions, and its claim looks the reward up by the same id, so a new definition needs a price
 * row as well. The sub id is the text a reported action must match exactly, and its number often
 * differs from the quest's.
 */
#include "game/progression/dq_definitions.h"
#include "engine/base/ordered_map.h"

namespace zt {

const OrderedMap<std::string, DailyQuestPriceInfo>& DQMainInfo::DailyQuestPriceInfos() {
  static const OrderedMap<std::string, DailyQuestPriceInfo> table = [] {
    OrderedMap<std::string, DailyQuestPriceInfo> rows;
    // Quest numbers that pay gold, with their reputation points; every other quest pays 8,000 cash.
    const OrderedMap<int, int> gold = {{1, 0},   {7, 0},   {8, 15},  {9, 0},   {10, 0}, {11, 0},  {13, 0},  {14, 0},
                                       {15, 15}, {17, 10}, {18, 0},  {38, 0},  {41, 0}, {42, 0},  {43, 0},  {44, 0},
                                       {45, 0},  {47, 0},  {48, 25}, {49, 10}, {52, 0}, {55, 20}, {58, 10}, {61, 10}};
    // Consulted only for quests that are not in `gold`, since those carry their points there.
    const OrderedMap<int, int> cashReputation = {{29, 10}, {30, 10}, {31, 10}, {32, 10}, {35, 20}, {39, 15}};
    // A quest numbered above 62 would get no row, and claiming it would end without a payment.
    for (int id = 1; id <= 62; ++id) {
      DailyQuestPriceInfo info;
      if (auto found = gold.find(id); found != gold.end()) {
        // Quest 8 gives 30 gold and 15 points, quest 48 gives 100 gold and 25 points.
        info = {id == 48 ? 100 : 30, true, found->second};
      } else {
        auto rep = cashReputation.find(id);
        // Quest 29 gives 8,000 cash and 10 points; quest 2 is in neither list and gives 8,000 cash
        // and no points.
        info = {8000, false, rep == cashReputation.end() ? 0 : rep->second};
      }
      rows["DQ_ID" + std::to_string(id)] = info;
    }
    return rows;
  }();
  return table;
}

DQScriptableObject& DQScriptableObject::Shared() {
  static DQScriptableObject definitions = [] {
    DQScriptableObject made;
    auto add = [&](const std::string& id, const std::string& sub, int max, const std::string& text) {
      made.DailyQuestBaseInfosDict[id] = {id,
                                          {.dailyQuestSubID = sub, .dailyQuestMaxStep = max, .dailyQuestInfo = text}};
    };
    // Only actions that the game reports today.
    add("DQ_ID41", "DQSub_ID41", 3, "Start 3 time-attack levels");
    // Shares its sub id with the quest above, so one started level moves both when both are
    // active.
    add("DQ_ID42", "DQSub_ID41", 5, "Start 5 time-attack levels");
    add("DQ_ID19", "DQSub_ID18", 10000, "Earn 10,000 cash");
    add("DQ_ID20", "DQSub_ID18", 25000, "Earn 25,000 cash");
    // Cash gains count here too, as well as spending.
    add("DQ_ID16", "DQSub_ID16", 20000, "Earn or spend 20,000 cash");
    add("DQ_ID1", "DQSub_ID1", 1, "Buy a car");
    add("DQ_ID12", "DQSub_ID12", 1, "Paint a car in the workshop");
    add("DQ_ID2", "DQSub_ID2", 1, "Upgrade a car's nitro");
    add("DQ_ID6", "DQSub_ID6", 2, "Buy 2 performance upgrades");
    add("DQ_ID7", "DQSub_ID8", 1, "Raise a car's power to level 3");
    add("DQ_ID9", "DQSub_ID9", 1, "Raise a car's brakes to level 3");
    add("DQ_ID10", "DQSub_ID10", 1, "Raise a car's grip to level 3");
    add("DQ_ID11", "DQSub_ID11", 1, "Raise a car's nitro to level 3");
    add("DQ_ID13", "DQSub_ID13", 1, "Buy a classic car");
    add("DQ_ID14", "DQSub_ID14", 1, "Buy an SUV");
    add("DQ_ID15", "DQSub_ID15", 1, "Buy a supersport car");
    add("DQ_ID3", "DQSub_ID4", 1, "Change the rims of a car");
    add("DQ_ID4", "DQSub_ID25", 1, "Fit a spoiler to a car");
    add("DQ_ID5", "DQSub_ID27", 1, "Fit neon lights to a car");
    add("DQ_ID21", "DQSub_ID26", 1, "Fit police lights or a body kit");
    add("DQ_ID22", "DQSub_ID3", 3, "Buy 3 decals in the workshop");
    add("DQ_ID23", "DQSub_ID33", 1, "Choose a steering wheel");
    add("DQ_ID49", "DQSub_ID49", 1, "Claim a ZentaroPass gift");
    add("DQ_ID17", "DQSub_ID17", 3, "Win 3 offline levels");
    add("DQ_ID24", "DQSub_ID7", 1, "Use photo mode");
    // Counted as a city room's scene loads (the scene table of `DQSubEventManager`).
    add("DQ_ID29", "DQSub_ID29", 1, "Drive in an online city");
    return made;
  }();
  return definitions;
}

}  // namespace zt
