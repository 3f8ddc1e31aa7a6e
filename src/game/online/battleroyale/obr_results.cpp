/*
 * Pays the winner and fills the result screen for the result managers built on it. isWinnerPlayer
 * is the state the steps share: AnnounceWinner sets it, RetractWinner clears it, and ShowRows
 * reads it to label the winner's row or to explain why there is none. A winner must therefore be
 * announced before the rows are shown. PayReward stands apart and is guarded by isReward.
 */
#include "game/online/battleroyale/obr_results.h"

#include "engine/base/log.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "game/backend/experience_report.h"
#include "game/backend/safe_date_time.h"
#include "game/core/language_handler.h"
#include "game/core/resource_handler.h"
#include "game/data/database.h"
#include "game/online/battleroyale/obr_car_info_manager.h"
#include "game/online/battleroyale/online_battle_royale_ui_manager.h"
#include "game/online/net/relay_client.h"
#include "game/progression/dq_manager.h"
#include "game/ui/widgets/price_text.h"

namespace zt {

namespace {

constexpr const char* kPrefix = "[OBRResultManager]";

// Tries the player's own icon, then icon "0", then the given fallback. The catch lets a bad name
// go on to the second step instead of breaking off the whole result screen.
Asset<Sprite> IconOf(const std::string& name, const Asset<Sprite>& fallback) {
  try {
    if (Asset<Sprite> icon = ResourceHandler::Get<Sprite>(RT::IconSpr, name.empty() ? "0" : name)) return icon;
  } catch (const std::exception&) {
    // An icon name that is no number shows the first icon.
  }
  if (Asset<Sprite> first = ResourceHandler::Get<Sprite>(RT::IconSpr, "0")) return first;
  return fallback;
}

}  // namespace

std::string obr::StateText(OBRGameStatus status) {
  switch (status) {
    case OBRGameStatus::None:
      return LanguageHandler::GetString("REACHED THE END");
    case OBRGameStatus::Playing:
      return LanguageHandler::GetString("IN PLAY");
    case OBRGameStatus::Finish:
      return LanguageHandler::GetString("FELL OFF");
    case OBRGameStatus::TimeOut:
      return LanguageHandler::GetString("OUT OF THE ZONE");
    case OBRGameStatus::Disconnect:
      return LanguageHandler::GetString("LEFT THE MATCH");
    // Default, Waiting and Ready all end here.
    default:
      return LanguageHandler::GetString("WAITING");
  }
}

// The own record is kept apart from the others', since the same states mean different things for
// each. With the own player still in and two others both at Disconnect, the answer is that they
// left; if one of them is at Finish instead, it is empty, because the own player can still be
// named the winner.
std::string obr::NoWinnerReason(const std::vector<OBRPlayerInfo>& records, const std::string& own) {
  bool others = false, othersIn = false, othersAllLeft = true, ownIn = false;
  for (const OBRPlayerInfo& info : records) {
    const bool in = !IsOut(info.playerGameStatus);
    if (info.playerName == own) {
      ownIn = in;
      continue;
    }
    others = true;
    othersIn |= in;
    othersAllLeft &= info.playerGameStatus == OBRGameStatus::Disconnect;
  }
  if (!others) return LanguageHandler::GetString("Nobody else came, so nobody wins.");
  // Someone else may still win, so there is nothing to explain yet.
  if (othersIn) return {};
  if (!ownIn) return LanguageHandler::GetString("Every player is out, so nobody wins.");
  // Others who fell or ran out of the zone leave the own player the winner, which his own win rule names.
  return othersAllLeft ? LanguageHandler::GetString("The others left before the start, so nobody wins.")
                       : std::string();
}

// Returns the gold to pay and books it at once, so each call uses up part of the cap. With 120
// already counted, a request for 50 exceeds 150 and is cut to 30, and the stored count becomes
// 150; the next request in that window gets 0.
int OBRResults::WinLimitChecker(int amount) {
  Database& db = Database::Instance();
  const DateTime now = SafeDateTime::UtcNow();
  if (db.ObrWinLimitTime().ticks == 0) {
    db.SetObrWinLimitTime(now);
  } else {
    // The window runs from the stored time, not from midnight: it starts afresh at the first call
    // made at least one whole day later.
    if ((now - db.ObrWinLimitTime()).Days() > 0) {
      db.SetObrWinLimit(0);
      db.SetObrWinLimitTime(now);
    }
    // A negative stored count is read as zero, so it cannot widen the cap.
    const int counter = std::max(db.ObrWinLimit(), 0);
    if (counter >= kDailyGoldCap) amount = 0;
    if (amount + counter > kDailyGoldCap) amount = kDailyGoldCap - counter;
  }
  db.SetObrWinLimit(std::max(db.ObrWinLimit(), 0) + amount);
  db.Save(true);
  return amount;
}

void OBRResults::PayReward() {
  if (isReward) return;
  // Set before anything is paid, so a later call returns at once. InferWinner also reads it: once
  // the reward is paid, the announced winner is not taken back.
  isReward = true;
  const int gold = WinLimitChecker(rewardGold);
  if (rewardExpText) rewardExpText->text = FormatPrice(rewardExp);
  if (rewardCashText) rewardCashText->text = FormatPrice(rewardCash);
  // The capped amount, not rewardGold, so the panel agrees with what is added to the balance.
  if (rewardGoldText) rewardGoldText->text = FormatPrice(gold);
  if (rewardPanel) rewardPanel->SetActive(true);
  Database& db = Database::Instance();
  db.SetCash(db.Cash() + rewardCash);
  db.SetGold(db.Gold() + gold);
  ReportWinExperience(rewardExp, "OBR");
  db.Save(true);
  DQManager::DailyQuestSubEventInvoke("DQSub_ID61", 1);
  Log::Info("{3} oyunu ben kazandım. Kazanılan Ödül Cash-{0},Gold-{1},Exp-{2}", rewardCash, gold, rewardExp, kPrefix);
  Log::Info("{} balance {} cash, {} gold", kPrefix, db.Cash(), db.Gold());
}

std::string OBRResults::StateOf(const OBRPlayerInfo& info, const OBRCarInfoManager* match) const {
  if (IsWinner(info)) return LanguageHandler::GetString("WINNER");
  // Still in play once the match is over: the player reached the end inside the zone and was not the nearest.
  if (info.playerGameStatus == OBRGameStatus::Playing && match && match->EndedInZone(info.playerName)) {
    // None stands here for the end reached, without the record itself being changed.
    return obr::StateText(OBRGameStatus::None);
  }
  return obr::StateText(info.playerGameStatus);
}

void OBRResults::ShowRows(const std::vector<OBRPlayerInfo>& ordered) {
  tempResultPlayerInfo = ordered;
  const Ref<OBRCarInfoManager> match = OBRCarInfoManager::Running();
  const std::string own = RelayClient::PlayerName();
  for (size_t i = 0; i < resultUIInfo.size(); ++i) {
    const Ref<OBRResultUIInfo>& row = resultUIInfo[i];
    if (!row) continue;
    // Rows are reused when later reports refresh the screen, and the own player may have moved to
    // another row, so the old mark goes first.
    row->Unmark();
    // With three records and five rows, rows 0 to 2 are filled and the last two hidden. Records
    // beyond the number of rows are not shown.
    const bool filled = i < ordered.size();
    row->Object().SetActive(filled);
    if (!filled) {
      if (row->playerIcon) row->playerIcon->Object().SetActive(false);
      continue;
    }
    const OBRPlayerInfo& info = ordered[i];
    if (row->orderText) row->orderText->text = std::to_string(i + 1);
    if (row->playerNameText) row->playerNameText->text = info.playerName;
    if (row->playerExpText) row->playerExpText->text = StateOf(info, match.Get());
    if (row->playerIcon) {
      row->playerIcon->Object().SetActive(true);
      row->playerIcon->sprite = IconOf(info.playerIconName, defaultIcon);
    }
    if (info.playerName == own) row->MyPanel();
  }
  if (noWinnerText) {
    // Worked out anew at each refresh; an empty reason hides the text.
    noWinnerText->text = isWinnerPlayer.empty() ? obr::NoWinnerReason(ordered, own) : std::string();
    noWinnerText->Object().SetActive(!noWinnerText->text.empty());
  }
  if (match) {
    if (match->kvdCanvas) {
      match->kvdCanvas->SetActive(false);
      match->kvdCanvas->Destroy();
      // Clearing the reference makes a second call skip the driving screen, which is already
      // destroyed.
      match->kvdCanvas = {};
    }
    if (match->waitingCanvas) match->waitingCanvas->SetActive(false);
  }
  if (resultCanvas) resultCanvas->SetActive(true);
}

// May be called again with the same name: the texts are simply set again, while announced_ holds
// back a second log line.
void OBRResults::AnnounceWinner(const std::string& name) {
  isWinnerPlayer = name;
  if (winnerText) {
    winnerText->text = name;
    winnerText->Object().SetActive(true);
  }
  if (winnerRow) winnerRow->SetActive(true);
  if (noWinnerText) noWinnerText->Object().SetActive(false);
  if (announced_ == name) return;
  announced_ = name;
  Log::Info("[OBR] the winner is {}", name);
}

void OBRResults::RetractWinner() {
  Log::Info("[OBR] {} went out as well", isWinnerPlayer);
  isWinnerPlayer.clear();
  // Forgotten as well, so that the next announcement is logged even if it names the same player.
  announced_.clear();
  if (winnerText) winnerText->Object().SetActive(false);
  if (winnerRow) winnerRow->SetActive(false);
}

}  // namespace zt
