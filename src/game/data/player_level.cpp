/*
 * Works out the player's level from stored experience and draws it with the ranked standing.
 * `OnWake` makes sure there is a threshold list and runs `DoStuff`, which reads the profile, fills
 * the level members and calls `ReflectUI`. `ReflectUI` draws from those members and finishes with
 * the ranked panel, whose values come straight from the profile.
 */
#include "game/data/player_level.h"

#include "engine/scene/scene_object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "game/data/database.h"
#include "game/social/rank_leauge_infos.h"
#include "game/ui/widgets/lang_text.h"

namespace zt {

namespace {

// Level 1 needs no threshold, so 200 levels use 199 entries.
constexpr int kUsedThresholds = PlayerLevel::kMaxLevel - 1;

}  // namespace

// Each level asks a little more than the one before: 100 experience for level 2, rising by 7% a level at first and
// by a steady 300 a level past level 60: about 3.8 million for level 200.
const std::vector<int>& PlayerLevelThresholds() {
  static const std::vector<int> thresholds = [] {
    std::vector<int> list;
    double step = 100;
    double total = 0;
    for (int k = 0; k < kUsedThresholds; ++k) {
      total += step;
      // Only the listed value is rounded to a ten; `total` stays exact so that rounding errors do
      // not add up. The list starts 100, 210 (from 207), 320 (from 321.49).
      list.push_back(static_cast<int>(std::lround(total / 10) * 10));
      step = k < 60 ? step * 1.07 : step + 300;
    }
    return list;
  }();
  return thresholds;
}

// The first threshold above `exp` decides, so the list must ascend. With 100, 210, 320, an
// experience of 209 gives level 2 and 210 gives level 3. Running off the end of the list gives
// level 200, even when the list is short.
int PlayerLevel::LevelOf(const std::vector<int>& thresholds, int exp) {
  for (int k = 0; k < kUsedThresholds && k < static_cast<int>(thresholds.size()); ++k) {
    if (exp < thresholds[k]) return k + 1;
  }
  return kMaxLevel;
}

void PlayerLevel::OnWake() {
  SingletonBehaviour::OnWake();
  if (IsDuplicate()) return;
  if (expList.empty()) expList = PlayerLevelThresholds();
  DoStuff();
}

int PlayerLevel::CalculateLevel(int exp) {
  cLevel = LevelOf(expList.empty() ? PlayerLevelThresholds() : expList, exp);
  return cLevel;
}

void PlayerLevel::DoStuff() {
  Database& db = Database::Instance();
  playerExp = db.Xp();
  playerPrevLevel = db.PrevLevel();
  level = LevelOf(expList, playerExp);
  if (level < kMaxLevel) {
    // `LevelOf` returns a level below 200 only for an entry it found, so index `level - 1` exists.
    nextIndex = level - 1;
    nextLevel = expList.at(nextIndex);
  } else {
    nextIndex = kUsedThresholds;
  }
  if (playerPrevLevel == 0) {
    playerPrevLevel = level;
  } else if (playerPrevLevel < level) {
    db.SetPrevLevel(level);
  }
  ReflectUI();
}

void PlayerLevel::ReflectUI() {
  if (!playerLevelText || !playerNextLevel) return;
  playerLevelText->text = std::to_string(level);
  playerNextLevel->text = std::to_string(playerExp);
  if (progressbar) {
    // The bar covers the current level only. At 150 experience, between 100 and 210, it is 300 *
    // 50 / 110, about 136 units wide. The `max` keeps two equal thresholds from dividing by zero.
    const int start = nextIndex > 0 ? expList.at(nextIndex - 1) : 0;
    const float width = level == kMaxLevel ? kBarWidth
                                           : kBarWidth * static_cast<float>(playerExp - start) /
                                                 static_cast<float>(std::max(1, nextLevel - start));
    progressbar->SetSizeDelta({width, 10});
  }
  RankScoreSet();
}

void RankStandingView::Draw() const {
  const Database& db = Database::Instance();
  const bool placed = db.PlayerPlacementDone() != 0;
  if (rankedPanel) rankedPanel->SetActive(placed);
  if (unrankedPanel) unrankedPanel->SetActive(!placed);
  if (!placed) {
    if (matchCount) matchCount->text = fmt::format("{}/3", db.PlayerRankedMatches());
    return;
  }
  if (rankScore) rankScore->text = std::to_string(db.RankPoint());
  const Ref<RankLeaugeInfos> leagues = RankLeaugeInfos::Instance();
  static const LeaugeTypeData common = DefaultLeaugeTable();
  const LeaugeTypeData& table = leagues && !leagues->leauges.empty() ? leagues->leauges : common;
  const auto found = table.find(GetLeauge(db.RankPoint()));
  // A league without a record leaves the old label and icon; the points are already drawn.
  if (found == table.end()) return;
  const LeaugeInfo& info = found->second;
  if (rankLabel) {
    rankLabel->text = info.label;
    rankLabel->color = info.color;
    // Its translation component translates the new league's English name (it keeps no earlier English).
    if (Ref<LangText> language = rankLabel->Object().Get<LangText>()) language->Test();
  }
  if (leaugeIcon) leaugeIcon->sprite = info.icon;
}

void PlayerLevel::RankScoreSet() {
  // The values fill the struct in its declaration order. Several share a type, so a swap would
  // compile and draw into the wrong widget.
  RankStandingView{rankedPanel, rankScore, rankLabel, leaugeIcon, unrankedPanel, matchCount}.Draw();
}

void PlayerLevel::GiveXP(int count) {
  Database::Instance().SetXp(Database::Instance().Xp() + count);
  Database::Instance().Save(true);
  ReflectUI();
}

}  // namespace zt
