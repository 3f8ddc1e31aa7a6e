/*
 * Builds the car lists of the garage and the showroom and switches the scene between garage,
 * showroom, workshop and main menu. A listing runs from Car, which splits the ids into owned and
 * not owned, through CarsOf and Fill, which choose the ids and make the buttons, to Refresh, which
 * sets marks, prices and counters. Car has to run first, as CarsOf and Refresh read its lists. A
 * tap goes to GarageManager, whose carSpawned event comes back to unlock the buttons. A platform
 * switch starts in ShowCarUI and settles in the routine ShowCarUIWaiter, with member flags
 * carrying its state across the waits.
 */
#include "game/garage/car_ui.h"

#include <algorithm>

#include "engine/base/color.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/text.h"
#include "game/core/asset_loader.h"
#include "game/core/language_handler.h"
#include "game/customization/car_property.h"
#include "game/data/database.h"
#include "game/data/game_configs.h"
#include "game/garage/car_category_manager.h"
#include "game/garage/car_configs.h"
#include "game/garage/car_info_ui_manager.h"
#include "game/garage/garage_manager.h"
#include "game/garage/showroom_presentation.h"
#include "game/garage/watcher.h"
#include "game/ui/menu/menu_camera.h"
#include "game/ui/widgets/shown.h"
#include "game/vehicle/trailer_connect.h"
#include "game/world/seasonal_events.h"
#include "platform/realtime/network_views.h"
#include "platform/realtime/realtime_client.h"

