#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/scene/component.h"
#include "game/core/serialized_dictionary.h"

namespace zt {

/// Why a car is not simply for sale: an event, club, pass or reward car. The value names double as text keys.
enum class SpecialCarType {
  Leaderboard,
  ZTClub,
  Halloween,
  InviteCar,
  Venom,
  DailyReward,
  DriftPack,
  SpecialPack,
  SUV,
  YetiFreeCar,
  LunarPack,
  LunarFreeCar,
  Government,
  Special2020,
  ZentaroPassCar,
  ZentaroPassCar_2,
  ZentaroPassCar_3,
  ZentaroPassCar_4,
  ZentaroPassCar_5,
  ZentaroPassCar_6,
  ZentaroPassCar_7,
  ZentaroPassCar_8,
  ZentaroPassCar_9,
  ZentaroPassCar_10,
  ZentaroPassCar_12,
  ZentaroPassCar_13,
  ZentaroPassCar_14,
  ZentaroPassCar_15,
  ZentaroPassCar_16,
  ZentaroPassCar_17,
  ZentaroPassCar_18,
  ZentaroPassCar_19,
  ZentaroPassCar_20,
  ZentaroPassCar_21,
  ZentaroPassCar_24,
  Special2021,
  FindSnowman
};

std::string_view SpecialCarTypeName(SpecialCarType type);

/// Marks a car template as special. On wake it learns its id from its object's name.
class CarIsSpecial : public Component {
 public:
  SpecialCarType CarType = SpecialCarType::Leaderboard;
  int carIndex = -1;
  std::string carName;
  /// For reward cars: whether the car may be bought with money anyway.
  bool isBuyActive = false;

 protected:
  void OnWake() override;
};

/// Where a category's name plate sits above its cars.
struct NameHolderInfos {
  float scale = 0.4f;
  Vec3 position{0.033f, 1.2f, -0.2f};  ///< Local to the car, metres.
};

/// A car's description: its spec texts and the place of its name plate.
struct CarInfoList {
  std::string category, brake, power, topSpeed, year;
  Vec3 position{};  ///< The name plate's frame, local to the car, metres.
  float scale = 0.4f;
};

/// Category name to the place of its name plate.
using CarCategoryHolderPositionDict = VeskaSerializedDictionary<std::string, NameHolderInfos>;
/// Car id to its description.
using StringCarNameDetailsPropertyDict = VeskaSerializedDictionary<std::string, CarInfoList>;

/// The designers' description of every car, kept at "Data/CustomSO/CarInfoList". The look-up fields and the
/// functions that fill them are the designers' tools; the game reads `carList`.
class CarConfigs {
 public:
  static constexpr const char* kPath = "Data/CustomSO/CarInfoList";

  CarCategoryHolderPositionDict positions;  ///< By category.
  StringCarNameDetailsPropertyDict carList;  ///< By car id, in the catalogue's order.
  std::string searchText;
  std::string Category, Brake, Power, Top_Speed, year;
  Vec3 newPos{};

  /// The asset, loaded on first use and kept; empty when there is none.
  static Asset<CarConfigs> Instance();
  /// Copies the entry of `searchText` into the look-up fields; nothing when it has none.
  void FindCar();
  /// Looks up the player's current car.
  void GetCurrentCar();
  /// Writes `newPos` into the entry of `searchText`.
  void SavePosition();
  /// Gives every category of `carList` without a holder one with the default placement.
  void FillCategories();
};

/// Car ids whose brake calipers are special.
struct SpecialStates {
  static const std::vector<std::string> spec;
  /// True when the id contains any listed name.
  static bool CheckNames(std::string_view carName);
};

/// How the showroom names a car: its id in capitals.
std::string CarDisplayName(std::string_view carId);
/// The car id of a car object: its name without the "(Clone)" of an instance.
std::string CarIdOfObject(std::string_view objectName);

/// The seven categories the showroom sorts cars into, in showroom order.
const std::vector<std::string>& CarCategories();

}  // namespace zt
