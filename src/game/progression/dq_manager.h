#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/event.h"
#include "engine/base/ordered_map.h"
#include "game/core/singleton.h"
#include "game/progression/daily_quest_db_info.h"
#include "game/progression/dq_definitions.h"

namespace zt {

class DailyQuest;

/// The daily quests: a few tasks a quest day, each counting one kind of player action (a sub id such as
/// "DQSub_ID16"), claimed for gold or cash once finished. Kept across scenes.
class DQManager : public SingletonBehaviour<DQManager> {
 public:
  /// The quest step event: a sub id and a count, which may be 0 or less. The active quests and the game missions
  /// listen.
  static inline Event<const std::string&, int> stepReported;
  static inline Event<> SaveDBEvent;
  static inline Event<> InitDailyQuest;
  static inline Event<const std::string&> DailyQuestClaimEvent;
  /// Progress was saved: panels refresh.
  static inline Event<> DailyQuestResetEvent;

  int generateQuestCount = 3;
  DQScriptableObject* DailyQuestScriptableObject = &DQScriptableObject::Shared();
  OrderedMap<std::string, Ref<DailyQuest>> DailyQuestInfos;
  OrderedMap<std::string, DailyQuestDBInfo> DBInfos;
  bool isInit = false;
  bool test = false;
  std::vector<std::string> questTestList;

  /// Reports one player action to the daily quests and game missions.
  static void DailyQuestSubEventInvoke(std::string_view eventParamID, int count);
  static void DailyQuestSubIDEvent(const std::string& subID) { stepReported.Raise(subID, 1); }

  /// Sets up the day's quests; `state` is true when a new quest day began.
  void DailyQuestControl(bool state);
  void GetDBInfo();
  void TestDictionarySize();
  void GenerateNewQuest();
  void SaveDB();
  void Test();

  void OnWake() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void OnUserDataReceived();
  void AddQuest(const DailyQuestBaseInfoClass& info);
};

/// One active quest, on a child of the manager named by its quest id.
class DailyQuest : public Component {
 public:
  std::string _dailyQuestID;
  DailyQuestSubInfo _dailyQuestSubIDSubInfos;

  void Load(const DailyQuestBaseInfoClass& info);
  void EventListener(const std::string& subID, int count);
  void ClaimEventListener(const std::string& dailyQuestID);
  bool IsClaimReward() const;

  void OnDestroy() override;
};

}  // namespace zt
