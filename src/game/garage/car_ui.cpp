#include "game/garage/car_ui.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "game/data/database.h"
#include "game/data/game_configs.h"
#include "game/garage/car_configs.h"
#include "game/garage/car_info_ui_manager.h"
#include "game/garage/garage_manager.h"

namespace zt {
namespace {

bool Contains(const std::vector<std::string>& list, const std::string& id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

std::string CategoryOf(const std::string& id) {
  Ref<GarageManager> garage = GarageManager::Instance();
  return garage && garage->carInfoUIManager ? garage->carInfoUIManager->GetCarBasicInfo(id, "Category") : "";
}

}  // namespace

void CarButton::Click() {
  if (Ref<GarageManager> garage = GarageManager::Instance()) {
    garage->SpawnCar(GameConfigs::GetCarID(carName), Ref<SceneObject>(Object()));
  }
}

void CarUI::OnEnable() {
  GarageManager::buyCar.Add(this, &CarUI::SetButtonsInteractable);
  GarageManager::carSpawned.Add(this, &CarUI::Refresh);
  Database::OwnedCarsChanged.Add(this, &CarUI::Car);
  Car();
}

void CarUI::OnDisable() {
  GarageManager::buyCar.RemoveAll(this);
  GarageManager::carSpawned.RemoveAll(this);
  Database::OwnedCarsChanged.RemoveAll(this);
}

void CarUI::Car() {
  const std::vector<std::string> owned = Database::Instance().Cars();
  buyedCarsName.clear();
  notBuyedCarsName.clear();
  for (const std::string& id : GameConfigs::carOrders)
    (Contains(owned, id) ? buyedCarsName : notBuyedCarsName).push_back(id);
  // Owned cars outside the display order still belong to the garage.
  for (const std::string& id : owned) {
    if (!Contains(buyedCarsName, id) && GameConfigs::GetCarID(id) >= 0) buyedCarsName.push_back(id);
  }
}

std::vector<std::string> CarUI::CarsOf(const std::string& category) const {
  if (category == kOwned) return buyedCarsName;
  std::vector<std::string> cars;
  for (const std::string& id : GameConfigs::carOrders) {
    if (category == kAllCars || CategoryOf(id) == category) cars.push_back(id);
  }
  return cars;
}

void CarUI::ShowCategory(const std::string& category) {
  shownCategory = category;
  Car();
  Fill(CarsOf(category));
}

void CarUI::CarCategoryWithFilter(const std::vector<std::string>& cars) {
  shownCategory = "FILTER";
  Car();
  Fill(cars);
  Ref<GarageManager> garage = GarageManager::Instance();
  if (garage && !cars.empty() && !buttons_.empty())
    garage->SpawnCar(GameConfigs::GetCarID(cars.front()), buttons_.front()->Object());
}

void CarUI::Fill(const std::vector<std::string>& cars) {
  buttons_.clear();
  if (listContent) listContent->DestroyChildren();
  if (listContent && buttonTemplate) {
    for (const std::string& id : cars) {
      SceneObject& made = buttonTemplate->Instantiate(*listContent);
      made.SetName(id);
      Ref<CarButton> button = made.Get<CarButton>();
      if (!button) continue;
      button->carName = id;
      if (button->nameText) button->nameText->text = CarDisplayName(id);
      buttons_.push_back(button);
    }
  }
  if (emptyText) emptyText->Object().SetActive(cars.empty());
  Refresh();
}

void CarUI::Refresh() {
  Ref<GarageManager> garage = GarageManager::Instance();
  const std::string shown = garage ? garage->ShownCarId() : "";
  const std::string current = Database::Instance().CurrentCar();
  for (const Ref<CarButton>& button : buttons_) {
    if (!button) continue;
    const std::string& id = button->carName;
    const bool owned = Contains(buyedCarsName, id);
    if (button->selection) button->selection->SetActive(id == shown);
    if (button->lockIcon) button->lockIcon->SetActive(!owned);
    if (button->currentMark) button->currentMark->SetActive(id == current);
    if (button->priceText) {
      const int index = GameConfigs::GetCarID(id);
      const int gold = index >= 0 ? GameConfigs::CarPearlPrices[index] : 0;
      const int cash = index >= 0 ? GameConfigs::CarPrices[index] : 0;
      button->priceText->text = owned ? "OWNED" : CarInfoUIManager::PriceText(gold ? gold : cash);
      button->priceText->color = owned ? Color::Hex(0xA9B1BE) : gold ? Color::Hex(0xF7C948) : Color::Hex(0x46D36B);
    }
  }
  for (const auto& [category, counter] : categoryCounters) {
    if (!counter) continue;
    const std::vector<std::string> all = CarsOf(category == kOwned ? kAllCars : category);
    const auto owned =
        std::count_if(all.begin(), all.end(), [this](const std::string& id) { return Contains(buyedCarsName, id); });
    // The garage counts what it holds; a category tells how much of it is owned.
    counter->text =
        category == kOwned ? std::to_string(owned) : std::to_string(owned) + "/" + std::to_string(all.size());
  }
  for (const auto& [category, mark] : categoryMarks) {
    if (mark) mark->SetActive(category == shownCategory);
  }
}

void CarUI::SetButtonsInteractable(bool state) {
  for (const Ref<CarButton>& button : buttons_) {
    if (button && button->button) button->button->interactable = state;
  }
}

}  // namespace zt
