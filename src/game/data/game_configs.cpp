/*
 * Builds the game's read-only catalogues of cars, levels, profile icons and steering wheels from
 * literal tables. At start-up `Column` and `Numbers` split each table into parallel public lists,
 * one for ids and one per currency, and `LevelIds` generates the level names. The lookup methods
 * turn an id into its position through `IndexOf`, and that position then selects the price in the
 * matching lists. Nothing changes after start-up, but the order of rows carries meaning, so an
 * insertion in the middle moves the index of every later row.
 */
#include "game/data/game_configs.h"
#include "engine/scene/scene.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

namespace zt {

namespace {

// One row of the car table; its position, which is not stored in it, is the car's index. When a
// row is added, the array's declared size must grow with it: one row too many does not compile,
// while a size set too large leaves trailing rows with an empty id and zero prices.
struct CarEntry {
  // Views a string literal, which lives as long as the program, so the row owns no memory.
  std::string_view id;
  // Usually one of the two prices is 0 and the other applies, but a few rows set both, so code
  // that reads them must not assume that one excludes the other.
  int cash;
  int gold;
};

// Index, id, cash price, gold price. New cars go at the end: lobbies send a car as its index.
const std::array<CarEntry, 167> kCars = {{
    {"golf", 22000, 0},
    {"i20", 53000, 0},
    {"old car 1", 25000, 0},
    {"arteon", 34000, 0},
    {"fiat", 0, 1000},
    {"rcz", 40000, 0},
    {"civic", 47000, 0},
    {"m4", 80000, 0},
    {"old car 2", 88000, 0},
    {"mercedes coupe", 260000, 0},
    {"subaru_special", 0, 2100},
    {"q7", 215000, 0},
    {"old_mustang", 190000, 0},
    {"mustang", 0, 3000},
    {"c180", 180000, 0},
    {"tesla", 270000, 0},
    {"urus", 0, 3800},
    {"camaro", 265000, 0},
    {"panamera", 263000, 0},
    {"760li", 275000, 0},
    {"gle", 220000, 0},
    {"x6", 213000, 0},
    {"range rover", 225000, 0},
    {"volvo", 217000, 0},
    {"escalade", 227000, 0},
    {"maybach", 0, 5000},
    {"rolls royce", 310000, 0},
    {"i8", 300000, 0},
    {"laferrari", 0, 8500},
    {"veneno", 0, 14000},
    {"aventador", 1250000, 0},
    {"chiron", 2000000, 0},
    {"challenger", 253000, 0},
    {"ferrari_f355", 620000, 0},
    {"pagani", 0, 9500},
    {"ztclub_divo", 0, 14000},
    {"f488", 0, 10500},
    {"ztclub_mustang", 0, 7500},
    {"vito", 0, 4300},
    {"300c", 200000, 0},
    {"amggt", 410000, 0},
    {"hummer", 290000, 0},
    {"rs6", 290000, 0},
    {"passat", 60000, 0},
    {"amggt_venom", 0, 5700},
    {"raptor", 0, 6200},
    {"mercedesx", 0, 5000},
    {"ztclub_cybertruck", 0, 15000},
    {"ranger", 0, 5500},
    {"x5", 232000, 0},
    {"velar", 287000, 0},
    {"ram", 0, 3200},
    {"720s", 0, 10000},
    {"a7", 325000, 0},
    {"gtr_tun", 0, 11500},
    {"m8", 600000, 0},
    {"c63", 255000, 0},
    {"m1", 68000, 0},
    {"m5", 1200000, 0},
    {"rx7_tun", 0, 6000},
    {"supra", 0, 6600},
    {"government_a6", 235000, 0},
    {"government_e63", 240000, 0},
    {"ztclub_g63", 0, 15000},
    {"ztclub_limo", 0, 8000},
    {"sky_tun", 0, 8100},
    {"350z_rb", 0, 7600},
    {"m3e46_tun", 0, 8000},
    {"lancer", 0, 7400},
    {"c63bs", 0, 6000},
    {"amgs", 0, 6900},
    {"718", 0, 4500},
    {"911_rwb", 0, 5500},
    {"bent", 0, 6800},
    {"cent", 0, 12000},
    {"corv_tun", 0, 4500},
    {"fgt", 0, 7500},
    {"lc500_tun", 0, 7500},
    {"regera", 0, 13000},
    {"s15", 0, 5000},
    {"cher", 238000, 0},
    {"rs5", 490000, 0},
    {"f12", 900000, 0},
    {"q8", 305000, 0},
    {"m5e60", 510000, 0},
    {"typer", 210000, 0},
    {"charger", 293000, 0},
    {"impreza", 250000, 0},
    {"macan", 245000, 0},
    {"octavia", 56000, 0},
    {"s90_heat", 0, 10000},
    {"voiture", 0, 15000},
    {"togg", 0, 5800},
    {"a8", 335000, 0},
    {"challhell", 0, 5000},
    {"w211", 0, 5200},
    {"e34", 0, 4800},
    {"w140", 330000, 0},
    {"tourneocustom", 0, 4500},
    {"r8cabrio", 0, 10000},
    {"2107", 35000, 0},
    {"vosvos", 80000, 0},
    {"streamliner", 0, 1800},
    {"caddy", 165000, 0},
    {"s2000", 0, 4500},
    {"rav4", 193000, 0},
    {"minicooper", 0, 2500},
    {"astonmartin", 750000, 0},
    {"jaguar", 0, 4200},
    {"a180", 75000, 0},
    {"380sx", 0, 9500},
    {"dbs", 1000000, 0},
    {"fenyr", 0, 13500},
    {"avtr", 0, 8500},
    {"scirocco", 195000, 0},
    {"auditt", 0, 7000},
    {"ls500", 450000, 0},
    {"wraith", 0, 5000},
    {"vulcan", 0, 9000},
    {"corolla", 33000, 0},
    {"cla", 10, 4500},
    {"f150", 188000, 0},
    {"tiguan", 138000, 0},
    {"m36", 188000, 6500},
    {"supranew", 600000, 0},
    {"911new", 1400000, 0},
    {"taycan", 0, 12500},
    {"amarok", 240000, 0},
    {"s90s", 0, 5000},
    {"viper", 650000, 0},
    {"918", 0, 12300},
    {"lfa", 0, 13500},
    {"agera", 0, 15000},
    {"400z", 682000, 0},
    {"cls", 388000, 0},
    {"bmw", 0, 14000},
    {"miata", 0, 3500},
    {"evox", 750000, 0},
    {"sf90", 0, 15250},
    {"bronco", 400000, 0},
    {"ftype", 0, 13500},
    {"m4new", 800000, 0},
    {"308", 55000, 0},
    {"lambo", 0, 14000},
    {"culinan", 1000000, 0},
    {"s680", 0, 7000},
    {"roadster", 0, 13500},
    {"ae86", 0, 5500},
    {"lc300", 0, 5000},
    {"nsx", 0, 5000},
    {"meganegt", 0, 18500},
    {"kseng", 0, 13000},
    {"quattro", 600000, 0},
    {"newoldmustang", 0, 12500},
    {"sky_tunff", 0, 10750},
    {"lancerff", 0, 12500},
    {"350z_rbff", 0, 12750},
    {"supraff", 0, 10500},
    {"cadillac", 800000, 0},
    {"f10", 0, 11000},
    {"clsamg", 0, 9500},
    {"f30", 600000, 0},
    {"jesko", 0, 16000},
    {"guilia", 0, 8500},
    {"etron", 0, 15000},
    {"m5com", 0, 9000},
    {"911newrs", 0, 16000},
}};

// Garage display order.
const std::array<std::string_view, 166> kCarOrders = {
    "m1",
    "308",
    "golf",
    "2107",
    "old car 1",
    "vosvos",
    "arteon",
    "fiat",
    "corolla",
    "rcz",
    "civic",
    "i20",
    "a180",
    "octavia",
    "passat",
    "miata",
    "vito",
    "minicooper",
    "m4",
    "old car 2",
    "streamliner",
    "subaru_special",
    "caddy",
    "tiguan",
    "q7",
    "old_mustang",
    "mustang",
    "c180",
    "tesla",
    "government_a6",
    "cla",
    "bronco",
    "amarok",
    "urus",
    "mercedes coupe",
    "mercedesx",
    "ram",
    "camaro",
    "government_e63",
    "f150",
    "c63",
    "corv_tun",
    "s15",
    "panamera",
    "tourneocustom",
    "w211",
    "cls",
    "impreza",
    "718",
    "ftype",
    "c63bs",
    "amgs",
    "300c",
    "rx7_tun",
    "ztclub_cybertruck",
    "760li",
    "911_rwb",
    "rav4",
    "scirocco",
    "gle",
    "ztclub_limo",
    "x6",
    "ranger",
    "evox",
    "range rover",
    "ztclub_g63",
    "volvo",
    "escalade",
    "raptor",
    "ae86",
    "challenger",
    "typer",
    "maybach",
    "rolls royce",
    "s2000",
    "bent",
    "hummer",
    "cadillac",
    "charger",
    "x5",
    "e34",
    "m36",
    "macan",
    "i8",
    "supra",
    "ztclub_mustang",
    "lc300",
    "quattro",
    "bmw",
    "velar",
    "ls500",
    "astonmartin",
    "rs6",
    "culinan",
    "q8",
    "challhell",
    "jaguar",
    "cher",
    "amggt",
    "togg",
    "sky_tun",
    "350z_rb",
    "m3e46_tun",
    "lancer",
    "a7",
    "s90s",
    "w140",
    "a8",
    "nsx",
    "avtr",
    "f10",
    "clsamg",
    "lc500_tun",
    "gtr_tun",
    "m5",
    "supranew",
    "wraith",
    "f30",
    "guilia",
    "m8",
    "rs5",
    "viper",
    "dbs",
    "m5e60",
    "400z",
    "s680",
    "m4new",
    "etron",
    "auditt",
    "amggt_venom",
    "fgt",
    "newoldmustang",
    "lfa",
    "f12",
    "laferrari",
    "ferrari_f355",
    "sky_tunff",
    "lancerff",
    "350z_rbff",
    "supraff",
    "aventador",
    "720s",
    "918",
    "cent",
    "911new",
    "m5com",
    "veneno",
    "911newrs",
    "f488",
    "lambo",
    "chiron",
    "pagani",
    "s90_heat",
    "r8cabrio",
    "vulcan",
    "380sx",
    "fenyr",
    "taycan",
    "ztclub_divo",
    "regera",
    "agera",
    "roadster",
    "voiture",
    "sf90",
    "kseng",
    "jesko",
};
// Row shape shared by the icon and steering wheel tables. As with cars, the position is the index
// and the id is text, even where it looks like a number.
struct PricedId {
  std::string_view id;
  int cash;
  int gold;
};

// The ids run from "0" to "25" without a gap, so here an icon's index equals its number. The first
// two rows have a price of 0 in both currencies.
const std::array<PricedId, 26> kIcons = {
    {{"0", 0, 0},      {"1", 0, 0},      {"2", 10000, 0},  {"3", 0, 200},    {"4", 10000, 0},  {"5", 0, 300},
     {"6", 0, 300},    {"7", 0, 200},    {"8", 10000, 0},  {"9", 10000, 0},  {"10", 0, 300},   {"11", 0, 300},
     {"12", 0, 300},   {"13", 0, 300},   {"14", 10000, 0}, {"15", 0, 200},   {"16", 10000, 0}, {"17", 0, 300},
     {"18", 10000, 0}, {"19", 10000, 0}, {"20", 0, 200},   {"21", 10000, 0}, {"22", 10000, 0}, {"23", 0, 150},
     {"24", 0, 150},   {"25", 0, 150}}};

// The ids start at "1", so a wheel's index is one less than its number: "10" is at index 9, with 0
// cash and 500 gold. Using the number itself as an index would read the next wheel's prices, and
// "12" would run past the end.
const std::array<PricedId, 12> kSteeringWheels = {{{"1", 0, 300},
                                                   {"2", 35000, 0},
                                                   {"3", 0, 300},
                                                   {"4", 35000, 0},
                                                   {"5", 30000, 0},
                                                   {"6", 25000, 0},
                                                   {"7", 30000, 0},
                                                   {"8", 0, 300},
                                                   {"9", 35000, 0},
                                                   {"10", 0, 500},
                                                   {"11", 25000, 0},
                                                   {"12", 40000, 0}}};

// Offline level families: prefix and last number, in catalogue order.
const std::array<std::pair<std::string_view, int>, 8> kLevelFamilies = {
    {{"st", 24}, {"ti", 20}, {"ha", 20}, {"co", 20}, {"cnst", 20}, {"cdst", 20}, {"td", 10}, {"ta", 10}}};

// Copies one text field of each row into a list, keeping the row order that ties it to the price
// lists.
template <class Rows, class Pick>
auto Column(const Rows& rows, Pick pick) {
  // The element type comes out as `std::string`, whatever string-like type `pick` returns. The
  // expression sits inside `decltype` and is not evaluated, so `rows[0]` is not read here.
  std::vector<std::remove_cvref_t<decltype(std::string(pick(rows[0])))>> column;
  for (const auto& row : rows) column.emplace_back(pick(row));
  return column;
}

// Integer counterpart of `Column`, which cannot serve for prices because it builds a `std::string`
// from each picked value. It adds one number per row, zeros included, so that the positions stay
// aligned with the ids.
template <class Rows, class Pick>
GameConfigs::Ints Numbers(const Rows& rows, Pick pick) {
  GameConfigs::Ints column;
  for (const auto& row : rows) column.push_back(pick(row));
  return column;
}

// Joins each prefix with the numbers from 1 up to and including its last, without leading zeros,
// family after family. That gives 144 ids: "st1" to "st24" take indexes 0 to 23, "ti1" follows at
// 24 and "ta10" ends the list at 143. Raising the last number of one family shifts all families
// after it.
GameConfigs::Strings LevelIds() {
  GameConfigs::Strings levels;
  for (const auto& [prefix, last] : kLevelFamilies) {
    for (int number = 1; number <= last; ++number) levels.push_back(fmt::format("{}{}", prefix, number));
  }
  return levels;
}

// Exact, case-sensitive search from the front; with duplicates the first one wins. An unknown id
// or an empty list gives -1.
int IndexOf(const GameConfigs::Strings& list, std::string_view id) {
  const auto found = std::find(list.begin(), list.end(), id);
  return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

}  // namespace

// Defined with no entries, as are several lists below; loops over them do nothing and lookups in
// them find nothing.
const GameConfigs::Strings GameConfigs::SurpriseCars{};
// Built during static initialisation. The tables above hold only constants and are ready by then,
// but a static initialiser in another source file may run before this list is filled and must not
// read it.
const GameConfigs::Strings GameConfigs::Cars = Column(kCars, [](const CarEntry& car) { return std::string(car.id); });
// Parallel to `Cars`: "old car 1" is at index 2, so `CarPrices[2]` is 25000 and
// `CarPearlPrices[2]` is 0.
const GameConfigs::Ints GameConfigs::CarPrices = Numbers(kCars, [](const CarEntry& car) { return car.cash; });
// "Pearl" in the public names is the tables' gold column, here and for the icons.
const GameConfigs::Ints GameConfigs::CarPearlPrices = Numbers(kCars, [](const CarEntry& car) { return car.gold; });
const GameConfigs::Strings GameConfigs::Levels = LevelIds();
// `Profile` holds the icon ids; the two price lists after it share its indexes.
const GameConfigs::Strings GameConfigs::Profile =
    Column(kIcons, [](const PricedId& icon) { return std::string(icon.id); });
// Icon "3" shows how the pair reads: 0 here and 200 in `ProfilePearlsPrices`.
const GameConfigs::Ints GameConfigs::ProfilePrices = Numbers(kIcons, [](const PricedId& icon) { return icon.cash; });
const GameConfigs::Ints GameConfigs::ProfilePearlsPrices =
    Numbers(kIcons, [](const PricedId& icon) { return icon.gold; });
// Looking up a wheel takes two steps: `GetSteeringID` gives the index, which then applies to both
// wheel price lists. For "2" that is index 1, with 35000 cash and 0 gold.
const GameConfigs::Strings GameConfigs::SteeringWheels =
    Column(kSteeringWheels, [](const PricedId& skin) { return std::string(skin.id); });
const GameConfigs::Ints GameConfigs::SteeringWheelPrices =
    Numbers(kSteeringWheels, [](const PricedId& skin) { return skin.cash; });
const GameConfigs::Ints GameConfigs::SteeringWheelGoldPrices =
    Numbers(kSteeringWheels, [](const PricedId& skin) { return skin.gold; });
const GameConfigs::Strings GameConfigs::DontOpenWithNext{"1", "FunMap1", "FunMap4"};
const GameConfigs::Strings GameConfigs::Scenes{};
const GameConfigs::Strings GameConfigs::FreeMapOpenLevel{};
// While this list is empty, `CheckZtClub` is false for every id, including those that begin with
// "ztclub_"; the prefix itself is never examined.
const GameConfigs::Strings GameConfigs::ZTClub{};
// The entries must match the ids in `kCars` letter for letter. Nothing links the two, so an id
// renamed there silently drops out of this list.
const GameConfigs::Strings GameConfigs::Elec{"tesla", "taycan", "ztclub_cybertruck", "roadster"};
const GameConfigs::Strings GameConfigs::ZTPass{};
const GameConfigs::Strings GameConfigs::HWcars{};
const GameConfigs::Strings GameConfigs::Lcars{};
const GameConfigs::Strings GameConfigs::SellHWcars{};
const GameConfigs::Strings GameConfigs::SellLcars{};
const GameConfigs::Strings GameConfigs::InAppPackCars{};
// The car named here still has its row and price in the car table; being listed changes neither,
// so code that sells cars has to consult this list itself.
const GameConfigs::Strings GameConfigs::NotSellCars{"m1"};
const GameConfigs::Strings GameConfigs::LeaderboardCarName{"fenyr"};
const GameConfigs::Strings GameConfigs::ZTClubNoRemove{};
const GameConfigs::Strings GameConfigs::ZTClubIcon{};
const GameConfigs::Strings GameConfigs::LunarFreeIcon{};
const GameConfigs::Ints GameConfigs::ZTClubColorIndex{};
// This list and the next hold text, unlike `ZTClubColorIndex` and `lunarPackColorIndex`, which
// hold integers.
const GameConfigs::Strings GameConfigs::winterSeasonColorIndex{};
const GameConfigs::Strings GameConfigs::lunarSeasonColorIndex{};
const GameConfigs::Ints GameConfigs::lunarPackColorIndex{};
const GameConfigs::Ints GameConfigs::FreeMapPrices{};
// Holds ids in display order, not indexes, so the order can be rearranged without changing any
// car's index in `Cars`.
const GameConfigs::Strings GameConfigs::carOrders =
    Column(kCarOrders, [](std::string_view id) { return std::string(id); });

// Test for -1 before using the result as an index: converted to an unsigned size it becomes a huge
// number, far outside the price lists.
int GameConfigs::GetCarID(std::string_view id) { return IndexOf(Cars, id); }
// A display position, not to be mixed with `GetCarID`: "old car 1" is 4 here but 2 there. The
// display table has 166 entries against 167 cars, so an id that `GetCarID` knows can still give -1
// here.
int GameConfigs::GetCarOrderID(std::string_view id) { return IndexOf(carOrders, id); }
int GameConfigs::GetIconID(std::string_view id) { return IndexOf(Profile, id); }
int GameConfigs::GetSteeringID(std::string_view id) { return IndexOf(SteeringWheels, id); }
bool GameConfigs::CheckZtClub(std::string_view id) { return IndexOf(ZTClub, id) >= 0; }
// Compared with 0 because the first entry has index 0, which would count as false if the index
// were used as a condition. "roadster" is found at index 3, so it gives true.
bool GameConfigs::CheckZtElec(std::string_view id) { return IndexOf(Elec, id) >= 0; }
bool GameConfigs::CheckZtPass(std::string_view id) { return IndexOf(ZTPass, id) >= 0; }
bool GameConfigs::CheckZtClubIcon(std::string_view id) { return IndexOf(ZTClubIcon, id) >= 0; }
bool GameConfigs::CheckHw(std::string_view id) { return IndexOf(HWcars, id) >= 0; }
bool GameConfigs::CheckL(std::string_view id) { return IndexOf(Lcars, id) >= 0; }

}  // namespace zt
