/*
 * Runs three steppers over lists of index and step pairs: a button moves the index, the new step's
 * caption is shown, and its value is stored. Enabling the panel runs the same display path from
 * the stored values with `isUpdate` false, so opening it saves nothing and raises no event. Find
 * turns a stored value into an index, and At turns an index back into a step.
 */
#include "game/ui/settings/menu_options_graphics.h"

#include "engine/base/log.h"
#include "engine/base/ref.h"
#include "engine/widgets/text.h"
#include "game/core/language_handler.h"
#include "game/data/database.h"
#include "game/ui/settings/first_start_quality.h"

namespace zt {
namespace {

// Overshoot goes to the other end, not round by the remainder: with `last` 2, both 3 and 4 give 0,
// and -1 gives 2.
int Wrap(int index, int last) { return index > last ? 0 : index < 0 ? last : index; }

}  // namespace

int MenuOptionsGraphics::Find(const Steps& steps, float value) {
  for (const auto& [index, step] : steps) {
    // The comparison is exact, so a stored value is found only if a step holds the very same
    // float.
    if (step.level == value) return index;
  }
  return -1;
}

const GraphicsLevel* MenuOptionsGraphics::At(const Steps& steps, int index) {
  for (const auto& [key, step] : steps) {
    // Matches the pair's key, not its position, so the list may be in any order but needs a key
    // for every index the stepper reaches; at a missing one nothing is shown or stored.
    if (key == index) return &step;
  }
  return nullptr;
}

void MenuOptionsGraphics::Show(const GraphicsLevel& step, const Ref<Text>& label) {
  if (label && step.levelName) label->text = LanguageHandler::GetString(step.levelName->text);
}

void MenuOptionsGraphics::StartControl() {
  Database& database = Database::Instance();
  currentFrameRate = database.FrameRate();
  // A scale never chosen is stored as 0 and means full scale.
  currentResolutionLevel = database.ResollutionLevel() <= 0 ? 1.0f : database.ResollutionLevel();
  currentQualityLevel = database.QualityLevel();
  Log::Error("CurrentFrameRate {} currentResolutionLevel {} currentQualitylevelt {}", currentFrameRate,
             currentResolutionLevel, currentQualityLevel);
  StartResolution();
  StartQuality();
  StartFPS();
}

void MenuOptionsGraphics::StartResolution() {
  // A stored value that matches no step shows step 0, since Find's -1 is raised to 0; the stored
  // value stays until the player steps.
  currentResolution = std::max(0, FindResolutionInfo(currentResolutionLevel));
  UpdateUIResolutionLevel(currentResolution, false);
}

void MenuOptionsGraphics::StartQuality() {
  currentQuality = std::max(0, FindQualityInfo(static_cast<float>(currentQualityLevel)));
  UpdateUIQualityLevel(false);
}

void MenuOptionsGraphics::StartFPS() {
  currentFPS = std::max(0, FindFPSInfo(static_cast<float>(currentFrameRate)));
  UpdateUIFPSLevel(false);
}

void MenuOptionsGraphics::ChangeResolutionButton(int value) {
  currentResolution = Wrap(currentResolution + value, 2);
  UpdateUIResolutionLevel(currentResolution, true);
}

void MenuOptionsGraphics::ChangeQualityButton(int value) {
  currentQuality = Wrap(currentQuality + value, 3);
  UpdateUIQualityLevel(true);
}

void MenuOptionsGraphics::ChangeFPSButton(int value) {
  currentFPS = Wrap(currentFPS + value, 1);
  UpdateUIFPSLevel(true);
}

void MenuOptionsGraphics::UpdateUIResolutionLevel(int value, bool isUpdate) {
  const GraphicsLevel* step = At(resolutionInfo, value);
  if (!step) return;
  Show(*step, currentResolutionLevelText);
  if (isUpdate) SaveResolution(step->level);
}

void MenuOptionsGraphics::UpdateUIQualityLevel(bool isUpdate) {
  const GraphicsLevel* step = At(graphicsInfo, currentQuality);
  if (!step) return;
  Show(*step, currentQualityLevelText);
  if (isUpdate) SaveQualityLevel();
}

void MenuOptionsGraphics::UpdateUIFPSLevel(bool isUpdate) {
  const GraphicsLevel* step = At(fpsInfo, currentFPS);
  if (!step) return;
  Show(*step, currentFPSText);
  if (isUpdate) SaveFPS();
}

void MenuOptionsGraphics::SaveResolution(float value) {
  Database& database = Database::Instance();
  database.SetResollutionLevel(value);
  Log::Info("SaveResolution : {}", database.ResollutionLevel());
  ResolutionChanged.Raise();
}

void MenuOptionsGraphics::SaveQualityLevel() {
  const GraphicsLevel* step = At(graphicsInfo, currentQuality);
  if (!step) return;
  const int level = static_cast<int>(step->level);
  Database::Instance().SetQualityLevel(level);
  // Sets the same key that Wanted reads, so a later start does not measure over the player's
  // choice.
  FirstStartQuality::ChosenByThePlayer();
  Log::Info("SaveQualityLevel : {}", level);
  // Raised after the store, so a listener that reads the database finds the new level.
  QualityChanged.Raise();
}

void MenuOptionsGraphics::SaveFPS() {
  const GraphicsLevel* step = At(fpsInfo, currentFPS);
  if (!step) return;
  Database::Instance().SetFrameRate(static_cast<int>(step->level));
  Log::Info("SaveFPS : {}", step->level);
}

}  // namespace zt
