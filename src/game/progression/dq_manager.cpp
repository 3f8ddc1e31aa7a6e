/*
 * Runs the daily quests from the profile load to the payout. When a profile arrives, the manager
 * restores the saved quests or draws new ones, and puts each on a child object as a `DailyQuest`.
 * Reported actions reach the quests through the static `DaiyQuestSubEvent`; a quest whose sub id
 * matches moves its step and raises `SaveDBEvent`, on which the manager copies the live progress
 * into `DBInfos`, stores it and tells the panels. Claims come in through `DailyQuestClaimEvent`.
 * Progress thus exists twice, live in the quests and saved in `DBInfos`, and because claim checks
 * read the saved copy, a change to a quest has to be followed by a save.
 */
#include "game/progression/dq_manager.h"

#include "game/backend/api.h"
#include "game/backend/social_records.h"

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "game/data/database.h"
#include "game/data/orvane_prefs.h"
#include "game/data/player_manager.h"

namespace zt {

namespace {

constexpr const char* kLoggerStart = DQManager::loggerStart;

}  // namespace

void DQManager::DailyQuestSubEventInvoke(std::string_view eventParamID, int count) {
  Log::Info("{} DQ görev adımı tetiklendi. {} {}{}", loggerStart, eventParamID, count, loggerEnd);
  if (DaiyQuestSubEvent.ListenerCount() == 0) return;
  DaiyQuestSubEvent.Raise(std::string(eventParamID), count);
}

void DQManager::OnWake() {
  SingletonBehaviour::OnWake();
  // A second manager stops here, before it subscribes, so one save request is not handled twice.
  if (IsDuplicate()) return;
  // The quests are children of this object, so they and their progress stay alive through scene
  // changes too.
  Object().Root().KeepAcrossScenes();
  SaveDBEvent.Add(this, &DQManager::SaveDB);
  if (!DailyQuestScriptableObject) Log::Error("DQ Scriptable Object Null!!");
}

// The backend decides the quest day: each profile load says whether a new one began.
void DQManager::OnStart() { PlayerManager::UserDataReceived.Add(this, &DQManager::OnUserDataReceived); }

void DQManager::OnUserDataReceived() { DailyQuestControl(PlayerManager::LastReply().isDailyMissionRefreshed); }

void DQManager::OnDestroy() {
  SingletonBehaviour::OnDestroy();
  SaveDBEvent.RemoveAll(this);
}

// Sets the quests up once per manager: after a successful run `isInit` turns further profile loads
// away at the top. An exception thrown before `isInit` is set leaves it false, so the next profile
// load tries again.
void DQManager::DailyQuestControl(bool state) {
  Database& db = Database::Instance();
  if (isInit) {
    Log::Info("{}DQ QuestControl isInit return", kLoggerStart);
    db.SetDailyQuestLog({{"isInit", "true"}});
    return;
  }
  if (test) {
    GetDBInfo();
    Test();
    isInit = true;
    InitDailyQuest.Raise();
    return;
  }
  try {
    if (state) {
      Log::Info("{} DQ Yeni güne başladı. Yeni görevler belirleniyor....", kLoggerStart);
      GetDBInfo();
      GenerateNewQuest();
    } else {
      Log::Info("{}DQ Kayıtlı görevler gösteriliyor...", kLoggerStart);
      GetDBInfo();
      // Saved quests are taken over only when their number is exactly the wanted one; with 2 saved
      // out of 3, a whole new set is drawn.
      if (static_cast<int>(DBInfos.size()) == generateQuestCount) {
        const auto saved = DBInfos;
        for (const auto& [id, info] : saved) AddQuest(DailyQuestScriptableObject->DailyQuestBaseInfosDict.at(id));
      } else {
        Log::Info("{} DQ database sorun var. Yeni görevler veriliyor... {}", kLoggerStart, DBInfos.size());
        GenerateNewQuest();
      }
    }
    // Has to be set before the event below, because `DQMonitor::Init` returns without loading rows
    // while it is false.
    isInit = true;
    InitDailyQuest.Raise();
    Log::Info("{} DQ DQManager DailyQuestControl function end... {}", kLoggerStart, DBInfos.size());
  } catch (const std::exception& error) {
    Log::Error("{}{}", kLoggerStart, error.what());
    db.SetDailyQuestLog({{"TryCatch", "DailyQuestControl"}});
    db.Save(true);
  }
}

void DQManager::GetDBInfo() {
  DBInfos = Database::Instance().DailyQuestDBInfos();
  TestDictionarySize();
  Log::Info("{} DQ database'deki görevler çekiliyor... {}", kLoggerStart, DBInfos.size());
}

// Keeps the first three saved quests. The 3 goes with the default `generateQuestCount`: with a
// larger count the trimmed list could never match it, and `DailyQuestControl` would draw new
// quests instead of restoring the saved ones.
void DQManager::TestDictionarySize() {
  while (DBInfos.size() > 3) DBInfos.erase(std::prev(DBInfos.end()));
}

// `Load` takes progress from `DBInfos`, so that map must already hold what the quest should start
// with: the saved rows when restoring, nothing when drawing anew.
void DQManager::AddQuest(const DailyQuestBaseInfoClass& info) {
  SceneObject& child = Object().AddChild(info._dailyQuestID);
  DailyQuest& quest = child.Add<DailyQuest>();
  quest.Load(info);
  DailyQuestInfos[info._dailyQuestID] = Ref<DailyQuest>(&quest);
  Log::Info("{}DQ Görev eklendi. {}", kLoggerStart, info._dailyQuestID);
}

void DQManager::GenerateNewQuest() {
  Log::Info("{} DQ Yeni görevler ekleniyor... {}", kLoggerStart, DBInfos.size());
  // Quests of an earlier set-up go, so that they stop counting.
  for (auto& [id, quest] : DailyQuestInfos) {
    if (quest) quest->Object().Destroy();
  }
  DailyQuestInfos.clear();
  Database::Instance().SetDailyQuestErrorInfo({});
  Database::Instance().Save(true);
  // Emptied before the draw, or a quest drawn two days running would start with its old steps and
  // its old claim.
  DBInfos.clear();
  const auto& definitions = DailyQuestScriptableObject->DailyQuestBaseInfosDict;
  const int total = static_cast<int>(definitions.size());
  // The count may not exceed the number of definitions, since the loop below looks for an index
  // not drawn yet and would never end once all were taken.
  const int count = std::min(generateQuestCount, total);
  std::vector<int> drawn;
  for (int i = 0; i < count; ++i) {
    int index = 0;
    do {
      // Relies on `Range` leaving out its upper bound, as `total` itself would point past the last
      // definition.
      index = Rng().Range(0, total);
    } while (std::ranges::find(drawn, index) != drawn.end());
    drawn.push_back(index);
    AddQuest((definitions.begin() + index)->second);
  }
  SaveDB();
}

void DQManager::Test() {
  DailyQuestInfos.clear();
  DBInfos.clear();
  for (const std::string& id : questTestList) AddQuest(DailyQuestScriptableObject->DailyQuestBaseInfosDict.at(id));
  SaveDB();
}

// Merges live progress into `DBInfos`, stores the map, and only then raises the reset event,
// because the panels redraw from `DBInfos`. A row that exists keeps its sub id and gets the new
// step and claim state; a freshly drawn quest gets a whole row.
void DQManager::SaveDB() {
  for (const auto& [id, quest] : DailyQuestInfos) {
    // The reference is empty once the quest's object is gone.
    if (!quest) continue;
    const DailyQuestSubInfo& info = quest->_dailyQuestSubIDSubInfos;
    auto found = DBInfos.find(id);
    if (found != DBInfos.end()) {
      found.value().dailyQuestCompleted = info.dailyQuestCompleted;
      found.value().dailyQuestCurrentStep = info.dailyQuestCurrentStep;
    } else {
      DBInfos[id] = {info.dailyQuestSubID, info.dailyQuestCurrentStep, info.dailyQuestCompleted};
    }
  }
  Database::Instance().SetDailyQuestDBInfos(DBInfos);
  Database::Instance().Save(true);
  DailyQuestResetEvent.Raise();
  Log::Info("{} DQ database'e kayıt yapıldı. ", kLoggerStart);
}

// --- quest

void DailyQuest::Load(const DailyQuestBaseInfoClass& info) {
  _dailyQuestID = info._dailyQuestID;
  // Goal, text and sub id come from the definition; only the step and the claim state are then
  // taken from the save.
  _dailyQuestSubIDSubInfos = info._dailyQuestSubIDSubInfos;
  if (Ref<DQManager> manager = DQManager::Instance()) {
    if (auto found = manager->DBInfos.find(_dailyQuestID); found != manager->DBInfos.end()) {
      _dailyQuestSubIDSubInfos.dailyQuestCompleted = found->second.dailyQuestCompleted;
      _dailyQuestSubIDSubInfos.dailyQuestCurrentStep = found->second.dailyQuestCurrentStep;
    }
  }
  // Removing first keeps a repeated `Load` from subscribing twice, which would count each action
  // double.
  DQManager::DaiyQuestSubEvent.RemoveAll(this);
  DQManager::DailyQuestClaimEvent.RemoveAll(this);
  DQManager::DaiyQuestSubEvent.Add(this, &DailyQuest::EventListener);
  DQManager::DailyQuestClaimEvent.Add(this, &DailyQuest::ClaimEventListener);
}

void DailyQuest::OnDestroy() {
  DQManager::DaiyQuestSubEvent.RemoveAll(this);
  DQManager::DailyQuestClaimEvent.RemoveAll(this);
}

void DailyQuest::EventListener(const std::string& subID, int count) {
  DailyQuestSubInfo& info = _dailyQuestSubIDSubInfos;
  if (subID != info.dailyQuestSubID) return;
  Log::Info("Görev adımı tamamlandı. Görev ID {} subID {}", _dailyQuestID, subID);
  // Summed in 64 bits, as a large cash count added to the step could overflow an int.
  const int64_t sum = static_cast<int64_t>(info.dailyQuestCurrentStep) + count;
  if (sum < info.dailyQuestMaxStep) {
    info.dailyQuestCurrentStep = static_cast<int>(sum);
  } else {
    // The step stops at the goal: 9,500 of 10,000 plus 800 gives 10,000, not 10,300.
    // `IsClaimReward` compares for equality and depends on this. `dailyQuestCompleted` stays false
    // here, since it marks a claimed quest, not a finished one.
    info.dailyQuestCurrentStep = info.dailyQuestMaxStep;
    Log::Info("Görev tamamlandı.{}", _dailyQuestID);
  }
  DQManager::SaveDBEvent.Raise();
}

// The pointer leads into this quest's own progress, so it is valid only as long as the quest, and
// writing through it saves nothing by itself.
std::pair<bool, DailyQuestSubInfo*> DailyQuest::IsFind(const std::string& subID) {
  if (subID != _dailyQuestSubIDSubInfos.dailyQuestSubID) return {false, nullptr};
  return {true, &_dailyQuestSubIDSubInfos};
}

// Decides from the saved row, not the live step: the quest must have a row, be unclaimed and stand
// exactly at its goal.
bool DailyQuest::IsClaimReward() const {
  Ref<DQManager> manager = DQManager::Instance();
  if (!manager) return false;
  auto found = manager->DBInfos.find(_dailyQuestID);
  if (found == manager->DBInfos.end() || found->second.dailyQuestCompleted) return false;
  return _dailyQuestSubIDSubInfos.dailyQuestMaxStep == found->second.dailyQuestCurrentStep;
}

void DailyQuest::ClaimEventListener(const std::string& dailyQuestID) {
  // Every active quest hears every claim; only the one named goes on.
  if (dailyQuestID != _dailyQuestID) return;
  Log::Info("Görev tamamlandı. Olarak kayıt ediliyor...");
  Log::Info("Ödül veriliyor... {}", dailyQuestID);
  if (!IsClaimReward()) {
    Log::Info("Ödül almaya uygun değil!!!");
    return;
  }
  const auto& prices = DQMainInfo::DailyQuestPriceInfos();
  auto price = prices.find(dailyQuestID);
  if (price == prices.end()) return;
  Database& db = Database::Instance();
  // Marked first: the cash payment below raises steps that save, and a save must already hold the claim.
  _dailyQuestSubIDSubInfos.dailyQuestCompleted = true;
  if (price->second.dailyQuestIsGold) {
    db.SetGold(db.Gold() + price->second.dailyQuestPrice);
  } else {
    db.SetCash(db.Cash() + price->second.dailyQuestPrice);
  }
  if (price->second.dailyQuestReputationPoint > 0) {
    db.SetReputationPoint(db.ReputationPoint() + price->second.dailyQuestReputationPoint);
  }
  // Brings the claim into `DBInfos`, after which `IsClaimReward` refuses a second one and the
  // panels redraw.
  DQManager::SaveDBEvent.Raise();
}

void DQSubEvent::OnWake() {
  if (eventType != DailyQuestSubEventType::Onclick) return;
  if (Ref<Button> button = Object().Get<Button>()) button->onClick.Bind(*this, &DQSubEvent::OnClickEventListener);
}

void DQSubEvent::OnEnable() {
  // Counts once per enabling, so hiding and showing the object again adds another step.
  if (eventType == DailyQuestSubEventType::OnActivate) DQManager::DailyQuestSubEventInvoke(dailyQuestSubID, 1);
}

void DQSubEventManager::OnEnable() {
  Scenes::loaded.Add(this, &DQSubEventManager::SceneControl);
  API::CbReplyFre.Add(this, &DQSubEventManager::DailyQuestAddFrienEventListener);
}

void DQSubEventManager::OnDisable() {
  Scenes::loaded.RemoveAll(this);
  API::CbReplyFre.RemoveAll(this);
}

void DQSubEventManager::DailyQuestAddFrienEventListener(const ReplyFreScktResponse& response) {
  if (response.reply) DQManager::DailyQuestSubEventInvoke("DQSub_ID46", 1);
}

void DQSubEventManager::SceneControl(Scene& scene, LoadMode) {
  // A preference that was never set reads as offline, so no scene step is raised then.
  if (OrvanePrefs::GetString("currentMode", "offlineGameplay") != "onlineGameplay") return;
  if (const auto found = DailyQuestSceneSubID.find(scene.Name()); found != DailyQuestSceneSubID.end()) {
    DQManager::DailyQuestSubEventInvoke(found->second, 1);
  }
}

void DQSubEventManager::AddXP(int val) {
  Database& db = Database::Instance();
  db.SetXp(val + db.Xp());
}

}  // namespace zt
