#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace zt {

class SceneObject;
class Slider;
class Text;
class Toggle;

/// What the showroom's filter admits.
struct AllCarsFilterState {
  std::string categoryName = "ALLCARS";
  bool isPurchasable = false;
  bool isGold = true;
  bool isCash = true;
  bool isNewCar = false;
  float minSpeed = 0;
  int year = 1940;
};

/// The filter panel of the showroom: a category, four toggles and two sliders, then a search that lists the cars
/// that pass.
class AllCarsFilterSystem : public Component {
 public:
  AllCarsFilterState currentState;
  Ref<Slider> minSpeedSlider;
  Ref<Slider> yearSlider;
  Ref<Text> minSpeedSliderText;
  Ref<Text> yearSliderText;
  Ref<Toggle> isPurchasableToggle;
  Ref<Toggle> isGoldToggle;
  Ref<Toggle> isCashToggle;
  Ref<Toggle> isNewCarToggle;
  /// Hidden while the season-pass category is chosen.
  std::vector<Ref<SceneObject>> controls;
  /// Shown when a search finds nothing.
  Ref<SceneObject> nothingFound;
  std::vector<std::string> filterCarsList;
  bool isPass = false;
  const std::map<int, std::string> carCategoryWithIndex = {
      {0, "ALLCARS"}, {1, "HATCHBACK"}, {2, "SEDAN"},      {3, "SPORT"},   {4, "SUV"},
      {5, "LUXURY"},  {6, "CLASSIC"},   {7, "SUPERSPORT"}, {8, "SERVICE"}, {9, "CARRIER"}};

  void CarCategory(int number);
  void CarPurchasableFilter(bool value) { currentState.isPurchasable = value; }
  void CarGoldFilter(bool value) { currentState.isGold = value; }
  void CarCashFilter(bool value) { currentState.isCash = value; }
  void NewCarFilter(bool value) { currentState.isNewCar = value; }
  void MinSpeedFilter(float value);
  void YearFilter(float value);
  /// Lists the cars of the showroom that pass; nothing found leaves the list as it was.
  void SearchWithFilter();
  bool CarFilterControl(const std::string& id) const;
  void RemoveFilter(bool isCarCategoryUpdate);

 private:
  void ShowControls(bool shown);
};

}  // namespace zt
