#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/template.h"

namespace zt {

class Button;
class Image;
class Text;

/// One car of a list: tapping it puts the car on the stand.
class CarButton : public Component {
 public:
  std::string carName;
  Ref<Button> button;
  Ref<Text> nameText;
  Ref<Text> priceText;
  Ref<Image> picture;
  Ref<SceneObject> selection;    ///< The car on the stand.
  Ref<SceneObject> lockIcon;     ///< Not owned.
  Ref<SceneObject> currentMark;  ///< The car the player drives.

  void Click();
};

/// The showroom's car lists: the garage list (owned cars) and all cars, each by category, in display order.
class CarUI : public Component {
 public:
  /// "OWNED" lists the garage, "ALLCARS" every car, any category name the cars of that category.
  static inline const std::string kOwned = "OWNED";
  static inline const std::string kAllCars = "ALLCARS";

  Asset<Template> buttonTemplate;
  /// Where the buttons go.
  Ref<SceneObject> listContent;
  /// Category -> its counter ("3/24": owned of all).
  std::map<std::string, Ref<Text>> categoryCounters;
  /// Category -> the tab that lists it, marked while chosen.
  std::map<std::string, Ref<SceneObject>> categoryMarks;
  Ref<Text> emptyText;

  std::string shownCategory = kOwned;
  bool carBuyed = false;
  Ref<SceneObject> garageCurrentButton;
  std::vector<std::string> buyedCarsName;
  std::vector<std::string> notBuyedCarsName;

  /// Rebuilds the owned and not-owned id lists.
  void Car();
  /// Lists the cars of `category`.
  void ShowCategory(const std::string& category);
  /// Lists exactly `cars` (a filter's result) and puts the first on the stand.
  void CarCategoryWithFilter(const std::vector<std::string>& cars);
  /// Updates each button's marks and the counters.
  void Refresh();
  /// The ids `category` lists, in display order.
  std::vector<std::string> CarsOf(const std::string& category) const;
  void SetButtonsInteractable(bool state);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Fill(const std::vector<std::string>& cars);

  std::vector<Ref<CarButton>> buttons_;
};

}  // namespace zt
