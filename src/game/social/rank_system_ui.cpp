/*
 * Fills the ranked profile screen and its list of players with a similar rating. Show first checks
 * the connection and the session, then writes what the local databases know and reveals the
 * content. The last matches and the nearby players are requested along the way, and their answers
 * update the screen when they arrive. The rows of that list are made by a routine, one per frame,
 * so it has to cope with the screen going away in between.
 */
#include "game/social/rank_system_ui.h"

#include <fmt/format.h>

#include "engine/base/log.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "game/backend/api.h"
#include "game/backend/socket_manager.h"
#include "game/core/language_handler.h"
#include "game/core/resource_handler.h"
#include "game/data/database.h"
#include "game/data/external_database.h"
#include "game/social/rank_leauge_infos.h"
#include "game/ui/widgets/shown.h"

namespace zt {

namespace {


void SetShown(const Ref<SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

const LeaugeTypeData& Leagues() {
  // Built at the first call, which also loads the icons, and reused by later calls.
  static const LeaugeTypeData table = DefaultLeaugeTable();
  return table;
}

}  // namespace

void RankLeaugeIteam::Initialize(const RankLeaugeOtherPlayer& player) {
  Write(username, player.username);
  // When no icon is found, the picture already in the row stays.
  if (Asset<Sprite> icon = ResourceHandler::Get<Sprite>(RT::IconSpr, player.profileIcon); icon && profilIcon) {
    profilIcon->sprite = icon;
  }
  Write(clanName, player.clanName);
  if (clanIcon) {
    clanIcon->sprite = ResourceHandler::Get<Sprite>(RT::ClanIcons, std::to_string(player.clanIcon));
    // Channels arrive in the range 0 to 255, and a missing one counts as full: {255, 51} gives (1,
    // 0.2, 1). An empty list gives white.
    const auto part = [&](size_t i) { return i < player.clanColor.size() ? player.clanColor[i] / 255.0f : 1.0f; };
    clanIcon->color = Color(part(0), part(1), part(2), 1);
  }
  Write(winCount, std::to_string(player.winCount));
  Write(loseCount, std::to_string(player.loseCount));
  Write(rankScore, std::to_string(player.rankedScore));
  // The colour follows the listed player's own score, not that of the player viewing the list.
  const Color league = LeaugeColor(GetLeauge(player.rankedScore));
  if (rankScore) rankScore->color = league;
  if (trophyCup) trophyCup->color = league;
}

int RankSystemUI::WinRate(int wins, int losses) {
  const int total = wins + losses;
  // Multiplying first keeps the integer division useful: 2 wins and 1 loss give 200 / 3 = 66,
  // whereas 2 / 3 would already be 0.
  return total == 0 ? 0 : wins * 100 / total;
}

std::string RankSystemUI::ScoreRange(int minScore, int maxScore) {
  return minScore == maxScore ? fmt::format("{}+", minScore) : fmt::format("{}-{}", minScore, maxScore);
}

void RankSystemUI::Show() {
  // Without a verified connection no request is made; the login panel is the whole result.
  if (!OVSocketManager::Connected() || !OVSocketManager::verified) {
    SetShown(loginPanel, true);
    return;
  }
  API::EmitCheckSession(Request())
      .Then(Ref<const Tracked>(this),
            [this](const Response& answer) {
              if (!answer.Success()) {
                SetShown(loginPanel, true);
                return;
              }
              // The content is revealed last, so an exception in one of the steps leaves it as it
              // was instead of opening a half-filled screen.
              try {
                SetProfile();
                SetStatistics();
                SetRankedLeauge();
                // On a first opening no list has come yet and this does nothing. On a later one it
                // can show the last list received until the new answer arrives.
                InitializeRankingLeague();
                SetShown(canvas, false);
                SetShown(content, true);
              } catch (const std::exception& error) {
                Log::Error("The ranked profile could not be shown: {}", error.what());
              }
            })
      .Catch([](const std::exception& error) { Log::Info("The ranked profile's session check failed: {}", error.what()); });
}

void RankSystemUI::SetProfile() {
  const Database& db = Database::Instance();
  Write(playerName, db.Username());
  if (Asset<Sprite> icon = ResourceHandler::Get<Sprite>(RT::IconSpr, db.CurrentIcon()); icon && profileIcon) {
    profileIcon->sprite = icon;
  }
  // Exactly one of the two panels is shown. Before placement is done there is no league, only the
  // count of matches played, such as "2/3".
  const bool placed = db.PlayerPlacementDone() != 0;
  SetShown(rankedLeaugeObj, placed);
  SetShown(unRankedLeaugeObj, !placed);
  if (placed) {
    const LeaugeInfo& info = Leagues().at(GetLeauge(db.RankPoint()));
    Write(rankScore, std::to_string(db.RankPoint()));
    if (rankLabel) {
      rankLabel->text = LanguageHandler::GetString(info.label);
      rankLabel->color = info.color;
    }
    if (leaugeIcon) leaugeIcon->sprite = info.icon;
  } else {
    Write(unrankedCount, fmt::format("{}/3", db.PlayerRankedMatches()));
  }
  // Sent after the local values are written, so name, icon and league do not wait for the backend.
  API::EmitGetLastMatches(Request())
      .Then(Ref<const Tracked>(this),
            [this](const GetLastMatchesResponse& answer) {
              if (answer.Success()) ShowLastMatches(answer.oldMatches);
            })
      .Catch([](const std::exception& error) { Log::Info("The last ranked matches did not come: {}", error.what()); });
}

// Stops at the shorter of the two lists: twelve matches on ten images draw ten, and four matches
// leave the other six images untouched. A match counts as won only when the winner's id is the
// player's own.
void RankSystemUI::ShowLastMatches(const std::vector<LastMatches>& matches) {
  const std::string own = Database::Instance().IdNumber();
  for (size_t i = 0; i < matches.size() && i < lastMatchImages.size(); ++i) {
    if (const Ref<Image>& image = lastMatchImages[i]) {
      image->sprite = matches[i].WinnerId == own ? winSp : loseSp;
      image->Object().SetActive(true);
    }
  }
}

void RankSystemUI::SetStatistics() {
  const ExternalDatabase& external = ExternalDatabase::Instance();
  const int wins = external.winCount(), losses = external.loseCount();
  Write(winCount, std::to_string(wins));
  Write(loseCount, std::to_string(losses));
  Write(totalMatch, std::to_string(wins + losses));
  // Written as a bare number: 7 wins and 3 losses give "70".
  Write(winRate, std::to_string(WinRate(wins, losses)));
}

void RankSystemUI::SetRankedLeauge() {
  const int rating = Database::Instance().RankPoint();
  const LeaugeInfo& current = Leagues().at(GetLeauge(rating));
  const LeaugeInfo& next = Leagues().at(GetNextLeauge(rating));
  if (currentLeauge) currentLeauge->sprite = current.icon;
  Write(currentLeaugeScore, ScoreRange(current.minScore, current.maxScore));
  if (nextLeauge) nextLeauge->sprite = next.icon;
  Write(nextLeaugeScore, ScoreRange(next.minScore, next.maxScore));
  // In Diamond the next league is Diamond again, so its panel would repeat the current one; it is
  // hidden and the current panel is moved. The limit has to match the one in GetLeauge.
  const bool top = rating >= 3000;
  SetShown(nextLeaugeInfoObj, !top);
  if (top && currentLeaugeInfoObj) currentLeaugeInfoObj->SetLocalPosition({0, -3, 0});
  API::EmitGetLeaugePlayer(Request())
      .Then(Ref<const Tracked>(this),
            [this](const GetLeaugePlayersResponse& answer) {
              // A failed answer keeps the list received before.
              if (!answer.Success()) return;
              leagueRanking = answer.players;
              InitializeRankingLeague();
            })
      .Catch([](const std::exception& error) { Log::Info("The players near the rating did not come: {}", error.what()); });
}

void RankSystemUI::InitializeRankingLeague() {
  // No list received yet is different from an empty list: the first changes nothing, the second
  // brings up the notice.
  if (!leagueRanking || !grid) return;
  SetShown(nobodyNearNotice, leagueRanking->empty());
  // The notice stands in the list's place: an empty list would only leave its height blank under it.
  SetShown(grid->Parent(), !leagueRanking->empty());
  if (grid->ChildCount() == static_cast<int>(leagueRanking->size()) && !leagueRanking->empty()) return;
  // Stopping the earlier run first keeps two routines from adding rows to the same grid.
  StopRoutine("DrawRows");
  StartRoutine(DrawRows(Ref<RankSystemUI>(this)), "DrawRows");
}

// Static, with the screen held in a `Ref`, so that the routine can test after each wait whether
// the screen still exists.
Routine RankSystemUI::DrawRows(Ref<RankSystemUI> self) {
  self->grid->DestroyChildren();
  const Asset<Template> row = Resources::Load<Template>(self->rowTemplate);
  // A copy, because a new answer may replace `leagueRanking` while the loop waits between frames.
  const std::vector<RankLeaugeOtherPlayer> players = *self->leagueRanking;
  for (const RankLeaugeOtherPlayer& player : players) {
    co_await EndOfFrame();
    // The screen or its grid may have gone during the wait, so both are tested again before a row
    // is added.
    if (!self || !row || !self->grid) co_return;
    SceneObject& made = row->Instantiate(*self->grid);
    if (Ref<RankLeaugeIteam> item = made.Get<RankLeaugeIteam>()) item->Initialize(player);
  }
}

}  // namespace zt
