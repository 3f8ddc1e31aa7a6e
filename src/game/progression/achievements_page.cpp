/*
 * Builds the achievements list on request and gives each row its texts, bar and tick. The
 * service's page request leads to Open, which activates the screen and then has Refresh rebuild
 * the rows from freshly loaded states and descriptions. The request is followed from wake to
 * destruction.
 */
#include "game/progression/achievements_page.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "game/core/language_handler.h"
#include "game/progression/achievement_manager.h"
#include "game/ui/widgets/lang_text.h"
#include "platform/device/achievements.h"

namespace zt {

namespace {

// The raw value goes in first, so that a LangText on the same object has it to translate; without
// one it stays as given.
void SetTranslated(const Ref<Text>& text, const std::string& value) {
  if (!text) return;
  text->text = value;
  if (Ref<LangText> lang = text->Get<LangText>()) lang->Translate();
}

}  // namespace

void AchievementRow::Show(const std::string& titleText, const std::string& descriptionText, float percentDone) {
  SetTranslated(title, titleText);
  SetTranslated(description, descriptionText);
  // Rounded down, so that 99.6 reads as 99 and 100 appears only together with the tick; the bar
  // takes the unrounded share.
  const int whole = static_cast<int>(std::floor(percentDone));
  if (percent) percent->text = LanguageHandler::PercentText(whole);
  if (progress) progress->SetAnchors({0, 0}, {std::clamp(percentDone / 100, 0.0f, 1.0f), 1});
  if (tick) tick->SetActive(percentDone >= 100);
}

void AchievementsPage::OnWake() { Achievements::pageRequested.Add(this, &AchievementsPage::Open); }

void AchievementsPage::OnDestroy() { Achievements::pageRequested.RemoveAll(this); }

void AchievementsPage::Open() {
  if (!screen) return;
  screen->SetActive(true);
  Refresh();
}

// The page shows what the service holds, in its order.
void AchievementsPage::Refresh() {
  if (!row || !rows) return;
  rows->DestroyChildren();
  const std::vector<AchievementState> states = Achievements::LoadStates();
  const std::vector<AchievementDescription>& descriptions = Achievements::LoadDescriptions();
  int unlocked = 0;
  // State and description are paired by index, so the shorter list bounds the loop.
  for (size_t i = 0; i < std::min(states.size(), descriptions.size()); ++i) {
    SceneObject& made = row->Instantiate(*rows);
    made.Get<AchievementRow>()->Show(descriptions[i].title, descriptions[i].description, states[i].percent);
    unlocked += states[i].unlocked ? 1 : 0;
  }
  if (summary) summary->text = std::to_string(unlocked) + "/" + std::to_string(states.size());
}

}  // namespace zt
