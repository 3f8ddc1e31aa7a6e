/*
 * Steps a setting through a list of captions and applies the one on display. At start a get*
 * method turns the stored value into a caption index and shows it; ChangeModeNext and
 * ChangeModePrew move the caption without storing anything, and Apply sends the choice through the
 * matching set* method. The set* methods ask Shown() which caption is on display, so the label's
 * text, not currentMode, decides what is applied. IlkKalite works separately and lowers the stored
 * quality level on devices with little memory.
 */
#include "game/ui/settings/mode_changer_ui.h"

#include <unistd.h>

#include "engine/base/log.h"
#include "engine/base/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text.h"
#include "game/core/language_handler.h"
#include "game/data/database.h"
#include "game/ui/settings/first_start_quality.h"
#include "game/levels/level_loader.h"

namespace zt {
namespace {

// Returns 0 when either query fails, which IlkKalite takes as unknown. The product is widened to
// long long because a 32-bit long would overflow from 2 GB: 524288 pages of 4096 bytes are
// 2147483648 bytes, or 2048 MB.
int SystemMemoryMegabytes() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGE_SIZE);
  return pages > 0 && pageSize > 0 ? static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024)) : 0;
}

}  // namespace

void ObserverQuality::SetProp_Quality(double quality) {
  quality_ = quality;
  PropertyChanged.Raise(this, "Prop_Quality");
}

void ModeChangerUI::OnStart() {
  // setQuality uses this object without a check, so OnStart must run before Apply.
  observerQuality = std::make_unique<ObserverQuality>();
  observerQuality->SetProp_Quality(Database::Instance().QualityLevel());
  // The caption has to be shown before Shown() can find its index. If none matches, currentMode is
  // -1, from where a step forward gives 0 and a step back gives the last caption.
  GetAllSettingsForUI();
  currentMode = Shown();
}

// Works backwards from the label: captions are compared both raw and translated, and the first
// match wins. Two captions with the same word would both report the lower index.
int ModeChangerUI::Shown() const {
  if (!modeText) return -1;
  for (int i = 0; i < static_cast<int>(modes.size()); ++i) {
    // The shown word is the caption in the player's language.
    if (modes[i] && (modes[i]->text == modeText->text || LanguageHandler::GetString(modes[i]->text) == modeText->text))
      return i;
  }
  return -1;
}

// A false return leaves the label untouched; getFps relies on this to change the warning only
// together with the caption.
bool ModeChangerUI::Show(int index) {
  if (index < 0 || index >= static_cast<int>(modes.size()) || !modes[index] || !modeText) return false;
  modeText->text = LanguageHandler::GetString(modes[index]->text);
  return true;
}

void ModeChangerUI::ShowWarning(bool shown) {
  if (WarningMessage) WarningMessage->Object().SetActive(shown);
}

void ModeChangerUI::ChangeModeNext() {
  const int count = static_cast<int>(modes.size());
  if (count == 0) return;
  // Wraps past the end: with four captions, 3 goes to 0.
  currentMode = currentMode + 1 >= count ? 0 : currentMode + 1;
  Show(currentMode);
}

void ModeChangerUI::ChangeModePrew() {
  const int count = static_cast<int>(modes.size());
  if (count == 0) return;
  currentMode = currentMode - 1 < 0 ? count - 1 : currentMode - 1;
  Show(currentMode);
}

void ModeChangerUI::GetAllSettingsForUI() {
  Log::Info("[SETTINGS] GetAllSettingsForUI()");
  Database& database = Database::Instance();
  switch (type) {
    case SettingsType::Mute:
      getMute(database.Mute());
      break;
    case SettingsType::Vibrate:
      getVibrsation(database.VibrationPermission());
      break;
    case SettingsType::Sensor:
      getParkSensor(database.Sensor());
      break;
    case SettingsType::Graphic:
      getQuality(database.QualityLevel());
      break;
    case SettingsType::Resollution:
      // A scale never chosen is stored as 0 and means full scale.
      getResollution(database.ResollutionLevel() <= 0 ? 1.0f : database.ResollutionLevel());
      break;
    case SettingsType::FPS:
      getFps(database.FrameRate());
      break;
    default:
      break;
  }
}

// Caption 0 stands for sound on and caption 1 for muted; setMute reads them back the same way.
void ModeChangerUI::getMute(bool muted) { Show(muted ? 1 : 0); }

void ModeChangerUI::getVibrsation(int permission) { Show(permission == 1 ? 0 : 1); }

void ModeChangerUI::getParkSensor(bool on) { Show(on ? 0 : 1); }

