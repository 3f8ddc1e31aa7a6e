#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/event.h"
#include "engine/scene/component.h"
#include "game/garage/car_platform_type.h"

namespace zt {

class AssetLoader;
class Button;
class CarFadeInOut;
class FindCarMenuController;
class Image;
class MenuCamera;
class Routine;
class ScrollView;
class Sprite;
class Template;
class Text;
class Watcher;

/// One car of a list: tapping it puts the car on the stand.
class CarButton : public Component {
 public:
  std::string carName;
  Ref<Button> button;
  Ref<Text> nameText;
  Ref<Text> priceText;
  /// Holds the car's picture; it is active only while the button is in view, and its loader draws the picture
  /// when it is enabled and lets it go when it is disabled.
  Ref<SceneObject> pictureHolder;
  Ref<AssetLoader> picture;
  Ref<SceneObject> selection;     ///< The car on the stand.
  Ref<SceneObject> lockIcon;      ///< Not owned.
  Ref<SceneObject> currentMark;   ///< The car the player drives.
  Ref<SceneObject> favoriteIcon;  ///< A favourite of the garage.
  Ref<SceneObject> bkIcon;        ///< The car has body kits in the workshop.
  Ref<SceneObject> newIcon;       ///< The car is new to the game.

  /// The cars that show the body-kit badge.
  static const std::vector<std::string>& BodyKitCars();

  /// Locks every car button until the car has spawned, then puts it on the stand.
  void Click();
  /// Marks and moves the button of `carId`: a new favourite to the front, a former one right behind the favourites.
  void FavoriteCarEventListener(bool state, const std::string& carId);

 protected:
  void OnStart() override;
  void OnDestroy() override;
};

/// On the list: scrolls it so that the selected car's button is in view, unless it is among the first four.
class GarageCenterToItem : public Component {
 public:
  Ref<ScrollView> scroll;

  void CenterItem();
};

/// Shows a listed car in the paint that the player gave it: the stock picture is drawn in the catalogue's colour,
/// so an owned car with a stored body colour gets a picture of its own each time its picture shows.
class CarPicturePaint : public Component {
 public:
  /// Draws `carId` with its body in `body`; set by the car pictures' owner. Empty: the stock picture stays.
  static inline std::function<Asset<Sprite>(const std::string& carId, Color body)> paintedPictureOf;

  /// The car shown, from its button; empty leaves the picture alone.
  std::string CarName() const;

 protected:
  /// After the picture's loader, which puts the stock picture back on every enable.
  void OnEnable() override;
};

/// The garage's car lists: the owned cars on the garage's stand and all cars, by category, in the showroom. It also
/// switches between the platforms (the main menu, the garage and the showroom) with their buttons.
class CarUI : public Component {
 public:
  /// "OWNED" lists the garage, "ALLCARS" every car, any category name the cars of that category.
  static inline const std::string kOwned = "OWNED";
  static inline const std::string kAllCars = "ALLCARS";
  /// The car of the week.
  static inline const std::string kTWC = "TWC";
  static constexpr size_t kMaxFavorites = 5;

  /// This week's car from the backend; while it is empty the car of the week is not offered.
  static inline std::string leaderboardCarName;
  /// Its first id is the car the car of the week shows.
  std::vector<std::string> leaderboardCar;
  Ref<Button> twcBtn;
  /// The shown car's favourite switch; its first child is the mark.
  Ref<SceneObject> favoriteCarBtn;

  Asset<Template> buttonTemplate;
  /// Where the buttons go.
  Ref<SceneObject> listContent;
  /// Category -> its counter ("3/24": owned of all).
  std::map<std::string, Ref<Text>> categoryCounters;
  /// Category -> the tab that lists it, marked while chosen.
  std::map<std::string, Ref<SceneObject>> categoryMarks;
  Ref<Text> emptyText;
  /// The list's scroll view: pictures are shown for the buttons inside its viewport.
  Ref<ScrollView> scrollView;
  Ref<GarageCenterToItem> centerToItem;
  /// Counts the presses on the showroom's categories and how long each is looked at.
  Ref<Watcher> watcher;
  /// Pictures shown for the first time per frame at most: each is drawn when it first shows, so a fast scroll
  /// spreads the drawing over a few frames.
  int picturesPerFrame = 2;

