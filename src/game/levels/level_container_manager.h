#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace zt {

class LevelButton;
class RectTransform;
class ScrollView;
class Sprite;
class Template;
class Text;

/// The offline level menu: a page of the five families with their completion, and a page of one family's level
/// buttons in two rows, locked above the family's progress.
class LevelContainerManager : public Component {
 public:
  Ref<SceneObject> topLayout;      ///< Odd levels.
  Ref<SceneObject> bottomLayout;   ///< Even levels.
  Asset<Template> buttonTemplate;  ///< Child 1 its picture, child 3 its number.
  int levelCount = 0;
  Asset<Sprite> levelSprite;
  Ref<SceneObject> levelButtonHolder;
  std::vector<Ref<SceneObject>> objectsToHide;
  std::vector<Ref<SceneObject>> levelButtons;
  Ref<SceneObject> LevelScroll;
  Ref<SceneObject> LevelTypeScroll;
  Ref<SceneObject> BackButton;
  Ref<Text> parkingCompleted, timeAttackCompleted, cityDrivingCompleted, dayCompleted, nightCompleted;
  float percentage = 0;
  std::string levelHeader;
  std::vector<std::string> passedLevels;
  int passedLevelArrayIndex = 0;
  float fadeStartTime = 0.25f;
  float fadeAddTime = 0.05f;
  Ref<LevelButton> _levelButton;
  Ref<RectTransform> scrollElements;

  void CreateLevels(int desiredLevels);
  void Back();
  /// The completion of a family as the number alone.
  std::string CalculatePercentage(int total, int entry);
  /// Fills the family texts from the stored progress.
  void ShowPercentages();

 protected:
  void OnWake() override;
  void OnEnable() override;
};

}  // namespace zt
