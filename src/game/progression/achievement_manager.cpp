/*
 * Holds the table of achievements, brings it level with the platform's service after sign-in, and
 * turns game events into progress. Level, inventory and tracker events end in UpdateValue, which
 * stores the value, reports it when signed in and raises AchievementCompleted on completion.
 * Trackers register with the manager when woken and look up their achievement by name; the manager
 * enables, resets and destroys them around levels. The load has to come before the trackers of the
 * WhileOpen method are enabled, since a tracker checks for completion when enabled.
 */
#include "game/progression/achievement_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/scene/scene.h"
#include "game/backend/network_connection_status.h"
#include "game/backend/servis_kontrol.h"
#include "game/core/analytics_manager.h"
#include "game/core/dev_console.h"
#include "game/data/database.h"
#include "game/data/game_configs.h"
#include "game/progression/video_odul.h"
#include "game/traffic/traffic_rule.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "platform/device/achievements.h"

namespace zt {

namespace {

// For the ids "st1", "st2" and "ti1", the prefix "st" gives 2.
int CountPrefix(const std::vector<std::string>& ids, std::string_view prefix) {
  return static_cast<int>(std::ranges::count_if(ids, [&](const std::string& id) { return id.starts_with(prefix); }));
}

}  // namespace

Ref<AchievementManager> AchievementManager::Existing() { return existing_; }

// The pointer leads into the table itself, so it is good only while the table is not rebuilt or
// resized. An unknown name gives null.
Achievement* AchievementManager::Find(const std::string& name) {
  auto found = std::ranges::find_if(Achievements, [&](const Achievement& a) { return a.Name == name; });
  return found == Achievements.end() ? nullptr : &*found;
}

void AchievementManager::OnStart() {
  // Set first, because the trackers and the console actions reach the manager through Existing().
  existing_ = *this;
  LoadAchievements();
  // The call above returns without loading if the player is not signed in yet, so it is repeated
  // under this name until a load cancels it.
  CallEvery("LoadAchievements", 3, 3, [this] { LoadAchievements(); });
  Database::CashChanged.Add(this, &AchievementManager::OnInventoryChanged);
  Database::GoldChanged.Add(this, &AchievementManager::OnInventoryChanged);
  Database::OwnedCarsChanged.Add(this, &AchievementManager::OnInventoryChanged);
  AchievementCompleted.Add(this, &AchievementManager::OnCompleted);
  // The console actions capture nothing and look the manager up when run, so they do no harm after
  // it is destroyed.
  DevConsole::ActionsNoArg["achievements"] = [] {
    if (Ref<AchievementManager> manager = Existing()) {
      for (const Achievement& a : manager->Achievements) {
        Json record =
            Json::Object{{"Name", a.Name},        {"GooglePlayId", a.GooglePlayId}, {"GameCenterId", a.GameCenterId},
                         {"Title", a.Title},      {"Description", a.Description},   {"CurrentValue", a.CurrentValue},
                         {"MaxValue", a.MaxValue}};
        DevConsole::Log(record.Dump(), Color(0, 1, 0.1f));
      }
    }
  };
  DevConsole::ActionsNoArg["ach_test30"] = [] {
    if (Ref<AchievementManager> manager = Existing()) manager->UpdateValue("WatchAllVideos", 100);
  };
  Log::Info("### AchievementManager Initialized ###");
  UpdateValue("Welcome", 100);
}

void AchievementManager::OnDestroy() {
  AchievementCompleted.RemoveAll(this);
  // The test keeps a newer manager that has already taken the place of this one.
  if (existing_.Get() == this) existing_ = {};
}

void AchievementManager::OnCompleted(const Achievement& achievement) {
  const auto done = std::ranges::count_if(Achievements, [](const Achievement& a) { return a.IsCompleted(); });
  // True when a single achievement is left: with 30 in the table, at the 29th. If the one left is
  // "UnlockAllAchievements", it is completed here, and the event that follows counts 30 + 1, which
  // ends the recursion. If it is another one, UpdateValue ignores the call, as this achievement is
  // complete already.
  if (done + 1 == static_cast<long>(Achievements.size())) {
    Log::Info("--- ALL ACHIEVEMENtS COMPLETED ---");
    if (Achievement* all = Find("UnlockAllAchievements")) UpdateValue(*all, 100);
  }
  AnalyticsManager::Instance().Log("unlock_achievement", {"Name", "Value"}, {Json(achievement.Name), Json(100)});
}

void AchievementManager::LoadAchievements() {
  if (!ServisKontrol::IsAuthenticated) return;
  // Reached only when signed in, so the repeated attempts end here.
  CancelCalls("LoadAchievements");
  const std::vector<AchievementState> states = Achievements::LoadStates();
  Log::Info("Achievementlar Alındı (Android)({} Adet)", states.size());
  const std::vector<AchievementDescription>& descriptions = Achievements::LoadDescriptions();
  Log::Info("Achievement Ayrıntıları Bulundu (Android)({} Adet)", descriptions.size());
  for (const AchievementDescription& description : descriptions)
    Log::Info("-> {}:{}: {}", description.id, description.title, description.description);
  // The lists are read in step, state i belonging to description i, and the shorter one sets the
  // end. The table row is then found by the description's id, so the table's own order does not
  // matter.
  for (size_t i = 0; i < std::min(states.size(), descriptions.size()); ++i) {
    const AchievementDescription& description = descriptions[i];
    auto found =
        std::ranges::find_if(Achievements, [&](const Achievement& a) { return a.GooglePlayId == description.id; });
    if (found == Achievements.end()) {
      Log::Error("Achievement Id uyusmuyor ! {} {}", states[i].id, description.id);
      continue;
    }
    const float whole = std::floor(states[i].percent);
    // The higher value wins on either side. A service value of 55.7 counts as 55: a local 40 is
    // raised to 55, while a local 70 stays and is reported.
    if (whole > found->CurrentValue) found->CurrentValue = whole;
    // Progress made before the sign-in reaches the service now.
    if (found->CurrentValue > whole) Achievements::Report(found->GooglePlayId, found->Percent());
    found->Title = description.title;
    found->Description = description.description;
    Log::Info("ACH {} {}", found->Title, found->CurrentValue);
  }
  Log::Info("Achievement Ayrıntıları alındı (Android)({} Adet)", states.size());
  IsAchievemetsLoaded = true;
  OnAchievementsLoaded();
}

void AchievementManager::OnAchievementsLoaded() {
  Log::Info("-----------------------");
  for (const Achievement& achievement : Achievements) {
    if (!achievement.IsCompleted()) continue;
    ++count;
    Log::Info("{} --- True", achievement.Name);
    // Removes the first tracker of this name. A further one destroys itself in OnEnable once it is
    // enabled.
    for (const Ref<AchievementTracker>& tracker : Trackers) {
      if (tracker && tracker->AchevementName == achievement.Name) {
        tracker->Object().Destroy();
        break;
      }
    }
  }
  Log::Info("Achievement Count : {}", count);
  // These trackers wait for the load because OnEnable checks the linked achievement, whose
  // completion may be known only from the service.
  for (const Ref<AchievementTracker>& tracker : Trackers) {
    if (tracker && tracker->Method == TrackMethod::WhileOpen) tracker->SetEnabled(true);
  }
}

void AchievementManager::UpdateValue(const std::string& name, float value) {
  if (Achievement* achievement = Find(name)) {
    UpdateValue(*achievement, value);
  } else {
    Log::Error("[ACH] Couldnt find Name : {}", name);
  }
}

void AchievementManager::UpdateValue(Achievement& achievement, float value) {
  // A finished achievement is left alone, so callers may repeat a call freely and completion is
  // not announced again from here.
  if (value <= 0 || achievement.IsCompleted()) return;
  // The value is a new total, not an increment. With a maximum of 100, 37.9 is stored as 37 and
  // 250 as 100, while 0.4 becomes 0 and is not reported.
  achievement.CurrentValue = std::floor(std::clamp(value, 0.0f, achievement.MaxValue));
  if (achievement.CurrentValue > 0) {
    if (achievement.GooglePlayId.empty()) {
      Log::Error("[ACHIEVEMENT] Achievement ID si ayarlanmamış !");
      // Without a service id the value is kept, but no completion event follows, so OnCompleted
      // does not run for it.
      return;
    }
    // When not signed in, the value stays in the table, and LoadAchievements compares it with the
    // service's later.
    if (ServisKontrol::IsAuthenticated) {
      if (Achievements::Report(achievement.GooglePlayId, achievement.Percent())) {
        Log::Info("[ACHIEVEMENT] {} Saved", achievement.GooglePlayId);
      } else {
        Log::Error("[ACHIEVEMENT] {} Couldn't Saved !!", achievement.GooglePlayId);
      }
    }
  }
  // Copied: a listener may change the table.
  const Achievement reported = achievement;
  if (reported.IsCompleted()) AchievementCompleted.Raise(reported);
  if (reported.IsCompleted()) {
    Log::Info("[ACHIEVEMENT] Completed: {}", reported.Name);
  } else {
    Log::Info("[ACHIEVEMENT] Updated: {} :{}", reported.Name, value);
  }
}

void AchievementManager::AddValue(Achievement& achievement, float added) {
  if (added <= 0) return;
  // 90 plus 25 with a maximum of 100 gives 100. UpdateValue rounds down, so 10 plus 0.5 stays at
  // 10.
  UpdateValue(achievement, std::clamp(achievement.CurrentValue + added, 0.0f, achievement.MaxValue));
}

void AchievementManager::AddValue(const std::string& name, float added) {
  // An unknown name is passed over silently here, whereas UpdateValue logs it.
  if (Achievement* achievement = Find(name)) AddValue(*achievement, added);
}

void AchievementManager::OnLevelStarted() {
  for (const Ref<AchievementTracker>& tracker : Trackers) {
    if (!tracker) continue;
    tracker->Reset();
    if (tracker->Method == TrackMethod::EveryChapter) tracker->SetEnabled(true);
  }
}

void AchievementManager::OnLevelCompleted() {
  // Works on a copy, because a destroyed tracker erases itself from Trackers, which would upset a
  // loop over the list itself.
  const std::vector<Ref<AchievementTracker>> trackers = Trackers;
  for (const Ref<AchievementTracker>& tracker : trackers) {
    if (!tracker) continue;
    Achievement* linked = tracker->LinkedAchievement();
    if (tracker->Method == TrackMethod::EveryChapter && tracker->IsCompleted() && linked)
      AddValue(*linked, tracker->IncreaseProgressWhenPassed);
    tracker->SetEnabled(false);
    // Tested after the progress was added above, so a tracker whose achievement was finished by
    // this very level goes too.
    if (linked && linked->IsCompleted()) tracker->Object().Destroy();
  }
  // Whole-number shares on purpose: the service sees these only once a family is complete.
  const std::vector<std::string> levels = Database::Instance().Levels();
  // Integer division comes first: 18 of 19 gives 0, which UpdateValue ignores, and 19 of 19 gives
  // 100. Writing the factor of 100 first would report partial progress.
  UpdateValue("CompleteNormalMaps", static_cast<float>(CountPrefix(levels, "st") / 19 * 100));
  UpdateValue("CompleteTimeMaps", static_cast<float>(CountPrefix(levels, "ti") / 15 * 100));
  UpdateValue("CompleteHardMaps", static_cast<float>(CountPrefix(levels, "ha") / 15 * 100));
  UpdateValue("CompleteHardCores", static_cast<float>(CountPrefix(levels, "co") / 15 * 100));
  const int all = static_cast<int>(GameConfigs::Levels.size());
  // The test guards the division against an empty level list.
  if (all > 0) UpdateValue("CompleteAllMaps", static_cast<float>(static_cast<int>(levels.size()) / all * 100));
  if (CarInfo::Current() && CarInfo::IsSeatBeltOn()) UpdateValue("SeatBeltEveryTime", 100);
}

void AchievementManager::OnLevelFailed() {
  const std::vector<Ref<AchievementTracker>> trackers = Trackers;
  for (const Ref<AchievementTracker>& tracker : trackers) {
    if (tracker) tracker->Failed();
  }
}

void AchievementManager::OnInventoryChanged() {
  const Database& db = Database::Instance();
  const float cars = static_cast<float>(db.Cars().size());
  // Divided as a float, so partial progress counts here: 2 cars give 40 for the first and 10 for
  // the second. Larger results are clamped in UpdateValue.
  UpdateValue("Own5Car", cars / 5 * 100);
  UpdateValue("Own20Car", cars / 20 * 100);
  UpdateValue("Cash200k", static_cast<float>(db.Cash() / 200000 * 100));
  UpdateValue("Cash1m", static_cast<float>(db.Cash() / 1000000 * 100));
  UpdateValue("Gold200", static_cast<float>(db.Gold() / 200 * 100));
  UpdateValue("Gold1000", static_cast<float>(db.Gold() / 1000 * 100));
  // The list must not be empty, since its size is the divisor below.
  if (Scenes::Active().Name() == "0-ASIL MENU" && !VideoOdul::ButunOduller.empty()) {
    const auto taken =
        std::ranges::count_if(VideoOdul::ButunOduller, [](const Ref<VideoOdul>& b) { return b && b->OdulAlindiMi; });
    // Whole-number division again: 4 of 5 gives 0, 5 of 5 gives 100. An expired entry counts in
    // the size but not as taken, so it holds the result at 0.
    UpdateValue("WatchAllVideos",
                static_cast<float>(static_cast<int>(taken) / static_cast<int>(VideoOdul::ButunOduller.size()) * 100));
  }
}

void AchievementManager::ShowAchievementsPage() {
  if (NetworkConnectionStatus::IsAuthencticated) {
    Achievements::ShowPage();
  } else {
    Log::Info("achievements not logged in");
    // This call does not open the page afterwards; it has to be asked for again.
    if (Ref<ServisKontrol> services = ServisKontrol::Instance()) services->GirisYap();
  }
}

// --- trackers

Achievement* AchievementTracker::LinkedAchievement() const {
  // Looked up on each use instead of being stored, since a kept pointer would dangle if the table
  // changed. Null means no manager or no such name.
  Ref<AchievementManager> manager = AchievementManager::Existing();
  return manager ? manager->Find(AchevementName) : nullptr;
}

// Registered when woken, which disabled trackers are too.
void AchievementTracker::OnWake() {
  if (Ref<AchievementManager> manager = AchievementManager::Existing()) manager->Trackers.push_back(*this);
}

void AchievementTracker::OnDestroy() {
  // Also clears out references that have already expired.
  if (Ref<AchievementManager> manager = AchievementManager::Existing())
    std::erase_if(manager->Trackers, [this](const Ref<AchievementTracker>& t) { return !t || t.Get() == this; });
}

// An enabled tracker has to have an unfinished achievement; otherwise it destroys its whole object
// and IsTracking stays unset.
void AchievementTracker::OnEnable() {
  Achievement* linked = LinkedAchievement();
  if (!linked) {
    Log::Error("AchTracker: {} Ach Null", Object().Name());
    Object().Destroy();
    return;
  }
  if (linked->IsCompleted()) {
    Log::Info("AchTracker: {} already completed", linked->Title);
    Object().Destroy();
    return;
  }
  IsTracking = true;
}

void AchievementTracker::OnDisable() {
  // Completed() and Failed() clear IsTracking before they disable the tracker, so this returns
  // early for them and no outcome is decided twice.
  if (!IsTracking || Method != TrackMethod::EveryChapter) return;
  IsTracking = false;
  // A failable tracker succeeds by lasting: being switched off without a failure counts as
  // completion.
  if (IsFailable && !isFailed) Completed();
}

void AchievementTracker::Completed() {
  if (isCompleted) {
    Log::Info(" Achievemenet Already Completed");
  } else {
    isCompleted = true;
  }
  IsTracking = false;
  SetEnabled(false);
}

void AchievementTracker::Failed() {
  if (!isFailed) Log::Info(" Achievement Failed {}", AchevementName);
  // Cleared before SetEnabled, so that OnDisable does not go on to treat the switch-off as the end
  // of a run.
  IsTracking = false;
  isFailed = true;
  SetEnabled(false);
}

void AchTracker_CarpmadanBitir::OnWake() {
  // The base call registers the tracker with the manager; without it, level events would not reach
  // this one.
  AchievementTracker::OnWake();
  // The first living instance keeps the place, and a later one takes it only when the reference is
  // empty.
  if (!instance_ || instance_.Get() == this) instance_ = *this;
}

void AchTracker_Under30km::OnUpdate() {
  Ref<KVD_SceneManager> scene = KVD_SceneManager::Instance();
  // A speed of exactly 30 still passes. Failed() disables the component, which ends this check
  // until it is enabled again.
  if (scene && scene->activePlayerVehicle && scene->activePlayerVehicle->speed > 30) Failed();
}

void AchievementButton::OpenAchievements() {
  if (Ref<AchievementManager> manager = AchievementManager::Existing()) manager->ShowAchievementsPage();
}

}  // namespace zt
