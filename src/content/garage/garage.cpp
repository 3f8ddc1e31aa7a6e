/*
 * Builds the garage screen of the main menu in code and wires its widgets to the controllers that
 * run it. AddGarage registers the car descriptions and the related assets, then hands
 * AddGarageScreen to the main menu as a feature. The controllers sit together on one logic object
 * inside the screen; they hold references to the widgets, and clicks reach them through bound
 * methods. BuildCarBasicInfo feeds both the info panel and the registered descriptions, so the two
 * show the same figures. Objects that belong to other parts of the menu are looked up in a
 * callback after the whole menu is built, because they need not exist while this screen is being
 * made.
 */
#include "content/garage/garage.h"

#include <algorithm>
#include <memory>

#include <cmath>
#include <cstdio>

#include "content/cars/car_catalogue.h"
#include "content/cars/car_pictures.h"
#include "content/garage/all_cars_scene.h"
#include "content/garage/garage_decor.h"
#include "content/garage/steering_shop.h"
#include "content/garage/trailer_shop.h"
#include "content/kit/kit_parts.h"
#include "content/menu/main_menu.h"
#include "content/menu/menu_parts.h"
#include "engine/base/color.h"
#include "engine/render/graphics.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/scene/template.h"
#include "engine/widgets/button.h"
#include "engine/widgets/event_trigger.h"
#include "engine/widgets/image.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "engine/widgets/toggle.h"
#include "game/core/asset_loader.h"
#include "game/core/game_event.h"
#include "game/core/scene_components.h"
#include "game/core/triggers.h"
#include "game/data/database.h"
#include "game/data/game_configs.h"
#include "game/garage/all_cars_filter_system.h"
#include "game/garage/car_category_manager.h"
#include "game/garage/car_configs.h"
#include "game/garage/car_purchase_animation.h"
#include "game/garage/car_purchase_panel_info.h"
#include "game/garage/car_store_controller.h"
#include "game/garage/car_ui.h"
#include "game/garage/garage_manager.h"
#include "game/garage/garage_quality.h"
#include "game/garage/garage_store_manager.h"
#include "game/garage/generate_cost_of_item.h"
#include "game/garage/showroom_presentation.h"
#include "game/garage/test_drive.h"
#include "game/garage/watcher.h"
#include "game/online/net/my_garage_touch_control.h"
#include "game/ui/menu/menu_camera.h"
#include "game/ui/menu/menu_controller.h"
#include "game/ui/menu/menu_showcase.h"
#include "game/ui/widgets/script_manager.h"
#include "game/vehicle/camera_color_grading.h"
#include "game/world/seasonal_events.h"

