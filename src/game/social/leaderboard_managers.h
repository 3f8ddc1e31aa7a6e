#pragma once

#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/scene/component.h"
#include "game/backend/leaderboard_records.h"

namespace zt {

class Button;
struct DateTime;
class Image;
class Routine;
struct Sprite;
class Template;
class Text;

/// The time left to the weekly reset at Monday 00:00 UTC, as the countdown shows it: days as a plain number, hours,
/// minutes and seconds with two digits.
struct WeekCountdown {
  std::string days, hours, minutes, seconds;
  static WeekCountdown At(const DateTime& utc);
};

/// A points text of the multiplayer list: an integer with dots between thousands ("12.345").
std::string GroupedPoints(const std::string& puan);

/// Parts of a multiplayer row that the list tints: its background alternates between two colours.
class LeaderboardReferences : public Component {
 public:
  Ref<Text> rankText;
  Ref<Image> profilIcon;
  Ref<Image> backgroundImage;
  Color defaultColor = colors::kWhite;
  Color backgroundColor = colors::kWhite;
};

/// The multiplayer panel's board: this week's rows, the player's own row, the all-time and this-week experience and
/// the countdown to the weekly reset.
///
/// A row holds, by name, the texts "Rank", "username" and "score", the image "userIcon" and the club badge, which is
/// the first child of "gc" under "profil".
class LeaderboardHandler : public Component {
 public:
  int weekType = 0;  ///< 0: this week, with the countdown.
  Asset<Template> leaderboardItem;
  Ref<SceneObject> OwnerLeaderBoardItem;
  Ref<SceneObject> grid;
  Ref<Text> DayCount, HourCount, MinuteCount, SecondCount;
  Ref<Text> allTimeXp;
  Ref<Text> ThisWeekXp;
  Color color1{205 / 255.0f, 249 / 255.0f, 0, 75 / 255.0f};  ///< The player's own row in the list.

  void LeaderboardUpdater();
  void UpdateTimer();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Routine Rows(std::vector<GetLeaderboardResponse::LeaderBoardItemModel> entries);
  void ShowOwnRow(const GetMyPositionResponse& position);
};

/// One row of the menu's weekly board.
class LeaderBoardItem : public Component {
 public:
  Ref<Text> poss;
  Ref<Text> nickName;
  Ref<Text> expCount;
  Ref<Image> profileIcon;  ///< May be absent.

  void SetDatas(const std::string& position, Asset<Sprite> icon, const std::string& name, const std::string& points);
};

/// The menu's weekly board: this week's rows with the player's own place, and a tab of last week's winners.
class LeaderboardManagers : public Component {
 public:
  Ref<Button> thisWeekBtn;
  Ref<Button> LastWeekBtn;
  std::vector<Ref<Button>> buttons;
  Ref<SceneObject> thisWeekObj;
  Ref<SceneObject> lastWeekObj;
  std::string itemPrefab;  ///< The row template's name, which is also its pool's.
  Ref<SceneObject> grid;
  Ref<Text> thisWeekExp, lvl, youPos, youName;
  Ref<Image> youIcon;

  void LeaderboardUpdater();
  void ShowThisWeekRankings();
  void ShowLastWeekWinners();

 protected:
  void OnWake() override;
  void OnEnable() override { LeaderboardUpdater(); }

 private:
  Routine Rows(std::vector<GetLeaderboardResponse::LeaderBoardItemModel> entries);
  std::vector<Ref<SceneObject>> rows_;
};

/// The prize of a last-week row: a car picture, or an amount of gold or cash.
class LeaderboardGiftItem : public Component {
 public:
  Ref<SceneObject> carObj;
  Ref<Image> carImg;
  Ref<SceneObject> goldObj;
  Ref<Text> goldTxt;
  Ref<SceneObject> cashObj;
  Ref<Text> cashTxt;
  std::string Money = "Money";
  std::string Gold = "Gold";
  std::string Car = "Car";

  void CreateDatas(const std::string& type, const std::string& value);
  void CreateDatas(const std::string& type);
};

/// One winner of last week.
class LastLeaderboardItem : public Component {
 public:
  Ref<Text> possL;
  Ref<Text> possR;  ///< May be absent.
  Ref<Text> nickName;
  Ref<Image> playerIcon;
  Ref<LeaderboardGiftItem> giftHandler;

  void setDatas(const std::string& position, const std::string& name, Asset<Sprite> icon, const std::string& giftType,
                const std::string& giftValue);
};

/// The last-week tab: the winners in order with their prizes.
class LastLeaderboardManagers : public Component {
 public:
  Ref<SceneObject> grid;
  std::string itemPrefeb;  ///< The row template's name, which is also its pool's.

  void LeaderboardLast100Update();

 protected:
  void OnEnable() override { LeaderboardLast100Update(); }

 private:
  Routine Rows(std::vector<GetLeaderboardResponse::LastWeekWinnerModel> entries);
  std::vector<Ref<SceneObject>> rows_;
};

/// A row of the player's own place this week, with the texts "rank", "username" and "score".
class OwnerLeaderboardData : public Component {
 public:
  void UpdateGetMyPosition();

 protected:
  void OnEnable() override { UpdateGetMyPosition(); }
};

}  // namespace zt
