#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zt {

/// The built-in catalogue: cars with their prices and garage order, offline levels, profile icons and steering-wheel
/// skins with their prices, and a few special lists. Fixed in code and never changed. Ids compare exactly.
///
/// A thing is sold for its gold price when that is not 0, else for its cash price; steering-wheel skins the other way
/// round. A car's index in `Cars` is shared by all players (lobbies send it), and each id also names the car's
/// template.
class GameConfigs {
 public:
  using Strings = std::vector<std::string>;
  using Ints = std::vector<int>;

  static const Strings SurpriseCars;
  static const Strings Cars;  ///< 167, with prices at the same index.
  static const Ints CarPrices;
  static const Ints CarPearlPrices;
  static const Strings Levels;   ///< 144 offline levels: "st1".."st24", "ti1".."ti20", ..., "ta10".
  static const Strings Profile;  ///< Icon ids "0".."25".
  static const Ints ProfilePrices;
  static const Ints ProfilePearlsPrices;
  static const Strings SteeringWheels;  ///< Skin ids "1".."12".
  static const Ints SteeringWheelPrices;
  static const Ints SteeringWheelGoldPrices;
  static constexpr int BirAracIcinToplamMaterialSayisi = 66;  ///< Materials per car.
  static const Strings DontOpenWithNext;
  static const Strings Scenes;
  static const Strings FreeMapOpenLevel;
  static const Strings ZTClub;  ///< Club cars.
  static const Strings Elec;    ///< Electric cars, which show charge instead of fuel.
  static const Strings ZTPass;  ///< Season-pass cars.
  static const Strings HWcars;
  static const Strings Lcars;
  static const Strings SellHWcars;
  static const Strings SellLcars;
  static const Strings InAppPackCars;
  static const Strings NotSellCars;  ///< Never sold in the online car shop.
  static const Strings LeaderboardCarName;
  static const Strings ZTClubNoRemove;
  static const Strings ZTClubIcon;  ///< Club-only profile icons.
  static const Strings LunarFreeIcon;
  static const Ints ZTClubColorIndex;
  static const Strings winterSeasonColorIndex;
  static const Strings lunarSeasonColorIndex;
  static const Ints lunarPackColorIndex;
  static constexpr std::string_view MainMenuScene = "0-ASIL MENU";
  static const Ints FreeMapPrices;
  static constexpr float colorPriceRate = 0.05f;
  static constexpr float texturePriceRate = 0.1f;
  static const Strings carOrders;  ///< The garage's display order: 166 cars, all but "meganegt".

  // The last level number of each offline family, and level counts.
  static constexpr int StSonLevel = 30;
  static constexpr int TiSonLevel = 20;
  static constexpr int HaSonLevel = 20;
  static constexpr int CoSonLevel = 20;
  static constexpr int CnStSonLevel = 30;
  static constexpr int CdStSonLevel = 25;
  static constexpr int TdSonLevel = 10;
  static constexpr int TaSonLevel = 10;
  static constexpr int parkingLevelCount = 10;
  static constexpr int timeAttackLevelCount = 10;
  static constexpr int racingLevelCount = 7;
  static constexpr int dayLevelCount = 25;
  static constexpr int nightLevelCount = 30;

  /// Indexes, -1 when absent.
  static int GetCarID(std::string_view id);
  static int GetCarOrderID(std::string_view id);
  static int GetIconID(std::string_view id);
  static int GetSteeringID(std::string_view id);

  static bool CheckZtClub(std::string_view id);
  static bool CheckZtElec(std::string_view id);
  static bool CheckZtPass(std::string_view id);
  static bool CheckZtClubIcon(std::string_view id);
  static bool CheckHw(std::string_view id);
  static bool CheckL(std::string_view id);
};

}  // namespace zt