namespace zt {
namespace {

using namespace kit::parts;
using cars::BodyStyle;

constexpr char32_t kFavoriteIcon = 0xE87D, kFavoriteOutline = 0xE87E, kTrophyIcon = 0xEA23;
/// How many of the latest cars count as new.
constexpr size_t kNewCars = 6;

// The returned words are keys, not captions: the chips in AddGarageScreen use the same spelling
// for their counters and marks, so a change here must be made there too. The id is tested before
// the body style, so the truck stays a carrier even if its body is a pickup's. CARRIER has no chip
// of its own.
std::string CategoryOf(const cars::CarSpec& spec) {
  // The truck tows trailers: a carrier, the filter's own category, whatever its body.
  if (spec.id == "truck") return "CARRIER";
  switch (spec.style) {
    case BodyStyle::Supercar:
      return "SUPERSPORT";
    case BodyStyle::Coupe:
    case BodyStyle::Muscle:
    case BodyStyle::Convertible:
      return "SPORT";
    case BodyStyle::Classic:
      return "CLASSIC";
    case BodyStyle::Suv:
    case BodyStyle::Pickup:
    case BodyStyle::Van:
      return "SUV";
    case BodyStyle::Hatchback:
      return "HATCHBACK";
    case BodyStyle::Saloon:
    case BodyStyle::Estate:
      // Saloons and estates share one rule and are split by value, with the limit itself on the
      // upper side: 150000 gives LUXURY, 149999 gives SEDAN.
      return spec.value >= 150000 ? "LUXURY" : "SEDAN";
  }
  // Reached only by a style that no case above names. The switch has no default label, so a
  // compiler can still warn when a new body style is left out.
  return "SEDAN";
}

/// The snowman hunt in the showroom: how many of the ten snowmen are found, and the car to take at ten.
void AddSnowmanHuntPanel(kit::Node panel, CarUI& lists, CarInfoUIManager& info) {
  // Its padding, the two lines of its note and the row of the count and the claim.
  kit::Node hunt = kit::Panel(panel, "SnowmanHunt", kit::Flow::Column, {-1, 180});
  FindCarMenuController& controller = hunt.object.Add<FindCarMenuController>();
  kit::Label(hunt, "Find the ten snowmen of the ocean city to earn this car.", kit::metrics::kSmallSize,
             kit::palette::kTextMuted)
      .Height(50);
  kit::Node row = kit::Group(hunt, "Found", kit::Flow::Row, 8);
  row.Height(70);
  kit::Icon(row, kit::icons::kStar, 40, kit::palette::kAccent).Width(48);
  kit::Node count = kit::Value(row, "Count", "0", kit::metrics::kTitleSize, kit::palette::kAccent);
  count.Width(70);
  // Only the number is handed to the controller. The "/ 10" beside it is fixed text, so a
  // different total has to be changed there and in the note above.
  controller.snowCount = count.object.Get<Text>();
  kit::Value(row, "Of", "/ 10", kit::metrics::kBodySize, kit::palette::kTextMuted).Grow();
  kit::ButtonNode take = kit::Button(row, "CLAIM", kit::Primary, kit::icons::kCar);
  take.Width(200).Height(70);
  controller.takeButton = take.object;
  // The click comes long after this function has returned, so the lambda keeps checked references
  // instead of plain ones. The claim is for the car on the stand and does nothing without one. The
  // panel is refreshed last, when carBuyed is already set, so that it can read the new state.
  take.OnClick([hunt = Ref<FindCarMenuController>(controller), info = Ref<CarInfoUIManager>(info)] {
    Ref<GarageManager> garage = GarageManager::Instance();
    if (!hunt || !garage || !garage->currentCar) return;
    hunt->TakeFindCar(garage->currentCar->Name(), garage->selectCarIndex);
    garage->carBuyed = true;
    if (info) info->Info();
  });
  // The panel starts hidden. The lists get its controller, the one handle through which code
  // outside this function reaches the panel.
  hunt.object.SetActive(false);
  lists.fcmc = controller;
}

}  // namespace

// Builds the table of display texts by car id and then by property name. AddGarage reads it with
// at() and the info panel's rows use the same names, so renaming a key means changing those places
// as well. A repeated id would replace the earlier entry.
CarBasicInfoTable BuildCarBasicInfo() {
  CarBasicInfoTable table;
  for (const cars::CarSpec* each : cars::EveryCarSpec()) {
    const cars::CarSpec& spec = *each;
    // The torque figure counts once for each driven wheel, so at equal engineTorque and top speed
    // a car with four driven wheels shows twice the power of one with two. With 500, four wheels
    // and a top speed of 250, the power is 2000 * 250 / 3500 = 142.86, shown as 143 BHP.
    const float wheelTorque = spec.engineTorque * static_cast<float>(cars::DrivenWheels(spec));
    // Power at the top of the speed range.
    const int power = static_cast<int>(std::lround(wheelTorque * spec.maxspeed / 3500));
    // A made-up figure that rises with top speed and falls with mass. At 220 km/h and a mass of
    // 1000 it is 100 + 40 = 140; the clamp keeps extreme cars between 60 and 250.
    const int brake =
        static_cast<int>(std::lround(std::clamp(spec.maxspeed / 2.2f + 4000 / spec.mass * 10, 60.f, 250.f)));
    // The year comes from the car's seed, so it is the same on each run. Classics fall in 1950 to
    // 1975 and the others in 1995 to 2024: a seed of 100 gives 1972 for a classic (100 % 26 = 22)
    // and 2005 otherwise (100 % 30 = 10).
    const int year = spec.style == BodyStyle::Classic ? 1950 + static_cast<int>(spec.seed % 26)
                                                      : 1995 + static_cast<int>(spec.seed % 30);
    // Padding to three digits turns 95 into "095 km/h", so speeds up to 999 have texts of equal
    // length that also compare in numeric order. snprintf is given the buffer's size and cannot
    // write past it.
    char speed[32];
    std::snprintf(speed, sizeof speed, "%03d km/h", static_cast<int>(std::lround(spec.maxspeed)));
    const std::string acceleration = cars::AccelerationText(spec);
    // The values are finished texts with their units, so code that needs a number from them has to
    // read past "BHP" or "km/h".
    table[spec.id] = {
        {"Category", CategoryOf(spec)}, {"Power", std::to_string(power) + " BHP"}, {"Top Speed", speed},
        {"Acceleration", acceleration}, {"Brake", std::to_string(brake)},          {"Year", std::to_string(year)}};
  }
  return table;
}

namespace {

/// A car of a list: child 0 its face, then its name, its price, the marks.
void BuildCarButton(SceneObject& root) {
  // The size is stated twice, on the rect and as the size asked of the layout. Change both
  // together, or the row and the room kept for it no longer agree.
  RectOf(root).SetSizeDelta({440, 96});
  AskSize(root, {440, 96});
  // The face sits on the root itself and is the one graphic here that takes the pointer. The
  // pictures, texts and marks added below switch raycastTarget off, so a press on them still
  // counts as a press on the row.
  Image& face = AddImage(root, Rounded(18), kit::palette::kRaised);
  Button& button = root.Add<Button>();
  button.targetWidget = face;
  StyleStates(button);
  CarButton& car = root.Add<CarButton>();
  car.button = button;
  button.onClick.Bind(car, &CarButton::Click);

  SceneObject& selection = AddStretchedChild(root, "Selection");
  AddImage(selection, RoundedOutline(18, 4), kit::palette::kAccent).raycastTarget = false;
  car.selection = selection;
  // The picture of the car, drawn from its model once the button scrolls into view.
  SceneObject& holder = AddRectChild(root, "Picture", {140, 80}, {0, 0.5f});
  RectOf(holder).SetAnchoredPosition({12, 0});
  Image& picture = holder.Add<Image>();
  picture.preserveAspect = true;
  picture.raycastTarget = false;
  AssetLoader& loader = holder.Add<AssetLoader>();
  loader.assetType = RT::CarSpr;
  loader.assetInfo = std::make_shared<AssetInfo>("");
  holder.Add<CarPicturePaint>();
  car.pictureHolder = holder;
  car.picture = loader;
  SceneObject& name = AddRectChild(root, "Name", {210, 40}, {0, 0.5f});
  // The text column starts at 162: the picture's offset of 12, its width of 140 and a gap of 10.
  // The price below uses the same offset, so a wider picture moves both.
  RectOf(name).SetAnchoredPosition({162, 18});
  car.nameText = AddText(name, "", kit::metrics::kSmallSize, kit::palette::kText, true, TextAnchor::MiddleLeft, false);
  car.nameText->raycastTarget = false;
  SceneObject& price = AddRectChild(root, "Price", {210, 36}, {0, 0.5f});
  RectOf(price).SetAnchoredPosition({162, -20});
  car.priceText =
      AddText(price, "", kit::metrics::kSmallSize, kit::palette::kCash, true, TextAnchor::MiddleLeft, false);
  car.priceText->raycastTarget = false;
  // The lock and the current-car check share one spot at the right edge and would cover each other
  // if shown together. Unlike the heart, the body-kit badge and the new-car chip, these two are
  // not hidden here, so their first state has to come from the code that fills the button.
  SceneObject& lock = AddRectChild(root, "Lock", {40, 48}, {1, 0.5f});
  RectOf(lock).SetAnchoredPosition({-18, 0});
  AddIconText(lock, kit::icons::kLock, 30, kit::palette::kTextMuted).raycastTarget = false;
  car.lockIcon = lock;
  SceneObject& current = AddRectChild(root, "Current", {40, 48}, {1, 0.5f});
  RectOf(current).SetAnchoredPosition({-18, 0});
  AddIconText(current, kit::icons::kCheck, 38, kit::palette::kAccent).raycastTarget = false;
  car.currentMark = current;
  // A favourite's heart, in the picture's corner.
  SceneObject& favorite = AddRectChild(root, "Favorite", {36, 36}, {0, 1});
  RectOf(favorite).SetAnchoredPosition({14, -8});
  AddIconText(favorite, kFavoriteIcon, 30, kit::palette::kDanger).raycastTarget = false;
  // Hidden in the template, as are the body-kit badge and the new-car chip, so a freshly made
  // button claims none of them until its car is known.
  favorite.SetActive(false);
  car.favoriteIcon = favorite;
  // The body-kit badge, left of the lock and the current-car mark.
  SceneObject& bodyKit = AddRectChild(root, "BodyKit", {36, 36}, {1, 0.5f});
  RectOf(bodyKit).SetAnchoredPosition({-64, 0});
  AddIconText(bodyKit, kit::icons::kBuild, 26, kit::palette::kAccent).raycastTarget = false;
  bodyKit.SetActive(false);
  car.bkIcon = bodyKit;
  // The new-car chip, on the picture's lower corner.
  SceneObject& fresh = AddRectChild(root, "New", {68, 24}, {0, 0.5f});
  RectOf(fresh).SetAnchoredPosition({82, -28});
  AddImage(fresh, Rounded(12), kit::palette::kAccent).raycastTarget = false;
  SceneObject& freshLabel = AddStretchedChild(fresh, "Label", {6, 2, 6, 2});
  AddText(freshLabel, "NEW", 16, kit::palette::kAccentText, true).raycastTarget = false;
  fresh.SetActive(false);
  car.newIcon = fresh;
}

// One entry of the category row. The category is the key shared with CategoryOf and the maps of
// CarUI, while the label is only what the player reads; the two differ for the entry of all cars.
struct Chip {
  std::string category;
  std::string label;
  int filterNumber;  ///< The filter's number for the category.
};

/// A platform button: child 0 its face, 1 the mark under the chosen one, 2 its label.
Button& PlatformButton(SceneObject& parent, std::string name, std::string_view label) {
  SceneObject& root = AddRectChild(parent, std::move(name), {240, 92});
  AskSize(root, {240, 92});
  // Face, mark and label must be added in this order, since their child indices 0, 1 and 2 are
  // part of how the button is used. A new child belongs after them.
  SceneObject& face = AddStretchedChild(root, "Face");
  Image& image = AddImage(face, Rounded(18), kit::palette::kText);
  image.raycastTarget = false;
  // The fill is inset by 3 on each side, so the face image behind it shows only as a thin rim.
  // Recolouring the face therefore changes the outline and leaves the dark middle alone.
  SceneObject& back = AddStretchedChild(face, "Fill", {3, 3, 3, 3});
  AddImage(back, Rounded(16), Color::Hex(0x171B22)).raycastTarget = false;
  SceneObject& mark = AddRectChild(root, "Mark", {120, 6}, {0.5f, 0});
  RectOf(mark).SetAnchoredPosition({0, 10});
  AddImage(mark, Rounded(3), kit::palette::kAccent).raycastTarget = false;
  SceneObject& text = AddStretchedChild(root, "Label", {10, 8, 10, 8});
  AddText(text, label, kit::metrics::kBodySize, kit::palette::kText, true).raycastTarget = false;
  // A clear image on the root receives the pointer for the whole button, as the visible parts have
  // raycastTarget off. It is also the button's target, so hover and press states act on it and
  // leave the colour of the face to the platform switch.
  Image& hit = root.Add<Image>();
  hit.color = Color{0, 0, 0, 0};
  Button& button = root.Add<Button>();
  button.targetWidget = hit;
  StyleStates(button);
  return button;
}

/// A full-screen catcher behind a screen's widgets, over the 3D scene: swipes on it still turn the camera, and its
/// taps go to the scene's tap handler.
SceneObject& AddDragPanel(SceneObject& parent, MyGarageTouchControl& taps) {
  SceneObject& panel = AddStretchedChild(parent, "DragPanel");
  // As first sibling the panel lies behind the screen's other widgets, so buttons and lists get a
  // press first and only what misses them lands here.
  panel.MoveToFirstSibling();
  // The image is invisible but must exist and accept raycasts: without a graphic to hit, the panel
  // would receive neither swipes nor taps.
  kit::parts::AddImage(panel, nullptr, colors::kClear).raycastTarget = true;
  panel.Add<OrbitDragThrough>();
  EventTrigger& events = panel.Add<EventTrigger>();
  events.onPointerDown.Bind(taps, [&taps](PointerEvent& press) { taps.OnPress(press); });
  events.onPointerUp.Bind(taps, [&taps](PointerEvent& release) { taps.OnRelease(release); });
  return panel;
}

/// Taps on the own car or its keeper: into the garage from the menu, and back out of it from the garage.
void AddGarageTaps(MainMenu& menu, SceneObject& garage, Button& entry, Button& back) {
  // The tap control lives on a scene object of its own, not inside the garage screen, because it
  // also serves the menu while that screen is inactive.
  MyGarageTouchControl& taps = menu.scene.Add("GarageTaps").Add<MyGarageTouchControl>();
  taps.myGarageButton = entry;
  taps.garageBackButton = back;
  // The menu's panel stands while the menu's own entries do, and hides with them whenever a screen opens.
  SceneObject& home = menu.mainButtons.Parent() ? *menu.mainButtons.Parent() : menu.canvas;
  Ref<SceneObject> menuPanel = AddDragPanel(home, taps);
  taps.dragPanelMenu = menuPanel;
  // The panel is a sibling of the main buttons, or a child of the canvas when they have no parent,
  // so hiding the buttons would not hide it. These two triggers carry the state over. They hold a
  // checked reference because they run long after this function has ended.
  menu.mainButtons.Add<TriggerOnEnable>().OnTriggered.Bind([menuPanel] {
    if (menuPanel) menuPanel->SetActive(true);
  });
  menu.mainButtons.Add<TriggerOnDisable>().OnTriggered.Bind([menuPanel] {
    if (menuPanel) menuPanel->SetActive(false);
  });
  // This panel is a child of the garage screen and comes and goes with it, so it needs no
  // triggers.
  taps.dragPanelGarage = AddDragPanel(garage, taps);
}

// Builds the widgets and fills in the controllers as it goes. Those added to the logic object find
// one another with Get on that object, as the callback after the build does, so they must stay
// together on it. Because that object is inside the screen, they are inactive while the garage is
// closed.
void AddGarageScreen(MainMenu& menu) {
  kit::Node screen = kit::Screen(menu.screens, "Garage");
  SceneObject& logic = screen.object.AddChild("GarageLogic");
  CarUI& lists = logic.Add<CarUI>();
  CarInfoUIManager& info = logic.Add<CarInfoUIManager>();
  GarageStoreManager& store = logic.Add<GarageStoreManager>();
  TestDrive& testDrive = logic.Add<TestDrive>();
  info.carBasicInfo = BuildCarBasicInfo();
  // The latest cars of the catalogue on sale are the new ones: they wear the chip and pass the filter's "new cars".
  const std::vector<cars::CarSpec>& catalogue = cars::AllCarSpecs();
  // Walks the catalogue backwards, skips cars without a place on sale and stops at six. Inserting
  // at the front restores the catalogue's order: from A to H with G not on sale, the result is B,
  // C, D, E, F, H. With fewer cars on sale the list is simply shorter.
  for (auto car = catalogue.rbegin(); car != catalogue.rend() && info.newCarName.size() < kNewCars; ++car) {
    if (GameConfigs::GetCarOrderID(car->id) >= 0) info.newCarName.insert(info.newCarName.begin(), car->id);
  }
  lists.buttonTemplate = MakeTemplate("CarButton", BuildCarButton);

  // The cover that hides the stand while the next car is put on it; under the panels, above the room.
  SceneObject& cover = AddStretchedChild(screen, "CarFade");
  Image& coverImage = cover.Add<Image>();
  coverImage.color = Color{0.078f, 0.09f, 0.11f, 0};
  coverImage.raycastTarget = false;
  CarFadeInOut& fade = logic.Add<CarFadeInOut>();
  fade.image = coverImage;
  // Both ends have the same tint and differ only in opacity, so the fade darkens the stand without
  // a shift of colour. The cover starts with the first of them and is invisible until a fade runs.
  fade.startColor = Color{0.078f, 0.09f, 0.11f, 0};
  fade.endColor = Color{0.078f, 0.09f, 0.11f, 1};
  lists.carFade = fade;
  SceneObject& panels = AddStretchedChild(screen, "Panels");

  // Along the top, under the balances: the way back and the platforms, the garage and the showroom.
  kit::Node header = kit::Group(panels, "Header", kit::Flow::Row, 14);
  header.Size({1824, 92}).Place({0.5f, 1}, {0, -(kit::metrics::kTopBarHeight + 16)});
  kit::ButtonNode back = kit::BackButton(header);
  back.Width(250);
  lists.backButton = back.button;
  Button& myGarage = PlatformButton(header, "MyGarageButton", "MY GARAGE");
  // The number picks the platform: 0 the player's garage, 1 the showroom, 2 the workshop. The way
  // back from the workshop, further down, also passes 0.
  myGarage.onClick.Bind(lists, &CarUI::ChangedCarPlatform, 0);
  lists.garageMyButton = myGarage;
  Button& showroom = PlatformButton(header, "ShowroomButton", "SHOWROOM");
  showroom.onClick.Bind(lists, &CarUI::ChangedCarPlatform, 1);
  lists.allCarsButton = showroom;
  Button& workshopPlatform = PlatformButton(header, "WorkshopButton", "WORKSHOP");
  workshopPlatform.onClick.Bind(lists, &CarUI::ChangedCarPlatform, 2);
  lists.workShopButton = workshopPlatform;
  // How many cars the garage holds, as a badge on its button.
  SceneObject& badge = AddRectChild(myGarage.Object(), "Count", {56, 40}, {1, 1});
  RectOf(badge).SetAnchoredPosition({12, 14});
  AddImage(badge, Rounded(20), kit::palette::kAccent).raycastTarget = false;
  SceneObject& badgeText = AddStretchedChild(badge, "Text");
  Text& ownedCount = AddText(badgeText, "", kit::metrics::kSmallSize, kit::palette::kAccentText, true);
  ownedCount.raycastTarget = false;
  // The badge is registered among the category counters under the key for owned cars, so it is
  // filled through the same map as the counts on the chips.
  lists.categoryCounters[CarUI::kOwned] = ownedCount;
  kit::Spacer(header).Grow();
  // The garage's small shops.
  kit::ButtonNode steering = kit::Button(header, "WHEELS", kit::Secondary, kit::icons::kGamepad);
  steering.object.SetName("SteeringShopButton");
  steering.Width(230);
  AddSteeringShop(menu, steering.object);
  kit::ButtonNode decor = kit::Button(header, "DECOR", kit::Secondary, kit::icons::kPalette);
  decor.object.SetName("DecorButton");
  decor.Width(230);
  // Only the opener is kept here. The decor and trailer shops also need the not-enough-money
  // window, which is built further down, so they are added after it.
  Ref<SceneObject> decorOpener = decor.object;
  kit::ButtonNode trailers = kit::Button(header, "TRAILERS", kit::Secondary, kit::icons::kCart);
  trailers.object.SetName("TrailerShopButton");
  trailers.Width(260);
  Ref<SceneObject> trailerOpener = trailers.object;

  // Under it, in the showroom only: the categories with their counters.
  kit::Node chipRow = kit::Group(panels, "Categories", kit::Flow::Row, 12);
  // The offset adds up what lies above: the top bar, a gap of 16, the header's height of 92 and
  // another gap of 14. If the header's height changes, this must follow. The width holds eight
  // chips of 157 with seven gaps of 12, 1340 of the 1344.
  chipRow.Size({1344, 72}).Place({0, 1}, {48, -(kit::metrics::kTopBarHeight + 16 + 92 + 14)});
  for (CarPlatformType type : {CarPlatformType::AllCar, CarPlatformType::TWC})
    lists.carTypeObject[type].push_back(chipRow.object);
  AllCarsFilterSystem& filter = logic.Add<AllCarsFilterSystem>();
  // Runs with the menu, whether or not the garage is opened.
  SceneObject::Create("CarStoreController").Add<CarStoreController>();
  // The filter numbers follow the filter system's own numbering and not the order on screen, so
  // chips can be moved freely as long as each category keeps its number. The category keys must
  // match what CategoryOf returns.
  const Chip chips[] = {{CarUI::kAllCars, "ALL CARS", 0},
                        {"SUPERSPORT", "SUPERSPORT", 7},
                        {"SPORT", "SPORT", 3},
                        {"CLASSIC", "CLASSIC", 6},
                        {"SUV", "SUV", 4},
                        {"HATCHBACK", "HATCHBACK", 1},
                        {"SEDAN", "SEDAN", 2},
                        {"LUXURY", "LUXURY", 5}};
  CarCategoryManager& categoryCounts = lists.Object().Add<CarCategoryManager>();
  for (const Chip& chip : chips) {
    kit::ButtonNode tab = kit::Button(chipRow, "", kit::Secondary);
    tab.object.SetName("Category_" + chip.category);
    tab.Width(157);
    // Turns the button's content into a column, so that the label of 40 and the count of 26 stand
    // one above the other; together they take 66 of the row's 72.
    kit::Stack(tab.object, kit::Flow::Column, 0);
    kit::Node label = kit::Label(tab, chip.label, 22, kit::palette::kText);
    label.Height(40);
    label.object.Require<Text>().alignment = TextAnchor::MiddleCenter;
    kit::Node count = kit::Value(tab, "Count", "", 20, kit::palette::kTextMuted);
    count.Height(26);
    count.object.Require<Text>().alignment = TextAnchor::MiddleCenter;
    lists.categoryCounters[chip.category] = count.object.Get<Text>();
    // The seven categories count by their records; all cars are counted with the lists.
    if (chip.category != CarUI::kAllCars) categoryCounts.carCategoryUI[chip.category] = count.object.Get<Text>();
    kit::Node frame = kit::SelectionFrame(tab);
    // Without this the column would treat the frame as a third line and push the label and the
    // count out of place, when it should only surround them.
    frame.object.GetOrAdd<LayoutElement>().ignoreLayout = true;
    lists.categoryMarks[chip.category] = frame.object;
    tab.OnClick(lists, &CarUI::ShowCategory, chip.category);
    tab.OnClick(filter, &AllCarsFilterSystem::CarCategory, chip.filterNumber);
    // A category shows its first car on the stand.
    Ref<CarUI> listRef = lists;
    // Bound after ShowCategory and CarCategory, because the first car has to be taken from the
    // list those two leave behind. Keep this handler last.
    tab.OnClick([listRef] {
      if (listRef) listRef->ShowFirstCar();
    });
  }

  // Left: the cars of the chosen category.
  kit::Node listPanel = kit::Panel(panels, "CarList", kit::Flow::Column, {500, 700});
  listPanel.Place({0, 0}, {48, 48});
  kit::Node tools = kit::Group(listPanel, "ListTools", kit::Flow::Row, 12);
  tools.Height(80);
  kit::ButtonNode openFilter = kit::IconButton(tools, "FilterButton", kit::icons::kTune, kit::Secondary, 80);
  // This week's car, in the showroom only, while the backend names one.
  kit::ButtonNode weekCar = kit::Button(tools, "CAR OF THE WEEK", kit::Secondary, kTrophyIcon);
  weekCar.object.SetName("WeekCarButton");
  weekCar.Grow();
  // The week's car is treated as a category with a key of its own. ShowFirstCar is again bound
  // second, so it picks from the list the category has just changed.
  weekCar.OnClick(lists, &CarUI::ShowCategory, CarUI::kTWC);
  weekCar.OnClick(lists, &CarUI::ShowFirstCar);
  lists.twcBtn = weekCar.button;
  lists.leaderboardCar = GameConfigs::LeaderboardCarName;
  // The filter and the week's car belong to the showroom; the garage's list takes their room.
  for (CarPlatformType type : {CarPlatformType::AllCar, CarPlatformType::TWC})
    lists.carTypeObject[type].push_back(tools.object);
  kit::ListNode list = kit::ScrollList(listPanel, "Cars");
  list.Grow();
  lists.listContent = list.content;
  lists.scrollView = list.view;
  GarageCenterToItem& centring = list.object.Add<GarageCenterToItem>();
  centring.scroll = list.view;
  lists.centerToItem = centring;
  lists.watcher = logic.Add<Watcher>();
  kit::Node empty = kit::Label(listPanel, "No cars here yet", kit::metrics::kBodySize, kit::palette::kTextMuted);
  empty.Height(60);
  lists.emptyText = empty.object.Get<Text>();

  // Right: what the car on the stand is, what it costs, and what to do with it.
  kit::Node panel = kit::Panel(panels, "CarInfo", kit::Flow::Column, {460, 800});
  panel.Place({1, 0}, {-48, 48});
  kit::Node nameRow = kit::Group(panel, "NameRow", kit::Flow::Row, 8);
  nameRow.Height(70);
  info.nameText = kit::Value(nameRow, "CarName", "", kit::metrics::kTitleSize).Grow().object.Get<Text>();
  // The favourite switch of a garage car: an outline heart, filled while the car is a favourite.
  kit::ButtonNode favorite = kit::IconButton(nameRow, "FavoriteButton", kFavoriteOutline, kit::Secondary, 70);
  SceneObject& filled = AddStretchedChild(favorite.object, "Mark");
  AddIconText(filled, kFavoriteIcon, 40, kit::palette::kDanger).raycastTarget = false;
  // As child 0 the filled heart is drawn before the outline icon and lies beneath it, so the
  // outline stays visible in both states.
  filled.SetSiblingIndex(0);
  filled.SetActive(false);
  favorite.OnClick(lists, &CarUI::FavoriCarButtonClick);
  favorite.object.SetActive(false);
  lists.favoriteCarBtn = favorite.object;
  // The first text of a pair is the property name from BuildCarBasicInfo and also names the
  // value's object; the second is the caption. The value texts go into carProperties in this
  // order. The table's year has no row here.
  const std::pair<const char*, const char*> specs[] = {{"Category", "CATEGORY"},
                                                       {"Top Speed", "TOP SPEED"},
                                                       {"Power", "POWER"},
                                                       {"Acceleration", "0-100 KM/H"},
                                                       {"Brake", "BRAKE"}};
  for (const auto& [key, label] : specs) {
    kit::Node row = kit::Group(panel, std::string("Row_") + key, kit::Flow::Row, 8);
    row.Height(46);
    kit::Label(row, label, kit::metrics::kBodySize, kit::palette::kTextMuted).Grow();
    kit::Node value = kit::Value(row, key, "", kit::metrics::kBodySize);
    value.Grow();
    value.object.Require<Text>().alignment = TextAnchor::MiddleRight;
    info.carProperties.push_back(value.object.Get<Text>());
  }
  // The spacer takes up the free height, so the price and the buttons stay at the bottom of the
  // panel whether the hunt panel between them shows or not.
  kit::Spacer(panel).Grow();
  AddSnowmanHuntPanel(panel, lists, info);
  kit::Node priceRow = kit::Group(panel, "Price", kit::Flow::Row, 8);
  priceRow.Height(70);
  info.priceObject = priceRow.object;
  info.cashImage = kit::Icon(priceRow, kit::icons::kCash, 52, kit::palette::kCash).Width(70).object;
  info.goldImage = kit::Icon(priceRow, kit::icons::kGold, 52, kit::palette::kGold).Width(70).object;
  kit::Node amount = kit::Value(priceRow, "Amount", "", kit::metrics::kTitleSize, kit::palette::kCash);
  amount.Grow();
  info.priceText = amount.object.Get<Text>();
  // A minute on the test road, for a car the player does not own.
  kit::Node driveRow = kit::Group(panel, "TestDrive", kit::Flow::Row, 12);
  driveRow.Height(kit::metrics::kButtonHeight);
  kit::ButtonNode driveButton = kit::Button(driveRow, "TEST DRIVE", kit::Secondary, kit::icons::kTimer);
  driveButton.object.SetName("TestDriveButton");
  driveButton.Grow();
  driveButton.OnClick(testDrive, &TestDrive::GoForTestDrive);
  kit::Node drivePrice = kit::Group(driveRow, "TestDrivePrice", kit::Flow::Row, 4);
  drivePrice.Width(150);
  testDrive.cashImg = kit::Icon(drivePrice, kit::icons::kCash, 36, kit::palette::kCash).Width(40).object;
  kit::Node drivePriceText = kit::Value(drivePrice, "Amount", "", kit::metrics::kBodySize, kit::palette::kCash);
  drivePriceText.Grow();
  testDrive.goldImg = kit::Icon(drivePrice, kit::icons::kGold, 36, kit::palette::kGold).Width(40).object;
  // The price text is the price display's second child.
  drivePriceText.object.SetSiblingIndex(1);
  // The group is passed here, not the text itself. Its children are the cash icon, the text and
  // the gold icon, so the text is found at index 1; an added child must not shift it.
  testDrive.priceTxt = drivePrice.object;
  testDrive.testBut = driveButton.object;
  // The test drive knows only this event and not the window that answers it. A listener on the
  // same asset, added near the end of this function, opens the not-enough-money window.
  testDrive.notEnoughMoneyEvent = MakeAsset<GameEvent>();
  kit::Node buttons = kit::Group(panel, "Buttons", kit::Flow::Column, 14);
  // One of buy, select and the current-car mark shows at a time.
  buttons.Height(kit::metrics::kButtonHeight);
  info.carButtonsParent = buttons.object;
  kit::ButtonNode buy = kit::Button(buttons, "BUY", kit::Primary, kit::icons::kCart);
  buy.object.SetName("BuyButton");
  buy.Height(kit::metrics::kButtonHeight);
  buy.OnClick(store, &GarageStoreManager::BuyCarButton);
  info.buyButton = buy.object;
  kit::ButtonNode select = kit::Button(buttons, "SELECT", kit::Primary, kit::icons::kCheck);
  select.object.SetName("SelectButton");
  select.Height(kit::metrics::kButtonHeight);
  select.OnClick(info, &CarInfoUIManager::SelectCar);
  info.selectButton = select.object;
  kit::Node current = kit::Label(buttons, "CURRENT CAR", kit::metrics::kHeadingSize, kit::palette::kAccent);
  current.Height(kit::metrics::kButtonHeight);
  info.garageStartClickButton = current.object;

  // The filter: what the showroom lists of the chosen category.
  kit::ModalNode filterScreen = kit::Modal(menu.screens, "CarFilter", "FILTER", {900, 1000});
  kit::ToggleNode purchasable = kit::Switch(filterScreen, "Purchasable", "ONLY CARS I CAN BUY", false);
  kit::ToggleNode goldCars = kit::Switch(filterScreen, "GoldCars", "GOLD CARS", true);
  kit::ToggleNode cashCars = kit::Switch(filterScreen, "CashCars", "CASH CARS", true);
  kit::ToggleNode newCars = kit::Switch(filterScreen, "NewCars", "NEW CARS", false);
  kit::SliderNode speed = kit::Slider(filterScreen, "MinSpeed", "TOP SPEED FROM", 0, 400, 0);
  // BuildCarBasicInfo gives years from 1950 to 2024, so both ends of this track lie outside them
  // and the starting value of 1940 shuts out no car.
  kit::SliderNode year = kit::Slider(filterScreen, "Year", "YEAR FROM", 1940, 2025, 1940);
  // Shorter tracks leave the captions room at their own size in this narrow panel.
  for (const kit::SliderNode* row : {&speed, &year}) kit::Node{row->slider.Object()}.Width(320);
  filter.isPurchasableToggle = purchasable.toggle;
  filter.isGoldToggle = goldCars.toggle;
  filter.isCashToggle = cashCars.toggle;
  filter.isNewCarToggle = newCars.toggle;
  filter.minSpeedSlider = speed.slider;
  filter.yearSlider = year.slider;
  filter.minSpeedSliderText = speed.value;
  filter.yearSliderText = year.value;
  // The starting texts are written by hand, since the change handlers are bound only below and do
  // not run for the initial values. They must match the sliders' starting values above.
  if (speed.value) speed.value->text = "0";
  if (year.value) year.value->text = "1940";
  filter.controls = {purchasable.object, goldCars.object, cashCars.object, newCars.object, speed.object, year.object};
  purchasable.toggle.onValueChanged.Bind(filter, &AllCarsFilterSystem::CarPurchasableFilter);
  goldCars.toggle.onValueChanged.Bind(filter, &AllCarsFilterSystem::CarGoldFilter);
  cashCars.toggle.onValueChanged.Bind(filter, &AllCarsFilterSystem::CarCashFilter);
  newCars.toggle.onValueChanged.Bind(filter, &AllCarsFilterSystem::NewCarFilter);
  speed.slider.onValueChanged.Bind(filter, &AllCarsFilterSystem::MinSpeedFilter);
  year.slider.onValueChanged.Bind(filter, &AllCarsFilterSystem::YearFilter);
  kit::Node nothing =
      kit::Label(filterScreen, "No car matches this filter", kit::metrics::kBodySize, kit::palette::kDanger);
  nothing.Height(50);
  nothing.object.SetActive(false);
  filter.nothingFound = nothing.object;
  kit::Spacer(filterScreen).Grow();
  kit::Node filterButtons = kit::Group(filterScreen, "Answers", kit::Flow::Row, 20);
  filterButtons.Height(kit::metrics::kButtonHeight);
  kit::ButtonNode reset = kit::Button(filterButtons, "RESET", kit::Secondary, kit::icons::kRefresh);
  reset.object.SetName("Reset");
  reset.Grow();
  reset.OnClick(filter, &AllCarsFilterSystem::RemoveFilter, true);
  kit::ButtonNode search = kit::Button(filterButtons, "SEARCH", kit::Primary, kit::icons::kCheck);
  search.object.SetName("Search");
  search.Grow();
  search.OnClick(filter, &AllCarsFilterSystem::SearchWithFilter);
  Ref<AllCarsFilterSystem> filterRef = filter;
  // Bound after SearchWithFilter, so it sees the result of this very search. The window closes
  // only if some car matched; with an empty result it stays open, and the player can loosen the
  // filter at once.
  search.OnClick([root = Ref<SceneObject>(filterScreen.root), filterRef] {
    if (filterRef && !filterRef->filterCarsList.empty()) root->SetActive(false);
  });
  filterScreen.root.SetActive(false);
  openFilter.OnClick([root = Ref<SceneObject>(filterScreen.root)] { root->SetActive(true); });

  // The purchase confirmation, shared with the other shops.
  CarPurchasePanelInfo& purchase =
      AddPurchaseConfirmation(menu.screens, "CarPurchasePanel", "BUY CAR", "Buy this car for");
  store.purchasePanel = purchase;

  // One window serves the car purchase, the decor, the trailers and the test drive, so its text
  // names no particular item. It has to be built before the calls below that take it.
  kit::ModalNode poor = kit::Modal(menu.screens, "NotEnoughMoney", "NOT ENOUGH MONEY", {760, 400});
  kit::Label(poor, "You do not have enough for this. Drive in the levels to earn more.", kit::metrics::kBodySize,
             kit::palette::kText)
      .Grow();
  kit::ButtonNode ok = kit::Button(poor, "OK", kit::Primary);
  ok.Height(kit::metrics::kButtonHeight);
  ok.OnClick([root = Ref<SceneObject>(poor.root)] { root->SetActive(false); });
  poor.root.SetActive(false);
  store.notEnoughMoney = poor.root;
  AddGarageDecor(menu, *decorOpener, panels, poor.root);
  AddTrailerShop(menu, logic, *trailerOpener, panels, poor.root);

  // After a purchase: the new car is celebrated for two seconds while the music pauses, and a soft flash closes it.
  kit::Node banner = kit::Panel(screen, "PurchaseBanner", kit::Flow::Column, {760, 200});
  banner.Place({0.5f, 0}, {0, 170});
  kit::Label(banner, "NEW CAR IN YOUR GARAGE!", kit::metrics::kHeadingSize, kit::palette::kAccent).Grow();
  GenerateCostOfItem& spent = AddCostLabel(banner);
  CarPurchaseAnimationController& purchased = banner.object.Add<CarPurchaseAnimationController>();
  // The start of the purchase animation has two listeners: this one shows the sum spent, and the
  // one bound further down runs the timed sequence with the music and the flash.
  purchased.purchaseAnimStarted.Bind(spent, &GenerateCostOfItem::SHowWithCost);
  banner.object.SetActive(false);
  store.carPurchasedAnim = purchased;
  SceneObject& flash = AddStretchedChild(screen, "PurchaseFlash");
  Image& flashImage = flash.Add<Image>();
  flashImage.raycastTarget = false;
  BuyFadeOut& flashFade = flash.Add<BuyFadeOut>();
  flashFade.fadeOutImage = flash;
  // The flash starts as white at 55 percent opacity and fades to fully clear. Both ends are white,
  // so it never turns grey on the way.
  flashFade.StartColor = Color{1, 1, 1, 0.55f};
  flashFade.EndColor = Color{1, 1, 1, 0};
  flashFade.duration = 0.8f;
  flash.SetActive(false);
  // The sequence and the confirmation manager below are created on their own and not under the
  // garage screen, so hiding that screen does not switch them off.
  SceneObject& sequence = SceneObject::Create("PurchaseSequence");
  AracSatinAnim& anim = sequence.Add<AracSatinAnim>();
  anim.klipLength = 2;
  anim.music = menu.music;
  anim.buyFadeOut = flash;
  // If the scene has no such camera, the grading is left out and the rest of the purchase sequence
  // is still set up.
  if (Ref<SceneObject> camera = menu.scene.Find("Main Camera")) {
    // The moment's own look, a little warmer and brighter; the sequence shows it at the top quality only.
    CameraColorGrading& celebration = camera->Add<CameraColorGrading>();
    celebration.SetLookupTexture(MakeGradingTable(
        [](Color c) {
          // The channel factors make the warmth and this step the brightness. A mid grey of 0.5
          // becomes about 0.571 red, 0.55 green and 0.518 blue, and black rises to 0.02. The clamp
          // matters at the top, where white would give 1.12 in red.
          const auto lift = [](float v) { return std::clamp(v * 1.06f + 0.02f, 0.0f, 1.0f); };
          return Color(lift(c.r * 1.04f), lift(c.g), lift(c.b * 0.94f), 1);
        },
        "car bought"));
    // The grading sits on the menu's everyday camera, so it has to start switched off or the menu
    // would be tinted all the time.
    celebration.SetEnabled(false);
    anim.lut = celebration;
  }
  purchased.purchaseAnimStarted.Bind(anim, &AracSatinAnim::AracSatinAlindi);
  sequence.Add<AddScriptManager>().addScript = {{"AracSatinAnim", Ref<Tracked>(&anim)}};
  SceneObject& confirmation = SceneObject::Create("PurchasingConfirmation");
  confirmation.Add<PurchasingConfirmationManager>().purchasingConfirmPanel = purchase.panel;

  // The camera comes to each car's own distance after a spawn.
  CarCameraPrev& preview = logic.Add<CarCameraPrev>();
  preview.oldDist = 9.5f;  // Where the menu's camera stands.
  for (const cars::CarSpec* spec : cars::EveryCarSpec()) {
    // Longer cars are viewed from farther away: a length of 4.5 gives 6.2 + 3.15 = 9.35, close to
    // the menu camera's 9.5, and a length of 10 gives 13.2. The two clamps are the same for all
    // cars.
    preview.carPrevValues[spec->id] = {{"Distance", 6.2f + spec->length * 0.7f}, {"MinClamp", 15}, {"MaxClamp", 25}};
  }
  // The start button shows for the current car only.
  logic.Add<GarageMaterialManager>().garageStartClickButton = info.garageStartClickButton;
  GameEventListener& tooLittle = logic.Add<GameEventListener>();
  // This has to be the very asset given to the test drive above; a second event made here would
  // never be raised by it.
  tooLittle.Event = testDrive.notEnoughMoneyEvent;
  tooLittle.Response.Bind([root = Ref<SceneObject>(poor.root)] { root->SetActive(true); });

  // The entry on the menu's left column, and the way back.
  Ref<SceneObject> root = screen.object;
  // The handlers below outlive this function, so they capture these checked references by value
  // and test them before use.
  Ref<MenuItemsStateController> states = menu.states;
  Ref<CarUI> listsRef = lists;
  Ref<CarInfoUIManager> infoRef = info;
  Ref<GarageStoreManager> storeRef = store;
  kit::ButtonNode entry = kit::Button(menu.sideButtons, "GARAGE", kit::Secondary, kit::icons::kCar);
  // The name is set separately from the caption. Buttons are found by object path, as the
  // workshop's is below, so a caption can change without breaking such a lookup while a name
  // cannot.
  entry.object.SetName("GarageButton");
  entry.Height(kit::metrics::kButtonHeight);
  entry.OnClick([root, states, listsRef, infoRef, storeRef] {
    // An active screen means the garage is already open, and a second click must not open its
    // panel state again.
    if (!root || root->ActiveSelf()) return;
    root->SetActive(true);
    if (states) states->OpenPanel(static_cast<int>(MenuPanelState::garage));
    // The manager is given this screen's controllers on each opening as well as after the build,
    // so an instance that came up later is connected too. This happens before the lists open, so
    // they already find the manager connected.
    if (Ref<GarageManager> manager = GarageManager::Instance()) {
      manager->carUIManager = listsRef;
      manager->carInfoUIManager = infoRef;
      manager->garageStoreManager = storeRef;
      if (Ref<SceneObject> pivot = FindObject("/Showroom/Stand/CarPivot"))
        manager->showcase = pivot->Get<MenuCarShowcase>();
    }
    if (listsRef) listsRef->MenuGarageButton();
  });
  // The workshop platform hands over to the workshop with the current car on the stand.
  lists.workshopOpened.Bind([root, states, &scene = menu.scene] {
    // The garage closes before the workshop opens, so the two screens do not overlap. The workshop
    // is then opened by clicking its own menu button from code, which runs the same handlers as a
    // click by the player.
    if (root) root->SetActive(false);
    if (states) states->ClosePanel(static_cast<int>(MenuPanelState::garage));
    if (Ref<SceneObject> entry = scene.Find("MenuCanvas/Home/SideButtons/WorkshopButton")) {
      if (Ref<Button> open = entry->Get<Button>()) open->Click();
    }
  });
  AddGarageTaps(menu, screen.object, entry.button, back.button);
  back.OnClick([root, states, listsRef] {
    if (!root) return;
    // The menu goes on showing the car the player drives.
    if (listsRef) listsRef->ModeControl(CarPlatformType::Menu);
    // Hidden only after ModeControl has run, since the lists sit inside this screen and would
    // otherwise be asked to switch platforms while inactive.
    root->SetActive(false);
    if (states) states->ClosePanel(static_cast<int>(MenuPanelState::garage));
  });
  // The room and its camera belong to the garage and the menu; the showroom has its own.
  Scene& scene = menu.scene;
  Ref<SceneObject> panelsRef = panels;
  // Runs once the whole menu stands. The workshop's back button, the top bar, the room and the
  // camera come from other builders, and looking them up directly in this function would depend on
  // the order in which the features are built.
  scene.AfterBuild([&lists, &testDrive, &scene, panelsRef, root, states] {
    // A workshop opened from the garage's platform goes back to the garage, after its own closing.
    if (Ref<SceneObject> workshopBack = scene.Find("MenuCanvas/Screens/Workshop/BackButton")) {
      workshopBack->Require<Button>().onClick.Bind([root, states, listsRef = Ref<CarUI>(&lists)] {
        // The workshop can also be entered from the menu. Only when the lists are on the workshop
        // platform did the player come from here, and only then does going back reopen the garage;
        // otherwise the workshop's own handler is enough.
        if (!root || !listsRef || listsRef->carType != CarPlatformType::WorkShop) return;
        root->SetActive(true);
        if (states) states->OpenPanel(static_cast<int>(MenuPanelState::garage));
        // Puts the lists back on the player's own garage, so they no longer stand on the workshop
        // platform when the screen returns.
        listsRef->ChangedCarPlatform(0);
      });
    }
    // A drive takes the whole screen: the garage's panels and the balances go meanwhile.
    testDrive.listOfObjectsToClose = {panelsRef, scene.Find("MenuCanvas/Home/TopBar")};
    Ref<SceneObject> room = scene.Find("Showroom");
    Ref<SceneObject> camera = scene.Find("Main Camera");
    // Garage and menu show the same room through the same camera, so both objects are registered
    // for both types. An object missing from a type's list is not tied to that platform.
    for (CarPlatformType type : {CarPlatformType::Garage, CarPlatformType::Menu}) {
      lists.carTypeObject[type].push_back(room);
      lists.carTypeObject[type].push_back(camera);
    }
    // The workshop has its own camera and floor in the same room.
    lists.carTypeObject[CarPlatformType::WorkShop].push_back(room);
    if (camera) lists.garageCam = camera->Get<MenuCamera>();
    if (Ref<CarCameraPrev> preview = lists.Get<CarCameraPrev>()) preview->camGarage = camera;
    if (Ref<GarageManager> manager = scene.Get<GarageManager>()) {
      manager->carUIManager = lists;
      manager->carInfoUIManager = lists.Get<CarInfoUIManager>();
      manager->garageStoreManager = lists.Get<GarageStoreManager>();
      if (Ref<SceneObject> pivot = scene.Find("Showroom/Stand/CarPivot"))
        manager->showcase = pivot->Get<MenuCarShowcase>();
    }
    // The counterpart of the panels above for the 3D scene: the room and its camera also step
    // aside, because the test road is driven with a camera of its own.
    testDrive.listOf3DObjectsToClose = {room, camera};
  });
  // Must not be left out: the entry's handler takes an active screen for an open garage and
  // returns early, so a screen that started active could not be opened from the menu.
  screen.object.SetActive(false);
}

}  // namespace

// Builds a hidden yes-or-no window and returns the component that runs it, so several shops can
// each have one with their own title and line. The component lives on the window's root and is
// owned by it; callers keep the returned reference to set what is being bought.
CarPurchasePanelInfo& AddPurchaseConfirmation(SceneObject& canvas, std::string name, std::string_view title,
                                              std::string_view line) {
  kit::ModalNode confirm = kit::Modal(canvas, std::move(name), title, {760, 480});
  CarPurchasePanelInfo& purchase = confirm.root.Add<CarPurchasePanelInfo>();
  purchase.panel = confirm.root;
  kit::Label(confirm, line, kit::metrics::kBodySize, kit::palette::kTextMuted).Height(56);
  // Both price tags are built with an amount of 0 and handed to the component, which has the
  // panels to switch and the texts to fill. The window is therefore not ready to show until a
  // purchase has set its price.
  kit::PriceNode cash = kit::PriceTag(confirm, "CashPrice", 0, kit::Currency::Cash, 48);
  cash.Height(72);
  purchase.cashPanel = cash.object;
  purchase.priceCashText = cash.amount;
  kit::PriceNode gold = kit::PriceTag(confirm, "GoldPrice", 0, kit::Currency::Gold, 48);
  gold.Height(72);
  purchase.goldPanel = gold.object;
  purchase.priceGoldText = gold.amount;
  kit::Spacer(confirm).Grow();
  kit::Node answers = kit::Group(confirm, "Answers", kit::Flow::Row, 20);
  answers.Height(kit::metrics::kButtonHeight);
  kit::ButtonNode no = kit::Button(answers, "NO", kit::Secondary);
  no.object.SetName("No");
  no.Grow();
  // The answers only call the component; nothing here hides the window on a yes or a no, so
  // closing it is left to those two methods.
  no.OnClick(purchase, &CarPurchasePanelInfo::PurchaseConfirmNoButton);
  kit::ButtonNode yes = kit::Button(answers, "YES", kit::Primary);
  yes.object.SetName("Yes");
  yes.Grow();
  yes.OnClick(purchase, &CarPurchasePanelInfo::PurchaseConfirmYesButton);
  // Closing it is a No: what lies under it takes clicks again.
  confirm.close.OnClick(purchase, &CarPurchasePanelInfo::PurchaseConfirmNoButton);
  confirm.root.SetActive(false);
  return purchase;
}

// Adds a row with both currency icons and an amount, and returns the component that fills it. The
// component sits on the row itself, and its Cost also points to that row, so it can act on the
// label as a whole.
GenerateCostOfItem& AddCostLabel(SceneObject& parent) {
  kit::Node cost = kit::Group(parent, "Cost", kit::Flow::Row, 8);
  cost.Height(64);
  GenerateCostOfItem& spent = cost.object.Add<GenerateCostOfItem>();
  spent.Cost = cost.object;
  spent.goldColor = kit::palette::kGold;
  spent.cashColor = kit::palette::kCash;
  // One growing spacer before the content and one after it share the free width equally, which
  // keeps the icon and the amount centred in the parent.
  kit::Spacer(cost).Grow();
  // Both icons are built, gold first, and the conditional expression at the end of the loop picks
  // the member that receives each one. The component can then show the one that fits the currency.
  for (const bool gold : {true, false}) {
    kit::Node glyph = kit::Group(cost, gold ? "GoldIcon" : "CashIcon");
    kit::parts::AskSize(glyph.object, {52, -1});
    kit::parts::AddIconText(glyph.object, gold ? kit::icons::kGold : kit::icons::kCash, 46,
                            gold ? kit::palette::kGold : kit::palette::kCash);
    (gold ? spent.goldIcon : spent.cashIcon) = glyph.object;
  }
  kit::Node amount = kit::Group(cost, "Amount");
  kit::parts::AskSize(amount.object, {220, -1});
  // The text starts out empty and in the cash colour; the component also has the gold colour from
  // above, for a price paid in gold.
  spent.valueOfItem =
      kit::parts::AddText(amount.object, "", 40, kit::palette::kCash, true, TextAnchor::MiddleLeft, false);
  kit::Spacer(cost).Grow();
  return spent;
}

// Registers what the garage needs before the menu uses it. The screen itself is passed on as a
// function, so the assets and pictures registered here come first.
void AddGarage() {
  // Every car's description, with its name plate a little above its roof.
  Resources::Register<CarConfigs>(CarConfigs::kPath, [] {
    Asset<CarConfigs> configs = MakeAsset<CarConfigs>();
    // The table is built afresh from the same specs as the one for the info panel, so both carry
    // equal texts.
    const CarBasicInfoTable texts = BuildCarBasicInfo();
    std::vector<std::string> ids;
    std::vector<CarInfoList> cars;
    for (const cars::CarSpec* spec : cars::EveryCarSpec()) {
      // This loop walks the same specs as BuildCarBasicInfo, so the id is bound to be in the
      // table. The names passed to at() below must be spelled as they are there.
      const auto& car = texts.at(spec->id);
      ids.push_back(spec->id);
      // The values are matched to the fields by position, and their order differs from the
      // table's: brake comes before power and top speed. They are all texts, so a swap would still
      // compile. The plate's height comes from the car's own: a height of 1.4 puts it at 1.85.
      cars.push_back({car.at("Category"), car.at("Brake"), car.at("Power"), car.at("Top Speed"), car.at("Year"),
                      Vec3{0, spec->height + 0.45f, 0}, 0.4f});
    }
    // The two vectors run in parallel, the id at an index belonging to the description at the same
    // index, so an id must never be pushed without its car. Both are moved from and empty of use
    // afterwards.
    configs->carList.SetData(std::move(ids), std::move(cars));
    // Comes after SetData, because before it the list holds no cars from which categories could be
    // filled.
    configs->FillCategories();
    return configs;
  });
  cars::AddCarPictures();
  AddAllCarsScene();
  AddGarageDecorAssets();
  AddSteeringPictures();
  AddMainMenuFeature("Garage", AddGarageScreen);
}

}  // namespace zt
