#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/scene/component.h"

namespace zt {

class SceneObject;
class Text;

/// Text table per car: key ("Category", "Power", "Top Speed", "Brake", "Year", "Acceleration") -> display text.
using CarBasicInfoTable = std::map<std::string, std::map<std::string, std::string>>;

/// The panel that describes the car on the stand: its figures (raised by its performance upgrades), its price and
/// currency, and which of the buy, select and special-car elements apply. The store reads the price it computed.
class CarInfoUIManager : public Component {
 public:
  Ref<SceneObject> currentCarObject;
  std::string currentCar;
  int currentIndex = 0;
  bool currentCarBuyed = false;

  Ref<SceneObject> priceObject;
  Ref<Text> priceText;
  bool isGold = false;
  float price = 0;
  Ref<SceneObject> goldImage;
  Ref<SceneObject> cashImage;
  Color goldColor = Color::Hex(0xF7C948);
  Color cashColor = Color::Hex(0x46D36B);

  Ref<SceneObject> selectButton;
  Ref<SceneObject> buyButton;
  Ref<SceneObject> ztClubButton;
  Ref<SceneObject> carButtonsParent;
  /// Shown only while the stand holds the current car: the way to drive it.
  Ref<SceneObject> garageStartClickButton;
  /// The shown car's name.
  Ref<Text> nameText;

  std::vector<std::string> newCarName;
  /// Special-car type name -> the elements shown for that type.
  std::map<std::string, std::vector<Ref<SceneObject>>> carIsSpecial;
  CarBasicInfoTable carBasicInfo;
  /// Figure texts in display order; 0 is the category, every other one shows the key named like its object.
  std::vector<Ref<Text>> carProperties;

  std::vector<std::string> defSpoCars;
  int defCarSpoiler = 2;
  std::vector<int> defCarSpoilerArray = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 2};
  std::vector<std::string> halloweenCars = {"supranew_hw", "velar_hlwn", "s90s_hl", "911new_hw"};

  /// Copies the shown car and fills the figure texts.
  void CarInfos();
  /// Price and buttons of the shown car.
  void Info();
  void CarBasicInfos();
  void PriceControl();
  void ButtonsControl();
  /// Makes an owned shown car the current car.
  void SelectCar();
  void CarIsSpecialControl(const std::string& name, bool defaultValue);
  /// The text under `keyName` for the car; empty when either is unknown.
  std::string GetCarBasicInfo(const std::string& carName, const std::string& keyName) const;
  /// A designers' tool: adds every car of `carBasicInfo` that the description asset lacks, from its texts.
  void FillCarInfoScObj() const;

  /// A figure text at widget position `position` (1 top speed, 2 power, 4 brake) after upgrade `level` 1..3; other
  /// positions and levels give the text unchanged.
  static std::string RaisedSpec(int position, const std::string& text, int level);
  /// The 0-100 km/h text for a power level of 1 to 3: the shown car's own time at that level.
  std::string RaisedAcceleration(const std::string& text, int powerLevel) const;
  /// "35,000": digit groups of three, at least two digits.
  static std::string PriceText(long long amount);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace zt
