#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zt {

template <class Key, class Value>
class OrderedMap;

/// The city map of an online room. The numbers travel between players in the room's "Map" property.
enum class Weather { Day = 0, Night = 1, BigCity = 2 };
/// Which city geometry a map uses.
enum class MapType { OceanCity = 0, BigCity = 1 };

/// Fixed naming tables: realtime regions, the maps and their scenes, tall vehicles, countries and a few scene names.
class Constants {
 public:
  static constexpr std::string_view MultiplayerSceneDay = "ocean_city_dusk";
  static constexpr std::string_view BigCity = "BigCityMeshCombine";
  static constexpr std::string_view Menu = "0-ASIL MENU";
  static constexpr std::string_view LoadingSc = "LoadingScreen";
  static constexpr std::string_view CharacterDayHouse = "DayHouse";
  static constexpr std::string_view CharacterNightHouse = "NightHouse";
  static constexpr std::string_view CharacterBurgerShop = "BurgerShop";
  static constexpr std::string_view CharacterCaffeeShop = "CaffeeShop";
  static constexpr std::string_view OnlineGarage = "OnlineGarage";

  /// Region code to its display name; 12 regions.
  static const OrderedMap<std::string, std::string> RelayRegionNames;
  /// Only `Day` and `BigCity` have entries.
  static const OrderedMap<Weather, MapType> weatherMapCouple;
  static const OrderedMap<Weather, std::string> weatherStringCouple;
  static const std::vector<std::string> highVehicles;
  static const std::vector<std::string> veyHighVehicles;
  /// "International" first, then the countries in alphabetical order.
  static const std::array<std::string_view, 240> CountryNames;

  /// The map whose scene bears this name; nothing for another scene.
  static std::optional<Weather> WeatherOfScene(std::string_view sceneName);
};

}  // namespace zt
