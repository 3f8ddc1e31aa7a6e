/*
 * Sells and applies steering-wheel skins, each with its own pedal pictures, keyed by a string id.
 * An item's buy button hands its id to the manager, which keeps it in currentId and opens the
 * dialog; the confirm step then prices and pays for that stored id, not for anything the dialog
 * holds. The database alone knows which skins are owned and which is current, so each change is
 * written there first and the items are redrawn from it afterwards. SteeringSkinView reads the
 * same current id whenever it is enabled.
 */
#include "game/garage/steering_wheel_manager.h"

#include "engine/base/color.h"
#include "engine/base/text.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "game/data/database.h"
#include "game/data/game_configs.h"
#include "game/progression/dq_manager.h"
#include "game/ui/widgets/price_text.h"

namespace zt {
namespace {

void SetShown(const Ref<SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// Components are switched through their scene object. A Ref<SceneObject> matches the plain
// overload above exactly, so it is preferred to this template.
template <class T>
void SetShown(const Ref<T>& component, bool shown) {
  if (component) component->Object().SetActive(shown);
}

void LoadPicture(const Ref<Image>& image, const std::string& path) {
  if (image) image->sprite = Resources::Load<Sprite>(path);
}

}  // namespace

void SteeringSkinView::OnEnable() {
  if (!wheel) return;
  const Asset<Sprite> skin =
      Resources::Load<Sprite>("Sprites/SteeringUI/WheelsUI/wheel" + Database::Instance().CurrentSteeringPedalId());
  // The rim and the skin picture replace each other. Without a picture the wheel image keeps its
  // sprite and colour.
  if (plainRim) plainRim->SetActive(!skin);
  if (!skin) return;
  wheel->sprite = skin;
  wheel->color = colors::kWhite;
  wheel->preserveAspect = true;
}

// The two price tables run in parallel: a cash entry of 0 sends the same index to the gold table.
// Cash 0 and gold 50 give {50, true}.
SteeringPrice SteeringPriceOf(const std::string& id) {
  const int index = GameConfigs::GetSteeringID(id);
  if (index < 0) return {};
  const int cash = GameConfigs::SteeringWheelPrices.at(index);
  if (cash != 0) return {cash, false};
  return {GameConfigs::SteeringWheelGoldPrices.at(index), true};
}

std::string SteeringPriceText(int amount) { return FormatPrice(amount); }

void SteeringUIitem::OnEnable() { Refresh(); }

void SteeringUIitem::Refresh() {
  SetShown(selectedBg, false);
  // Refresh runs on each enable and after each purchase or selection, so without the Has test the
  // handlers would be added again.
  if (buy && !buy->onClick.Has(this, &SteeringUIitem::Buy)) buy->onClick.Add(this, &SteeringUIitem::Buy);
  if (select && !select->onClick.Has(this, &SteeringUIitem::Select)) select->onClick.Add(this, &SteeringUIitem::Select);
  Database& database = Database::Instance();
  const bool owned = database.CheckControlButtonsSteeringPedal(id);
  const SteeringPrice price = SteeringPriceOf(id);
  SetShown(cash, !price.isGold);
  SetShown(gold, price.isGold);
  if (priceText) priceText->text = SteeringPriceText(price.amount);
  // Exactly one of buy, select and selected ends up shown. The background needs no line in the
  // first two cases because it was hidden at the top.
  if (!owned) {
    SetShown(select, false);
    SetShown(selected, false);
    SetShown(buy, true);
  } else if (database.CurrentSteeringPedalId() != id) {
    SetShown(buy, false);
    SetShown(select, true);
    SetShown(selected, false);
  } else {
    SetShown(buy, false);
    SetShown(select, false);
    SetShown(selected, true);
    SetShown(selectedBg, true);
  }
}

void SteeringUIitem::Buy() {
  if (manager) manager->ShowDialogBox(id);
}

void SteeringUIitem::Select() {
  if (manager) manager->SelectSteering(id);
}

void SteeringUIitem::FillUIinfos() {
  LoadPicture(steering, wheelPath + "wheel" + id);
  LoadPicture(gass, gassFrenPath + "gaz" + id);
  LoadPicture(brake, gassFrenPath + "fren" + id);
}

void SteeringBuyDialogBox::ShowDialogBox(const std::string& id, bool isGold, int price) {
  if (priceIcon) priceIcon->sprite = isGold ? goldIcon : cashIcon;
  if (priceText) priceText->text = SteeringPriceText(price);
  FillUIinfos(id);
  Object().SetActive(true);
}

void SteeringBuyDialogBox::FillUIinfos(const std::string& id) {
  // This wheelPath already ends in "wheel", unlike the item's, which ends at the folder: for id
  // "3" both load "Sprites/SteeringUI/WheelsUI/wheel3".
  LoadPicture(wheel, wheelPath + id);
  LoadPicture(gass, gassFrenPath + "gaz" + id);
  LoadPicture(brake, gassFrenPath + "fren" + id);
}

void SteeringBuyDialogBox::Hide() { Object().SetActive(false); }

void SteeringWheelManager::ShowDialogBox(const std::string& id) {
  currentId = id;
  const SteeringPrice price = SteeringPriceOf(id);
  if (dialogBox) dialogBox->ShowDialogBox(id, price.isGold, price.amount);
}

void SteeringWheelManager::BuySteering() {
  Database& database = Database::Instance();
  const SteeringPrice price = SteeringPriceOf(currentId);
  const int balance = price.isGold ? database.Gold() : database.Cash();
  if (dialogBox) dialogBox->Hide();
  // A second tap on a dialog that is already closing, or on a skin already owned, pays nothing.
  if (database.CheckControlButtonsSteeringPedal(currentId)) return;
  // A balance equal to the price is enough and leaves 0.
  if (balance < price.amount) {
    SetShown(notEnoughMoneyPanel, true);
    return;
  }
  if (price.isGold) {
    database.SetGold(balance - price.amount);
  } else {
    database.SetCash(balance - price.amount);
  }
  // Owned and current must both be recorded before RefreshAll, or the item would still show its
  // buy button.
  database.AddSteeringPedal(currentId);
  database.SetCurrentSteeringPedalId(currentId);
  database.Save(true);
  RefreshAll();
  DQManager::DailyQuestSubEventInvoke("DQSub_ID33", 1);
}

// Expects an owned id: an item shows its select button only for a skin the database lists as
// owned.
void SteeringWheelManager::SelectSteering(const std::string& id) {
  Database& database = Database::Instance();
  database.SetCurrentSteeringPedalId(id);
  RefreshAll();
  database.Save(true);
  DQManager::DailyQuestSubEventInvoke("DQSub_ID33", 1);
}

// Redraws the whole list because a change touches two items, the one that loses the mark and the
// one that gains it.
void SteeringWheelManager::RefreshAll() {
  for (const Ref<SteeringUIitem>& item : steerings) {
    if (item) item->Refresh();
  }
}

}  // namespace zt
