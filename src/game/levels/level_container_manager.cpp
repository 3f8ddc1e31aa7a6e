/*
 * Builds the pages of the offline level menu from the stored progress and the level catalogue.
 * Waking repairs the progress and writes it back; each enabling reads it again and refreshes the
 * family percentages. `CreateLevels` then hides the family page and makes one button per level,
 * and `Back` destroys those buttons and shows the hidden objects again. The two must alternate,
 * since the button list and the fade delay keep growing until `Back` resets them.
 */
#include "game/levels/level_container_manager.h"

#include "engine/base/log.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/text.h"
#include "game/core/language_handler.h"
#include "game/data/database.h"
#include "game/levels/level_button.h"
#include "game/levels/level_catalogue.h"

namespace zt {

void LevelContainerManager::OnWake() {
  passedLevels = Database::Instance().OpenLevels();
  if (passedLevels.empty()) {
    Log::Error("Passed levels == 0, creating new levels array!");
    // The third entry is raised to "1" by the loop below, like any stored "0", before the list is
    // saved.
    passedLevels = {"1", "1", "0", "1", "1"};
    Database::Instance().SetOpenLevels(passedLevels);
  }
  for (std::string& entry : passedLevels) {
    if (entry == "0") entry = "1";
  }
  Database::Instance().SetOpenLevels(passedLevels);
  ShowPercentages();
  Log::Info("Open levels: {}", fmt::join(passedLevels, ", "));
}

void LevelContainerManager::OnEnable() {
  passedLevels = Database::Instance().OpenLevels();
  ShowPercentages();
}

std::string LevelContainerManager::CalculatePercentage(int total, int entry) {
  const int value = ProgressValue(passedLevels, entry);
  // The result also stays in `percentage`, which `ShowPercentages` reads straight after the call
  // instead of using the returned string.
  percentage = static_cast<float>(CompletionPercentage(value, total));
  return std::to_string(static_cast<int>(percentage));
}

void LevelContainerManager::ShowPercentages() {
  // Indexed by `LevelFamily::entry`, so the order here must follow the entries of the catalogue,
  // and an entry must lie within 0 to 4.
  const Ref<Text>* texts[] = {&parkingCompleted, &timeAttackCompleted, &cityDrivingCompleted, &dayCompleted,
                              &nightCompleted};
  for (const LevelFamily& family : LevelFamilies()) {
    if (const Ref<Text>& text = *texts[family.entry]) {
      CalculatePercentage(family.levels, family.entry);
      text->text = LanguageHandler::PercentText(static_cast<int>(percentage));
    }
  }
}

void LevelContainerManager::CreateLevels(int desiredLevels) {
  if (LevelScroll) LevelScroll->SetActive(true);
  if (LevelTypeScroll) LevelTypeScroll->SetActive(false);
  if (BackButton) BackButton->SetActive(true);
  // An index outside the catalogue leaves the count, header and sprite of the previous call in
  // place.
  if (desiredLevels >= 0 && desiredLevels < static_cast<int>(LevelFamilies().size())) {
    const LevelFamily& family = LevelFamilies().at(desiredLevels);
    levelCount = family.levels;
    levelHeader = family.prefix;
    passedLevelArrayIndex = family.entry;
    levelSprite = Resources::Load<Sprite>("Sprites/CommonSpr/" + family.sprite);
    if (LevelScroll) {
      if (Ref<ScrollView> view = LevelScroll->GetInChildren<ScrollView>(Inactive::Include)) {
        view->horizontal = family.horizontalScroll;
      }
    }
  }
  for (const Ref<SceneObject>& hidden : objectsToHide) {
    if (hidden) hidden->SetActive(false);
  }
  if (scrollElements)
    scrollElements->SetSizeDelta({static_cast<float>(levelCount * 324 / 2 - 10), scrollElements->SizeDelta().y});
  passedLevels = Database::Instance().OpenLevels();
  for (int i = 1; i <= levelCount; ++i) {
    SceneObject& row = i % 2 == 1 ? *topLayout : *bottomLayout;
    SceneObject& made = buttonTemplate->Instantiate(row);
    levelButtonHolder = made;
    _levelButton = made.Get<LevelButton>();
    // Child 3 is read below, so the template needs at least four children; otherwise the picture
    // and number are left alone.
    if (made.ChildCount() > 3) {
      if (Ref<Image> picture = made.Child(1).Get<Image>(); picture && levelSprite) picture->sprite = levelSprite;
      if (Ref<Text> number = made.Child(3).Get<Text>()) number->text = std::to_string(i);
    }
    _levelButton->levelToOpen = levelHeader + std::to_string(i);
    _levelButton->levelHeader = levelHeader;
    _levelButton->levelCount = std::to_string(i);
    levelButtons.push_back(made);
    if (!passedLevels.empty()) {
      const int value = ProgressValue(passedLevels, passedLevelArrayIndex);
      Log::Info("{} > {}", i, value);
      // A progress value of 4 leaves levels 1 to 4 open and locks the buttons from 5 on.
      if (value < i) {
        _levelButton->LockLevel();
        if (made.ChildCount() > 3) {
          if (Ref<Text> number = made.Child(3).Get<Text>()) number->text.clear();
          if (Ref<Image> picture = made.Child(1).Get<Image>()) picture->color.a = 0.6f;
        }
        if (Ref<SceneObject> lock = made.Find("Lock")) lock->SetActive(true);
      }
    } else {
      Log::Error("Passed levels array is EMPTY!");
    }
    _levelButton->PlayTween(fadeStartTime);
    // Staggers the buttons: with the default values the first gets 0.25, the second 0.30 and the
    // third 0.35.
    fadeStartTime += fadeAddTime;
  }
}

void LevelContainerManager::Back() {
  // Without this reset the next page would carry on from the delay that the last one reached.
  fadeStartTime = 0.25f;
  if (BackButton) BackButton->SetActive(false);
  for (const Ref<SceneObject>& hidden : objectsToHide) {
    if (hidden) hidden->SetActive(true);
  }
  for (const Ref<SceneObject>& button : levelButtons) {
    if (button) button->Destroy();
  }
  // The references are dropped once their buttons are destroyed, so the next page starts with an
  // empty list.
  levelButtons.clear();
}

}  // namespace zt
