/*
 * Settles a traffic-driving race for the own player: pays the rank's reward, reports the result to
 * the backend and builds the ranked result list. The reward has to be paid before a paid list is
 * shown, because the list reads the row that the payment left behind, its gold already cut to the
 * daily cap. Ranks and scores come from the race table, and the local actor number tells which
 * record is the player's own. An unpaid list stays live and is ranked again as the others race on.
 */
#include "game/online/meeting/otd_rewards.h"

#include "engine/base/color.h"
#include "engine/base/log.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "game/backend/api.h"
#include "game/backend/safe_date_time.h"
#include "game/core/language_handler.h"
#include "game/core/resource_handler.h"
#include "game/data/database.h"
#include "game/data/player_manager.h"
#include "game/online/meeting/otd_game_manager.h"
#include "game/online/net/relay_client.h"
#include "game/progression/dq_manager.h"
#include "game/progression/game_mission_manager.h"
#include "game/progression/game_mission_trackers.h"
#include "game/traffic/rule_system.h"
#include "game/traffic/traffic_rule_system.h"
#include "game/ui/widgets/price_text.h"
#include "game/ui/widgets/shown.h"
#include "platform/realtime/realtime_client.h"

namespace zt {

namespace {

int OwnActor() { return RelayClient::InRoom() ? RelayClient::Client().ActorNumber() : 0; }

}  // namespace

// The window starts at a payment, not at midnight, and its start is stamped only when a window
// opens, so later payments do not push it on. With 50 already counted, an amount of 20 exceeds the
// cap of 60 and is cut to 10; the count becomes 60 and the next call pays 0. Once 24 hours have
// gone by, the count restarts at 0 with a new stamp.
int OTDRewardManager::WinLimitChecker(int amount) {
  Database& db = Database::Instance();
  const DateTime now = SafeDateTime::UtcNow();
  int used = db.OtdWinLimit();
  if (db.OtdWinLimitTime() == DateTime{}) {
    db.SetOtdWinLimitTime(now);
  } else {
    if ((now - db.OtdWinLimitTime()).TotalHours() >= 24) {
      used = 0;
      db.SetOtdWinLimitTime(now);
    }
    if (used >= kDailyGold) {
      amount = 0;
    } else if (amount + used > kDailyGold) {
      amount = kDailyGold - used;
    }
  }
  // The cut amount is counted, not the amount asked for, so gold that was refused uses up nothing.
  db.SetOtdWinLimit(used + amount);
  db.Save(true);
  return amount;
}

void OTDRewardManager::Reward(const OTD_PlayerInGameInfo* info) {
  Ref<OTDGameManager> manager = OTDGameManager::Instance();
  Ref<OTDPlayerManager> players = OTDPlayerManager::Instance();
  if (!manager || !manager->matchIsStarted || !players) return;
  // Without a record the own one is looked up. With one, the actor number must match, so a caller
  // may pass another player's record and nothing is paid.
  if (!info) info = players->InGame_GetPlayerInfoByID(OwnActor());
  if (!info || info->playerID != OwnActor()) return;
  const auto row = otdReward.find(info->order);
  if (row == otdReward.end()) {
    Log::Error("The race pays no rank {}", info->order);
    return;
  }
  // The row is copied before its gold is replaced: the table keeps the rank's full price, and
  // `PaidRow` hands the result screen what was really paid.
  paidRow_ = row->second;
  paidRow_.gold = WinLimitChecker(row->second.gold);
  paid_ = true;
  Log::Info("*****************");
  Log::Info("Order : {}", info->order);
  Log::Info("Gold : {}", paidRow_.gold);
  Log::Info("Cash : {}", paidRow_.cash);
  Log::Info("Kazanılan EXP : {} Ekstra EXP :  {}", info->exp, paidRow_.exp);
  Log::Info("*****************");
  Database& db = Database::Instance();
  db.SetGold(db.Gold() + paidRow_.gold);
  db.SetCash(db.Cash() + paidRow_.cash);
  DQManager::DailyQuestSubEventInvoke("DQSub_ID58", 1);
  Log::Info("Toplam EXP-GOLD-CASH : {} - {} - {}", db.Xp(), db.Gold(), db.Cash());

  OTDResultRequest request;
  if (Ref<TrafficRuleSystemGameManager> rules = TrafficRuleSystemGameManager::Instance()) {
    request.p = RuleSystem::HashedCounts(rules->passedRules);
    request.f = RuleSystem::HashedCounts(rules->failedRules);
  }
  // The result screen promises the race's score and the rank's extra experience: the backend adds both.
  request.xp = info->exp + paidRow_.exp;
  request.ranking = info->order;
  Log::Info("OTD_RESULT sent: rank {}, experience {}", info->order, request.xp);
  // The profile takes the backend's total also when the answer comes after the player has left the race, as on a slow
  // line: else the next upload of the profile would write the race's experience away again.
  API::EmitOTDResult(request)
      .Then([](const TrafficResultResponse& answer) {
        // The handler captures nothing and reaches the profile through the singleton, so it does
        // not depend on this component still existing. The answer carries a total, so it replaces
        // the stored experience instead of being added to it.
        if (!answer.Success()) {
          Log::Info("Response fail");
          return;
        }
        Database::Instance().SetXp(static_cast<int>(answer.xp));
        Database::Instance().Save(false);
        Log::Info("OTD_RESULT answered: experience {}", answer.xp);
      })
      .Catch([](const std::exception& error) { Log::Error("OTD_RESULT not sent: {}", error.what()); });
  db.Save(true);
  PlayerManager::SaveUserData();
}

void OTDResultPanelInfo::MyPanel() {
  for (const Ref<Text>& text : {orderText, playerNameText, playerExpText}) {
    if (text) text->color = orderColor;
  }
  for (const Ref<Image>& background : backgrounds) {
    if (background) background->color = backgroundColor;
  }
}

// `iconOnly` leaves the score text to the caller, as for the own row of an unpaid list, which
// shows 0 in place of the race's score.
void OTDResultManager::FillRow(OTDResultPanelInfo& row, const OTD_PlayerInGameInfo& record, bool iconOnly) {
  row.order = record.order;
  row.playerID = record.playerID;
  Write(row.orderText, std::to_string(record.order));
  Write(row.playerNameText, record.playerName);
  if (row.playerIcon && playerInfo) {
    const std::string named = playerInfo->InGame_GetIconNamePlayerByID(record.playerID);
    const std::string icon = named.empty() ? "0" : named;
    Log::Info("Sprite {}", icon);
    Asset<Sprite> picture;
    // An unusable icon name must cost just the picture: without the catch, one bad name would end
    // the building of the whole list.
    try {
      picture = ResourceHandler::Get<Sprite>(RT::IconSpr, icon);
    } catch (const std::invalid_argument&) {
      Log::Warning("Player {} names no icon: {}", record.playerName, icon);
    }
    if (picture) {
      row.playerIcon->sprite = picture;
      row.playerIcon->color = colors::kWhite;  // the empty disc's shade would darken the picture
    }
    if (row.playerIcon->Object().ChildCount() > 0) {
      row.playerIcon->Object().Child(0).SetActive(playerInfo->InGame_GetIsZTPlayerByID(record.playerID));
    }
  }
  if (!iconOnly) Write(row.playerExpText, std::to_string(record.exp));
}

void OTDResultManager::FollowRace() {
  if (!isResult || paidResult_ || !playerInfo) return;
  const int own = OwnActor();
  // Rows whose objects are gone must leave first, since everything below dereferences the handles
  // unchecked.
  std::erase_if(rows_, [](const Ref<OTDResultPanelInfo>& row) { return !row; });
  for (const Ref<OTDResultPanelInfo>& row : rows_) {
    const OTD_PlayerInGameInfo* record = playerInfo->InGame_GetPlayerInfoByID(row->playerID);
    if (!record) continue;
    row->order = record->order;
    Write(row->orderText, std::to_string(record->order));
    // The own score stays at the 0 written when the list was built.
    if (record->playerID != own) Write(row->playerExpText, std::to_string(record->exp));
  }
  // The rows keep the places they hold in the grid, handed out again by rank.
  std::vector<int> places;
  for (const Ref<OTDResultPanelInfo>& row : rows_) places.push_back(row->Object().SiblingIndex());
  std::sort(places.begin(), places.end());
  std::vector<Ref<OTDResultPanelInfo>> ranked = rows_;
  // Take rows at places 0, 1, 2 with ranks 2, 1, 3: the second row gets place 0, the first place 1
  // and the third place 2. The stable sort leaves rows of equal rank in their order in `rows_`, so
  // they do not trade places.
  std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a->order < b->order; });
  for (size_t k = 0; k < ranked.size(); ++k) ranked[k]->Object().SetSiblingIndex(places[k]);
}

