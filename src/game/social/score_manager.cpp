/*
 * Keeps the last score of each named table in the device's preferences and shows them on the
 * game's own screen. Calls by name look the table up and pass it to the overload that takes a
 * table. Showing requires being signed in, while saving does not; Open then brings up the screen
 * and hands it the tables to list.
 */
#include "game/social/score_manager.h"

#include <cmath>

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/widgets/text.h"
#include "game/backend/network_connection_status.h"
#include "game/backend/servis_kontrol.h"
#include "game/data/orvane_prefs.h"

namespace zt {

// ---- ScoreTable

float ScoreTable::Value() const { return OrvanePrefs::GetFloat("ScoreTable_" + Name, 0); }
// Must build the same key as Value. Renaming a table leaves its stored score behind under the old
// name.
void ScoreTable::SetValue(float value) const { OrvanePrefs::SetFloat("ScoreTable_" + Name, value); }

// ---- ScoreManager

const ScoreTable* ScoreManager::Find(const std::string& tableName) const {
  // The first table wins if two share a name. The pointer leads into `ScoreTables`, so it holds
  // only until that vector changes.
  for (const ScoreTable& table : ScoreTables) {
    if (table.Name == tableName) return &table;
  }
  return nullptr;
}

void ScoreManager::SaveScore(const std::string& tableName, float score) {
  if (const ScoreTable* table = Find(tableName)) return SaveScore(*table, score);
  Log::Warning("No score table is named {}", tableName);
}

void ScoreManager::SaveScore(const ScoreTable& table, float score) { table.SetValue(score); }

// The game's own services stand in for the platform's: signed in to them, the tables show.
bool ScoreManager::SignedIn() const { return NetworkConnectionStatus::IsAuthencticated; }

void ScoreManager::ShowScoreBoard() {
  // When signed out, the call ends after GirisYap; the board is not opened later by itself, so it
  // has to be asked for again.
  if (!SignedIn()) {
    if (Ref<ServisKontrol> services = ServisKontrol::Instance()) services->GirisYap();
    return;
  }
  Open("");
}

void ScoreManager::ShowScoreBoard(const std::string& tableName) {
  // An unknown name opens nothing and, unlike in SaveScore, logs nothing.
  if (const ScoreTable* table = Find(tableName)) ShowScoreBoard(*table);
}

void ScoreManager::ShowScoreBoard(const ScoreTable& table) {
  if (!SignedIn()) {
    if (Ref<ServisKontrol> services = ServisKontrol::Instance()) services->GirisYap();
    return;
  }
  Open(table.Name);
}

void ScoreManager::Open(const std::string& only) {
  if (!boardScreen) return;
  boardScreen->MoveToLastSibling();
  boardScreen->SetActive(true);
  if (Ref<ScoreBoardScreen> screen = boardScreen->Get<ScoreBoardScreen>()) screen->Show(ScoreTables, only);
}

// ---- ScoreBoardScreen

void ScoreBoardScreen::Show(const std::vector<ScoreTable>& tables, const std::string& only) {
  if (!rows) return;
  for (int i = 0; i < rows->ChildCount(); ++i) rows->Child(i).Destroy();
  for (const ScoreTable& table : tables) {
    if (!only.empty() && table.Name != only) continue;
    if (!row) return;
    SceneObject& line = row->Instantiate(*rows);
    line.SetName(table.Name);
    // The cells are found by name, and a missing one is skipped. Rounding comes before grouping,
    // so 1234.6 is formatted as 1235.
    for (const auto& [name, value] : {std::pair<const char*, std::string>{"Name", table.Name},
                                      {"Score", FormatGrouped(std::round(table.Value()), '.', 1)}}) {
      if (Ref<SceneObject> cell = line.FindDescendant(name)) {
        if (Ref<Text> text = cell->Get<Text>()) text->text = value;
      }
    }
  }
}

}  // namespace zt
