#pragma once

#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/scene/component.h"

namespace zt {

class GameEvent;
class RectTransform;
class SceneObject;
class ScrollView;

/// The page control of the older level menu. It lists mode tiles; opening one hides the others, turns it pink and
/// slides it aside for its level grid; opening it again, or the mode back button, returns to the list and destroys
/// the grid's buttons. Tiles are told apart by name ("StarterMode", "CityDay", "CityNight"), and a tile whose
/// picture is pink is the open one.
class LevelButtonUI : public Component {
 public:
  std::vector<Ref<SceneObject>> LevelModes;
  std::vector<Ref<SceneObject>> LevelButtons;  ///< Created by the grids.
  Asset<GameEvent> openOptionsButton;          ///< Raised when the menu is left.
  Ref<SceneObject> background;
  Ref<SceneObject> BackButtonObj;      ///< Of the mode list.
  Ref<SceneObject> BackButtonObjMode;  ///< Of an open mode.
  Ref<ScrollView> InsideScroll;
  Ref<SceneObject> ActiveGrid;
  Ref<ScrollView> ActiveScroll;
  Ref<SceneObject> ActiveMode;
  std::string TargetModeName;
  Ref<SceneObject> Scrollb;
  Ref<ScrollView> TargetScroll;
  bool SlideScrollToLeft = false;
  Ref<SceneObject> NormalTitle;
  Ref<SceneObject> HardcoreTitle;
  Ref<SceneObject> HardModeTitle;      ///< Carries the hard tile's title text.
  Ref<SceneObject> HardcoreModeTitle;  ///< Carries the hardcore tile's title text.
  Color Pink = Color::Bytes(255, 53, 109);
  Color White = Color::Bytes(255, 255, 255);
  Color Yellow = Color::Bytes(255, 177, 2);
  Color Black = Color::Bytes(0, 0, 0);
  bool isActive = true;  ///< Next state of the level pictures' switch.

  /// Opens the mode of a tile, or closes it when it is open.
  void ChangeMode(Ref<SceneObject> TargetMode);
  void BackButtonMode();
  void BackButton();
  void OpenCloseGrid(Ref<SceneObject> Grid);
  void ResetScroll(Ref<ScrollView> Scroll);
  void SlideScroll(Ref<ScrollView> TS);
  void SlideToRight(RectTransform& GO);
  void CheckForSecondPage(SceneObject& GO);
  void DestroyLevels();
  void LevelsImageOpenClose(Ref<SceneObject> img);
  void ToggleTitles();

 protected:
  void OnUpdate() override;

 private:
  Color ModeColour(const SceneObject& tile) const;
};

/// Remembers where a tile's page stood when it woke, so that closing the tile puts it back.
class LevelScrollSecondPageElement : public Component {
 public:
  Vec3 SavedPos{};
  Ref<SceneObject> Parent;

  void ResetPos();

 protected:
  void OnWake() override;
};

}  // namespace zt
