#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/template.h"

namespace zt {

class Template;
class Text;

/// The week's leaderboard panel: asks the backend for the top players and the player's own place and shows them as
/// rows made from `rowTemplate` (its labels "Rank", "Name" and "Points").
class LeaderboardManagers : public Component {
 public:
  Ref<SceneObject> rows;
  Asset<Template> rowTemplate;
  Ref<Text> status;      ///< "Loading…" or why there are no rows.
  Ref<Text> myPosition;  ///< The player's own place.
  int fetches = 0;       ///< How many times the rows were asked for.

  void LeaderboardUpdater();

 private:
  void Fill(const std::vector<std::vector<std::string>>& lines);
};

/// Puts one line of cells into the labels "Rank", "Name" and "Points" of a fresh row under `rows`.
void AddLeaderboardRow(SceneObject& rows, const Template& row, const std::vector<std::string>& cells);

}  // namespace zt
