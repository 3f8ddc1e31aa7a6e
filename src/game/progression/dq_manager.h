#pragma once

#include <map>
#include <string>
#include <utility>
#include <string_view>
#include <vector>

#include "engine/base/event.h"
#include "engine/base/ordered_map.h"
#include "game/core/singleton.h"
#include "game/progression/daily_quest_db_info.h"
#include "game/progression/dq_definitions.h"

namespace zt {

struct ReplyFreScktResponse;

class DailyQuest;
class Scene;
enum class LoadMode;

/// A sub id and a count, which may be 0 or less.
using DailyQuestEvent = Event<const std::string&, int>;

/// The daily quests: a few tasks a quest day, each counting one kind of player action (a sub id such as
/// "DQSub_ID16"), claimed for gold or cash once finished. Kept across scenes.
class DQManager : public SingletonBehaviour<DQManager> {
 public:
  /// The quest step event: a sub id and a count, which may be 0 or less. The active quests and the game missions
  /// listen.
  static inline DailyQuestEvent DaiyQuestSubEvent;
  static inline Event<> SaveDBEvent;
  static inline Event<> InitDailyQuest;
  static inline Event<const std::string&> DailyQuestClaimEvent;
  /// Progress was saved: panels refresh.
  static inline Event<> DailyQuestResetEvent;

  /// Around the manager's log lines.
  static constexpr const char* loggerStart = "<color=red> [DQ] ";
  static constexpr const char* loggerEnd = " </color>";

  int generateQuestCount = 3;
  DQScriptableObject* DailyQuestScriptableObject = &DQScriptableObject::Shared();
  OrderedMap<std::string, Ref<DailyQuest>> DailyQuestInfos;
  OrderedMap<std::string, DailyQuestDBInfo> DBInfos;
  bool isInit = false;
  bool test = false;
  std::vector<std::string> questTestList;

  /// Reports one player action to the daily quests and game missions.
  static void DailyQuestSubEventInvoke(std::string_view eventParamID, int count);
  static void DailyQuestSubIDEvent(const std::string& subID) { DaiyQuestSubEvent.Raise(subID, 1); }

  /// Sets up the day's quests; `state` is true when a new quest day began.
  void DailyQuestControl(bool state);
  void GetDBInfo();
  void TestDictionarySize();
  void GenerateNewQuest();
  void SaveDB();
  void Test();
  /// No quest is ever found by its sub id here: the quests listen to the step event instead.
  static std::pair<bool, DailyQuest*> IsFindInDailyQuestBySubID(const std::string&) { return {false, nullptr}; }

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
  /// This quest's own progress when it counts `subID`.
  std::pair<bool, DailyQuestSubInfo*> IsFind(const std::string& subID);

  void OnDestroy() override;
};

enum class DailyQuestSubEventType { Onclick = 0, OnActivate = 1 };

/// Raises a quest step from a screen: when the button on its object is clicked, or each time it is shown.
class DQSubEvent : public Component {
 public:
  std::string dailyQuestSubID;
  DailyQuestSubEventType eventType = DailyQuestSubEventType::Onclick;

  void OnClickEventListener() { DQManager::DailyQuestSubEventInvoke(dailyQuestSubID, 1); }

  void OnWake() override;
  void OnEnable() override;
};

/// Raises the quest steps of scenes: a sub id for each online scene that is loaded.
class DQSubEventManager : public Component {
 public:
  std::map<std::string, std::string> DailyQuestSceneSubID;

  void SceneControl(Scene& scene, LoadMode mode);
  void AddXP(int val);

  /// Another player accepted the player's friend request.
  void DailyQuestAddFrienEventListener(const ReplyFreScktResponse& response);

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace zt
