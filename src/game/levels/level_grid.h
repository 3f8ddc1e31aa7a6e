#pragma once

#include <string>

#include "engine/scene/component.h"

namespace zt {

class GameEvent;
class GridLayoutSizeFitterComponent;
class LevelButtonUI;
class LevelLock;
class Routine;
class SceneObject;

/// The level type of one grid of the older level menu. Not the catalogue's `LevelType`.
enum class LevelGridType {
  Starter = 0,
  Time = 1,
  CityNight = 2,
  CityDay = 3,
  HardMode = 4,
  HardcoreMode = 5,
  TimeAttack = 6,
  TrafficDriving = 7,
};

/// Fills one grid of the older level menu with level buttons each time it is enabled, in rows of three that wind
/// left to right and back, spread over the page's grid pieces.
class LevelGridFiller : public Component {
 public:
  /// The grid that receives the next button; the starter grid keeps the one set in the scene.
  Ref<GridLayoutSizeFitterComponent> TargetGrid;
  Ref<LevelButtonUI> UIHandler;
  Ref<SceneObject> TempObjectHolder;  ///< The button created last.
  Ref<LevelLock> TempObjLevelLock;
  int ForInc = 1;  ///< 1 ascending, -1 descending.
  int LoopPreventer = 0;
  bool ReverseSort = false;
  float FadeInTimer = 0;  ///< Seconds before the next button appears.
  Ref<GridLayoutSizeFitterComponent> GridNormal;
  Ref<GridLayoutSizeFitterComponent> GridP3;
  Ref<GridLayoutSizeFitterComponent> GridP2;
  Ref<GridLayoutSizeFitterComponent> GridP4;
  LevelGridType LevelType = LevelGridType::Starter;
  std::string LevelPrefabName;  ///< The button template among the interface templates.

  /// Turns the button created last into the tutorial button "T".
  void CreateTutorialLevel();

  /// Levels of a type, and the order in which a filling creates them: the piece of each and its number.
  struct Slot {
    int piece = 0;  ///< 0 the scene's target grid or `GridNormal`, then 2 `GridP2`, 3 `GridP3`, 4 `GridP4`.
    int level = 0;
  };
  static int LevelCount(LevelGridType type);
  static std::vector<Slot> CreationOrder(LevelGridType type);

 protected:
  void OnEnable() override;

 private:
  void CreateButton(int level);
  Ref<GridLayoutSizeFitterComponent> Piece(int piece) const;
};

/// The lock of one older level button: whether its level is unlocked in `Database::Levels`, and opening it.
class LevelLock : public Component {
 public:
  enum class Tip { Starter = 0, Time = 1, Hard = 2, Core = 3, Tutorial = 4, TimeAttack = 5, TrafficDriving = 6 };

  /// A plain number for the starter, time, hard and hardcore types; a whole level id for the others.
  std::string level;
  Ref<SceneObject> theLock;
  Asset<GameEvent> FadeOutMusic;  ///< Raised two seconds before a level opens.
  Ref<SceneObject> LastPlayed;
  Ref<SceneObject> LastPlayedStarter;
  bool locked = false;
  bool CityMode = false;  ///< `level` is a whole id, looked up as it is.
  Tip LevelTipi = Tip::Starter;

  /// The first two letters of the tip's name in lower case: "st", "ti", "ha", "co", "tu", "ti", "tr".
  static std::string Prefix(Tip tip);

  void Check();
  /// Opens a starter, time, hard or hardcore level.
  void Click();
  /// Opens a city-night level.
  void NewClick();
  /// Opens a city-day level.
  void CityDay();
  /// Opens the level at once, locked or not.
  void FreeRideDebug();
  void OpenFinishImage();
  void CloseFinishImage();

 protected:
  void OnEnable() override { Check(); }

 private:
  enum class Opener { Grid, CityNight, CityDay };
  void Open(Opener opener);
  void CallLoader(Opener opener);
  Routine OpenAfterFade(Opener opener);
  Ref<SceneObject> FinishImage() const;
};

/// The appearing animation of an older level button.
class LevelFadeIn : public Component {
 public:
  /// After `seconds`, plays the open animation of the tween on this object.
  void FadeIn(float seconds);
};

/// On a grid that several pieces of a level grid fill: keeps their buttons in one winding table, three to a column,
/// the columns running down and up in turn (1 2 3, 6 5 4, 7 8 9, ...), whichever piece made them. A button whose
/// number is not a level's (the tutorial's "T") goes last.
class LevelTable : public Component {
 public:
  /// Where level `number` (from 1) stands among the grid's children.
  static int PlaceOf(int number);

 protected:
  void OnLateUpdate() override;
};

/// Marks the object that holds the older level grids.
class LevelGridHandler : public Component {};

/// Marks the block over the city-night levels.
class CityNightUnlocking : public Component {
 public:
  Ref<SceneObject> CityNightBlock;
};

}  // namespace zt
