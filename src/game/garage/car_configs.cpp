/*
 * Holds the car settings asset with its small editing steps, and the helpers that turn car ids and
 * object names into other forms. The editing methods share searchText as the key of the current
 * car: FindCar copies that car's entry into the loose fields, and SavePosition writes only the
 * position back.
 */
#include "game/garage/car_configs.h"

#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "game/data/database.h"
#include "game/data/game_configs.h"

namespace zt {

std::string_view SpecialCarTypeName(SpecialCarType type) {
  // The enum value is the row number, so rows must keep the order of SpecialCarType. The numbers
  // in the names have gaps: "ZentaroPassCar_12" is row 24, right after "ZentaroPassCar_10".
  static constexpr std::string_view kNames[] = {"Leaderboard",
                                                "ZTClub",
                                                "Halloween",
                                                "InviteCar",
                                                "Venom",
                                                "DailyReward",
                                                "DriftPack",
                                                "SpecialPack",
                                                "SUV",
                                                "YetiFreeCar",
                                                "LunarPack",
                                                "LunarFreeCar",
                                                "Government",
                                                "Special2020",
                                                "ZentaroPassCar",
                                                "ZentaroPassCar_2",
                                                "ZentaroPassCar_3",
                                                "ZentaroPassCar_4",
                                                "ZentaroPassCar_5",
                                                "ZentaroPassCar_6",
                                                "ZentaroPassCar_7",
                                                "ZentaroPassCar_8",
                                                "ZentaroPassCar_9",
                                                "ZentaroPassCar_10",
                                                "ZentaroPassCar_12",
                                                "ZentaroPassCar_13",
                                                "ZentaroPassCar_14",
                                                "ZentaroPassCar_15",
                                                "ZentaroPassCar_16",
                                                "ZentaroPassCar_17",
                                                "ZentaroPassCar_18",
                                                "ZentaroPassCar_19",
                                                "ZentaroPassCar_20",
                                                "ZentaroPassCar_21",
                                                "ZentaroPassCar_24",
                                                "Special2021",
                                                "FindSnowman"};
  const auto index = static_cast<size_t>(type);
  // A value past the table yields an empty name instead of a read out of bounds.
  return index < std::size(kNames) ? kNames[index] : std::string_view();
}

Asset<CarConfigs> CarConfigs::Instance() {
  static Asset<CarConfigs> instance;
  // Loaded on first use and then shared. An empty result is not kept as final: the next call tries
  // the load again.
  if (!instance) instance = Resources::Load<CarConfigs>(kPath);
  return instance;
}

void CarConfigs::FindCar() {
  const auto found = carList.find(searchText);
  // An unknown id leaves the fields of the car found before in place.
  if (found == carList.end()) return;
  const CarInfoList& car = found->second;
  Category = car.category;
  Brake = car.brake;
  Power = car.power;
  Top_Speed = car.topSpeed;
  year = car.year;
  newPos = car.position;
}

void CarConfigs::GetCurrentCar() {
  searchText = Database::Instance().CurrentCar();
  FindCar();
}

void CarConfigs::SavePosition() {
  // Writes to the car that searchText names now, not the one last found. After changing
  // searchText, run FindCar first, or newPos still holds the previous car's position.
  auto found = carList.find(searchText);
  if (found != carList.end()) found.value().position = newPos;
}

void CarConfigs::FillCategories() {
  for (const auto& [id, car] : carList) {
    // Adds only missing categories, so positions already entered survive a repeated call.
    if (!positions.contains(car.category)) positions[car.category] = NameHolderInfos{};
  }
}

std::string CarIdOfObject(std::string_view objectName) {
  std::string name(objectName);
  // Removes every "(Clone)", the suffix the engine gives to copied objects, so
  // "sky_tun(Clone)(Clone)" becomes "sky_tun". The 7 is the length of that mark.
  for (size_t at; (at = name.find("(Clone)")) != std::string::npos;) name.erase(at, 7);
  return name;
}

void CarIsSpecial::OnWake() {
  carName = CarIdOfObject(Object().Name());
  // Negative when the id is not known to GameConfigs, so check it before using it as an index.
  carIndex = GameConfigs::GetCarID(carName);
}

const std::vector<std::string> SpecialStates::spec = {"venom", "special", "s15", "lc500_tun", "sky_tun"};

bool SpecialStates::CheckNames(std::string_view carName) {
  for (const std::string& name : spec) {
    // Matches anywhere in the id and minds case: "s15_drift" counts as special, "S15" does not. A
    // short new entry in spec can therefore catch unrelated ids.
    if (carName.find(name) != std::string_view::npos) return true;
  }
  return false;
}

std::string CarDisplayName(std::string_view carId) {
  std::string name(carId);
  for (char& c : name) {
    // Changes only the letters a to z, whatever the locale, and leaves other bytes alone:
    // "lc500_tun" becomes "LC500 TUN".
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c == '_') c = ' ';
  }
  return name;
}

const std::vector<std::string>& CarCategories() {
  // Leaves out "SERVICE" and "CARRIER", which the showroom filter does offer. The list is built
  // once, so the returned reference stays valid between calls.
  static const std::vector<std::string> categories = {"SUPERSPORT", "SPORT", "CLASSIC", "SUV",
                                                      "HATCHBACK",  "SEDAN", "LUXURY"};
  return categories;
}

}  // namespace zt
