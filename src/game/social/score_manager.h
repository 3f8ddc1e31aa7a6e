#pragma once

#include <string>
#include <vector>

#include "engine/base/event.h"
#include "engine/scene/component.h"

namespace zt {

class Template;
class Text;

/// A named score table, one per leaderboard of the platform's game services; its last saved score stays on the
/// device under "ScoreTable_" and the name.
struct ScoreTable {
  std::string Name;
  std::string GooglePlayId;
  std::string GameCenterId;

  float Value() const;
  void SetValue(float value) const;
};

/// The score tables, and the way to the screen that shows them. Nothing is sent to a platform: the game has none,
/// so the screen is the game's own, listing what this device stored.
class ScoreManager : public Component {
 public:
  std::vector<ScoreTable> ScoreTables;
  Event<> ScoreIncreased;
  Event<> ScoreSaved;
  Ref<SceneObject> boardScreen;  ///< Stands in for the platform's leaderboard screen.

  /// Stores the score, also a lower one; a name that no table has stores nothing.
  void SaveScore(const std::string& tableName, float score);
  void SaveScore(const ScoreTable& table, float score);
  void ShowScoreBoard();
  void ShowScoreBoard(const std::string& tableName);
  void ShowScoreBoard(const ScoreTable& table);

 private:
  const ScoreTable* Find(const std::string& tableName) const;
  bool SignedIn() const;
  void Open(const std::string& only);
};

/// The score tables' screen: one row per table (its texts "Name" and "Score"); `only` names the one table to show.
class ScoreBoardScreen : public Component {
 public:
  Ref<SceneObject> rows;
  Asset<Template> row;

  void Show(const std::vector<ScoreTable>& tables, const std::string& only);
};

}  // namespace zt