namespace zt {
namespace {

bool Contains(const std::vector<std::string>& list, const std::string& id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

// Empty while there is no garage or info manager, so a named category then lists nothing; kAllCars
// never asks for the category and still lists the catalogue.
std::string CategoryOf(const std::string& id) {
  Ref<GarageManager> garage = GarageManager::Instance();
  return garage && garage->carInfoUIManager ? garage->carInfoUIManager->GetCarBasicInfo(id, "Category") : "";
}

}  // namespace

const std::vector<std::string>& CarButton::BodyKitCars() {
  static const std::vector<std::string> cars = {"scirocco", "golf",     "sf90",   "rs6",   "c63",   "918", "viper",
                                                "m5e60",    "camaro",   "a180",   "clio",  "civic", "e34", "minicooper",
                                                "passat",   "panamera", "taycan", "ftype", "m1",    "x5",  "i20",
                                                "impreza",  "guilia",   "cher",   "pagani"};
  return cars;
}

void CarButton::Click() {
  // The lock comes first: a car that stands at once would otherwise be unlocked before it is locked.
  GarageManager::carButtonClicked.Raise(false);
  if (Ref<GarageManager> garage = GarageManager::Instance()) {
    garage->SpawnCarId(carName, Ref<SceneObject>(Object()));
  }
}

void CarButton::OnStart() {
  GarageManager::favoriteCarAction.Add(this, &CarButton::FavoriteCarEventListener);
  if (bkIcon) bkIcon->SetActive(Contains(BodyKitCars(), carName));
}

// The event is static and outlives the button, and Fill destroys the old buttons at each new
// listing, so a handler must not stay behind.
void CarButton::OnDestroy() { GarageManager::favoriteCarAction.RemoveAll(this); }

// Each button hears of every toggle and reacts to its own id only.
void CarButton::FavoriteCarEventListener(bool state, const std::string& carId) {
  if (carId != carName) return;
  if (favoriteIcon) favoriteIcon->SetActive(state);
  if (state) {
    Object().SetSiblingIndex(0);
    return;
  }
  // The stored list has already lost this car when the event arrives, so its size is the first
  // index behind the favourites: with two left at indices 0 and 1, the button moves to index 2.
  // With none left it stays where it is.
  const size_t remaining = Database::Instance().FavoriteCarsInGarage().size();
  if (remaining > 0) Object().SetSiblingIndex(static_cast<int>(remaining));
}

std::string CarPicturePaint::CarName() const {
  const Ref<CarButton> button = Object().GetInParents<CarButton>();
  return button ? button->carName : "";
}

// Runs through the conditions for a painted picture; the first one that fails leaves the stock
// picture in place.
void CarPicturePaint::OnEnable() {
  if (!paintedPictureOf) return;
  const std::string id = CarName();
  const Database& db = Database::Instance();
  if (id.empty() || !Contains(db.Cars(), id)) return;
  // Held in a local, because found and rgb below refer into it until the picture has been drawn.
  const Database::CarProperties records = db.CarCustomizationInfos();
  const auto found = records.find(id);
  if (found == records.end() || !found->second.carBodyColor || found->second.carBodyColor->size() < 3) return;
  const std::vector<float>& rgb = *found->second.carBodyColor;
  const Ref<Image> image = Get<Image>();
  if (!image) return;
  // The paint is drawn opaque whatever else the record holds, as only its first three values are
  // read. An empty result keeps the stock sprite.
  if (Asset<Sprite> painted = paintedPictureOf(id, Color(rgb[0], rgb[1], rgb[2], 1))) image->sprite = painted;
}

// The three carSpawned handlers unlock the list, update its marks and restart the wait that frees
// the platform buttons.
void CarUI::OnEnable() {
  GarageManager::carUI.Add(this, &CarUI::CarInfo);
  GarageManager::buyCar.Add(this, &CarUI::SetButtonsInteractable);
  GarageManager::carButtonClicked.Add(this, &CarUI::SetButtonsInteractable);
  // carSpawned passes no state, so a lambda supplies the true that undoes the lock set by
  // CarButton::Click.
  GarageManager::carSpawned.Add(this, [this] { SetButtonsInteractable(true); });
  GarageManager::carSpawned.Add(this, &CarUI::Refresh);
  GarageManager::carSpawned.Add(this, &CarUI::CarSpawned);
  Database::OwnedCarsChanged.Add(this, &CarUI::Car);
  // Changes of ownership go unheard while this component is disabled, so the lists are rebuilt on
  // each enable.
  Car();
}

void CarUI::OnDisable() {
  GarageManager::carUI.RemoveAll(this);
  GarageManager::buyCar.RemoveAll(this);
  GarageManager::carButtonClicked.RemoveAll(this);
  // Removes all three handlers at once, the lambda included, since it was added under the same
  // owner.
  GarageManager::carSpawned.RemoveAll(this);
  Database::OwnedCarsChanged.RemoveAll(this);
}

// Splits the catalogue in display order, then appends owned cars from outside it. With the order
// a, b, c and the owned ids c, a, x, where x has a template, the owned list becomes a, c, x and
// the other one b.
void CarUI::Car() {
  const std::vector<std::string> owned = Database::Instance().Cars();
  buyedCarsName.clear();
  notBuyedCarsName.clear();
  for (const std::string& id : GameConfigs::carOrders)
    (Contains(owned, id) ? buyedCarsName : notBuyedCarsName).push_back(id);
  // Owned cars outside the display order still belong to the garage, also those the catalogue does not sell.
  for (const std::string& id : owned) {
    // An id counts as known with a catalogue index or a template under Cars/. An owned id with
    // neither is left out of the list, so no button is made for it.
    const bool known = GameConfigs::GetCarID(id) >= 0 || Resources::Exists<Template>("Cars/" + id);
    if (!Contains(buyedCarsName, id) && known) buyedCarsName.push_back(id);
  }
}

std::vector<std::string> CarUI::CarsOf(const std::string& category) const {
  if (category == kOwned) {
    // The favourites lead, each put in front as it comes, so the later in display order go first.
    const std::vector<std::string> favorites = Database::Instance().FavoriteCarsInGarage();
    // With the display order a, b, c, d and the favourites b and d, leading grows to b, then d, b,
    // and the result is d, b, a, c.
    std::vector<std::string> leading, rest;
    for (const std::string& id : buyedCarsName) {
      if (Contains(favorites, id)) {
        leading.insert(leading.begin(), id);
      } else {
        rest.push_back(id);
      }
    }
    leading.insert(leading.end(), rest.begin(), rest.end());
    return leading;
  }
  if (category == kTWC) {
    if (leaderboardCar.empty()) return {};
    return {leaderboardCar.front()};
  }
  // The showroom sells: what the player owns stands in the garage instead.
  std::vector<std::string> cars = CatalogueOf(category);
  // Reads the list built by the last Car call, so a car bought since then would still be offered
  // without a rebuild.
  std::erase_if(cars, [this](const std::string& id) { return Contains(buyedCarsName, id); });
  return cars;
}

// Ownership plays no part here, which lets Refresh use the same list as the total of its counters.
std::vector<std::string> CarUI::CatalogueOf(const std::string& category) const {
  std::vector<std::string> cars;
  for (const std::string& id : GameConfigs::carOrders) {
    if (category == kAllCars || CategoryOf(id) == category) cars.push_back(id);
  }
  // The snowman hunt's car is not sold, but shown last, where its panel tells how to earn it.
  if (category == kAllCars && Resources::Exists<Template>("Cars/" + FindCarMenuController::kRewardCar)) {
    cars.push_back(FindCarMenuController::kRewardCar);
  }
  return cars;
}

void CarUI::ShowCategory(const std::string& category) {
  shownCategory = category;
  // Only a listing made inside the showroom changes the platform type; the garage's own listing
  // leaves carType alone.
  if (InShowroom(carType)) carType = category == kTWC ? CarPlatformType::TWC : CarPlatformType::AllCar;
  if (watcher) {
    // The previous category's viewing ends before the new one is reported.
    watcher->StoppedWatching();
    watcher->CategoryClicked(WatcherCategoryName(category));
  }
  // Must come before CarsOf, which reads the owned list.
  Car();
  Fill(CarsOf(category));
}

// Depends on the buttons of the last Fill, so it does nothing after an empty listing.
void CarUI::ShowFirstCar() {
  Ref<GarageManager> garage = GarageManager::Instance();
  if (!garage || buttons_.empty() || !buttons_.front()) return;
  garage->SpawnCarId(buttons_.front()->carName, buttons_.front()->Object());
}

void CarUI::CarCategoryWithFilter(const std::vector<std::string>& cars) {
  // This value differs from kOwned, so Fill shows no favourite icons and leaves
  // garageCurrentButton as it is.
  shownCategory = "FILTER";
  Car();
  Fill(cars);
  Ref<GarageManager> garage = GarageManager::Instance();
  if (garage && !cars.empty() && !buttons_.empty()) garage->SpawnCarId(cars.front(), buttons_.front()->Object());
}

// Replaces the whole list. The old references are dropped before their objects are destroyed, and
// the final Refresh fills in what depends on the shown car, ownership and prices.
void CarUI::Fill(const std::vector<std::string>& cars) {
  buttons_.clear();
  if (listContent) listContent->DestroyChildren();
  if (listContent && buttonTemplate) {
    const std::vector<std::string> favorites = Database::Instance().FavoriteCarsInGarage();
    const Ref<GarageManager> garage = GarageManager::Instance();
    const std::vector<std::string> newCars =
        garage && garage->carInfoUIManager ? garage->carInfoUIManager->newCarName : std::vector<std::string>();
    for (const std::string& id : cars) {
      SceneObject& made = buttonTemplate->Instantiate(*listContent);
      made.SetName(id);
      Ref<CarButton> button = made.Get<CarButton>();
      // A template without a CarButton still leaves its object in the list, but the button is not
      // tracked in buttons_.
      if (!button) continue;
      button->carName = id;
      if (button->nameText) button->nameText->text = CarDisplayName(id);
      if (button->favoriteIcon) button->favoriteIcon->SetActive(shownCategory == kOwned && Contains(favorites, id));
      if (button->newIcon) button->newIcon->SetActive(Contains(newCars, id));
      // The current car's button is remembered on both sides: ShowCarUIWaiter hands it to the
      // garage for centring, and ModeControl uses the garage's copy when returning to the menu.
      if (shownCategory == kOwned && id == Database::Instance().CurrentCar()) {
        garageCurrentButton = made;
        if (Ref<GarageManager> garage = GarageManager::Instance()) garage->garageCurrentCar = made;
      }
      // The picture's name is set before its holder first becomes active, since the loader draws
      // when it is enabled.
      if (button->picture && button->picture->assetInfo) button->picture->assetInfo->assetName = id;
      // Hidden until the first layout puts it in view.
      if (button->pictureHolder) button->pictureHolder->SetActive(false);
      buttons_.push_back(button);
    }
  }
  if (emptyText) emptyText->Object().SetActive(cars.empty());
  Refresh();
}

// Changes the existing buttons in place without rebuilding them, so it can run after each spawn
// and keeps the scroll position and the pictures already shown.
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
      // The index is negative for a car outside the catalogue, and the price tables must not be
      // read with it; both prices then stay 0.
      const int index = GameConfigs::GetCarID(id);
      const int gold = index >= 0 ? GameConfigs::CarPearlPrices[index] : 0;
      // A gold price other than zero wins over the cash price: gold 0 and cash 50000 shows 50000
      // in the cash colour, while gold 300 shows 300 in the gold colour whatever the cash price
      // is.
      const int cash = index >= 0 ? GameConfigs::CarPrices[index] : 0;
      // A car outside the catalogue is earned, not bought.
      button->priceText->text = owned       ? LanguageHandler::GetString("OWNED")
                                : index < 0 ? LanguageHandler::GetString("REWARD")
                                            : CarInfoUIManager::PriceText(gold ? gold : cash);
      button->priceText->color = owned || index < 0 ? Color::Hex(0xA9B1BE)
                                 : gold             ? Color::Hex(0xF7C948)
                                                    : Color::Hex(0x46D36B);
    }
  }
  Ref<CarCategoryManager> categoryCounts = Get<CarCategoryManager>();
  if (categoryCounts) categoryCounts->CarCategoryCount();
  for (const auto& [category, counter] : categoryCounters) {
    // Categories that CarCategoryManager has in its own map are left to it, so that two writers do
    // not compete for one counter.
    if (!counter || (categoryCounts && categoryCounts->carCategoryUI.contains(category))) continue;
    // The garage has no catalogue of its own, so its counter is taken from the full one. For a
    // category with 24 cars of which 3 are owned, the text is 3/24.
    const std::vector<std::string> all = CatalogueOf(category == kOwned ? kAllCars : category);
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

void CarUI::OnLateUpdate() { ShowPicturesInView(); }

// Compares each button's screen rectangle with the viewport's and switches only the holders whose
// state has to change, which enables or disables their loaders.
void CarUI::ShowPicturesInView() {
  if (!scrollView) return;
  // Without a separate viewport, the scroll view's own rectangle is the visible area.
  const Ref<RectTransform> viewport = scrollView->viewport ? scrollView->viewport : scrollView->Get<RectTransform>();
  if (!viewport) return;
  const Rect view = viewport->ScreenRect();
  int budget = picturesPerFrame;
  for (const Ref<CarButton>& button : buttons_) {
    if (!button || !button->pictureHolder) continue;
    const Ref<RectTransform> rect = button->Get<RectTransform>();
    if (!rect) continue;
    const bool inView = rect->ScreenRect().Overlaps(view);
    if (inView == button->pictureHolder->ActiveSelf()) continue;
    // Only showing uses up the budget; hiding is done at once. With picturesPerFrame at 2, five
    // buttons that come into view together get their pictures over three frames: two, two and one.
    // The loop goes on after the budget is spent, so that buttons further down can still be
    // hidden.
    if (inView && budget-- <= 0) continue;
    button->pictureHolder->SetActive(inView);
  }
}

void CarUI::FavoriCarButtonClick() { FavoriteCarControl(""); }

void CarUI::FavoriteCarControl(const std::string& carId) {
  if (!carId.empty()) {
    FavoriteCar(carId);
    return;
  }
  // An empty id means the car on the stand; with no car shown there, nothing is toggled.
  Ref<GarageManager> garage = GarageManager::Instance();
  if (garage && garage->HasShownCar()) FavoriteCar(garage->ShownCarId());
}

// Toggles the car, stores the list, then tells the buttons. With a to e stored, adding f first
// stores six ids and announces f, then drops a as the oldest and announces its removal, leaving b
// to f.
void CarUI::FavoriteCar(const std::string& carId) {
  Database& db = Database::Instance();
  std::vector<std::string> favorites = db.FavoriteCarsInGarage();
  const auto found = std::find(favorites.begin(), favorites.end(), carId);
  const bool state = found == favorites.end();
  if (state) {
    favorites.push_back(carId);
  } else {
    favorites.erase(found);
  }
  // Stored before the event is raised, because FavoriteCarEventListener reads the stored count to
  // place a former favourite.
  db.SetFavoriteCarsInGarage(favorites);
  GarageManager::favoriteCarAction.Raise(state, carId);
  if (favoriteCarBtn && favoriteCarBtn->ChildCount() > 0) favoriteCarBtn->Child(0).SetActive(state);
  // At most one car is over the limit here, as one toggle adds a single id, so removing the front
  // entry once is enough.
  if (favorites.size() > kMaxFavorites) {
    const std::string oldest = favorites.front();
    favorites.erase(favorites.begin());
    db.SetFavoriteCarsInGarage(favorites);
    GarageManager::favoriteCarAction.Raise(false, oldest);
  }
  // Saved once, after a possible removal of the oldest.
  db.Save(true);
}

// Logs the ids as a quoted list, so a and b appear as ["a","b"].
void CarUI::FavoriteCarDB() const { Log::Info("[\"{}\"]", Join(Database::Instance().FavoriteCarsInGarage(), "\",\"")); }

void CarUI::FavoriteCarButtonSetActiveControl(bool state) {
  if (!favoriteCarBtn) return;
  // Only the garage's own cars can be favourites.
  const bool shown = state && carType == CarPlatformType::Garage;
  // A request to show is overruled outside the garage, while a request to hide always takes
  // effect.
  favoriteCarBtn->SetActive(shown);
  if (!shown || favoriteCarBtn->ChildCount() == 0) return;
  Ref<GarageManager> garage = GarageManager::Instance();
  const std::string id = garage ? garage->ShownCarId() : "";
  // The mark is read from storage again, since the shown car may have changed while the switch was
  // hidden.
  favoriteCarBtn->Child(0).SetActive(Contains(Database::Instance().FavoriteCarsInGarage(), id));
}

void CarUI::CarInfo() { FavoriteCarButtonSetActiveControl(false); }

void GarageCenterToItem::CenterItem() {
  Ref<GarageManager> garage = GarageManager::Instance();
  if (!scroll || !scroll->content || !garage || !garage->currentButton) return;
  // The list may have just been refilled, so it is laid out before a scroll position is set on it.
  if (Ref<RectTransform> rect = scroll->Get<RectTransform>()) ForceLayout(*rect);
  SceneObject& button = *garage->currentButton;
  const int index = button.SiblingIndex();
  if (index < 4) return;
  // The position runs from 1 at the top to 0 at the bottom: in a list of 13 buttons, index 6 gives
  // 1 - 6/12 = 0.5 and index 12 gives 0. Fewer than two children would make the divisor zero.
  const int count = scroll->content->Object().ChildCount();
  if (count < 2) return;
  // 1 is the list's top: the button's share of the list, from the top.
  scroll->SetVerticalNormalizedPosition(1 - static_cast<float>(index) / static_cast<float>(count - 1));
}

void CarUI::SetButtonsInteractable(bool state) {
  for (const Ref<CarButton>& button : buttons_) {
    if (button && button->button) button->button->interactable = state;
  }
}

}  // namespace zt