void ModeChangerUI::getQuality(int level) {
  Log::Info("[SETTINGS] quality {}", level);
  // Levels without a caption, such as 1 and 3, leave the label as it was.
  const int caption = level == 0 ? 0 : level == 2 ? 1 : level == 4 ? 2 : level == 5 ? 3 : -1;
  if (caption >= 0) Show(caption);
}

void ModeChangerUI::getResollution(float scale) {
  Log::Info("[SETTINGS] resollution {}", scale);
  // Exact comparison works because 0.5, 0.75 and 1 have exact binary forms; a scale such as 0.8
  // matches none and leaves the label alone.
  const int caption = scale == 0.5f ? 0 : scale == 0.75f ? 1 : scale == 1.0f ? 2 : -1;
  if (caption >= 0) Show(caption);
}

void ModeChangerUI::getFps(int framesPerSecond) {
  const bool sixty = framesPerSecond == 60;
  if (Show(sixty ? 1 : 0)) ShowWarning(sixty);
}

// Does nothing without a loader. An unmatched label, -1, counts as sound on.
void ModeChangerUI::setMute() {
  Ref<LevelLoader> loader = LevelLoader::Instance();
  if (!loader) return;
  Shown() == 1 ? loader->Mute() : loader->Unmute();
}

// Only caption 1 denies vibration; caption 0 and an unmatched label both store 1.
void ModeChangerUI::setVibrsation() { Database::Instance().SetVibrationPermission(Shown() == 1 ? 0 : 1); }

void ModeChangerUI::setParkSensor() { Database::Instance().SetSensor(Shown() != 1); }

void ModeChangerUI::setQuality() {
  observerQuality->PropertyChanged.Add(this, [] { Log::Info("Değişim gözlendi....."); });
  const int shown = Shown();
  // The reverse of getQuality, except that an unmatched label falls to level 2, the same as
  // caption 1.
  const int level = shown == 3 ? 5 : shown == 2 ? 4 : shown == 0 ? 0 : 2;
  if (Ref<LevelLoader> loader = LevelLoader::Instance()) loader->SetQuality(level);
  Database& database = Database::Instance();
  database.SetQualityLevel(level);
  FirstStartQuality::ChosenByThePlayer();
  observerQuality->SetProp_Quality(database.QualityLevel());
  database.Save(true);
}

void ModeChangerUI::setResollution() {
  const int shown = Shown();
  // An unmatched label falls to 0.5, as caption 0 does.
  const float scale = shown == 2 ? 1.0f : shown == 1 ? 0.75f : 0.5f;
  Log::Info("{}", scale);
  Database& database = Database::Instance();
  database.SetResollutionLevel(scale);
  if (Ref<LevelLoader> loader = LevelLoader::Instance()) loader->SetResolutionScale(scale);
  database.Save(true);
}

void ModeChangerUI::setFps() {
  const bool sixty = Shown() == 1;
  Ref<LevelLoader> loader = LevelLoader::Instance();
  if (!sixty) ShowWarning(false);
  // The rate goes through the loader when there is one and straight to the database otherwise; an
  // unmatched label means 30.
  if (loader) {
    loader->SetFrameRate(sixty ? 60 : 30);
  } else {
    Database::Instance().SetFrameRate(sixty ? 60 : 30);
  }
  if (sixty) ShowWarning(true);
}

// GasPedal and Direksiyon have no setter here and end in the default, which changes nothing.
void ModeChangerUI::Apply() {
  switch (type) {
    case SettingsType::Mute:
      return setMute();
    case SettingsType::Vibrate:
      return setVibrsation();
    case SettingsType::Sensor:
      return setParkSensor();
    case SettingsType::Graphic:
      return setQuality();
    case SettingsType::Resollution:
      return setResollution();
    case SettingsType::FPS:
      return setFps();
    default:
      return;
  }
}

void IlkKalite::OnStart() {
  Database& database = Database::Instance();
  if (Ref<LevelLoader> loader = LevelLoader::Instance()) loader->SetResolutionScale(database.ResollutionLevel());
  // A positive field value overrides the measured memory.
  const int memory = systemMemoryMegabytes > 0 ? systemMemoryMegabytes : SystemMemoryMegabytes();
  // A size of exactly 1024 still counts as low. An unknown size, 0, leaves the stored level alone.
  if (memory > 0 && memory < 1025) {
    Log::Info("Memory size less than 1024, setting quality level to 0");
    currQuality = 0;
    database.SetQualityLevel(0);
  }
}

}  // namespace zt
