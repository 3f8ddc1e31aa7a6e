/*
 * Shows missions and badges and lets the player claim their rewards. GameMissionManager holds the
 * definitions and the progress records; the panel builds a row per mission and an element per
 * badge from them once, and refreshes these each time it is enabled again. Claiming a mission pays
 * gold, and choosing a badge stores it in the profile and raises resetBadgesUI, on which the panel
 * and the worn-badge display redraw. The menu button shares its counter and notification logic
 * with the panel. Progress popups run separately, through a queue that shows one at a time.
 */
#include "game/progression/mission_panel.h"

#include <algorithm>
#include <charconv>

#include "engine/base/clock.h"
#include "engine/base/json_fields.h"
#include "engine/base/log.h"
#include "engine/base/ordered_map.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "engine/scene/animator.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "game/backend/api.h"
#include "game/backend/leaderboard_records.h"
#include "game/data/database.h"
#include "game/progression/game_mission_manager.h"
#include "game/ui/widgets/lang_text.h"

namespace zt {

namespace {

// Text that doesn't start with a number, or a number too large for an int, leaves the value at 0;
// "12abc" gives 12.
int Parse(const std::string& text) {
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// A text without a LangText beside it keeps its raw string.
void Translate(const Ref<Text>& text) {
  if (!text) return;
  if (Ref<LangText> lang = text->Get<LangText>()) lang->Translate();
}

void SetButton(const Ref<Button>& button, bool interactable, bool shown) {
  if (!button) return;
  button->interactable = interactable;
  button->Object().SetActive(shown);
}

}  // namespace

// --- rows

std::string MissionInfoItem::NumberAsString(int num) {
  // The comparisons are strict and the division drops the remainder: 1000 stays "1000", 1500
  // becomes "1K" and 2500000 becomes "2M".
  if (num > 1000000) return std::to_string(num / 1000000) + "M";
  if (num > 1000) return std::to_string(num / 1000) + "K";
  return std::to_string(num);
}

// Puts the row in one of three states: claimed, with the check mark and no button; claimable, with
// an active button; or in progress, with a disabled one. It is called again on existing rows, so
// each state sets the button and the mark explicitly.
void MissionInfoItem::SetDatas(const std::string& key, const std::string& text, const std::string& current,
                               const std::string& max, const std::string& reward, const std::string& iconName) {
  missionKey = key;
  missionInfo = text;
  missionIconName = iconName;
  missionRewardCount = Parse(reward);
  missionCurrentValue = Parse(current);
  missionMaxValue = Parse(max);
  if (missionText) missionText->text = text;
  if (currentValue) currentValue->text = NumberAsString(missionCurrentValue) + "/" + NumberAsString(missionMaxValue);
  if (rewardCount) rewardCount->text = reward;
  if (missionIcon) missionIcon->sprite = Resources::Load<Sprite>("Sprites/MissionSprites/" + iconName);

  Ref<GameMissionManager> store = GameMissionManager::Instance();
  const bool listed = store && std::ranges::find(store->serverCompleteds, key) != store->serverCompleteds.end();
  // Either source is enough: the local record, or the server's list of completed missions.
  if (store && (store->GetMissionIsCompleted(key) || listed)) {
    if (currentValue) currentValue->text = std::to_string(missionMaxValue);
    auto record = store->gameMissionInfo.find(key);
    if (record != store->gameMissionInfo.end()) {
      // A mission known as completed from the server may have less progress stored here, so its
      // record is raised to the maximum before saving.
      record.value().missionCurrentValue = missionMaxValue;
      store->SaveMission(true);
    }
    ShowCompleted();
  } else if (missionCurrentValue == missionMaxValue) {
    SetButton(completedButton, true, true);
    // In the row this flag means that the reward can be claimed, and CompleteMission refuses to
    // run without it.
    isCompleted = true;
    if (tik) tik->SetActive(false);
  } else if (missionCurrentValue < missionMaxValue) {
    SetButton(completedButton, false, true);
    isCompleted = false;
    if (tik) tik->SetActive(false);
  }
  Translate(missionText);
}

void MissionInfoItem::ShowCompleted() {
  SetButton(completedButton, false, false);
  if (tik) tik->SetActive(true);
}

void MissionInfoItem::UpdateCurrentValue(const std::string& newValue) {
  if (currentValue) currentValue->text = newValue;
  Log::Info("Current-New {}", newValue);
}

// Pays the reward once. The button and isCompleted are switched off before the checks, so a
// repeated press stops at the first line, and the stored record has the final say on whether gold
// is due.
void MissionInfoItem::CompleteMission() {
  if (!isCompleted) return;
  if (completedButton) completedButton->interactable = false;
  isCompleted = false;
  Ref<GameMissionManager> store = GameMissionManager::Instance();
  if (!store) return;
  auto record = store->gameMissionInfo.find(missionKey);
  if (record == store->gameMissionInfo.end() || record->second.missionIsCompleted) return;
  // The stored progress must have reached the maximum as well; the value shown in the row isn't
  // enough.
  if (record->second.missionCurrentValue != missionMaxValue) return;
  // The record is marked before the gold is added, so a later call stops at the missionIsCompleted
  // check above even though isCompleted is set again below.
  record.value().missionIsCompleted = true;
  Database& db = Database::Instance();
  db.SetGold(db.Gold() + missionRewardCount);
  store->SaveMission(false);
  ShowCompleted();
  isCompleted = true;
  store->ActionClaim();
  Log::Info("{} {} Görevi Tamamlandığından {} Gold Kazanıldı.", missionKey, missionInfo, missionRewardCount);
}

// --- badges

void BadgeItemHandler::SetDatas(const std::string& badgeId, const std::string& k, const std::string& badgeName,
                                const std::string& badgeIconName, const OrderedMap<std::string, bool>& missions) {
  id = badgeId;
  key = k;
  iconName = badgeIconName;
  if (icon) icon->sprite = Resources::Load<Sprite>("Sprites/BadgeSprites/" + badgeIconName);
  if (badgeText) badgeText->text = badgeName;
  bool all = true;
  size_t line = 0;
  for (const auto& [text, finished] : missions) {
    // A badge needs at least as many rows as it has missions, since a mission past the last row is
    // neither shown nor counted in the result.
    if (line >= badgeMissions.size()) break;
    const BadgeMissionApprove& row = badgeMissions[line++];
    if (row.miisionText) {
      row.miisionText->text = text;
      Translate(row.miisionText);
    }
    if (row.approvedIcon) row.approvedIcon->SetActive(finished);
    if (!finished) all = false;
  }
  // The element is reused on refresh, so rows without a mission are cleared of earlier text and
  // marks.
  for (; line < badgeMissions.size(); ++line) {
    if (badgeMissions[line].miisionText) badgeMissions[line].miisionText->text.clear();
    if (badgeMissions[line].approvedIcon) badgeMissions[line].approvedIcon->SetActive(false);
  }
  Translate(badgeText);
  if (add) add->interactable = all;
  if (addText) addText->text = claim;
  // The badge being worn shows the selected label and can't be pressed; another finished badge
  // keeps the claim label and an active button.
  if (all && Database::Instance().CurrentBadge() == id) {
    if (addText) addText->text = selected;
    if (add) add->interactable = false;
  }
  // Translation waits until the choice between the two labels is final.
  Translate(addText);
}

void BadgeItemHandler::OnClickAdd() {
  Database& db = Database::Instance();
  // A badge the player owns can be put on again without being added twice.
  if (!db.CheckBadge(id)) db.AddBadge(id);
  db.SetCurrentBadge(id);
  db.Save(true);
  if (Ref<GameMissionManager> store = GameMissionManager::Instance()) store->ActionClaim();
  // Raised after the new badge is stored, because the listeners read CurrentBadge again to redraw.
  resetBadgesUI.Raise();
}

// --- panel

void MissionInfoLists::ResetCurrentValue() {
  for (MissionInfo& mission : Missions) mission.currentValue = 0;
}

Ref<GameMissionManager> MissionInfoManager::Store() const { return GameMissionManager::Instance(); }

void MissionInfoManager::OnWake() {
  if (!missions) Log::Info("missions is null");
}

void MissionInfoManager::OnUpdate() { ScrollMissionGrid(); }

void MissionInfoManager::ScrollMissionGrid() {
  if (!grid || !down) return;
  // How far the content has moved up in its view, in the canvas's units, whatever the screen's size.
  const float y = grid->LocalPosition().y;
  // Two thresholds turn the arrow, one for each direction, and isdown remembers which way it
  // points, so the rotation is set only when the direction changes.
  if (y > scrolledDownY && isdown) {
    down->SetLocalEulerAngles({0, 0, 180});
    isdown = false;
  } else if (y < scrolledUpY && !isdown) {
    down->SetLocalEulerAngles({0, 0, 0});
    isdown = true;
  }
}

void MissionInfoManager::LoadBadges() {
  for (const std::string& id : Database::Instance().Badges()) Log::Info("Rozet {}", id);
}

void MissionInfoManager::OnEnable() {
  // Enabling happens on each opening, so the old subscription is removed first; otherwise one
  // event would run UpdateBadges several times.
  BadgeItemHandler::resetBadgesUI.RemoveAll(this);
  BadgeItemHandler::resetBadgesUI.Add(this, &MissionInfoManager::UpdateBadges);
  // Rows and badges are instantiated on the first opening alone. Building them again would put
  // duplicates in the grids.
  if (firstTime) {
    Log::Info("MISS Create panels");
    firstTime = false;
    CreateMissions();
    CreateBadges();
  } else {
    Log::Info("MISS Update panels");
    UpdateMissions();
    UpdateBadges();
  }
  GameMissionNotificationControl();
  SyncMissionCompleteStatusWithServer();
}

// The event is static and outlives the panel, so a subscription left behind would call into a
// destroyed object.
void MissionInfoManager::OnDestroy() { BadgeItemHandler::resetBadgesUI.RemoveAll(this); }

void MissionInfoManager::Create() {
  CreateMissions();
  CreateBadges();
}

void MissionInfoManager::CreateMissions() {
  Ref<GameMissionManager> store = Store();
  if (!store) {
    Log::Info("missions is null");
    return;
  }
  if (missions && missions->Missions.empty()) Log::Info("missions.Missions count zero");
  if (!missionRow || !gridM) return;
  for (const MissionInfo& mission : store->Missions) {
    SceneObject& row = missionRow->Instantiate(*gridM);
    row.SetName("Mission" + mission.key);
    // The row template must carry a MissionInfoItem, as the result is used without a check.
    Ref<MissionInfoItem> item = row.Get<MissionInfoItem>();
    item->SetDatas(mission.key, mission.missionText, std::to_string(mission.currentValue),
                   std::to_string(mission.maxValue), std::to_string(mission.rewardCount), mission.iconName);
    // The first row with a given key is the one that later refreshes reach; a row with an empty
    // key is shown but not tracked.
    if (!mission.key.empty() && !missionPanels.contains(mission.key)) missionPanels[mission.key] = item;
  }
}

// A reopened panel arms the claim of a mission finished since it was built: the row is set up again from the store.
void MissionInfoManager::UpdateMissions() {
  Ref<GameMissionManager> store = Store();
  if (!store) return;
  for (const MissionInfo& mission : store->Missions) {
    auto row = missionPanels.find(mission.key);
    // A mission added to the store after the rows were built has no row here and is passed over.
    if (row == missionPanels.end() || !row->second) continue;
    row->second->SetDatas(mission.key, mission.missionText, std::to_string(mission.currentValue),
                          std::to_string(mission.maxValue), std::to_string(mission.rewardCount), mission.iconName);
    row->second->UpdateCurrentValue(std::to_string(mission.currentValue));
  }
}

// The mission's text is the key, so two missions of one badge need different texts to get separate
// lines. A mission counts as finished when its current value equals its maximum.
OrderedMap<std::string, bool> MissionInfoManager::BadgeMissions(const std::string& badgeKey) const {
  OrderedMap<std::string, bool> missions;
  if (Ref<GameMissionManager> store = Store()) {
    for (const MissionInfo& mission : store->Missions) {
      if (mission.badgeKey == badgeKey) missions[mission.missionText] = mission.currentValue == mission.maxValue;
    }
  }
  return missions;
}

void MissionInfoManager::CreateBadges() {
  Ref<GameMissionManager> store = Store();
  if (!store || !badgeElement || !badgesGridTranform) return;
  for (const BadgeInfo& badge : store->Badges) {
    SceneObject& element = badgeElement->Instantiate(*badgesGridTranform);
    element.SetName("Badge" + badge.badgeId);
    // The badge template must carry a BadgeItemHandler, which is used here without a check.
    element.Get<BadgeItemHandler>()->SetDatas(badge.badgeId, badge.badgeKey, badge.badgeText, badge.iconName,
                                              BadgeMissions(badge.badgeKey));
  }
}

// Matches the existing elements to badges by key and sets them up again; it creates none.
void MissionInfoManager::UpdateBadges() {
  Ref<GameMissionManager> store = Store();
  if (!store || !badgesGridTranform) return;
  for (const BadgeInfo& badge : store->Badges) {
    for (const Ref<SceneObject>& child : badgesGridTranform->Children()) {
      Ref<BadgeItemHandler> handler = child ? child->Get<BadgeItemHandler>() : Ref<BadgeItemHandler>();
      if (handler && handler->key == badge.badgeKey) {
        handler->SetDatas(badge.badgeId, badge.badgeKey, badge.badgeText, badge.iconName,
                          BadgeMissions(badge.badgeKey));
      }
    }
  }
}

void MissionInfoManager::SyncMissionCompleteStatusWithServer() {
  UpdateMissionCompleteStatusRequest request;
  // The full list of completed keys goes out each time the panel is enabled, not just what changed
  // since the last one.
  request.completedMissionKeys = GameMissionManager::CompletedKeys();
  API::Emit("UPDATE_MISSIONS", request.ToJson());
}

void MissionInfoManager::GameMissionNotificationControl() {
  Log::Info("GameMissionNotificationControl Starting...");
  Ref<GameMissionManager> store = Store();
  if (!store) return;
  for (const MissionInfo& mission : store->Missions) {
    // This loop only writes to the log and ends at the first reward still to be claimed; the
    // counter and the notification are set by Show below.
    if (mission.currentValue != mission.maxValue) continue;
    auto record = store->gameMissionInfo.find(mission.key);
    if (record == store->gameMissionInfo.end()) {
      Log::Info("Key yok.");
    } else if (record->second.missionIsCompleted) {
      Log::Info("Görev Tamamlanmış.Ödül Alınmış");
    } else {
      Log::Info("Görev Tamamlanmış. Ödül Alınmamış. ");
      break;
    }
  }
  MenuGameMissionUI::Show(*store, currentMissionText, notificationObject, badgeMissionCount);
  // RewardWaiting has just filled these counts. They are all still zero if it found a mission to
  // claim, because it returns before counting.
  for (const auto& [badge, finished] : badgeMissionCount) {
    if (finished >= 5) Log::Info("Rozet Görevleri Tamamlandı.");
  }
}

// --- menu button

void MenuGameMissionUI::OnWake() {
  // A second instance destroys itself and leaves the first in place.
  if (instance_ && instance_.Get() != this) {
    Object().Destroy();
    return;
  }
  instance_ = *this;
}

void MenuGameMissionUI::OnStart() {
  if (Ref<GameMissionManager> store = GameMissionManager::Instance())
    store->missionClaim.Add(this, &MenuGameMissionUI::GameMissionNotificationControl);
  GameMissionNotificationControl();
}

void MenuGameMissionUI::OnDestroy() {
  if (Ref<GameMissionManager> store = GameMissionManager::Instance()) store->missionClaim.RemoveAll(this);
  // A duplicate that destroys itself must not clear the reference to the instance that stays.
  if (instance_.Get() == this) instance_ = {};
}

// Tells whether something can be claimed: a finished mission whose gold hasn't been taken, or a
// badge with at least five finished missions that the player doesn't own. The counts are complete
// only when the result is false, since either find returns at once.
bool MenuGameMissionUI::RewardWaiting(const GameMissionManager& store, OrderedMap<std::string, int>& badgeCounts) {
  badgeCounts.clear();
  // Each badge starts with an entry at zero, which the second pass uses to recognise known badge
  // keys.
  for (const BadgeInfo& badge : store.Badges) badgeCounts[badge.badgeKey] = 0;
  for (const MissionInfo& mission : store.Missions) {
    auto record = store.gameMissionInfo.find(mission.key);
    if (mission.currentValue == mission.maxValue && record != store.gameMissionInfo.end() &&
        !record->second.missionIsCompleted) {
      return true;
    }
  }
  const std::vector<std::string> owned = Database::Instance().Badges();
  for (const MissionInfo& mission : store.Missions) {
    auto count = badgeCounts.find(mission.badgeKey);
    // Missions that belong to no badge, or to one the store doesn't list, don't count.
    if (mission.badgeKey.empty() || count == badgeCounts.end()) continue;
    auto record = store.gameMissionInfo.find(mission.key);
    if (record == store.gameMissionInfo.end()) continue;
    // Badge progress is judged by the stored record, whether or not the mission's gold has been
    // claimed.
    if (record->second.missionCurrentValue < store.GetMissionDetailMaxValue(mission.key)) continue;
    // The fifth finished mission completes a badge. If the player owns it already, the search goes
    // on with the remaining missions.
    if (++count.value() >= 5) {
      const std::string badge = store.GetMissionBadgeIdByBadgeKey(mission.badgeKey);
      if (std::ranges::find(owned, badge) == owned.end()) return true;
    }
  }
  return false;
}

// The widgets are passed in so that the menu button and the mission panel can both use this method
// and agree on the result. The counter shows claimed missions out of all, so 3 claimed of 20 reads
// "3/20"; a finished but unclaimed mission isn't included.
void MenuGameMissionUI::Show(const GameMissionManager& store, const Ref<Text>& counter, const Ref<SceneObject>& dot,
                             OrderedMap<std::string, int>& badgeCounts) {
  int done = 0;
  for (const auto& [key, record] : store.gameMissionInfo) done += record.missionIsCompleted ? 1 : 0;
  if (counter) counter->text = std::to_string(done) + "/" + std::to_string(store.Missions.size());
  const bool waiting = RewardWaiting(store, badgeCounts);
  if (dot) dot->SetActive(waiting);
}

void MenuGameMissionUI::GameMissionNotificationControl() {
  if (Ref<GameMissionManager> store = GameMissionManager::Instance())
    Show(*store, currentMissionText, notificationObject, badgeMissionCount);
}

// --- progress popups

void GameMissionUIManager::AddNewMission(const std::string& key, int current, int max, const std::string& info) {
  Asset<Sprite> sprite;
  if (Ref<GameMissionManager> store = GameMissionManager::Instance()) sprite = store->GetMissionDetailSprite(key);
  missionPopupList.push_back({count, key, current, max, info, sprite});
  ++count;
  // An idle queue starts at once. While a popup is running the entry just waits, and RemoveList
  // moves on to it later.
  if (!isAnim) PopupControl();
}

void GameMissionUIManager::PopupControl() {
  // Clearing isAnim here is what lets the next AddNewMission start the queue again.
  if (missionPopupList.empty()) {
    isAnim = false;
    currentPopup.reset();
    return;
  }
  isAnim = true;
  // The entry is copied but stays at the front of the queue until RemoveList takes it off.
  currentPopup = missionPopupList.front();
  if (popupSprite) popupSprite->sprite = currentPopup->infoSprite;
  if (popupInfoText) {
    popupInfoText->text = currentPopup->infoText;
    if (Ref<LangText> lang = popupInfoText->Get<LangText>()) lang->Translate();
  }
  currentValue = currentPopup->currentValue;
  maxValue = currentPopup->maxValue;
  if (slider) {
    // The range is set before the value, and the bar starts empty so that SliderAnimation can fill
    // it.
    slider->SetMinValue(0);
    slider->SetMaxValue(static_cast<float>(maxValue));
    slider->SetValueWithoutNotify(0);
  }
  PopupAnimationStart();
  Log::Info("PopupControl");
}

void GameMissionUIManager::PopupAnimationStart() {
  if (!anim) return;
  anim->Play(anim->states.empty() ? std::string_view() : std::string_view(anim->states.front().name));
  // The speed is restored because PopupAnimationPause may have left the animator at 0.
  anim->speed = 1;
  anim->SetInteger("Popup", 1);
}

// Freezes the popup while its bar fills; the routine sets the animator going again when it is
// done. A fill already running is stopped first, so that two routines don't move the same slider.
void GameMissionUIManager::PopupAnimationPause() {
  if (anim) anim->speed = 0;
  StopRoutine("SliderAnimation");
  StartRoutine(SliderAnimation(true), "SliderAnimation");
}

// The popup keeps moving during this fill, so the routine has nothing to resume.
void GameMissionUIManager::SliderAnimationStart() {
  StopRoutine("SliderAnimation");
  StartRoutine(SliderAnimation(false), "SliderAnimation");
}

Routine GameMissionUIManager::SliderAnimation(bool resume) {
  const double start = Clock::Time();
  // Here speed is the length of the fill, not a rate: with a speed of 2 and a current value of 4,
  // the bar stands at 2 after one second. A speed of zero skips the loop and so the division by
  // it.
  while (Clock::Time() - start < speed) {
    const float share = std::clamp(static_cast<float>((Clock::Time() - start) / speed), 0.0f, 1.0f);
    if (slider) slider->SetValueWithoutNotify(share * static_cast<float>(currentValue));
    co_await NextFrame();
  }
  // The loop ends on elapsed time and its last frame may fall short, so the exact value is set
  // here.
  if (slider) slider->SetValueWithoutNotify(static_cast<float>(currentValue));
  co_await Seconds(0.2);
  if (resume) PopupAnimatoinResume();
}

void GameMissionUIManager::PopupAnimatoinResume() {
  if (anim) anim->speed = 1;
}

void GameMissionUIManager::PopupAnimationStop() {
  Log::Info("PopupAnimationStop");
  if (anim) anim->SetInteger("Popup", -1);
  RemoveList();
}

void GameMissionUIManager::RemoveList() {
  // The entry just shown is removed before PopupControl runs, which would otherwise show it again.
  // The call then starts the next popup or marks the queue idle.
  if (!missionPopupList.empty()) missionPopupList.pop_front();
  if (popupSprite) popupSprite->sprite = {};
  if (popupInfoText) popupInfoText->text = "null";
  Log::Info("RemoveList");
  PopupControl();
}

// --- worn badge

void BadgeUIManager::OnEnable() {
  // As in the mission panel, removing first keeps a single subscription however often the object
  // is enabled.
  BadgeItemHandler::resetBadgesUI.RemoveAll(this);
  BadgeItemHandler::resetBadgesUI.Add(this, &BadgeUIManager::ResetUI);
  ResetUI();
}

void BadgeUIManager::OnDestroy() { BadgeItemHandler::resetBadgesUI.RemoveAll(this); }

void BadgeUIManager::ResetUI() {
  // All images are hidden first, so the badge worn before disappears when another is chosen.
  for (const BadgeIDImage& entry : badgeUI) {
    if (entry.image) entry.image->SetActive(false);
  }
  const std::string current = Database::Instance().CurrentBadge();
  // A current badge that isn't in the known list leaves every image hidden.
  if (std::ranges::find(badges, current) == badges.end()) return;
  for (const BadgeIDImage& entry : badgeUI) {
    if (entry.id == current && entry.image) entry.image->SetActive(true);
  }
}

}  // namespace zt
