#pragma once

#include <string>
#include <vector>

#include "engine/base/event.h"
#include "engine/scene/component.h"
#include "game/core/persistent_singleton.h"

namespace zt {

class AchievementTracker;
struct Sprite;

/// One achievement of the game, mirrored by one of the device's achievements service.
struct Achievement {
  std::string Name;          ///< The game's name, which every caller uses.
  std::string GooglePlayId;  ///< The service's id, for loading and reporting.
  std::string GameCenterId;  ///< A second service's id; carried, not used.
  Asset<Sprite> Image;
  std::string Title;
  std::string Description;
  float CurrentValue = 0;  ///< Always a whole number from 0 to `MaxValue`.
  float MaxValue = 100;

  bool IsCompleted() const { return CurrentValue >= MaxValue; }
  float Percent() const { return CurrentValue / MaxValue * 100; }
};

/// How a tracker follows the levels.
enum class TrackMethod {
  EveryChapter = 0,  ///< Each level from its start.
  WhileOpen = 1,     ///< While enabled; switched on once the service's states are loaded.
};

/// The game's achievements: loads the service's states once it is signed in, keeps each achievement's progress,
/// reports it as a percentage, and credits trackers, balances, cars and unlocked levels.
class AchievementManager : public PersistentSingleton<AchievementManager> {
 public:
  std::vector<Achievement> Achievements;
  std::vector<Ref<AchievementTracker>> Trackers;
  bool IsAchievemetsLoaded = false;
  int count = 0;  ///< Completed achievements counted at load.

  /// An achievement reached its maximum.
  static inline Event<const Achievement&> AchievementCompleted;

  void UpdateValue(const std::string& name, float value);
  void UpdateValue(Achievement& achievement, float value);
  void AddValue(Achievement& achievement, float added);
  void AddValue(const std::string& name, float added);
  Achievement* Find(const std::string& name);

  void LoadAchievements();
  void OnAchievementsLoaded();
  void OnLevelStarted();
  void OnLevelCompleted();
  void OnLevelFailed();
  void OnInventoryChanged();
  void ShowAchievementsPage();

  /// The running manager, when there is one; reporters that must not make it use this.
  static Ref<AchievementManager> Existing();

  void OnStart() override;
  void OnDestroy() override;

 private:
  void OnCompleted(const Achievement& achievement);
  static inline Ref<AchievementManager> existing_;
};

/// Watches one level for one achievement, which a won level credits when the tracker passed.
class AchievementTracker : public Component {
 public:
  std::string AchevementName;
  TrackMethod Method = TrackMethod::EveryChapter;
  float IncreaseProgressWhenPassed = 100;
  /// Passes unless it failed; otherwise only when completed.
  bool IsFailable = true;
  bool IsTracking = false;
  bool isCompleted = false;
  bool isFailed = false;

  bool IsCompleted() const { return IsFailable ? !isFailed : isCompleted; }
  Achievement* LinkedAchievement() const;
  void Completed();
  void Failed();
  void Reset() { isCompleted = isFailed = false; }

  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};

/// Finishing a level without a crash; the level rules fail it on a crash.
class AchTracker_CarpmadanBitir : public AchievementTracker {
 public:
  static Ref<AchTracker_CarpmadanBitir> Instance() { return instance_; }
  void OnWake() override;

 private:
  static inline Ref<AchTracker_CarpmadanBitir> instance_;
};

/// Finishing a level at 30 km/h or below.
class AchTracker_Under30km : public AchievementTracker {
 public:
  void OnUpdate() override;
};

/// The menu's way to the achievements page.
class AchievementButton : public Component {
 public:
  void OpenAchievements();
};

}  // namespace zt
