/*
 * Runs the season pass panel: opens and closes it, draws its level, countdown and gift cells, and
 * sells level skips and the gold pass for gold. The season's state sits in the shared
 * PassBaseInfos instance, which the panel and the skip system both read and change. The two
 * purchases follow one path: check the gold locally, ask the backend, and charge, save and redraw
 * only after a successful reply. Drawing reads the shared state directly, so that state has to
 * change before ShowPassInfos and RefreshGifts run.
 */
#include "game/progression/pass/pass_system_controller.h"

#include <algorithm>

#include "engine/base/date_time.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "game/backend/api.h"
#include "game/backend/safe_date_time.h"
#include "game/backend/socket_manager.h"
#include "game/core/language_handler.h"
#include "game/data/database.h"
#include "game/data/player_manager.h"
#include "game/progression/cash_gold_slider.h"
#include "game/progression/pass/pass_base_infos.h"
#include "game/progression/pass/pass_gift.h"

namespace zt {

namespace {

void SetShown(const Ref<SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void SetText(const Ref<Text>& text, std::string value) {
  if (text) text->text = std::move(value);
}

// The template's lines name one day and several hours; counts that differ read their own row ("27 days", "1 hour").
std::string CountedKey(const std::string& line, int days, int hours) {
  // Lines are compared whole and before any number is filled in, because the result is itself a
  // translation key. Zero reads as a plural: 0 days turns into "{day} days" and 0 hours leaves
  // "{hour} hours" alone. A line with other wording passes through unchanged.
  if (line == "{day} day" && days != 1) return "{day} days";
  if (line == "{hour} hours" && hours == 1) return "{hour} hour";
  return line;
}

// Swaps the first occurrence only. Text without the key comes back unchanged, so a translation may
// leave a placeholder out.
std::string Replace(std::string text, std::string_view key, const std::string& value) {
  if (const size_t at = text.find(key); at != std::string::npos) text.replace(at, key.size(), value);
  return text;
}

}  // namespace

// Popups

void ZtPassPopupManager::ShowInfo(const std::string& text) {
  SetText(infoText, LanguageHandler::GetString(text));
  SetShown(infoPanel, true);
}

void ZtPassPopupManager::ShowSkipLevelSure(int level, int price) {
  SetText(skipLevelText, std::to_string(level));
  SetText(skipPriceText, std::to_string(price));
  SetShown(skipLevelSure, true);
}

// Level skip

void PassSkipLevelSystem::Refresh() {
  const Ref<PassBaseInfos> info = PassBaseInfos::Instance();
  if (!info) return;
  const int l = info->level;
  // The level doubles as the index into the price list, so the size test keeps at() below from
  // throwing when the list holds fewer than 30 prices.
  const bool offered = info->HasSeason() && l < 30 && l < static_cast<int>(info->passSkipLevelPrices.size());
  if (skipLevelButton) skipLevelButton->Object().SetActive(offered);
  if (offered) SetText(goldPrice, std::to_string(info->passSkipLevelPrices.at(l)));
}

void PassSkipLevelSystem::AskSkipLevel() {
  const Ref<PassBaseInfos> info = PassBaseInfos::Instance();
  const Ref<ZtPassPopupManager> popups = ZtPassPopupManager::Instance();
  if (!info || !popups || info->level >= static_cast<int>(info->passSkipLevelPrices.size())) return;
  popups->ShowSkipLevelSure(info->level + 1, info->passSkipLevelPrices.at(info->level));
}

void PassSkipLevelSystem::GivePassPoint() {
  // A second press before the answer would buy the same level twice.
  if (pending_) return;
  const Ref<PassBaseInfos> info = PassBaseInfos::Instance();
  const Ref<ZtPassPopupManager> popups = ZtPassPopupManager::Instance();
  if (!info || info->level >= static_cast<int>(info->passSkipLevelPrices.size())) return;
  const int price = info->passSkipLevelPrices.at(info->level);
  // Gold is tested here but taken only in the reply handler, so a refused or failed request costs
  // the player nothing.
  if (Database::Instance().Gold() < price) {
    if (popups) SetShown(popups->notEnoughtMoney, true);
    return;
  }
  // The target lies one point past the threshold. With 40 points and a threshold of 100, wanted is
  // 101 and the request asks for 61. Keeping the total rather than the difference lets the reply
  // set the points instead of adding to them.
  const int wanted = info->nextLevelPoint + 1;
  const std::string season = info->ZtPassInfos().currSeasonName;
  pending_ = true;
  API::EmitPassCompleteMission(PassCompleteMissionRequest(info->nextLevelPoint - info->passPoint + 1))
      .Then(this,
            [this, price, wanted, season](const Response& reply) {
              // Both the reply and the error handler clear the flag; if either left it set, later
              // presses would stop at the guard for good.
              pending_ = false;
              const Ref<PassBaseInfos> info = PassBaseInfos::Instance();
              // The wanted total came from the thresholds of the season shown at the press, so it
              // is not applied once another season is current.
              if (!reply.Success() || !info || info->ZtPassInfos().currSeasonName != season) return;
              info->passPoint = wanted;
              info->playerInfos().currentPoints = wanted;
              info->GetLevelOtherPoint();
              Database& db = Database::Instance();
              CashGoldSlider::ChangeIsAnim(true);
              db.SetGold(db.Gold() - price);
              db.Save(true);
              info->Remember();
              if (info->passSystemController) {
                info->passSystemController->ShowPassInfos();
                info->passSystemController->RefreshGifts();
              }
              Refresh();
              PlayerManager::SaveUserData();
            })
      .Catch(this, [this](const std::exception& error) {
        pending_ = false;
        Log::Error("{}", error.what());
        if (const Ref<ZtPassPopupManager> popups = ZtPassPopupManager::Instance()) popups->ShowInfo(serverErrorText);
      });
}

// Panel

void PassSystemController::OnStart() {
  if (!info) info = PassBaseInfos::Instance();
  if (!popups) popups = ZtPassPopupManager::Instance();
  // The direct DrawZTButton call below covers season data that was already present before this
  // subscription.
  if (info) info->applied.Add(this, &PassSystemController::DrawZTButton);
  DrawZTButton();
}

void PassSystemController::OpenPassPanel(int opentype) {
  // Stored ahead of the checks because ClosePassPanel reads it later: only type 0 brings the
  // profile strip back.
  passOpenType = opentype;
  if (!OVSocketManager::alreadyConnected || !OVSocketManager::verified || !info || !info->HasSeason()) {
    SetShown(loginPanel, true);
    return;
  }
  // The flags above are local knowledge, so the backend confirms the session before the content
  // shows. The profile strip is hidden only on success; a refused session leaves it in place.
  API::EmitCheckSession(Request())
      .Then(this,
            [this](const Response& reply) {
              if (!reply.Success()) {
                SetShown(loginPanel, true);
                return;
              }
              SetShown(ProfileTopPanel, false);
              ShowPassContent();
            })
      .Catch([](const std::exception&) {});
}

void PassSystemController::ClosePassPanel() {
  SetShown(ztPassMainObject, false);
  if (passOpenType == 0) SetShown(ProfileTopPanel, true);
  // The open_ flag makes the event fire on changes only: closing a closed panel or showing an open
  // one raises nothing.
  if (open_) shown.Raise(false);
  open_ = false;
}

void PassSystemController::ShowPassContent() {
  SetShown(ztPassMainObject, true);
  if (!open_) shown.Raise(true);
  open_ = true;
  ShowPassInfos();
  // While createdDatas is set the cells already hold their gifts, and reopening only refreshes
  // their state.
  if (createdDatas) {
    RefreshGifts();
  } else {
    CreateGifts();
  }
}

bool PassSystemController::TimeLeft(const PassBaseInfos& info, int& days, int& hours) {
  const DateTime now = SafeDateTime::UtcNow();
  // Returns before writing the outputs, which is why callers start them at zero. With 53 hours
  // left, days becomes 2 and hours 5.
  if (info.ZtPassInfos().expireDate < now) return false;
  const TimeSpan left = info.ZtPassInfos().expireDate - now;
  days = left.Days();
  hours = left.Hours();
  return true;
}

void PassSystemController::ShowPassInfos() {
  if (!info) return;
  SetText(level, std::to_string(info->level + 1));
  SetText(currentPoint, std::to_string(info->passPoint));
  SetText(nextPoint, std::to_string(info->nextLevelPoint));
  int days = 0, hours = 0;
  if (!TimeLeft(*info, days, hours)) {
    SetText(ztfinishTime, LanguageHandler::GetString("Season Finished ..."));
  } else {
    // Each line of the template is a key of its own.
    std::string pattern;
    // Splits the template at line breaks and translates each piece. For the default text the first
    // break is at 9, so the second piece starts at 10; find then reports no break, min turns that
    // into the size, 22, and from becomes 23, which ends the loop.
    for (size_t from = 0; from <= EndofSeazon.size();) {
      const size_t end = std::min(EndofSeazon.find('\n', from), EndofSeazon.size());
      if (from > 0) pattern += '\n';
      pattern += LanguageHandler::GetString(CountedKey(EndofSeazon.substr(from, end - from), days, hours));
      from = end + 1;
    }
    SetText(ztfinishTime, Replace(Replace(pattern, "{day}", std::to_string(days)), "{hour}", std::to_string(hours)));
    const bool held = info->playerInfos().isExclusive;
    SetShown(activateButton, !held);
    SetShown(buyedZTpass, held);
  }
  const int span = info->nextLevelPoint - info->prevLevelPoint;
  // Share of the current level that is done: 150 points between thresholds 100 and 200 give 0.5.
  // Equal thresholds would divide by zero, so they count as a full bar.
  const float r = span != 0 ? static_cast<float>(info->passPoint - info->prevLevelPoint) / static_cast<float>(span) : 1;
  if (pointBar) {
    const Ref<RectTransform> parent = pointBar->ParentRect();
    const float w = parent ? parent->Size().x : pointBar->Size().x;
    // The clamp keeps the bar inside its parent when the points lie outside the current level's
    // thresholds.
    pointBar->SetWidth(std::clamp(w * r, 0.0f, w));
  }
  // At level 3 with r at 0.5 the width is 110 + 170 * 2.5 + 45 = 580. At level 0 the max stops the
  // middle term from going negative, leaving 110 + 90 * r.
  if (giftBar) giftBar->SetWidth(110 + 170 * std::max(static_cast<float>(info->level) - 0.5f, 0.0f) + 90 * r);
}

void PassSystemController::CreateGifts() {
  if (!info) return;
  const std::vector<PassGiftBaseInfo>& normal = info->normalGifts();
  const std::vector<PassGiftBaseInfo>& gold = info->goldGifts();
  for (size_t i = 0; i < normal.size(); ++i) {
    // Both tracks are filled in step, so the shortest of the two gift lists and two cell lists
    // ends the loop. Cells past that point are not touched.
    if (i >= normalGiftObjs.size() || i >= goldGiftObjs.size() || i >= gold.size()) break;
    for (const bool isGold : {false, true}) {
      const Ref<PassGift> cell = isGold ? goldGiftObjs[i] : normalGiftObjs[i];
      const PassGiftBaseInfo& gift = isGold ? gold[i] : normal[i];
      // An empty slot skips its own track only; the other cell of the pair is still filled.
      if (!cell) continue;
      cell->Object().SetActive(true);
      cell->Object().SetName(std::to_string(gift.no) + "." + gift.title);
      cell->SetDatas(gift, isGold);
    }
  }
  createdDatas = true;
}

void PassSystemController::RefreshGifts() {
  for (const Ref<PassGift>& cell : normalGiftObjs) {
    if (cell) cell->RefreshGiftState();
  }
  for (const Ref<PassGift>& cell : goldGiftObjs) {
    if (cell) cell->RefreshGiftState();
  }
}

void PassSystemController::DrawZTButton() {
  if (!info || !info->HasSeason()) {
    SetText(ztPassEndDateDay, "");
    SetText(ztPassEndDateHour, "");
    return;
  }
  int days = 0, hours = 0;
  if (!TimeLeft(*info, days, hours)) {
    SetText(ztPassEndDateDay, LanguageHandler::GetString("Season"));
    SetText(ztPassEndDateHour, LanguageHandler::GetString("finished"));
  } else {
    // The units are abbreviations of the player's language.
    SetText(ztPassEndDateDay, ReplaceAll(LanguageHandler::GetString("{0}D"), "{0}", std::to_string(days)));
    SetText(ztPassEndDateHour, ReplaceAll(LanguageHandler::GetString("{0}H"), "{0}", std::to_string(hours)));
  }
  // The cast comes before the division, since whole-number division would give 0 for each level
  // below 30. Level 15 gives 35.
  if (menuLoadingBar) menuLoadingBar->SetWidth(static_cast<float>(info->level) / 30 * 70);
}

void PassSystemController::AskGoldPass() {
  if (!popups) return;
  if (info && info->playerInfos().isExclusive) {
    popups->ShowInfo("You already hold the gold pass");
    return;
  }
  SetShown(popups->areYouSure, true);
}

void PassSystemController::ActivateGoldPass() {
  // A second press before the answer would charge twice for one pass.
  if (activating_ || !info) return;
  // The pass may already be held by the time the confirmation is answered; the popup then closes
  // and no gold is spent.
  if (info->playerInfos().isExclusive) {
    if (popups) SetShown(popups->areYouSure, false);
    return;
  }
  if (Database::Instance().Gold() < passCost) {
    if (popups) {
      SetShown(popups->areYouSure, false);
      SetShown(popups->notEnoughtMoney, true);
    }
    return;
  }
  activating_ = true;
  // Taken at the press, so the season recorded as bought is the one current when the request was
  // sent.
  const std::string season = info->ZtPassInfos().currSeasonName;
  API::EmitActivateGoldPass(Request())
      .Then(this,
            [this, season](const Response& reply) {
              activating_ = false;
              if (popups) SetShown(popups->areYouSure, false);
              // Has to come before the general failure test, which would otherwise catch it: this
              // status is logged without a message to the player.
              if (reply.status == 2) {
                Log::Error("{}", reply.description);
                return;
              }
              if (!reply.Success()) {
                if (popups) popups->ShowInfo("Something went wrong try again !!!");
                return;
              }
              Database& db = Database::Instance();
              CashGoldSlider::ChangeIsAnim(true);
              db.SetGold(db.Gold() - passCost);
              std::vector<std::string> seasons = db.ZtPassExclusiveSeasons();
              // The list keeps one entry per season name, so a season already recorded is not
              // added again.
              if (std::ranges::find(seasons, season) == seasons.end()) seasons.push_back(season);
              db.SetZtPassExclusiveSeasons(seasons);
              db.Save(true);
              if (info) {
                // Set before the redraw below, because ShowPassInfos uses this flag to choose
                // between the activate button and the bought mark.
                info->playerInfos().isExclusive = true;
                info->Remember();
              }
              ShowPassInfos();
              RefreshGifts();
              if (popups) popups->ShowInfo("Succesfully Gold pass activated !!!");
              PlayerManager::SaveUserData();
            })
      .Catch(this, [this](const std::exception& error) {
        activating_ = false;
        Log::Warning("[PASS] The gold pass request failed: {}", error.what());
      });
}

// No points are added locally; a successful reply asks the season info to reload instead.
void PassSystemController::GetPassPoint(int point) {
  API::EmitPassCompleteMission(PassCompleteMissionRequest(point))
      .Then(this,
            [this](const Response& reply) {
              if (!reply.Success()) return;
              Log::Error("Pass Point add");
              if (info) info->Reload();
            })
      .Catch([](const std::exception& error) { Log::Error("{}", error.what()); });
}

}  // namespace zt
