/*
 * Turns rank points into a league and a league into its name, colour and display record. GetLeauge
 * alone decides by points; the next league and both record lookups build on its result. The score
 * ranges in the rows repeat its limits, so the two have to change together.
 */
#include "game/social/rank_leauge_infos.h"

#include <algorithm>

#include "engine/render/sprite.h"
#include "engine/resources/resources.h"

namespace zt {

// The limits belong to the higher league: 1499 is Bronze, 1500 Silver. Negative totals are Bronze
// too.
Leauge GetLeauge(int points) {
  if (points < 1500) return Leauge::Bronze;
  if (points < 2000) return Leauge::Silver;
  if (points < 2500) return Leauge::Gold;
  if (points < 3000) return Leauge::Platinium;
  return Leauge::Diamond;
}

Leauge GetNextLeauge(int points) {
  const Leauge current = GetLeauge(points);
  // Adding one works because the enum values are consecutive and in order of points.
  return current == Leauge::Diamond ? Leauge::Diamond : static_cast<Leauge>(static_cast<int>(current) + 1);
}

std::string LeaugeName(Leauge leauge) {
  static constexpr const char* kNames[] = {"Bronze", "Silver", "Gold", "Platinium", "Diamond"};
  return kNames[std::clamp(static_cast<int>(leauge), 0, 4)];
}

namespace {

struct LeaugeRow {
  Leauge leauge;
  int min, max;
  Color color;
  const char* label;
};

// LeaugeColor uses the enum value as an index here, so the rows must keep the enum's order.
constexpr LeaugeRow kLeaugeRows[] = {
    {Leauge::Bronze, 0, 1499, Color::Bytes(205, 127, 50, 255), "BRONZE LEAGUE"},
    {Leauge::Silver, 1500, 1999, Color::Bytes(192, 199, 208, 255), "SILVER LEAGUE"},
    {Leauge::Gold, 2000, 2499, Color::Bytes(255, 196, 40, 255), "GOLD LEAGUE"},
    {Leauge::Platinium, 2500, 2999, Color::Bytes(94, 224, 214, 255), "PLATINUM LEAGUE"},
    {Leauge::Diamond, 3000, 3000, Color::Bytes(120, 170, 255, 255), "DIAMOND LEAGUE"},
};

}  // namespace

Color LeaugeColor(Leauge leauge) { return kLeaugeRows[std::clamp(static_cast<int>(leauge), 0, 4)].color; }

LeaugeTypeData DefaultLeaugeTable() {
  LeaugeTypeData table;
  for (const LeaugeRow& row : kLeaugeRows) {
    // The icon path uses LeaugeName's spelling, "Platinium", while the label reads "PLATINUM";
    // changing the name would change the path.
    table[row.leauge] = LeaugeInfo{row.min, row.max, row.color,
                                   Resources::Load<Sprite>("Sprites/Leagues/" + LeaugeName(row.leauge)), row.label};
  }
  return table;
}

// Refers into `leauges`, which must be filled before the first lookup.
const LeaugeInfo& RankLeaugeInfos::GetLeaugeInfo(int point) const { return leauges.at(GetLeauge(point)); }

const LeaugeInfo& RankLeaugeInfos::GetNextLeaugeInfo(int point) const { return leauges.at(GetNextLeauge(point)); }

}  // namespace zt
