/*
 * Switches the information box between its tabs. The load methods share one pattern: hide the
 * panels through ResetPanel, recolour the tabs through Mark, then show a ready panel or build a
 * leaderboard from its template and ask it for its rows. OnWake must run first, because it fills
 * the two tab rows that Mark and ShowSecondRow walk. Touches on the garage slider wake the current
 * car through SliderController.
 */
#include "game/ui/menu/info_slider.h"

#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "game/garage/garage_manager.h"
#include "game/social/clan_leaderboard.h"
#include "game/social/leaderboard_managers.h"
#include "game/vehicle/kvd_car_controller_v3.h"

namespace zt {
namespace {

Ref<SceneObject> ObjectOf(const Ref<Button>& button) {
  return button ? Ref<SceneObject>(&button->Object()) : Ref<SceneObject>();
}

void Hide(const Ref<SceneObject>& object) {
  if (object) object->SetActive(false);
}

/// A fresh copy of the template under `parent`, or none when the template is missing.
Ref<SceneObject> Create(std::string_view path, const Ref<SceneObject>& parent) {
  Asset<Template> recipe = Resources::Load<Template>(std::string(path));
  if (!recipe || !parent) return {};
  return &recipe->Instantiate(*parent);
}

}  // namespace

void SliderHandler::OnWake() {
  buttons = {ObjectOf(freeGiftButton), ObjectOf(leaderboardButton), ObjectOf(rateUsButton)};
  buttonLeaderboard = {ObjectOf(thisWeekButton), ObjectOf(lastWeekButton)};
}

// A missing tab is skipped, so an empty `chosen` matches none and the whole row falls back to
// normal colours. `current` keeps the tab from the latest call: after LoadSlider that is the
// this-week tab, not the leaderboard tab.
void SliderHandler::Mark(const Ref<SceneObject>& chosen, const std::vector<Ref<SceneObject>>& row) {
  current = chosen;
  for (const Ref<SceneObject>& tab : row) {
    if (!tab) continue;
    const bool selected = tab == chosen;
    if (Ref<Image> image = tab->Get<Image>()) image->color = selected ? selectedColor : normalColor;
    if (tab->ChildCount() > 0) {
      if (Ref<Text> label = tab->Child(0).Get<Text>()) label->color = selected ? selectedTextColor : normalTextColor;
    }
  }
}

void SliderHandler::ShowSecondRow(bool shown) {
  for (const Ref<SceneObject>& tab : buttonLeaderboard) {
    if (tab) tab->SetActive(shown);
  }
}

void SliderHandler::ResetPanel() {
  Hide(ClanRankings);
  Hide(Slider);
  Hide(FreeGifts);
  Hide(RateUs);
}

void SliderHandler::LoadSlider() {
  ShowSecondRow(true);
  ResetPanel();
  Mark(ObjectOf(leaderboardButton), buttons);
  Mark(ObjectOf(thisWeekButton), buttonLeaderboard);
  // The old board goes before the new one is assigned, or its reference would be lost and copies
  // would pile up under TargetSlider. If Create fails, Slider ends up empty and the box shows no
  // board.
  if (Slider) Slider->Destroy();
  Slider = Create("Prefabs/LeaderboardHolder", TargetSlider);
  if (!Slider) return;
  if (Ref<LeaderboardManagers> board = Slider->GetInChildren<LeaderboardManagers>(Inactive::Include)) {
    board->LeaderboardUpdater();
  }
}

// Leaves the first row as it is, since this tab belongs to the second row, which LoadSlider shows.
void SliderHandler::LoadLastWeek100() {
  ResetPanel();
  Mark(ObjectOf(lastWeekButton), buttonLeaderboard);
  if (ClanRankings) ClanRankings->Destroy();
  ClanRankings = Create("Prefabs/ClanLeaderboardHolder", LastWeek100);
  if (!ClanRankings) return;
  if (Ref<ClanLeaderboardManager> board = ClanRankings->GetInChildren<ClanLeaderboardManager>(Inactive::Include)) {
    board->ClanLeaderboardUpdater();
  }
}

void SliderHandler::LoadFreeGifts() {
  ResetPanel();
  ShowSecondRow(false);
  Mark(ObjectOf(freeGiftButton), buttons);
  if (FreeGifts) FreeGifts->SetActive(true);
}

void SliderHandler::LoadRateUs() {
  ResetPanel();
  ShowSecondRow(false);
  Mark(ObjectOf(rateUsButton), buttons);
  if (RateUs) RateUs->SetActive(true);
}

void SliderController::WakeCar() {
  Ref<GarageManager> garage = GarageManager::Instance();
  if (!garage || !garage->currentCar) return;
  if (Ref<KVD_CarControllerV3> car = garage->currentCar->Get<KVD_CarControllerV3>()) car->SleepingRigid = false;
}

}  // namespace zt
