/*
 * Runs the mission panels from offer to payout. MissionConfirmPanel fills the offer from the
 * scheduler's mission, MissionAccept copies that mission into currentMission and starts the clock,
 * and MissionCompleted looks up the reward row, lets RewardControl choose the bonus and opens the
 * reward panel. The payout then takes one of two paths: ClaimReward pays the plain price, or
 * WatchAds leads to RewardWatchAd, which pays double and leaves the closing to ClaimRewardAd. The
 * steps share rewardInfo, which MissionCompleted must have set before anything can be paid.
 */
#include "game/missions/rewards/driver_mission_ui_system.h"

#include <cmath>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "game/backend/api.h"
#include "game/core/language_table.h"
#include "game/data/database.h"
#include "game/missions/scheduler/driver_mission.h"
#include "game/missions/scheduler/driver_mission_system.h"
#include "game/progression/ad_network_manager.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/ui/widgets/shown.h"
#include "platform/tween/ui_tween.h"

namespace zt {

namespace {



// Gives an empty reference both without a scheduler and without a mission, so callers need a
// single null test.
Ref<DriverMission> SchedulerMission() {
  Ref<DriverMissionSystem> scheduler = DriverMissionSystem::Instance;
  return scheduler ? scheduler->currentMission : Ref<DriverMission>{};
}

}  // namespace

// rewardInfo and speedRewardInfo later point into the first two maps, so their rows must not be
// erased while a reward is open.
DriverMissionUISystem::DriverMissionUISystem() {
  DriverMissionRewardTables tables = DriverMissionRewardTables::Defaults();
  driverMissionRewardInfo = std::move(tables.rewards);
  DriverMissionSpeedRewardInfo = std::move(tables.speedRewards);
  DriverMissionTaxiDistanceRewardInfo = std::move(tables.taxiDistance);
  DriverMissionAllSpeed = std::move(tables.allSpeeds);
}

void DriverMissionUISystem::OnStart() { AddSnapshot(); }

void DriverMissionUISystem::OnUpdate() {
  // While no mission runs, timer keeps its last value, so MissionCompleted can still log the time
  // after it has stopped the clock.
  if (!missionActive) return;
  timer += Clock::DeltaTime();
  Write(timeText, ClockText(timer));
}

std::string DriverMissionUISystem::InLanguage(const std::string& english) {
  return LanguageTable::Shared().Translate(english, static_cast<Language>(Database::Instance().Lang()));
}

std::string DriverMissionUISystem::ClockText(float seconds) {
  // Minutes are not wrapped into hours: 125.7 seconds give 2 and 5, "02:05", and 3725 seconds give
  // "62:05".
  const int minutes = static_cast<int>(std::floor(seconds / 60));
  const int rest = static_cast<int>(std::floor(std::fmod(seconds, 60.0f)));
  return fmt::format("{:02}:{:02}", minutes, rest);
}

void DriverMissionUISystem::AddSnapshot(OrderedMap<std::string, int> details) {
  Database& db = Database::Instance();
  // The key is the map's size, so snapshots are numbered 0, 1, 2 in the order taken. This holds as
  // long as no entry is erased.
  rewardTest.emplace(static_cast<int>(rewardTest.size()),
                     DriverMissionRewardTest{db.Gold(), db.Cash(), db.Xp(), std::move(details)});
}

std::string DriverMissionUISystem::StepText(int missionId, int step) const {
  auto steps = missionStepInfo.find(missionId);
  // An unknown mission, a negative step and a step past the end all give an empty string. With
  // three texts, steps 0 to 2 are valid.
  if (steps == missionStepInfo.end() || step < 0 || step >= static_cast<int>(steps->second.size())) return {};
  const Ref<Text>& text = steps->second[step];
  return text ? InLanguage(text->text) : std::string();
}

// Shows the scheduler's mission, not currentMission, which holds whatever was accepted last until
// MissionAccept replaces it.
void DriverMissionUISystem::MissionConfirmPanel() {
  Ref<DriverMission> mission = SchedulerMission();
  if (!mission) return;
  const DriverMissionInfo& info = mission->missionInfo;
  // The two lookups are independent: a mission can have a reward row without a look for its kind,
  // and the other way round.
  auto look = missionInfoColor.find(info.driverMissionType);
  auto row = driverMissionRewardInfo.find(info.missionId);
  if (look != missionInfoColor.end()) {
    const MissionInfoReference& style = look->second;
    if (showMissionTitleText) {
      if (style.titleText) showMissionTitleText->text = InLanguage(style.titleText->text);
      showMissionTitleText->color = style.fontColor;
    }
    if (proceedButton) {
      if (Ref<Image> image = proceedButton->Get<Image>()) {
        if (style.buttonSprite) image->sprite = style.buttonSprite->sprite;
        image->color = style.buttonColor;
      }
    }
    if (showMissionImage && style.missionSprite) showMissionImage->sprite = style.missionSprite->sprite;
    for (const Ref<Image>& bg : showMissionBG) {
      if (bg) bg->color = style.bgColor;
    }
    if (showMissionPrizeExpText) showMissionPrizeExpText->color = style.fontColor;
  }
  if (row != driverMissionRewardInfo.end()) {
    Write(showMissionPrizeText, std::to_string(row->second.Price));
    Write(showMissionPrizeExpText, std::to_string(row->second.Exp));
  }
  if (showSpeedMisisonText) {
    // Hidden first, so that an offer of another kind does not show the line of an earlier speed
    // offer.
    showSpeedMisisonText->Object().SetActive(false);
    if (info.driverMissionType == DriverMissionType::Speed) {
      std::string label;
      // The size is tested before entry 2 is read, and the entry itself may be empty. A label
      // "Speed" with a drawn target of 120 gives "Speed 120".
      if (auto texts = missionInfoRewardText.find(info.missionId);
          texts != missionInfoRewardText.end() && texts->second.size() > 2 && texts->second[2])
        label = InLanguage(texts->second[2]->text);
      auto target = DriverMissionSpeedID.find(info.missionId);
      showSpeedMisisonText->text =
          label + " " + (target != DriverMissionSpeedID.end() ? std::to_string(target->second) : std::string());
      if (look != missionInfoColor.end()) showSpeedMisisonText->color = look->second.fontColor;
      showSpeedMisisonText->Object().SetActive(true);
    }
  }
  // A new offer closes the last reward and zeroes the clock. MissionAccept does not reset timer,
  // so the count from 0 depends on this step.
  Show(rewardPanel, false);
  missionActive = false;
  timer = 0;
  Show(confirmPanel, true);
  Show(parentPanel, true);
  // A ClosePanel scheduled by MissionConfirmPanelClose may still be waiting and would hide
  // parentPanel under the new offer.
  CancelCalls("ClosePanel");
  if (selectMissionTween) {
    selectMissionTween->SetOpenNow(false);
    selectMissionTween->Open();
  }
}

void DriverMissionUISystem::MissionConfirmPanelClose() {
  if (selectMissionTween) selectMissionTween->Close();
  // Delayed so that the tween can play before its parent is hidden. The name must match the one
  // that MissionConfirmPanel cancels.
  CallAfter("ClosePanel", 1, [this] { ClosePanel(); });
}

void DriverMissionUISystem::ClosePanel() { Show(parentPanel, false); }

void DriverMissionUISystem::MissionAccept() {
  Ref<DriverMissionSystem> scheduler = DriverMissionSystem::Instance;
  if (!scheduler || !scheduler->currentMission) return;
  Log::Info("{}. Görev Kabul Edildi. Bir Sonraki Hedef Aktifleştiriliyor... ",
            scheduler->currentMission->missionInfo.missionId);
  // Copied before either call of MissionInfo, which reads currentMission and not the scheduler.
  currentMission = scheduler->currentMission;
  // The scene decides the order: in this one the panel is filled before the activation, elsewhere
  // after it, so that MissionInfo has the last word on the texts.
  const bool bigCity = Scenes::Active().Name() == "BigCityMeshCombine";
  if (bigCity) MissionInfo();
  scheduler->DriverMissionActivated();
  if (!bigCity) MissionInfo();
  Show(missionInfoPanel, true);
  Show(confirmPanel, false);
  missionActive = true;
}

void DriverMissionUISystem::MissionInfo() {
  if (!currentMission) return;
  const DriverMissionInfo& info = currentMission->missionInfo;
  std::string text = StepText(info.missionId, 0);
  // Only a speed mission has a target; another kind's panel must not keep the last one's.
  std::string speed;
  // A step text "Drive past" with a drawn target of 140 becomes "Drive past 140", and 140 also
  // goes to its own field. Without a drawn target the number stays empty.
  if (info.driverMissionType == DriverMissionType::Speed) {
    auto target = DriverMissionSpeedID.find(info.missionId);
    if (target != DriverMissionSpeedID.end()) speed = std::to_string(target->second);
    text += " " + speed;
  }
  Write(currentMissionSpeedText, speed);
  Write(currentMissionInfoText, text);
  // Set for every kind, so the slider of an earlier pursuit is hidden again.
  Show(pursuitSlider, info.driverMissionType == DriverMissionType::Pursuit);
}

void DriverMissionUISystem::ChangeMissionInfo(int newValue) {
  if (!currentMission) return;
  // A step outside the list blanks the text, because StepText then returns an empty string.
  Write(currentMissionInfoText, StepText(currentMission->missionInfo.missionId, newValue));
}

void DriverMissionUISystem::MissionConfirmDecline() {
  missionActive = false;
  Log::Info("Görev Kabul Edilmedi.");
  Show(confirmPanel, false);
  Show(parentPanel, false);
}

// Hides the same panels as MissionConfirmDecline but leaves missionActive as it is.
void DriverMissionUISystem::MissionDeclineUI() {
  Log::Info("Görev Kabul Edilmedi.");
  Show(confirmPanel, false);
  Show(parentPanel, false);
}

void DriverMissionUISystem::MissionDeclineShowPopup() { Show(missionDeclinePopup, true); }

void DriverMissionUISystem::MissionDecline() {
  Log::Info("Görev Yarıda İptal Edildi.");
  Show(missionInfoPanel, false);
  Show(missionDeclinePopup, false);
  Show(parentPanel, false);
  // The scheduler is told after the panels are hidden, so nothing it shows in response is hidden
  // again here.
  if (Ref<DriverMissionSystem> scheduler = DriverMissionSystem::Instance) scheduler->MissionDecline();
}

// Acts only on true, and closes the panels of a running mission without telling the scheduler,
// unlike MissionDecline.
void DriverMissionUISystem::ChangeCarControl(bool state) {
  if (!state) return;
  Log::Info("Görev Yarıda İptal Edildi.");
  Show(missionInfoPanel, false);
  Show(missionDeclinePopup, false);
  Show(parentPanel, false);
}

void DriverMissionUISystem::MissionFailed() {
  Show(missionFailedPanel, true);
  Show(missionInfoPanel, false);
  Show(missionDeclinePopup, false);
  StartRoutine(FailedDelayed(this), "FailedDelayed");
}

// The reference is taken by value, so the coroutine keeps its own copy across the wait.
Routine DriverMissionUISystem::FailedDelayed(Ref<DriverMissionUISystem> self) {
  co_await RealSeconds(2);
  // Hidden once more, since these panels may have been opened during the two seconds.
  Show(self->missionInfoPanel, false);
  Show(self->missionFailedPanel, false);
  Show(self->missionDeclinePopup, false);
  Show(self->parentPanel, false);
}

void DriverMissionUISystem::MissionCompleted() {
  Ref<DriverMission> mission = SchedulerMission();
  if (!mission) return;
  const int id = mission->missionInfo.missionId;
  // Undoes the button change of RewardWatchAd, which may have been left by the previous reward.
  Show(normalClaimButton, true);
  if (adsButton) adsButton->Object().SetActive(true);
  Show(claimRewardWatchAdButton, false);
  missionActive = false;
  Log::Info("{}. Görev Tamamalandı. Ödül Verme Kısmı Başladı.{}  Saniyede Görev Tamamlandı.", id, timer);
  Show(missionInfoPanel, false);
  auto row = driverMissionRewardInfo.find(id);
  if (row == driverMissionRewardInfo.end()) {
    // No row: nothing to pay, and the cycle goes on as after a claim.
    Log::Error("No reward row for mission {}", id);
    // Cleared so that ClaimReward and RewardWatchAd, which both test it, cannot pay the previous
    // mission's row.
    rewardInfo = nullptr;
    return;
  }
  // A pointer into the table, not a copy: what is written through it, such as the taxi's Exp in
  // RewardControl, stays in the row.
  rewardInfo = &row.value();
  if (auto speedRow = DriverMissionSpeedRewardInfo.find(id); speedRow != DriverMissionSpeedRewardInfo.end())
    speedRewardInfo = &speedRow.value();
  if (rewardPriceText) {
    rewardPriceText->text = std::to_string(rewardInfo->Price);
    rewardPriceText->color = rewardInfo->IsGold ? goldColor : cashColor;
  }
  Write(rewardExpText, std::to_string(rewardInfo->Exp));
  Log::Info("ReputationPoint {}  {}", rewardInfo->ReputationPoint, id);
  // Has to follow the row lookups, because it reads both pointers, and the texts above, because it
  // may overwrite them.
  RewardControl();
  Show(rewardGoldIcon, rewardInfo->IsGold);
  Show(rewardCashIcon, !rewardInfo->IsGold);
  if (adsButton) {
    // Asked once, as the panel opens; nothing here enables the button if an ad becomes ready
    // later.
    adsButton->interactable = AdNetworkManager::Available();
    if (!adsButton->interactable) Log::Info("AdNetwork AD NOT READY!!");
  }
  Show(rewardPanel, true);
  Show(parentPanel, true);
}

// Hides all bonus panels, then shows the one that fits the accepted mission. Without an accepted
// mission the kind is None and the default branch applies.
void DriverMissionUISystem::RewardControl() {
  Show(missionRewardBonusPanel, false);
  Show(missionRewardDistanceBonusPanel, false);
  Show(missionRewardReputationPanel, false);
  const DriverMissionType kind = currentMission ? currentMission->missionInfo.driverMissionType : DriverMissionType::None;
  switch (kind) {
    case DriverMissionType::RescueFriend:
    case DriverMissionType::FindKey:
    case DriverMissionType::Package:
    case DriverMissionType::Pursuit:
    case DriverMissionType::FeedAnimal:
      rewardTimePrice = 0;
      Show(missionRewardBonusPanel, true);
      break;
    case DriverMissionType::Speed:
      // finishSpeed must be written before the mission completes. The pair found goes to
      // rewardSpeedPrice, while the panel shows the row's own Price and Exp.
      rewardSpeedPrice = FindSpeedBonus(finishSpeed);
      if (rewardInfo) {
        Write(rewardPriceText, std::to_string(rewardInfo->Price));
        Write(rewardExpText, std::to_string(rewardInfo->Exp));
      }
      Show(missionRewardBonusPanel, false);
      break;
    case DriverMissionType::Taxi: {
      Ref<DriverMissionSystem> scheduler = DriverMissionSystem::Instance;
      // Without a scheduler the state is -1, outside the distance classes 0 to 2.
      const int state = scheduler ? scheduler->missionDistanceState : -1;
      auto distance = DriverMissionTaxiDistanceRewardInfo.find(state);
      // A drop-off without a known class pays no distance bonus.
      rewardDistancePriceList = distance != DriverMissionTaxiDistanceRewardInfo.end() ? distance->second
                                                                                       : std::vector<int>{0, 0};
      // Entry 0 is money and entry 1 experience: {150, 40} adds 150 to the price in ClaimReward
      // and replaces Exp by 40. A shorter row makes at() throw.
      rewardDistancePrice = rewardDistancePriceList.at(0);
      if (rewardInfo && distance != DriverMissionTaxiDistanceRewardInfo.end())
        rewardInfo->Exp = rewardDistancePriceList.at(1);
      Log::Info("Taxi distance class {} pays a distance bonus of {}", state, rewardDistancePrice);
      Write(rewardDistanceBonusText, std::to_string(rewardDistancePrice));
      if (rewardInfo) Write(rewardExpText, std::to_string(rewardInfo->Exp));
      Show(missionRewardDistanceBonusPanel, true);
      break;
    }
    default:
      rewardSpeedPrice = {0, 0};
      break;
  }
}

std::vector<int> DriverMissionUISystem::FindSpeedBonus(float speed) {
  if (!speedRewardInfo) return {0, 0};
  int key = 0;
  std::vector<int> pair = LookUpAbove(speedRewardInfo->speedRewardBonus, speed, &key);
  // key starts at 0, so for a speed of 95 the line is logged only if the lookup stored a higher
  // key, such as 100.
  if (static_cast<float>(key) > speed)
    Log::Info("Görev Hız Ödülü : Key - Speed {} - {} Reward  {}", key, speed, fmt::join(pair, ","));
  return pair;
}

// The same lookup as FindSpeedBonus on the open reward's own table, with one amount as its result
// and 0 when no reward is open.
int DriverMissionUISystem::FindTimeBonus(float time) {
  if (!rewardInfo) return 0;
  int key = 0;
  const int bonus = LookUpAbove(rewardInfo->timeBonus, time, &key);
  if (static_cast<float>(key) > time) Log::Info("Görev Zaman Ödülü : Key - Time {} - {} Ödül  {}", key, time, bonus);
  return bonus;
}

// Pays, saves, closes the panels and hands over to the scheduler. Without a reward row the payment
// and the snapshot are left out, but the rest still runs, so the mission cycle goes on.
void DriverMissionUISystem::ClaimReward() {
  Database& db = Database::Instance();
  if (rewardInfo && currentMission) {
    int amount = 0;
    switch (currentMission->missionInfo.driverMissionType) {
      case DriverMissionType::FindKey:
      case DriverMissionType::Package:
      case DriverMissionType::Pursuit:
      case DriverMissionType::RescueFriend:
      case DriverMissionType::FeedAnimal: amount = rewardInfo->Price + rewardTimePrice; break;
      case DriverMissionType::Speed: amount = rewardInfo->Price; break;
      // With a Price of 500 and a distance bonus of 150, 650 is paid.
      case DriverMissionType::Taxi: amount = rewardInfo->Price + rewardDistancePrice; break;
      default: break;
    }
    Pay(amount);
  }
  // The backend answers later, so the snapshot below may still hold the old experience; SetExp
  // takes another one after a successful answer.
  SetExp();
  db.Save(true);
  Show(rewardPanel, false);
  Show(parentPanel, false);
  if (rewardInfo && currentMission) {
    OrderedMap<std::string, int> details;
    details.emplace("rewardPrice ", rewardInfo->Price);
    details.emplace("rewardTimerice ", rewardTimePrice);
    details.emplace("CurrentMission ", currentMission->missionInfo.missionId);
    details.emplace("Mission Bonus is Active ", rewardInfo->isTimeBonus ? 1 : 0);
    details.emplace("Reward Exp ", rewardInfo->Exp);
    AddSnapshot(std::move(details));
  }
  if (Ref<DriverMissionSystem> scheduler = DriverMissionSystem::Instance) scheduler->MissionSystemActive();
}

// rewardInfo must not be null here; both callers test it first.
void DriverMissionUISystem::Pay(int amount) {
  Database& db = Database::Instance();
  if (rewardInfo->IsGold) {
    db.SetGold(db.Gold() + amount);
  } else {
    db.SetCash(db.Cash() + amount);
  }
  Log::Info("Mission reward paid: {} {}, balance {}", amount, rewardInfo->IsGold ? "gold" : "cash",
            rewardInfo->IsGold ? db.Gold() : db.Cash());
}

void DriverMissionUISystem::WatchAds() {
  // The callback may run after the component has gone, so it carries a Ref that it can test
  // instead of a bare this.
  AdNetworkManager::Instance().ShowAdWithDelegate([self = Ref<DriverMissionUISystem>(this)] {
    if (self) self->RewardWatchAd();
  });
}

void DriverMissionUISystem::RewardWatchAd() {
  if (!rewardInfo) return;
  // Both other buttons go, so the reward just doubled is not claimed again through them.
  Show(normalClaimButton, false);
  if (adsButton) adsButton->Object().SetActive(false);
  Show(claimRewardWatchAdButton, true);
  // A PassPoint of 3 is shown and sent as 5.
  const int points = rewardInfo->PassPoint + 2;
  Database& db = Database::Instance();
  // With a Price of 500 and a time bonus of 0, 1000 is paid; only the price is doubled.
  Pay(2 * rewardInfo->Price + rewardTimePrice);
  Write(rewardPriceText, std::to_string(2 * rewardInfo->Price));
  Write(rewardPassExpText, std::to_string(points));
  SetExp();
  SetPassExp(points);
  db.Save(true);
}

// Pays nothing, because RewardWatchAd has already paid and saved.
void DriverMissionUISystem::ClaimRewardAd() {
  Show(rewardPanel, false);
  Show(parentPanel, false);
  if (Ref<DriverMissionSystem> scheduler = DriverMissionSystem::Instance) scheduler->MissionSystemActive();
}

void DriverMissionUISystem::SetExp() {
  if (!rewardInfo) return;
  QuizResultRequest request;
  request.xp = rewardInfo->Exp;
  request.gold = 0;
  // The profile takes the backend's total also when the mission's screen has gone before the answer came.
  API::EmitQuizResult(request)
      .Then([](const QuizResultResponse& answer) {
        // A refused request leaves the stored experience alone, and the false result skips the
        // snapshot in the next step.
        if (!answer.Success()) {
          Log::Info("Response fail");
          return false;
        }
        Database& db = Database::Instance();
        // Replaces the stored value and does not add to it: with 1200 stored and 50 sent, an
        // answer of 1250 is stored as 1250.
        db.SetXp(static_cast<int>(answer.xp));
        db.Save(true);
        return true;
      })
      .Then(this,
            [this](bool granted) {
              // Touches the component's rewardTest, so this step is tied to it, while the one
              // before captures nothing.
              if (granted) AddSnapshot();
            })
      .Catch([](const std::exception& error) { Log::Error("{}", error.what()); });
}

void DriverMissionUISystem::SetPassExp(int addPassPoint) {
  API::EmitPassCompleteMission(PassCompleteMissionRequest(addPassPoint))
      .Then(this,
            [](const Response& answer) {
              if (answer.Success()) Log::Error("Pass Point add");
            })
      .Catch([](const std::exception& error) { Log::Error("{}", error.what()); });
}

void DriverMissionUISystem::CarStop(Ref<SceneObject> _car, Ref<KVD_CarControllerV3> _kvdCar) {
  // Both are stored before the routine starts, because it reads kvdCar from the component in each
  // frame. A second call therefore also changes the car that a running routine slows down.
  car = std::move(_car);
  kvdCar = std::move(_kvdCar);
  StartRoutine(CarStopDelayed(this), "CarStopDelayed");
}

Routine DriverMissionUISystem::CarStopDelayed(Ref<DriverMissionUISystem> self) {
  Log::Info("CarStopDelayed Start");
  const float start = Clock::Time();
  float elapsed = 0;
  while (elapsed < self->eps) {
    elapsed = Clock::Time() - start;
    // Tested again in each frame, as the car may disappear while the routine waits.
    if (!self->kvdCar) co_return;
    // Starts from the current speed, so the braking builds up: 0.5 seconds into an eps of 2 the
    // fraction is 0.25 and 100 becomes 75, and the next frame goes on from 75. The cap keeps the
    // fraction at 1 when a frame overshoots eps.
    self->kvdCar->speed = Lerp(self->kvdCar->speed, 0.0f, std::min(1.0f, elapsed / self->eps));
    Log::Info("KVDSpeed {}", self->kvdCar->speed);
    co_await NextFrame();
  }
  if (self->kvdCar) {
    // The loop lowers only the controller's speed; the body's own velocity is cleared here.
    if (self->kvdCar->Rigid) self->kvdCar->Rigid->SetVelocity({});
    self->kvdCar->speed = 0;
  }
  Log::Info("CarStopDelayed Ended");
}

void DriverMissionUISystem::RescueFriendClosedMission() { Show(rescueFriendClosedPanel, true); }

}  // namespace zt
