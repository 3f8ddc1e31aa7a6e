/*
 * Backs a developer panel that opens when the typed text equals the configured code. Its actions
 * work on the shared database or the preferences: adding a car and changing quality save at once,
 * while the voice threshold is kept as a preference that OnStart reads back into the widgets.
 */
#include "game/core/cheat_system.h"

#include "engine/base/log.h"
#include "engine/base/ordered_map.h"
#include "engine/base/random.h"
#include "engine/base/text.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "game/core/developer_settings.h"
#include "game/customization/car_property.h"
#include "game/data/database.h"
#include "game/data/game_configs.h"

namespace zt {

namespace {

constexpr std::string_view kThresholdKey = "VoiceDetectorThreshold";
constexpr std::array<int, 4> kRandomQualities = {0, 2, 4, 5};

}  // namespace

void CheatSystem::OnStart() {
  // 0.1 applies until a threshold has been stored.
  const float threshold = Prefs::GetFloat(kThresholdKey, 0.1f);
  if (voiceDetectionValue) voiceDetectionValue->text = FormatFloat(threshold);
  // Set without notifying, so that merely showing the stored value does not run the slider's
  // change handlers.
  if (voiceDetectSlider) voiceDetectSlider->SetValueWithoutNotify(threshold);
}

void CheatSystem::OpenPanel() {
  // The comparison is exact, including case and spaces. A wrong code leaves the panel as it is; it
  // does not close one already open.
  if (keyPanel && panel && keyPanel->GetText() == DeveloperSettings::Current().cheatCode) panel->SetActive(true);
}

void CheatSystem::AddCar() {
  if (!field) return;
  const std::string id = field->GetText();
  // A negative id ends the call before the database is touched, so a mistyped name adds nothing.
  if (GameConfigs::GetCarID(id) < 0) return;
  Database& db = Database::Instance();
  // Keeps a car that is already found from being added and saved twice.
  if (Database::CheckCar(id, db.Cars(), db.CarCustomizationInfos())) return;
  db.AddCar(id);
  db.Save(true);
}

// The daily-quest manager and the garage's lists are not part of this build's menu yet, so their steps are the
// ones for a missing manager.
void CheatSystem::DailyQuestLog() { Log::Info("DailyQuest Manager null!"); }

void CheatSystem::EarningMoneyLog() {
  constexpr std::string_view kBanner = "****************EarningMoneySystem LOGS ********************";
  Log::Error("{}", kBanner);
  for (const auto& [shop, amount] : Database::Instance().EarningMoneyInfo()) {
    Log::Error("DB ShopID {} amount{}", shop, amount);
  }
  Log::Error("{}", kBanner);
}

void CheatSystem::SetVoiceDetectorThreshold(float val) {
  // Stored as given, without clamping; the range is up to the caller.
  Prefs::SetFloat(kThresholdKey, val);
  Log::Error("VoiceDetectorThreshold set {}", val);
  if (voiceDetectionValue) voiceDetectionValue->text = FormatFloat(val);
}

void CheatSystem::ChangeQualityRandom() {
  // The upper bound is exclusive: four entries give indices 0 to 3, and a draw of 3 selects
  // quality 5. Levels 1 and 3 are never picked.
  const int level = kRandomQualities.at(static_cast<size_t>(Rng().Range(0, static_cast<int>(kRandomQualities.size()))));
  Log::Info("Random Quality {}", level);
  Database::Instance().SetQualityLevel(level);
  Database::Instance().Save(true);
}

}  // namespace zt
