#pragma once

#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/ordered_map.h"
#include "engine/scene/component.h"

namespace zt {

class Button;
class Image;
class SceneObject;
class Text;

/// One row of the daily quest panel.
class DQUI : public Component {
 public:
  std::string dailyQuestID;
  bool claim = true;
  bool dailyQuestCompleted = false;
  Ref<Text> dailyQuestInfoText, dailyQuestStepText, dailyQuestPriceText, dailyQuestReputationPointText;
  Ref<SceneObject> goldObject, cashObject, dailyQuestStepTextObject, dailyQuestClaimButton, dailyQuestCompletedObject,
      dailyQuestReputationPointPanel;
  Ref<Image> dailyQuestReputationIcon;  ///< The player's rank.
  Color goldColor = Color::Hex(0xF7C948);
  Color cashColor = Color::Hex(0x46D36B);

  void LoadUI(const std::string& id, bool claimAllowed);
  void UpdateUI();
  void ClaimButton();
  void SaveErroDB();

 private:
  OrderedMap<std::string, OrderedMap<int, std::string>> errorInfo;
};

/// The daily quest panel: a row per active quest, refreshed after every save of the progress.
class DQMonitor : public Component {
 public:
  std::vector<Ref<DQUI>> dailyQuestUIs;
  bool claim = true;
  bool isInit = false;

  void OpenPanel();
  void Init();
  void ResetUI();

  void OnWake() override;
  void OnEnable() override { OpenPanel(); }
  void OnDestroy() override;
};

/// The time left until the quests refresh.
class DQTimeCounter : public Component {
 public:
  Ref<Text> time;
  float dailyCounter = 0;

  void RefreshTime();
  void UpdateUITimer();
  /// "3:05: 09": hours of the day, minutes, and seconds right-aligned in three characters.
  static std::string Format(float seconds);

  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;
};

/// A play mode's daily gold-win limit, shown beside the quests.
class DailyLimitHandler : public Component {
 public:
  Ref<Text> limitText;
  int goldMaxLimit = 40;

  void Initiliaze();

  void OnEnable() override { Initiliaze(); }
};

}  // namespace zt