  std::string shownCategory = kOwned;

  // Platforms. The numbers that `ShowCarUI` and `ChangedCarPlatform` take: 0 garage, 1 showroom, 2 workshop.
  CarPlatformType carType = CarPlatformType::Menu;
  Ref<Button> allCarsButton;
  Ref<Button> garageMyButton;
  Ref<Button> workShopButton;
  Ref<Button> backButton;
  /// Child of each platform button that marks the chosen one; child 0 is its image, child 2 its text.
  int iconIndex = 1;
  Color selectedColorText = Color::Hex(0xFFB020);
  Color notselectedColorText = Color::Hex(0xF4F6FA);
  /// The scene objects that belong to each platform; an object of the same name in two lists stays shown.
  std::map<CarPlatformType, std::vector<Ref<SceneObject>>> carTypeObject;
  /// The showroom's camera, found once the showroom has loaded.
  Ref<SceneObject> allCarsCamera;
  Ref<CarFadeInOut> carFade;
  Ref<MenuCamera> garageCam;
  /// Set: the next spawn and the next garage settling skip the fade.
  bool firstGarage = false;
  bool menuGarageButton = false;
  bool _cameraReset = false;
  /// Platform number of the switch under way; 1 once it has settled.
  int changedCarPlatform = 1;
  int tempPlatform = 0;
  bool lastWorkshop = false;
  bool carBuyed = false;
  Ref<SceneObject> garageCurrentButton;
  /// The snowman hunt's panel, shown while the showroom shows the hunt's car.
  Ref<FindCarMenuController> fcmc;
  std::vector<std::string> buyedCarsName;
  std::vector<std::string> notBuyedCarsName;

  /// Rebuilds the owned and not-owned id lists.
  void Car();
  /// Lists the cars of `category`.
  void ShowCategory(const std::string& category);
  /// Lists exactly `cars` (a filter's result) and puts the first on the stand.
  void CarCategoryWithFilter(const std::vector<std::string>& cars);
  /// Puts the list's first car on the stand.
  void ShowFirstCar();
  /// Updates each button's marks and the counters.
  void Refresh();
  /// The ids `category` lists, in display order.
  std::vector<std::string> CarsOf(const std::string& category) const;
  /// Every catalogue car of a store category (or of all of them), owned or not, in display order.
  std::vector<std::string> CatalogueOf(const std::string& category) const;
  void SetButtonsInteractable(bool state);

  // Favourites: at most five, oldest first, leading the garage's list.
  void FavoriCarButtonClick();
  /// Toggles `carId`, or the shown car when it is empty.
  void FavoriteCarControl(const std::string& carId);
  void FavoriteCar(const std::string& carId);
  void FavoriteCarDB() const;
  void FavoriteCarButtonSetActiveControl(bool state);
  /// Raised once the workshop platform has settled with the current car on the stand.
  Event<> workshopOpened;

  /// The main menu's garage entry.
  void MenuGarageButton();
  /// The platform buttons.
  void ChangedCarPlatform(int platform);
  void ShowCarUI(int platform);
  /// Sets up a platform without a switch; `Menu` returns to the main menu with the current car.
  void ModeControl(CarPlatformType type);
  void ObjectControl(CarPlatformType type);
  /// The showroom button works only outside a realtime room.
  void AllCarsRelayControl();
  /// The fade before a spawn; nothing on the main menu.
  Routine CarLoading();
  void GarageUIButtonController(bool state);
  void GarageButtonColorControl(int platform);
  /// After each spawn: the platform buttons work again one real second later.
  void CarSpawned();
  /// As a car is asked for: the car's own controls wait for it.
  void CarInfo();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnLateUpdate() override;

 private:
  void Fill(const std::vector<std::string>& cars);
  Routine ShowCarUIWaiter(int platform);
  Routine LoadAllCars();
  Routine GarageUIButtonControllerWaiter();
  /// Shows the pictures of the buttons in view and hides those out of it.
  void ShowPicturesInView();

  std::vector<Ref<CarButton>> buttons_;
};

}  // namespace zt
