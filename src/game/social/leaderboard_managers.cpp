#include "game/social/leaderboard_managers.h"

#include "engine/scene/template.h"
#include "engine/widgets/text.h"
#include "game/backend/api.h"
#include "game/ui/widgets/lang_text.h"

namespace zt {
namespace {

void Show(const Ref<Text>& label, std::string_view english) {
  if (!label) return;
  label->text = std::string(english);
  if (Ref<LangText> lang = label->Object().Get<LangText>()) lang->Test();
  label->Object().SetActive(!english.empty());
}

void ClearRows(const Ref<SceneObject>& rows) {
  if (!rows) return;
  for (int i = 0; i < rows->ChildCount(); ++i) rows->Child(i).Destroy();
}

}  // namespace

void AddLeaderboardRow(SceneObject& rows, const Template& row, const std::vector<std::string>& cells) {
  SceneObject& line = row.Instantiate(rows);
  const char* names[] = {"Rank", "Name", "Points"};
  for (std::size_t i = 0; i < cells.size() && i < std::size(names); ++i) {
    if (Ref<SceneObject> cell = line.Find(names[i])) {
      if (Ref<Text> text = cell->Get<Text>()) text->text = cells[i];
    }
  }
}

void LeaderboardManagers::LeaderboardUpdater() {
  ++fetches;
  Show(status, "Loading…");
  API::EmitGetLederboard()
      .Then(Ref<const Tracked>(this),
            [this](const GetLeaderboardResponse& reply) {
              if (!reply.Success()) return Show(status, "The leaderboard is not available right now.");
              std::vector<std::vector<std::string>> lines;
              for (const auto& item : reply.leaderboard) {
                lines.push_back({std::to_string(lines.size() + 1), item.username, item.puan});
              }
              Fill(lines);
            })
      .Catch(Ref<const Tracked>(this),
             [this](const std::exception_ptr&) { Show(status, "The leaderboard is not available right now."); });
  API::EmitGetMyPosition(Request())
      .Then(Ref<const Tracked>(this),
            [this](const GetMyPositionResponse& reply) {
              if (myPosition && reply.Success() && reply.pos > 0) {
                myPosition->text = "#" + std::to_string(reply.pos) + "  " + std::to_string(reply.points);
              }
            })
      .Catch(Ref<const Tracked>(this), [](const std::exception_ptr&) {});
}

void LeaderboardManagers::Fill(const std::vector<std::vector<std::string>>& lines) {
  ClearRows(rows);
  if (lines.empty()) return Show(status, "Nobody is on the leaderboard yet.");
  Show(status, "");
  if (!rows || !rowTemplate) return;
  for (const auto& cells : lines) AddLeaderboardRow(*rows, *rowTemplate, cells);
}

}  // namespace zt
