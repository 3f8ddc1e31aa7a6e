/*
 * Draws the daily quest panel, its rows and the countdown to the next quests. `DQMonitor` waits
 * until the manager has set up its quests, then gives each row one quest id through `LoadUI`;
 * later saves reach it as `DailyQuestResetEvent` and only call `UpdateUI`. The rows read progress
 * from the manager's `DBInfos` and goals from the definitions, and change neither: a claim is
 * merely raised as an event for the quest to check and pay. The countdown runs by itself on local
 * time, corrected by the backend's reply.
 */
#include "game/progression/dq_panel.h"

#include <fmt/format.h>
#include <cmath>

#include "engine/base/clock.h"
#include "engine/base/text.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "game/backend/api.h"
#include "game/backend/leaderboard_records.h"
#include "game/backend/safe_date_time.h"
#include "game/core/language_handler.h"
#include "game/data/database.h"
#include "game/data/external_database.h"
#include "game/progression/dq_manager.h"
#include "game/progression/reputation.h"
#include "game/ui/widgets/shown.h"

namespace zt {

namespace {

// Returns null for an unknown id. Without a manager the shared definitions serve, so a row can
// still show its text and goal.
const DailyQuestBaseInfoClass* Definition(const std::string& id) {
  Ref<DQManager> manager = DQManager::Instance();
  const auto& map = manager ? manager->DailyQuestScriptableObject->DailyQuestBaseInfosDict
                            : DQScriptableObject::Shared().DailyQuestBaseInfosDict;
  auto found = map.find(id);
  return found == map.end() ? nullptr : &found->second;
}

}  // namespace

// Fills in what stays fixed for a quest, then calls `UpdateUI` for what changes. The id, the claim
// flag and the error entries are set first because `UpdateUI` uses all three.
void DQUI::LoadUI(const std::string& id, bool claimAllowed) {
  dailyQuestID = id;
  claim = claimAllowed;
  // Starts from the stored entries, since `SaveErroDB` hands the whole map back and not just this
  // quest's part.
  errorInfo = Database::Instance().DailyQuestErrorInfo();
  errorInfo[id];
  const DailyQuestBaseInfoClass* definition = Definition(id);
  if (!definition) {
    // Slot 0 records a definition missing at loading, slot 1 missing saved progress, slot 2 a
    // definition missing at a refresh.
    errorInfo[id][0] = "ScriptableObject contains key null";
    SaveErroDB();
  }
  if (dailyQuestInfoText && definition)
    dailyQuestInfoText->text = LanguageHandler::GetString(definition->_dailyQuestSubIDSubInfos.dailyQuestInfo);
  const auto& prices = DQMainInfo::DailyQuestPriceInfos();
  if (auto price = prices.find(id); price != prices.end()) {
    if (dailyQuestPriceText) {
      dailyQuestPriceText->text = std::to_string(price->second.dailyQuestPrice);
      dailyQuestPriceText->color = price->second.dailyQuestIsGold ? goldColor : cashColor;
    }
    if (dailyQuestReputationPointText) {
      dailyQuestReputationPointText->text = "+" + std::to_string(price->second.dailyQuestReputationPoint);
      Show(dailyQuestReputationPointPanel, price->second.dailyQuestReputationPoint > 0);
    }
  }
  if (dailyQuestCompletedObject) {
    if (Ref<Button> button = dailyQuestCompletedObject->Get<Button>()) button->interactable = claim;
  }
  UpdateUI();
}

void DQUI::UpdateUI() {
  Ref<DQManager> manager = DQManager::Instance();
  const DailyQuestBaseInfoClass* definition = Definition(dailyQuestID);
  DailyQuestDBInfo stored;
  if (manager && manager->DBInfos.contains(dailyQuestID)) {
    stored = manager->DBInfos.at(dailyQuestID);
  } else {
    errorInfo[dailyQuestID][1] = "DBInfos contains key null";
    SaveErroDB();
  }
  if (!definition) {
    errorInfo[dailyQuestID][2] = "ScriptableObject maxstep contains key null";
    SaveErroDB();
  }
  const int max = definition ? definition->_dailyQuestSubIDSubInfos.dailyQuestMaxStep : 0;
  if (dailyQuestStepText)
    dailyQuestStepText->text =
        FormatGrouped(stored.dailyQuestCurrentStep, ',', 1) + "/" + FormatGrouped(max, ',', 1);
  if (dailyQuestReputationPointText && dailyQuestReputationIcon) {
    if (Ref<ZTReputationSystem> ranks = ZTReputationSystem::Instance()) {
      if (Asset<Sprite> icon = ranks->PlayersDetailIcon()) dailyQuestReputationIcon->sprite = icon;
    }
  }
  dailyQuestCompleted = stored.dailyQuestCompleted;
  const auto& prices = DQMainInfo::DailyQuestPriceInfos();
  const auto price = prices.find(dailyQuestID);
  const bool gold = price != prices.end() && price->second.dailyQuestIsGold;
  Show(goldObject, gold);
  Show(cashObject, !gold);
  // One of three things shows: the claimed mark, the claim button or the step text. At 3 of 3 and
  // unclaimed, the button appears if `claim` is true, otherwise the text stays. The test of
  // `definition` matters because `max` is 0 without one, and a step of 0 would already pass.
  const bool claimable = !dailyQuestCompleted && definition && stored.dailyQuestCurrentStep >= max && claim;
  Show(dailyQuestCompletedObject, dailyQuestCompleted);
  Show(dailyQuestClaimButton, claimable);
  Show(dailyQuestStepTextObject, !dailyQuestCompleted && !claimable);
}

// Pays nothing itself. The quest with this id checks the claim, and the save that follows a payout
// redraws the row.
void DQUI::ClaimButton() { DQManager::DailyQuestClaimEvent.Raise(dailyQuestID); }

void DQUI::SaveErroDB() {
  Database::Instance().SetDailyQuestErrorInfo(errorInfo);
  Database::Instance().Save(true);
}

// --- panel

// A panel opened before the day's quests are set up shows no rows, and loads them once they are.
void DQMonitor::OnWake() {
  DQManager::DailyQuestResetEvent.Add(this, &DQMonitor::ResetUI);
  DQManager::InitDailyQuest.Add(this, &DQMonitor::Init);
  if (!isInit) {
    for (const Ref<DQUI>& row : dailyQuestUIs) {
      if (row) row->Object().SetActive(false);
    }
  }
}

// The events are static and outlive the panel, so its handlers must be taken off.
void DQMonitor::OnDestroy() {
  DQManager::DailyQuestResetEvent.RemoveAll(this);
  DQManager::InitDailyQuest.RemoveAll(this);
}

// The first successful opening assigns quests to rows; later ones only refresh the rows in use.
void DQMonitor::OpenPanel() {
  if (!isInit) {
    Init();
    return;
  }
  for (const Ref<DQUI>& row : dailyQuestUIs) {
    if (row && row->Object().ActiveSelf()) row->UpdateUI();
  }
}

// Hands out quests to rows in the order of `DailyQuestInfos`. Quests beyond the last row are not
// shown, and rows beyond the last quest are hidden: with 3 quests and 5 rows, the last two go.
void DQMonitor::Init() {
  Ref<DQManager> manager = DQManager::Instance();
  if (!manager || !manager->isInit) return;
  size_t i = 0;
  for (const auto& [id, quest] : manager->DailyQuestInfos) {
    if (i >= dailyQuestUIs.size()) break;
    if (dailyQuestUIs[i]) {
      dailyQuestUIs[i]->Object().SetActive(true);
      dailyQuestUIs[i]->LoadUI(id, claim);
    }
    // Advances past an empty row reference too, so the quest at that position is skipped, not
    // moved to the next row.
    ++i;
  }
  for (; i < dailyQuestUIs.size(); ++i) {
    if (dailyQuestUIs[i]) dailyQuestUIs[i]->Object().SetActive(false);
  }
  isInit = true;
}

void DQMonitor::ResetUI() {
  // Drawing new quests saves them, and so raises this event, before the rows have been given their
  // ids.
  if (!isInit) return;
  for (const Ref<DQUI>& row : dailyQuestUIs) {
    if (row && row->Object().ActiveSelf()) row->UpdateUI();
  }
}

// --- countdown

void DQTimeCounter::OnWake() { dailyCounter = ExternalDatabase::Instance().dailyQuestCounter(); }

// The backend tells the time left; a failed request keeps the local count.
void DQTimeCounter::OnEnable() {
  API::EmitGetDQRefreshTime(Request())
      .Then(Ref<const Tracked>(this),
            [this](const GetDQRefreshResponse& reply) {
              // Only the number changes here; the label follows at its next one-second tick.
              if (reply.Success()) dailyCounter = reply.dailyQuestCounter;
            })
      .Catch(Ref<const Tracked>(this), [](const std::exception_ptr&) {});
  RefreshTime();
}

void DQTimeCounter::OnDisable() { CancelCalls("UpdateUITimer"); }

void DQTimeCounter::OnUpdate() { dailyCounter -= Clock::DeltaTime(); }

void DQTimeCounter::RefreshTime() {
  // Cancelled first, so that calling this again does not leave two timers running.
  CancelCalls("UpdateUITimer");
  // Writes the label at once instead of leaving the old text until the first tick.
  UpdateUITimer();
  CallEvery("UpdateUITimer", 1, 1, [this] { UpdateUITimer(); });
}

void DQTimeCounter::UpdateUITimer() {
  if (time) time->text = Format(dailyCounter);
}

void DailyLimitHandler::Initiliaze() {
  SafeDateTime::UpdateTime();
  if (limitText) limitText->text = std::to_string(goldMaxLimit);
}

// Drops the fraction and splits the rest: 3,725.9 seconds become 1 hour, 2 minutes and 5 seconds.
// The seconds are padded to two digits and then to a width of three, which puts a space before
// them: "1:02: 05". Hours wrap at 24, so 90,000 seconds show 1 hour, not 25.
std::string DQTimeCounter::Format(float seconds) {
  const auto total = static_cast<int64_t>(seconds);
  const int64_t hours = total / 3600 % 24;
  const int64_t minutes = total / 60 % 60;
  const int64_t secs = total % 60;
  return fmt::format("{}:{:02}:{:>3}", hours, minutes, fmt::format("{:02}", secs));
}

}  // namespace zt
