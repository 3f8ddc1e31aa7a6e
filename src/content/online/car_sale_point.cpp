/*
 * Builds the place where a player sells a car: a trigger zone and a dealer in each city, and one
 * sale screen that the cities share. AddCarSalePoint puts the rules, the screen's logic and the
 * market on a single service object and links the first two to each other before anything else
 * uses them. Each city's zone then points at that one screen logic, and AddScreen fills the same
 * object with the widgets it drives.
 */
#include "content/online/car_sale_point.h"

#include "content/cities/road_network.h"
#include "content/kit/kit.h"
#include "content/online/car_trade_places.h"
#include "content/online/mission_places.h"
#include "content/online/online_garage.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text.h"
#include "game/core/triggers.h"
#include "game/online/freeroam/online_car_shop_system.h"
#include "game/online/freeroam/online_garage.h"
#include "game/online/freeroam/online_shop_market_system.h"
#include "game/ui/widgets/lang_text.h"
#include "game/vehicle/door_controls.h"
#include "game/vehicle/kvd_mobile_buttons.h"

namespace zt {

namespace {

// The city's name is the key on both sides: it finds the parent in the garage's places and files
// the dealer in the shop, so a city that is skipped has no dealer entry either.
void AddCity(OnlineCarShopSystem& shop, OnlineCarShopUISystem& ui, SceneObject& root, const RoadNetwork& city) {
  // The sale point takes the street one sixth of the way through the eligible ones, halfway along
  // it: with 12 streets that is index 12 * 1 / 6 = 2.
  const Spot spot = CarTradePlacesOf(city).salePoint;
  SceneObject& point = root.AddChild("CarSalePoint", spot.position, spot.Rotation());
  SceneObject& zone = point.AddChild("Zone");
  AddZone(zone, {5, 3, 8});
  zone.Add<OnlineCarShopTriggerControl>().carShopUISystem = ui;
  AddBeacon(zone, kit::palette::kCash, 2.6f, 6);
  // The dealer waits on the pavement beside the zone.
  SceneObject& dealer = AddGiverFigure(point, "Dealer", "man_2", {4.2f, 0, 0});
  shop.shopNPCObject[city.name] = Ref<SceneObject>(&dealer);
}

// Starts hidden, so a freshly built screen shows no refusal. The caller keeps the label's object
// to switch it later.
kit::Node Notice(kit::Node& parent, std::string name, std::string_view text) {
  kit::Node notice = kit::Label(parent, text, kit::metrics::kSmallSize, kit::palette::kTextMuted);
  notice.object.SetName(std::move(name));
  notice.Height(72);
  notice.object.SetActive(false);
  return notice;
}

void AddScreen(OnlineCarShopUISystem& ui, OnlineCarShopSystem& shop, Ref<OnlineShopMarketSystem> market,
               SceneObject& canvas) {
  SideScreen side = AddSideScreen(canvas, "CarSalePanel", "CAR SALE", "Sell a car you own for part of its price.");
  kit::Node& screen = side.node;
  // This is the side panel, not the canvas around it; the canvas itself is not switched off here.
  ui.sellCarCanvas = screen.object;
  ui.list = AddOnlineCarList(screen);
  ui.startCarText = Notice(screen, "StarterCar", "Your first car can't be sold.").object;
  ui.eventCarText = Notice(screen, "EventCar", "Event cars can't be sold.").object;
  ui.packageCarText = Notice(screen, "PackageCar", "Cars of a package can't be sold.").object;
  ui.notSellCarText = Notice(screen, "NotForSale", "This car can't be sold.").object;

  kit::Node sell = kit::Group(screen, "SellPanel", kit::Flow::Row, 16);
  sell.Height(kit::metrics::kButtonHeight);
  ui.carSellButtonPanel = sell.object;
  kit::Node cash = kit::Icon(sell, kit::icons::kCash, 44, kit::palette::kCash);
  cash.Width(52);
  kit::Node gold = kit::Icon(sell, kit::icons::kGold, 44, kit::palette::kGold);
  gold.Width(52);
  ui.cashIcon = cash.object;
  ui.goldIcon = gold.object;
  kit::Node price = kit::Value(sell, "Price", "", kit::metrics::kHeadingSize, kit::palette::kCash);
  price.Grow();
  if (Ref<LangText> lang = price.object.Get<LangText>()) lang->ignore = true;
  ui.priceText = price.object.Get<Text>();
  ui.cashColor = kit::palette::kCash;
  ui.goldColor = kit::palette::kGold;
  // The market's quick swap: a drive in the chosen car from here, while the profile keeps its current car.
  kit::ButtonNode drive = kit::Button(sell, "DRIVE IT", kit::Secondary, kit::icons::kCar);
  drive.Width(260);
  // The references are checked at click time, and with no car selected the click does nothing.
  // CurrentCustomizationInfo runs before the swap, while the earlier car is still in use.
  drive.OnClick([market, screen = Ref<OnlineCarShopUISystem>(&ui)] {
    if (!market || !screen || screen->selectedCarName.empty()) return;
    market->CurrentCustomizationInfo();
    market->ChangeCar(screen->selectedCarName);
    screen->CanvasControl(false);
  });
  // Shown while the backend's switch has the market open.
  sell.object.Add<TriggerOnEnable>().OnTriggered.Bind([market, button = Ref<SceneObject>(&drive.object)] {
    // Bound to the panel rather than to the button: a hidden button gets no enable event, so it
    // could not bring itself back.
    if (!market || !button) return;
    // Must come before the flag is read, so that the button follows the state this call leaves.
    market->OnlineShopMarketControl();
    button->SetActive(market->isOnlineShop);
  });
  kit::Button(sell, "SELL", kit::Primary, kit::icons::kCash).OnClick(ui, &OnlineCarShopUISystem::SellCar).Width(260);
  sell.object.SetActive(false);

  side.close.OnClick(ui, &OnlineCarShopUISystem::CanvasControl, false);
  ui.waitingPanel = AddSideWaitingPanel(screen);
  (void)shop;
  screen.object.SetActive(false);
}

}  // namespace

void AddCarSalePoint(OnlineGarageManager& garage, SceneObject& services, SceneObject& hud, SceneObject& onlineCanvas) {
  SceneObject& object = services.AddChild("OnlineCarShop");
  OnlineCarShopSystem& shop = object.Add<OnlineCarShopSystem>();
  OnlineCarShopUISystem& ui = object.Add<OnlineCarShopUISystem>();
  shop.uiSystem = ui;
  ui.carShopSystem = shop;
  ui.kvdCanvas = hud;
  ui.multiplayerCanvas = onlineCanvas;
  shop.kvdMobileButton = hud.Get<KVD_MobileButtons>();
  // The door controls may be hidden at this moment, and a search without Include would pass them
  // by.
  shop.ambulanceDoorSystem = hud.GetInChildren<AmbulanceDoorSystem>(Inactive::Include);
  shop.cabrioController = hud.GetInChildren<CabrioController>(Inactive::Include);
  for (const RoadNetwork& city : {MakeBigCity(), MakeOceanCity()}) {
    // The garage's places must be filled before this runs. The lookup uses find, which adds no
    // empty entry for an unknown city, and a null root is skipped too.
    if (const auto root = garage.placesForScene.find(city.name); root != garage.placesForScene.end() && root->second)
      AddCity(shop, ui, *root->second, city);
  }
  kit::Node canvas = kit::Canvas("CarSaleCanvas", 12);
  AddScreen(ui, shop, object.Add<OnlineShopMarketSystem>(), canvas.object);
}

}  // namespace zt