namespace zt {
namespace {


bool TruckIsCurrent() { return Database::Instance().CurrentCar() == "truck"; }

/// The coupling of the car on the garage's stand.
Ref<TrailerConnect> StandCoupling() {
  // Empty when there is no garage or no car on the stand, so callers test the result before they
  // use it.
  Ref<GarageManager> garage = GarageManager::Instance();
  return garage && garage->currentCar ? garage->currentCar->Get<TrailerConnect>() : Ref<TrailerConnect>();
}

bool InRealtimeRoom() {
  // Without a session the player counts as outside a room, and the showroom button stays usable.
  realtime::NetworkSession* session = realtime::NetworkSession::Main();
  return session && session->Client().InRoom();
}

}  // namespace

// Sets firstGarage and menuGarageButton before ShowCarUI, which would otherwise clear firstGarage
// and bring back the fade when entering from the menu.
void CarUI::MenuGarageButton() {
  carType = CarPlatformType::Garage;
  firstGarage = true;
  AllCarsRelayControl();
  ModeControl(CarPlatformType::Garage);
  menuGarageButton = true;
  ShowCarUI(0);
  StartRoutine(GarageUIButtonControllerWaiter(), "ButtonsWaiter");
}

void CarUI::ChangedCarPlatform(int platform) {
  changedCarPlatform = platform;
  // Asks ShowCarUIWaiter for a camera reset, which it carries out only if the target is the
  // garage.
  _cameraReset = true;
  ShowCarUI(platform);
}

void CarUI::ShowCarUI(int platform) {
  // Locks the platform buttons for the length of the switch; GarageUIButtonControllerWaiter
  // unlocks them again after the spawn.
  GarageUIButtonController(false);
  FavoriteCarButtonSetActiveControl(false);
  switch (platform) {
    case 1:
      carType = CarPlatformType::AllCar;
      StartRoutine(LoadAllCars(), "LoadAllCars");
      break;
    case 0:
      carType = CarPlatformType::Garage;
      // Only the entry from the main menu keeps the flag. A switch from another platform clears
      // it, so the stand is covered by the fade first.
      if (!menuGarageButton) firstGarage = false;
      ShowCategory(kOwned);
      StartRoutine(ShowCarUIWaiter(0), "ShowCarUIWaiter");
      break;
    case 2:
      carType = CarPlatformType::WorkShop;
      StartRoutine(ShowCarUIWaiter(2), "ShowCarUIWaiter");
      break;
    default:
      return;
  }
  GarageButtonColorControl(platform);
}

// Brings a switch to its end: waits for the next frame or the fade, tidies up the truck's
// coupling, swaps the platform's objects and spawns the current car if needed. Setting
// changedCarPlatform to 1 in either of the first two branches is what prevents the spawn further
// down.
Routine CarUI::ShowCarUIWaiter(int platform) {
  changedCarPlatform = platform;
  if (platform != 0) firstGarage = false;
  Ref<GarageManager> garage = GarageManager::Instance();
  const bool currentShown = garage && Database::Instance().CurrentCar() == garage->ShownCarId();
  // tempPlatform is the platform that settled last. Garage to garage with the current car still on
  // the stand therefore needs neither a fade nor a spawn.
  if (changedCarPlatform == 0 && tempPlatform == 0 && currentShown) {
    changedCarPlatform = 1;
    co_await NextFrame();
    // Nothing is spawned: the panels learn about the car already on the stand.
    if (garage) garage->AnnounceShownCar();
  } else if (firstGarage) {
    firstGarage = false;
    changedCarPlatform = 1;
    co_await NextFrame();
  } else {
    co_await CarLoading();
    // The stand is covered already: the car shown next need not fade again.
    firstGarage = true;
  }
  // Remembers that the truck went into the workshop, so that leaving it can undo what was shown on
  // the truck. Going on to any other platform clears the flag below, after its use.
  if (platform == 2 && TruckIsCurrent()) lastWorkshop = true;
  if (platform == 0 && TruckIsCurrent() && lastWorkshop) {
    if (Ref<TrailerConnect> coupling = StandCoupling()) coupling->WorkshopOff();
  }
  if (platform != 2) lastWorkshop = false;
  ObjectControl(carType);
  if (platform != 1 && garage) garage->UnLoadAllCars();
  // Still 0 or 2 only when the fade branch ran, for example from the workshop to the garage. For
  // the showroom this is skipped and firstGarage stays set, so the first car there appears without
  // a second fade.
  if ((changedCarPlatform == 0 || changedCarPlatform == 2) && garage) {
    garage->currentButton = garageCurrentButton;
    garage->FirstCarSpawn(true, "");
  } else if (platform != 1) {
    firstGarage = false;
  }
  if (_cameraReset && platform == 0 && garageCam) garageCam->ResetCamera();
  // Cleared for every platform, so that a reset asked for on the way to the showroom does not take
  // effect at a later visit to the garage.
  _cameraReset = false;
  if (platform == 0 && garage && centerToItem) {
    if (!garage->currentButton) garage->currentButton = garageCurrentButton;
    centerToItem->CenterItem();
  }
  // Back to the settled value, while tempPlatform keeps the platform for the comparison at the
  // next switch.
  changedCarPlatform = 1;
  tempPlatform = platform;
  menuGarageButton = false;
  if (platform == 2) {
    // The garage closes at once, before its cover could fade out: uncover the stand for the next visit.
    if (carFade && carFade->image) carFade->image->color = carFade->startColor;
    // The workshop works on the current car, which now stands on the stand.
    workshopOpened.Raise();
  }
}

Routine CarUI::LoadAllCars() {
  // The fade has to finish before the showroom loads, so that the change happens behind the cover.
  co_await ShowCarUIWaiter(1);
  if (Ref<GarageManager> garage = GarageManager::Instance()) co_await garage->LoadAllCars();
  // The list opens on every car, with the first one on the showroom's stand.
  ObjectControl(CarPlatformType::AllCar);
  // Fills buttons_, from which ShowFirstCar takes its car, so the two calls cannot change places.
  ShowCategory(kAllCars);
  ShowFirstCar();
}

void CarUI::ModeControl(CarPlatformType type) {
  Ref<GarageManager> garage = GarageManager::Instance();
  if (type == CarPlatformType::Menu && garage) {
    // Fill stored this button while listing the garage. It becomes the selected one again, as the
    // menu shows the current car and not the one last looked at.
    garage->currentButton = garage->garageCurrentCar;
    if (TruckIsCurrent() && lastWorkshop) {
      if (Ref<TrailerConnect> coupling = StandCoupling()) coupling->WorkshopOff();
    }
    if (carFade && carFade->image) carFade->image->Object().SetActive(false);
    // Set before the spawn below, because CarLoading skips the fade while the type is Menu.
    carType = CarPlatformType::Menu;
    garage->UnLoadAllCars();
    // A car that is already on the stand is not spawned again.
    if (garage->ShownCarId() != Database::Instance().CurrentCar()) {
      firstGarage = false;
      garage->ShowCar(Database::Instance().CurrentCar());
    }
  } else if (type != CarPlatformType::AllCar && garage) {
    garage->UnLoadAllCars();
  }
  ObjectControl(type);
  // What the workshop showed on the truck goes; the trailer it owns comes back.
  if (TruckIsCurrent() && lastWorkshop) {
    if (Ref<TrailerConnect> coupling = StandCoupling()) coupling->AgainConnect();
    lastWorkshop = false;
  }
}

// Hides the other platforms' objects, then shows those of the given type. A type without an entry
// in the map only hides.
void CarUI::ObjectControl(CarPlatformType type) {
  Show(allCarsCamera, type == CarPlatformType::AllCar);
  const auto own = carTypeObject.find(type);
  // Matching by name keeps an object active if the new platform lists one of the same name, so it
  // is not switched off and on again, which would rerun its enable handlers.
  const auto sharedByName = [&](const std::string& name) {
    if (own == carTypeObject.end()) return false;
    return std::any_of(own->second.begin(), own->second.end(),
                       [&](const Ref<SceneObject>& object) { return object && object->Name() == name; });
  };
  for (const auto& [platform, objects] : carTypeObject) {
    if (platform == type) continue;
    for (const Ref<SceneObject>& object : objects) {
      if (object && !sharedByName(object->Name())) object->SetActive(false);
    }
  }
  if (own != carTypeObject.end()) {
    for (const Ref<SceneObject>& object : own->second) Show(object, true);
  }
  Show(allCarsCamera, type == CarPlatformType::AllCar);
}

void CarUI::AllCarsRelayControl() {
  if (allCarsButton) allCarsButton->interactable = !InRealtimeRoom();
  if (twcBtn) twcBtn->interactable = !leaderboardCarName.empty();
}

Routine CarUI::CarLoading() {
  // On the menu, or without a fade object, this ends at once and the waiting routine simply goes
  // on.
  if (carType == CarPlatformType::Menu || !carFade) co_return;
  co_await carFade->FadeIn();
}

void CarUI::GarageUIButtonController(bool state) {
  for (const Ref<Button>& button : {allCarsButton, garageMyButton, workShopButton, backButton}) {
    if (button) button->interactable = state;
  }
}

void CarUI::GarageButtonColorControl(int platform) {
  // The order follows the platform numbers, 0 garage, 1 showroom, 2 workshop, because the index is
  // compared with platform directly.
  const Ref<Button> buttons[] = {garageMyButton, allCarsButton, workShopButton};
  for (int i = 0; i < 3; ++i) {
    if (!buttons[i]) continue;
    SceneObject& object = buttons[i]->Object();
    const bool chosen = i == platform;
    const Color color = chosen ? selectedColorText : notselectedColorText;
    if (object.ChildCount() > 0) {
      if (Ref<Image> image = object.Child(0).Get<Image>()) image->color = color;
    }
    if (object.ChildCount() > 2) {
      if (Ref<Text> text = object.Child(2).GetInChildren<Text>()) text->color = color;
    }
    if (iconIndex >= 0 && object.ChildCount() > iconIndex) object.Child(iconIndex).SetActive(chosen);
  }
}

void CarUI::CarSpawned() {
  // A wait still running from an earlier spawn is dropped, so the second counts from the latest
  // car and the buttons do not unlock early.
  StopRoutine("ButtonsWaiter");
  StartRoutine(GarageUIButtonControllerWaiter(), "ButtonsWaiter");
}

Routine CarUI::GarageUIButtonControllerWaiter() {
  if (fcmc) {
    // The car on the showroom's stand stands for the scene's player vehicle here.
    Ref<GarageManager> garage = GarageManager::Instance();
    const bool hunt =
        carType == CarPlatformType::AllCar && garage && garage->ShownCarId() == FindCarMenuController::kRewardCar;
    // Acts only on a change, so repeated spawns do not force the panel's layout again.
    if (fcmc->Object().ActiveSelf() != hunt) {
      fcmc->Object().SetActive(hunt);
      // The car's panel makes room for it, or closes the gap it leaves.
      if (Ref<SceneObject> holder = fcmc->Object().Parent()) {
        if (Ref<RectTransform> rect = holder->Get<RectTransform>()) ForceLayout(*rect);
      }
    }
    // Runs at each spawn of the hunt's car, also when the panel was already open.
    if (hunt) fcmc->OpenBox();
  }
  FavoriteCarButtonSetActiveControl(true);
  // Counted in real time, so a paused or slowed game does not hold the buttons back.
  co_await RealSeconds(1);
  GarageUIButtonController(true);
}

}  // namespace zt
