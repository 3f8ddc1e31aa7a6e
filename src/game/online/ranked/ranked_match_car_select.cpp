/*
 * Builds the list of car buttons the first time the panel opens, tracks which one is marked, and
 * makes the marked car current on confirmation. CreateUI and SelectCar each start a routine that
 * covers its work with the waiting canvas. Between them CarSelectButton records the choice in
 * carSelectedName, which ChangeCar reads later. The routines hold a reference to the component and
 * test it again after waits, as it may be gone by then.
 */
#include "game/online/ranked/ranked_match_car_select.h"

#include "engine/base/log.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "game/core/resource_handler.h"
#include "game/data/database.h"
#include "game/garage/garage_manager.h"

namespace zt {

namespace {

Ref<SceneObject> ChildAt(const Ref<SceneObject>& button, int index) {
  if (!button) return {};
  const std::vector<Ref<SceneObject>> children = button->Children();
  return index >= 0 && index < static_cast<int>(children.size()) ? children[index] : Ref<SceneObject>();
}

}  // namespace

void RankedMatchCarSelect::CreateUI() { StartRoutine(CreateUIWaiter(Ref<RankedMatchCarSelect>(this)), "CreateUIWaiter"); }

void RankedMatchCarSelect::GarageUIControl(bool state) {
  if (garageButton) garageButton->SetActive(!state);
  if (startButton) startButton->SetActive(!state);
  if (carSelectPanel) carSelectPanel->SetActive(state);
}

// Showing takes one frame, but hiding takes a full real second, so the cover stays up a little
// beyond the work that asked for its removal.
Routine RankedMatchCarSelect::WaitingPanel(Ref<RankedMatchCarSelect> self, bool state) {
  if (state) {
    co_await Frames(1);
  } else {
    co_await RealSeconds(1);
  }
  if (self && self->waitingCanvas) self->waitingCanvas->SetActive(state);
}

Routine RankedMatchCarSelect::CreateUIWaiter(Ref<RankedMatchCarSelect> self) {
  if (self->selectCarButton) self->selectCarButton->SetActive(false);
  self->GarageUIControl(true);
  self->StartRoutine(WaitingPanel(self, true));
  co_await RealSeconds(0.1);
  if (!self) co_return;
  // A list that was already built is reused; building it again would double the buttons.
  if (self->isCarUILoaded) {
    self->StartRoutine(WaitingPanel(self, false));
    co_return;
  }
  const Asset<Template> prefab = Resources::Load<Template>(self->carUIPrefab);
  const std::vector<std::string> cars = Database::Instance().Cars();
  for (const std::string& car : cars) {
    if (!self || !prefab || !self->carUIParent) break;
    SceneObject& button = prefab->Instantiate(*self->carUIParent);
    button.SetName(car);
    if (Ref<SceneObject> picture = ChildAt(Ref<SceneObject>(&button), self->carImageIndex)) {
      if (Ref<Image> image = picture->Get<Image>()) image->sprite = ResourceHandler::Get<Sprite>(RT::CarSpr, car);
    }
    if (Ref<Button> control = button.Get<Button>()) {
      // The car name is captured by value, because the click comes long after the loop's variable
      // has gone.
      control->onClick.Add(self, [self, car, object = Ref<SceneObject>(&button)] {
        if (self) self->CarSelectButton(object, car);
      });
    }
    // One button per frame spreads the cost of a long list, which is why the loop tests its
    // references on every pass.
    co_await Frames(1);
  }
  if (!self) co_return;
  self->isCarUILoaded = true;
  self->StartRoutine(WaitingPanel(self, false));
}

void RankedMatchCarSelect::CarSelectButton(Ref<SceneObject> button, const std::string& carName) {
  if (selectCarButton) selectCarButton->SetActive(false);
  // The old mark must be cleared before carSelectedBtn is replaced, or two buttons would stay
  // marked. On the first choice there is no old button and ChildAt returns none.
  if (Ref<SceneObject> mark = ChildAt(carSelectedBtn, carSelectedIndex)) mark->SetActive(false);
  carSelectedName = carName;
  carSelectedBtn = button;
  if (Ref<SceneObject> mark = ChildAt(carSelectedBtn, carSelectedIndex)) mark->SetActive(true);
  if (selectCarButton) selectCarButton->SetActive(true);
  Log::Info("{} aracı seçildi.", carName);
}

void RankedMatchCarSelect::SelectCar() { StartRoutine(ChangeCar(Ref<RankedMatchCarSelect>(this)), "ChangeCar"); }

Routine RankedMatchCarSelect::ChangeCar(Ref<RankedMatchCarSelect> self) {
  self->StartRoutine(WaitingPanel(self, true));
  co_await RealSeconds(0.5);
  if (!self) co_return;
  // Confirming with nothing chosen keeps the current car and just closes the list. Otherwise the
  // new car is set and saved before the garage is asked to spawn.
  if (!self->carSelectedName.empty()) {
    Database& db = Database::Instance();
    db.SetCurrentCar(self->carSelectedName);
    db.Save(true);
    if (Ref<GarageManager> garage = GarageManager::Instance()) garage->FirstCarSpawn(true, "");
  }
  co_await RealSeconds(1);
  if (!self) co_return;
  self->StartRoutine(WaitingPanel(self, false));
  self->GarageUIControl(false);
}

}  // namespace zt
