#pragma once

#include <cstdint>
#include <string>

#include "engine/base/color.h"
#include "engine/base/ordered_map.h"
#include "engine/base/ref.h"
#include "game/core/singleton.h"

namespace zt {

struct Sprite;

/// The five leagues of the ranked race (spelled so), in the order of their points.
enum class Leauge : int32_t { Bronze = 0, Silver = 1, Gold = 2, Platinium = 3, Diamond = 4 };

/// The league of a rank point total: below 1500 Bronze, below 2000 Silver, below 2500 Gold, below 3000 Platinium,
/// else Diamond.
Leauge GetLeauge(int points);
/// The league after that of `points`; Diamond stays Diamond.
Leauge GetNextLeauge(int points);
/// "Bronze", "Silver", "Gold", "Platinium" or "Diamond".
std::string LeaugeName(Leauge leauge);

/// How one league is shown.
struct LeaugeInfo {
  int minScore = 0;
  int maxScore = 0;  ///< Equal to `minScore` for the open-ended top league, shown as "3000+".
  Color color = colors::kWhite;
  Asset<Sprite> icon;
  std::string label;  ///< The league's name, in English; translated where shown.
};
using LeaugeTypeData = OrderedMap<Leauge, LeaugeInfo>;

/// The single league table of a scene: the ranked panel of the menu and the ranked profile read it.
class RankLeaugeInfos : public SingletonBehaviour<RankLeaugeInfos> {
 public:
  LeaugeTypeData leauges;

  Leauge GetLeauge(int point) const { return zt::GetLeauge(point); }
  const LeaugeInfo& GetLeaugeInfo(int point) const;
  Leauge GetNextLeauge(int point) const { return zt::GetNextLeauge(point); }
  const LeaugeInfo& GetNextLeaugeInfo(int point) const;
};

/// The colour that shows a league: bronze, silver, gold, a pale teal and a light blue.
Color LeaugeColor(Leauge leauge);
/// The league records that every league table holds: ranges, colours, the icons "Sprites/Leagues/<name>" and labels.
LeaugeTypeData DefaultLeaugeTable();

}  // namespace zt
