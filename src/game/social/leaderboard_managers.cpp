/*
 * Fills the weekly leaderboard screens: a countdown to the week's end, this week's ranking, last
 * week's winners with their prizes, and the player's own place. Each list sends a request and, on
 * success, hands the entries to a routine that builds the rows over time. LeaderboardHandler
 * instantiates its rows from a template, while LeaderboardManagers and LastLeaderboardManagers
 * take theirs from the pool and keep them in `rows_` for the next build to give back. An entry
 * that throws while its row is built is logged, and the routine goes on with the next.
 */
#include "game/social/leaderboard_managers.h"

#include "engine/base/clock.h"
#include "engine/base/date_time.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/render/sprite.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "game/backend/api.h"
#include "game/core/language_handler.h"
#include "game/core/object_pooler.h"
#include "game/core/resource_handler.h"
#include "game/data/database.h"
#include "game/data/player_level.h"
#include "game/social/friend_panel.h"
#include "game/social/profile_openers.h"

namespace zt {

namespace {

void Write(const Ref<Text>& text, const std::string& value) {
  if (!text) return;
  // Rich text is turned off before the value is set, so tags typed into a player's name show as
  // plain characters.
  text->richText = false;
  text->text = value;
}

// Returns an empty reference when the row has no such child, which Write then ignores; a row may
// therefore lack any of its labels.
Ref<Text> TextNamed(SceneObject& row, std::string_view name) {
  Ref<SceneObject> found = row.FindDescendant(name);
  return found ? found->Get<Text>() : Ref<Text>();
}

/// The club badge of a row: the first child of "gc" under "profil".
Ref<SceneObject> ClubBadge(SceneObject& row) {
  Ref<SceneObject> profil = row.FindDescendant("profil");
  Ref<SceneObject> gc = profil ? profil->FindDescendant("gc") : Ref<SceneObject>();
  return gc && gc->ChildCount() > 0 ? Ref<SceneObject>(&gc->Child(0)) : Ref<SceneObject>();
}

void ReturnRows(std::vector<Ref<SceneObject>>& rows, const std::string& pool) {
  Ref<ObjectPooler> pooler = ObjectPooler::Instance();
  for (const Ref<SceneObject>& row : rows) {
    if (!row) continue;
    if (pooler) {
      pooler->RemoveToPool(pool, *row);
    } else {
      row->Destroy();
    }
  }
  // Emptied so that the next build cannot give the same rows back a second time.
  rows.clear();
}

// Gives an empty reference when the pooler or the grid is missing; callers must check it.
Ref<SceneObject> PooledRow(const std::string& pool, const Ref<SceneObject>& grid) {
  Ref<ObjectPooler> pooler = ObjectPooler::Instance();
  Ref<SceneObject> row = pooler && grid ? pooler->Instantiate(pool, grid) : Ref<SceneObject>();
  if (row) row->SetLocalScale({1, 1, 1});
  return row;
}

// The board counts places from 1; a player with no points this week has place 0, shown as a dash.
std::string RankLabel(int place) { return place > 0 ? "#" + FormatGrouped(place, '.', 1) : "-"; }

}  // namespace

// ---- The countdown

WeekCountdown WeekCountdown::At(const DateTime& utc) {
  // Day 0 counts as day 7, so the week ends at the midnight that closes that day.
  const int weekday = utc.DayOfWeek() == 0 ? 7 : utc.DayOfWeek();
  // On day 3 at 21:14:30 this gives 4 days, 2 hours, 45 minutes and 30 seconds. Hours and minutes
  // count only whole ones left, hence 23 and 59, while the running minute is covered by the 60 of
  // the seconds.
  int days = 7 - weekday, hours = 23 - utc.Hour(), minutes = 59 - utc.Minute(), seconds = 60 - utc.Second();
  // On a full minute the seconds would read 60, so they are carried upwards. Day 3 at 21:00:00
  // starts as 4 days, 2:59:60 and ends as 4 days, 03:00:00; day 1 at midnight carries all the way
  // to 7 days.
  if (utc.Second() == 0) {
    seconds = 0;
    ++minutes;
  }
  if (minutes == 60) {
    minutes = 0;
    ++hours;
  }
  if (hours == 24) {
    hours = 0;
    ++days;
  }
  // Hours, minutes and seconds are padded to two digits; the days are not.
  const auto two = [](int value) { return (value < 10 ? "0" : "") + std::to_string(value); };
  return {std::to_string(days), two(hours), two(minutes), two(seconds)};
}

std::string GroupedPoints(const std::string& puan) {
  const std::optional<int64_t> points = ParseInt64(puan);
  // Throws on text that is no whole number, which the row builder relies on to skip the entry.
  if (!points) throw std::invalid_argument("points that are no whole number: " + puan);
  return FormatGrouped(static_cast<double>(*points), '.', 1);
}

// ---- LeaderboardHandler

void LeaderboardHandler::OnEnable() {
  // Only the board with `weekType` 0 runs the countdown; OnDisable cancels it by the same name.
  if (weekType == 0) CallEvery("UpdateTimer", 0.1f, 1, [this] { UpdateTimer(); });
}

void LeaderboardHandler::OnDisable() { CancelCalls("UpdateTimer"); }

void LeaderboardHandler::UpdateTimer() {
  const WeekCountdown left = WeekCountdown::At(Clock::UtcNow());
  for (const auto& [text, value] : {std::pair{DayCount, left.days}, std::pair{HourCount, left.hours},
                                    std::pair{MinuteCount, left.minutes}, std::pair{SecondCount, left.seconds}}) {
    // The text is touched only when its value changes, which for days and hours is rare.
    if (text && text->text != value) text->text = value;
  }
}

// The ranking and the own place are two separate requests, so one can fail while the other still
// fills its part.
void LeaderboardHandler::LeaderboardUpdater() {
  API::EmitGetLederboard()
      .Then(this,
            [this](const GetLeaderboardResponse& reply) {
              if (reply.Success()) StartRoutine(Rows(reply.leaderboard), "Rows");
            })
      .Catch([](const std::exception& error) { Log::Info("The leaderboard was not fetched: {}", error.what()); });
  API::EmitGetMyPosition(Request())
      .Then(this, [this](const GetMyPositionResponse& reply) { ShowOwnRow(reply); })
      .Catch([](const std::exception& error) { Log::Info("The own place was not fetched: {}", error.what()); });
}

void LeaderboardHandler::ShowOwnRow(const GetMyPositionResponse& position) {
  const Database& profile = Database::Instance();
  Write(allTimeXp, std::to_string(profile.Xp()));
  // Written before the check below, so a refused answer leaves this week's points at 0 while the
  // all-time figure, taken from the local profile, still shows.
  Write(ThisWeekXp, "0");
  if (!position.Success() || !OwnerLeaderBoardItem) return;
  SceneObject& row = *OwnerLeaderBoardItem;
  Write(TextNamed(row, "Rank"), RankLabel(position.pos));
  Write(TextNamed(row, "username"), profile.Username());
  if (Ref<SceneObject> icon = row.FindDescendant("userIcon")) {
    if (Ref<Image> image = icon->Get<Image>()) image->sprite = ProfileIcon(profile.CurrentIcon());
  }
  Write(TextNamed(row, "score"), std::to_string(position.points));
  if (Ref<SceneObject> badge = ClubBadge(row)) badge->SetActive(profile.Subscription());
  Write(ThisWeekXp, std::to_string(position.points));
}

// Clears the grid, then adds a row per entry with a wait before each. Ten good entries take six
// waits of 0.1 seconds and four of 0.5, about 2.6 seconds.
Routine LeaderboardHandler::Rows(std::vector<GetLeaderboardResponse::LeaderBoardItemModel> entries) {
  if (grid) {
    for (int i = 0; i < grid->ChildCount(); ++i) grid->Child(i).Destroy();
  }
  const std::string me = Database::Instance().UserId();
  std::vector<std::string> shown;
  int made = 0;
  for (const auto& entry : entries) {
    co_await Seconds(made < 6 ? 0.1 : 0.5);
    // The grid or the template may have gone during the wait, so both are checked again after each
    // one.
    if (!grid || !leaderboardItem) co_return;
    try {
      // Parsed before the row is instantiated, so an entry with unreadable points leaves no
      // half-filled row in the grid.
      const std::string score = GroupedPoints(entry.puan);
      SceneObject& row = leaderboardItem->Instantiate(*grid);
      row.SetLocalScale({1, 1, 1});
      row.SetName("Row_" + std::to_string(made + 1));
      if (entry.userid == me) {
        if (Ref<Image> own = row.Get<Image>()) own->color = color1;
      }
      // The place comes from the rows made so far, not from the entry's index: if the second of
      // three entries has unreadable points, the third is shown as "#2".
      Write(TextNamed(row, "Rank"), "#" + std::to_string(made + 1));
      Write(TextNamed(row, "username"), entry.username);
      if (Ref<SceneObject> icon = row.FindDescendant("userIcon")) {
        if (Ref<Image> image = icon->Get<Image>()) image->sprite = ProfileIcon(entry.icon);
      }
      if (Ref<SceneObject> badge = ClubBadge(row)) badge->SetActive(entry.issub);
      Write(TextNamed(row, "score"), score);
      // A row opens its player's profile.
      if (Ref<Button> open = row.Get<Button>(); open && !entry.idnumber.empty()) {
        // The id is copied into the handler, because `entries` is gone once the routine ends and
        // the row can be pressed long after.
        open->onClick.Add(this, [id = entry.idnumber] {
          if (Ref<whoIsThis> who = whoIsThis::Instance()) who->OpenProfileScreen(id);
        });
      }
      ++made;
      if (Ref<LeaderboardReferences> parts = row.Get<LeaderboardReferences>(); parts && parts->backgroundImage) {
        // `made` already counts this row, so the first, third and fifth rows get `defaultColor`
        // and the ones between them `backgroundColor`.
        parts->backgroundImage->color = made % 2 == 1 ? parts->defaultColor : parts->backgroundColor;
      }
      shown.push_back(entry.username + " " + entry.puan);
    } catch (const std::exception& error) {
      Log::Error("A leaderboard row was skipped: {}", error.what());
    }
  }
  Log::Info("The weekly leaderboard shows: {}", Join(shown, ", "));
}

// ---- LeaderBoardItem

void LeaderBoardItem::SetDatas(const std::string& position, Asset<Sprite> icon, const std::string& name,
                               const std::string& points) {
  Write(poss, position);
  if (profileIcon) profileIcon->sprite = std::move(icon);
  Write(nickName, name);
  Write(expCount, points);
}

// ---- LeaderboardManagers

void LeaderboardManagers::OnWake() {
  // Both buttons are needed: if either is missing, neither is wired.
  if (!thisWeekBtn || !LastWeekBtn) return;
  buttons = {thisWeekBtn, LastWeekBtn};
  thisWeekBtn->onClick.Add(this, &LeaderboardManagers::ShowThisWeekRankings);
  LastWeekBtn->onClick.Add(this, &LeaderboardManagers::ShowLastWeekWinners);
}

// Each press fetches the ranking anew instead of showing the rows built earlier.
void LeaderboardManagers::ShowThisWeekRankings() {
  if (lastWeekObj) lastWeekObj->SetActive(false);
  if (thisWeekObj) thisWeekObj->SetActive(true);
  LeaderboardUpdater();
}

void LeaderboardManagers::ShowLastWeekWinners() {
  // Ends a build of this week's rows that is still running, since its block is about to be hidden.
  StopRoutine("Rows");
  if (thisWeekObj) thisWeekObj->SetActive(false);
  if (!lastWeekObj) return;
  lastWeekObj->SetActive(true);
  if (Ref<LastLeaderboardManagers> last = lastWeekObj->GetInChildren<LastLeaderboardManagers>()) {
    last->LeaderboardLast100Update();
  }
}

void LeaderboardManagers::LeaderboardUpdater() {
  API::EmitGetLederboard()
      .Then(this,
            [this](const GetLeaderboardResponse& reply) {
              if (!reply.Success()) return;
              // Two builds at once would both write to `rows_`, and the later one would give back
              // rows that the earlier one is still adding to.
              StopRoutine("Rows");
              StartRoutine(Rows(reply.leaderboard), "Rows");
            })
      .Catch([](const std::exception& error) { Log::Info("The leaderboard was not fetched: {}", error.what()); });
  API::EmitGetMyPosition(Request())
      .Then(this,
            [this](const GetMyPositionResponse& reply) {
              if (!reply.Success()) return;
              const Database& profile = Database::Instance();
              Write(youPos, std::to_string(reply.pos));
              Write(thisWeekExp, std::to_string(reply.points));
              // The level is worked out from the local profile's experience; only the place and
              // the points come from the answer.
              Write(lvl, LanguageHandler::LevelText(PlayerLevel().CalculateLevel(profile.Xp())));
              Write(youName, profile.Username());
              if (youIcon) youIcon->sprite = ProfileIcon(profile.CurrentIcon());
            })
      .Catch([](const std::exception& error) { Log::Info("The own place was not fetched: {}", error.what()); });
}

Routine LeaderboardManagers::Rows(std::vector<GetLeaderboardResponse::LeaderBoardItemModel> entries) {
  // Runs before the first wait, so the old rows disappear together and not one by one.
  ReturnRows(rows_, itemPrefab);
  int position = 1;
  for (const auto& entry : entries) {
    co_await EndOfFrame();
    try {
      Ref<SceneObject> row = PooledRow(itemPrefab, grid);
      if (!row) continue;
      // Stored before it is filled, so that a row whose filling fails is still given back by the
      // next build.
      rows_.push_back(row);
      Ref<LeaderBoardItem> item = row->Get<LeaderBoardItem>();
      if (!item) throw std::runtime_error("the row has no LeaderBoardItem");
      item->SetDatas(std::to_string(position), ProfileIcon(entry.icon), entry.username, entry.puan);
      // Counted only after a row is filled, so a skipped entry leaves no gap in the places.
      ++position;
    } catch (const std::exception& error) {
      Log::Error("A leaderboard row was skipped: {}", error.what());
    }
  }
}

// ---- LeaderboardGiftItem

void LeaderboardGiftItem::CreateDatas(const std::string& type, const std::string& value) {
  // A pooled row may still show the prize of the winner it served before, so all three blocks are
  // hidden first. A type that matches none of the cases below leaves them hidden.
  for (const Ref<SceneObject>& block : {carObj, goldObj, cashObj}) {
    if (block) block->SetActive(false);
  }
  if (type == Car) {
    if (carObj) carObj->SetActive(true);
    if (carImg) {
      try {
        carImg->sprite = ResourceHandler::Get<Sprite>(RT::CarSpr, value);
      } catch (const std::exception&) {
        // A car without a picture gets an empty sprite; otherwise the image would keep the
        // previous car, or the exception would cost the winner his row.
        carImg->sprite = {};
      }
    }
  } else if (type == Money) {
    if (cashObj) cashObj->SetActive(true);
    Write(cashTxt, value);
  } else if (type == Gold) {
    if (goldObj) goldObj->SetActive(true);
    Write(goldTxt, value);
  }
}

// Shows the car block alone, without setting a picture and without hiding the other blocks.
void LeaderboardGiftItem::CreateDatas(const std::string& type) {
  if (type == Car && carObj) carObj->SetActive(true);
}

// ---- LastLeaderboardItem

void LastLeaderboardItem::setDatas(const std::string& position, const std::string& name, Asset<Sprite> icon,
                                   const std::string& giftType, const std::string& giftValue) {
  // The row has two place labels, and both get the same text.
  Write(possL, position);
  Write(possR, position);
  Write(nickName, name);
  if (playerIcon) playerIcon->sprite = std::move(icon);
  if (giftHandler) giftHandler->CreateDatas(giftType, giftValue);
}

// ---- LastLeaderboardManagers

void LastLeaderboardManagers::LeaderboardLast100Update() {
  // Sends the same request as this week's ranking and reads the `last_week` part of the answer.
  API::EmitGetLederboard()
      .Then(this,
            [this](const GetLeaderboardResponse& reply) {
              if (!reply.Success()) return;
              StopRoutine("Rows");
              StartRoutine(Rows(reply.last_week), "Rows");
            })
      .Catch([](const std::exception& error) { Log::Info("Last week's winners were not fetched: {}", error.what()); });
}

Routine LastLeaderboardManagers::Rows(std::vector<GetLeaderboardResponse::LastWeekWinnerModel> entries) {
  ReturnRows(rows_, itemPrefeb);
  int position = 0;
  std::vector<std::string> shown;
  for (const auto& entry : entries) {
    // Counted before the row is built, unlike in this week's list: if the second winner is
    // skipped, the third still shows place 3.
    ++position;
    co_await EndOfFrame();
    try {
      Ref<SceneObject> row = PooledRow(itemPrefeb, grid);
      if (!row) continue;
      rows_.push_back(row);
      Ref<LastLeaderboardItem> item = row->Get<LastLeaderboardItem>();
      if (!item) throw std::runtime_error("the row has no LastLeaderboardItem");
      item->setDatas(std::to_string(position), entry.username, ProfileIcon(entry.icon), entry.prize.type,
                     entry.prize.value);
      shown.push_back(entry.username + " " + entry.prize.type + " " + entry.prize.value);
    } catch (const std::exception& error) {
      Log::Error("A winner's row was skipped: {}", error.what());
    }
  }
  Log::Info("Last week's winners show: {}", Join(shown, ", "));
}

// ---- OwnerLeaderboardData

void OwnerLeaderboardData::UpdateGetMyPosition() {
  API::EmitGetMyPosition(Request())
      .Then(this,
            [this](const GetMyPositionResponse& reply) {
              if (!reply.Success()) return;
              // This row's label is named "rank" in lower case, while the own row in
              // LeaderboardHandler uses "Rank"; the names must match those of the scene objects.
              Write(TextNamed(Object(), "rank"), RankLabel(reply.pos));
              Write(TextNamed(Object(), "username"), Database::Instance().Username());
              Write(TextNamed(Object(), "score"), std::to_string(reply.points));
            })
      .Catch([](const std::exception& error) { Log::Info("The own place was not fetched: {}", error.what()); });
}

}  // namespace zt
