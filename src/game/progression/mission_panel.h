#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/event.h"
#include "engine/base/ordered_map.h"
#include "engine/scene/component.h"
#include "game/progression/game_mission_manager.h"

namespace zt {
class Routine;
struct Sprite;
class Template;

class Animator;
class Button;
class Image;
class Slider;
class Text;

/// The missions and badges as authored. The panel builds from the store's own lists; this only tells it that the
/// data is there.
struct MissionInfoLists {
  std::vector<MissionInfo> Missions;
  std::vector<BadgeInfo> Badges;

  /// Starts every mission of the data at 0; an editing aid for the authored lists.
  void ResetCurrentValue();
};

/// One row of the missions panel: text, progress, gold reward, icon, and a claim button or a tick.
class MissionInfoItem : public Component {
 public:
  Ref<Text> missionText, currentValue, rewardCount;
  Ref<Image> missionIcon;
  Ref<Button> completedButton;
  Ref<SceneObject> tik;

  std::string missionKey, missionInfo, missionIconName;
  int missionRewardCount = 0;
  int missionCurrentValue = 0;
  int missionMaxValue = 0;
  std::string claim = "CLAIM";
  bool isCompleted = false;  ///< The claim is armed, and again after a claim that paid.

  /// The numbers arrive as decimal text.
  void SetDatas(const std::string& key, const std::string& text, const std::string& current, const std::string& max,
                const std::string& reward, const std::string& iconName);
  /// The claim button's click.
  void CompleteMission();
  void UpdateCurrentValue(const std::string& newValue);
  /// 1,500 reads "1K", 2,500,000 "2M"; at most a thousand stays whole.
  static std::string NumberAsString(int num);

 private:
  void ShowCompleted();
};

/// One line of a badge's mission list.
struct BadgeMissionApprove {
  Ref<Text> miisionText;
  Ref<SceneObject> approvedIcon;
};

/// A badge of the panel: its missions with their ticks, and a button that owns and wears it once all are finished.
class BadgeItemHandler : public Component {
 public:
  std::string id, key, iconName;
  Ref<Text> badgeText;
  Ref<Image> icon;
  Ref<Button> add;
  Ref<Text> addText;
  std::vector<BadgeMissionApprove> badgeMissions;
  std::string claim = "CLAIM";
  std::string selected = "SELECTED";

  /// `missions` maps each of the badge's mission texts, in order, to whether that mission is finished.
  void SetDatas(const std::string& badgeId, const std::string& k, const std::string& badgeName,
                const std::string& badgeIconName, const OrderedMap<std::string, bool>& missions);
  void OnClickAdd();

  /// Raised when a badge is claimed or worn: the panel's badges and badge displays refresh.
  static inline Event<> resetBadgesUI;
};

/// The missions panel: a row per mission and the badges, built on its first showing and refreshed on each.
class MissionInfoManager : public Component {
 public:
  Asset<MissionInfoLists> missions;
  Asset<Template> missionRow, badgeElement;
  Ref<SceneObject> grid;                ///< The scrolling content whose height says where the list stands.
  Ref<SceneObject> gridM;               ///< Holds the mission rows.
  Ref<SceneObject> badgesGridTranform;  ///< Holds the badges.
  Ref<Text> currentMissionText;
  Ref<SceneObject> notificationObject;
  /// The arrow that points the way the list goes on: down at the top, up once the list has been scrolled far.
  Ref<SceneObject> down;
  /// Heights of `grid` in its view: above `scrolledDownY` the arrow turns up, below `scrolledUpY` down again.
  float scrolledDownY = 670;
  float scrolledUpY = 0;
  OrderedMap<std::string, Ref<MissionInfoItem>> missionPanels;
  OrderedMap<std::string, int> badgeMissionCount;
  bool isdown = true;
  bool firstTime = true;

  void Create();
  void CreateMissions();
  void CreateBadges();
  void UpdateMissions();
  void UpdateBadges();
  /// Tells the backend which missions are completed here ("UPDATE_MISSIONS").
  void SyncMissionCompleteStatusWithServer();
  void GameMissionNotificationControl();
  /// Logs the badges the player owns.
  void LoadBadges();
  void ScrollMissionGrid();

  void OnWake() override;
  void OnEnable() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  Ref<GameMissionManager> Store() const;
  OrderedMap<std::string, bool> BadgeMissions(const std::string& badgeKey) const;
};

/// The menu's mission button: completed missions of all, and a dot while a reward waits.
class MenuGameMissionUI : public Component {
 public:
  static Ref<MenuGameMissionUI> Instance() { return instance_; }
  Ref<SceneObject> notificationObject;
  Ref<Text> currentMissionText;
  OrderedMap<std::string, int> badgeMissionCount;

  void GameMissionNotificationControl();
  /// Whether a reward waits: a finished mission not claimed, or five finished missions of a badge not owned.
  static bool RewardWaiting(const GameMissionManager& store, OrderedMap<std::string, int>& badgeCounts);
  /// Writes the counter ("12/51") and shows the dot while a reward waits.
  static void Show(const GameMissionManager& store, const Ref<Text>& counter, const Ref<SceneObject>& dot,
                   OrderedMap<std::string, int>& badgeCounts);

  void OnWake() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  static inline Ref<MenuGameMissionUI> instance_;
};

/// One queued progress popup.
struct GameMissionUI {
  int popupCount = 0;  ///< The queue's counter when it was added.
  std::string key;
  int currentValue = 0;
  int maxValue = 0;
  std::string infoText;
  Asset<Sprite> infoSprite;
};

/// A popup that shows a mission's progress with a filling bar, one queued popup after the other. Its animation slides
/// it in, calls `PopupAnimationPause` while the bar fills, and `PopupAnimationStop` once it has slid out.
class GameMissionUIManager : public Component {
 public:
  Ref<Image> popupSprite;
  Ref<Text> popupInfoText;
  Ref<Slider> slider;
  Ref<Animator> anim;
  float speed = 0.5f;  ///< Seconds of the bar's filling.
  int currentValue = 0, maxValue = 0;
  std::optional<GameMissionUI> currentPopup;
  bool isAnim = false;  ///< A popup is showing.
  int count = 0;        ///< Popups queued so far.
  std::deque<GameMissionUI> missionPopupList;

  void AddNewMission(const std::string& key, int current, int max, const std::string& info);
  void PopupControl();
  void PopupAnimationStart();
  /// Holds the popup still and fills the bar; the popup goes on 0.2 s after the bar is full.
  void PopupAnimationPause();
  void PopupAnimatoinResume();
  void PopupAnimationStop();
  /// Fills the bar without holding the popup.
  void SliderAnimationStart();

 private:
  void RemoveList();
  Routine SliderAnimation(bool resume);
};

/// Shows the badge the player wears.
class BadgeUIManager : public Component {
 public:
  struct BadgeIDImage {
    std::string id;
    Ref<SceneObject> image;
  };
  std::vector<BadgeIDImage> badgeUI;
  std::vector<std::string> badges = {"1", "2"};

  void ResetUI();
  void OnEnable() override;
  void OnDestroy() override;
};

}  // namespace zt