void OTDResultManager::CreateAndShowResultScreen(bool isFinished, bool) {
  if (isResult) {
    Log::Info("Is Result True");
    return;
  }
  // Raised before the lookups, so a later call returns at once even when a missing table, template
  // or grid ends this one early.
  isResult = true;
  paidResult_ = isFinished;
  Show(watchPanel, false);
  playerInfo = OTDPlayerManager::Instance();
  const Ref<OTDPlayerManager>& players = playerInfo;
  const Asset<Template> rowTemplate = Resources::Load<Template>(kRowTemplate);
  if (!players || !rowTemplate || !resultGrid) return;
  Ref<OTDGameManager> manager = OTDGameManager::Instance();
  // Null when `Reward` has not paid; a finished race then shows a reward of zeros.
  const OTDReward* paid = manager && manager->otdRewardManager ? manager->otdRewardManager->PaidRow() : nullptr;
  const int own = OwnActor();
  for (int rank = 1; rank <= static_cast<int>(players->otd_PlayerInGameInfos.size()); ++rank) {
    OTD_PlayerInGameInfo* record = players->InGame_GetPlayerInGameByOrder(rank);
    if (!record) continue;
    Ref<OTDResultPanelInfo> row = rowTemplate->Instantiate(*resultGrid).Get<OTDResultPanelInfo>();
    if (!row) continue;
    const bool mine = record->playerID == own;
    if (mine) {
      Log::Info("***************");
      Log::Info("My id {} {} order {}", record->playerID, record->playerName, record->order);
      Log::Info("***************");
      myPlayerInfo = *record;
      row->MyPanel();
    }
    if (isFinished) {
      if (mine) {
        myRewardInfo = paid ? *paid : OTDReward{};
        if (Ref<GameMissionManager> missions = GameMissionManager::Instance();
            missions && missions->gameMissionOTDTracker) {
          missions->gameMissionOTDTracker->OTDTracker(record->order);
        }
        Show(myWinText, record->order == 1);
        // The same sum that `Reward` sends to the backend: a score of 50 with an extra 20 shows
        // 70.
        Write(myRewardExpText, FormatPrice(record->exp + myRewardInfo.exp));
        Log::Info("The race's result promises {} experience", record->exp + myRewardInfo.exp);
        Write(myRewardGoldText, FormatPrice(myRewardInfo.gold));
        Write(myRewardCashText, FormatPrice(myRewardInfo.cash));
      }
      FillRow(*row, *record, false);
    } else {
      if (mine) {
        for (const Ref<Text>& text : {myRewardExpText, myRewardGoldText, myRewardCashText}) Write(text, "0");
        FillRow(*row, *record, true);
        Write(row->playerExpText, "0");
      } else {
        // The others race on or have ended as the table says: their scores show as they stand.
        if (row->playerIcon) row->playerIcon->sprite = defaultPlayerSprite;
        FillRow(*row, *record, false);
      }
    }
    rows_.push_back(row);
  }
  if (mainClaimButton) {
    mainClaimButton->text = LanguageHandler::GetString(isFinished ? claimText : mainMenuText);
  }
  // If the table held no own record, `myPlayerInfo` still has its default score of 50 and the
  // panel is hidden.
  if (!isFinished) Show(expPanel, myPlayerInfo.exp == 0);
  std::string ranking;
  for (int rank = 1; rank <= static_cast<int>(players->otd_PlayerInGameInfos.size()); ++rank) {
    if (const OTD_PlayerInGameInfo* record = players->InGame_GetPlayerInGameByOrder(rank)) {
      ranking += (ranking.empty() ? "" : ", ") + record->playerName;
    }
  }
  Log::Info("The race's result shows {} players, {}: {}", players->otd_PlayerInGameInfos.size(),
            isFinished ? "paid" : "unpaid", ranking);
}

}  // namespace zt
