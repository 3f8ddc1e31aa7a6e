/*
 * Turns a fixed table of cars into full specs, with size, mass, torque and top speed derived
 * instead of stored. Each row gives an id, a price, a body style and a drive; the style supplies
 * base proportions, a hash of the id varies them slightly, and the car's place in the price order
 * sets its performance. The result is built once, on first use, and shared by reference
 * afterwards. Two hand-written specs live in a separate list, so they take no part in the price
 * ranking, but lookup by id covers both lists.
 */
#include "content/cars/car_catalogue.h"
#include "engine/base/color.h"

#include <algorithm>
#include <cstdio>

namespace zt::cars {
namespace {

using W = KVD_CarControllerV3::WheelType;

// Rows are filled by position, so a change in field order means changing the whole table. Cash and
// gold do not reach the spec separately: Build adds them into a single value. Row order matters
// too, since it is the order of AllCarSpecs, and the first row is what CarSpecOf returns for an
// unknown id.
struct Row {
  const char* id;
  int cash;
  int gold;
  BodyStyle style;
  W drive;
};

// clang-format off
const Row kRows[] = {
    {"golf", 22000, 0, BodyStyle::Hatchback, W::FWD},
    {"i20", 53000, 0, BodyStyle::Hatchback, W::FWD},
    {"old car 1", 25000, 0, BodyStyle::Classic, W::RWD},
    {"arteon", 34000, 0, BodyStyle::Saloon, W::FWD},
    {"fiat", 0, 1000, BodyStyle::Hatchback, W::FWD},
    {"rcz", 40000, 0, BodyStyle::Coupe, W::RWD},
    {"civic", 47000, 0, BodyStyle::Hatchback, W::FWD},
    {"m4", 80000, 0, BodyStyle::Coupe, W::RWD},
    {"old car 2", 88000, 0, BodyStyle::Classic, W::RWD},
    {"mercedes coupe", 260000, 0, BodyStyle::Coupe, W::RWD},
    {"subaru_special", 0, 2100, BodyStyle::Saloon, W::AWD},
    {"q7", 215000, 0, BodyStyle::Suv, W::AWD},
    {"old_mustang", 190000, 0, BodyStyle::Muscle, W::RWD},
    {"mustang", 0, 3000, BodyStyle::Muscle, W::RWD},
    {"c180", 180000, 0, BodyStyle::Saloon, W::RWD},
    {"tesla", 270000, 0, BodyStyle::Saloon, W::AWD},
    {"urus", 0, 3800, BodyStyle::Suv, W::AWD},
    {"camaro", 265000, 0, BodyStyle::Muscle, W::RWD},
    {"panamera", 263000, 0, BodyStyle::Saloon, W::AWD},
    {"760li", 275000, 0, BodyStyle::Saloon, W::RWD},
    {"gle", 220000, 0, BodyStyle::Suv, W::AWD},
    {"x6", 213000, 0, BodyStyle::Suv, W::AWD},
    {"range rover", 225000, 0, BodyStyle::Suv, W::AWD},
    {"volvo", 217000, 0, BodyStyle::Estate, W::FWD},
    {"escalade", 227000, 0, BodyStyle::Suv, W::AWD},
    {"maybach", 0, 5000, BodyStyle::Saloon, W::RWD},
    {"rolls royce", 310000, 0, BodyStyle::Saloon, W::AWD},
    {"i8", 300000, 0, BodyStyle::Supercar, W::AWD},
    {"laferrari", 0, 8500, BodyStyle::Supercar, W::RWD},
    {"veneno", 0, 14000, BodyStyle::Supercar, W::AWD},
    {"aventador", 1250000, 0, BodyStyle::Supercar, W::AWD},
    {"chiron", 2000000, 0, BodyStyle::Supercar, W::AWD},
    {"challenger", 253000, 0, BodyStyle::Muscle, W::RWD},
    {"ferrari_f355", 620000, 0, BodyStyle::Supercar, W::RWD},
    {"pagani", 0, 9500, BodyStyle::Supercar, W::RWD},
    {"ztclub_divo", 0, 14000, BodyStyle::Supercar, W::RWD},
    {"f488", 0, 10500, BodyStyle::Supercar, W::RWD},
    {"ztclub_mustang", 0, 7500, BodyStyle::Muscle, W::RWD},
    {"vito", 0, 4300, BodyStyle::Van, W::FWD},
    {"300c", 200000, 0, BodyStyle::Saloon, W::RWD},
    {"amggt", 410000, 0, BodyStyle::Coupe, W::RWD},
    {"hummer", 290000, 0, BodyStyle::Suv, W::AWD},
    {"rs6", 290000, 0, BodyStyle::Estate, W::AWD},
    {"passat", 60000, 0, BodyStyle::Estate, W::FWD},
    {"amggt_venom", 0, 5700, BodyStyle::Coupe, W::RWD},
    {"raptor", 0, 6200, BodyStyle::Pickup, W::AWD},
    {"mercedesx", 0, 5000, BodyStyle::Pickup, W::AWD},
    {"ztclub_cybertruck", 0, 15000, BodyStyle::Pickup, W::AWD},
    {"ranger", 0, 5500, BodyStyle::Pickup, W::AWD},
    {"x5", 232000, 0, BodyStyle::Suv, W::AWD},
    {"velar", 287000, 0, BodyStyle::Suv, W::AWD},
    {"ram", 0, 3200, BodyStyle::Pickup, W::AWD},
    {"720s", 0, 10000, BodyStyle::Supercar, W::RWD},
    {"a7", 325000, 0, BodyStyle::Saloon, W::AWD},
    {"gtr_tun", 0, 11500, BodyStyle::Coupe, W::AWD},
    {"m8", 600000, 0, BodyStyle::Coupe, W::RWD},
    {"c63", 255000, 0, BodyStyle::Saloon, W::RWD},
    {"m1", 68000, 0, BodyStyle::Hatchback, W::RWD},
    {"m5", 1200000, 0, BodyStyle::Saloon, W::RWD},
    {"rx7_tun", 0, 6000, BodyStyle::Coupe, W::RWD},
    {"supra", 0, 6600, BodyStyle::Coupe, W::RWD},
    {"government_a6", 235000, 0, BodyStyle::Saloon, W::RWD},
    {"government_e63", 240000, 0, BodyStyle::Saloon, W::RWD},
    {"ztclub_g63", 0, 15000, BodyStyle::Suv, W::AWD},
    {"ztclub_limo", 0, 8000, BodyStyle::Saloon, W::RWD},
    {"sky_tun", 0, 8100, BodyStyle::Coupe, W::RWD},
    {"350z_rb", 0, 7600, BodyStyle::Coupe, W::RWD},
    {"m3e46_tun", 0, 8000, BodyStyle::Coupe, W::RWD},
    {"lancer", 0, 7400, BodyStyle::Saloon, W::AWD},
    {"c63bs", 0, 6000, BodyStyle::Coupe, W::RWD},
    {"amgs", 0, 6900, BodyStyle::Coupe, W::RWD},
    {"718", 0, 4500, BodyStyle::Coupe, W::RWD},
    {"911_rwb", 0, 5500, BodyStyle::Coupe, W::RWD},
    {"bent", 0, 6800, BodyStyle::Coupe, W::RWD},
    {"cent", 0, 12000, BodyStyle::Supercar, W::RWD},
    {"corv_tun", 0, 4500, BodyStyle::Muscle, W::RWD},
    {"fgt", 0, 7500, BodyStyle::Supercar, W::RWD},
    {"lc500_tun", 0, 7500, BodyStyle::Coupe, W::RWD},
    {"regera", 0, 13000, BodyStyle::Supercar, W::AWD},
    {"s15", 0, 5000, BodyStyle::Coupe, W::RWD},
    {"cher", 238000, 0, BodyStyle::Saloon, W::RWD},
    {"rs5", 490000, 0, BodyStyle::Coupe, W::AWD},
    {"f12", 900000, 0, BodyStyle::Coupe, W::RWD},
    {"q8", 305000, 0, BodyStyle::Suv, W::AWD},
    {"m5e60", 510000, 0, BodyStyle::Saloon, W::RWD},
    {"typer", 210000, 0, BodyStyle::Hatchback, W::FWD},
    {"charger", 293000, 0, BodyStyle::Muscle, W::RWD},
    {"impreza", 250000, 0, BodyStyle::Saloon, W::AWD},
    {"macan", 245000, 0, BodyStyle::Suv, W::AWD},
    {"octavia", 56000, 0, BodyStyle::Estate, W::FWD},
    {"s90_heat", 0, 10000, BodyStyle::Estate, W::FWD},
    {"voiture", 0, 15000, BodyStyle::Classic, W::FWD},
    {"togg", 0, 5800, BodyStyle::Hatchback, W::FWD},
    {"a8", 335000, 0, BodyStyle::Saloon, W::AWD},
    {"challhell", 0, 5000, BodyStyle::Muscle, W::RWD},
    {"w211", 0, 5200, BodyStyle::Saloon, W::RWD},
    {"e34", 0, 4800, BodyStyle::Classic, W::RWD},
    {"w140", 330000, 0, BodyStyle::Saloon, W::RWD},
    {"tourneocustom", 0, 4500, BodyStyle::Van, W::FWD},
    {"r8cabrio", 0, 10000, BodyStyle::Convertible, W::RWD},
    {"2107", 35000, 0, BodyStyle::Classic, W::FWD},
    {"vosvos", 80000, 0, BodyStyle::Classic, W::RWD},
    {"streamliner", 0, 1800, BodyStyle::Classic, W::RWD},
    {"caddy", 165000, 0, BodyStyle::Van, W::FWD},
    {"s2000", 0, 4500, BodyStyle::Convertible, W::RWD},
    {"rav4", 193000, 0, BodyStyle::Suv, W::FWD},
    {"minicooper", 0, 2500, BodyStyle::Hatchback, W::FWD},
    {"astonmartin", 750000, 0, BodyStyle::Coupe, W::RWD},
    {"jaguar", 0, 4200, BodyStyle::Saloon, W::RWD},
    {"a180", 75000, 0, BodyStyle::Hatchback, W::FWD},
    {"380sx", 0, 9500, BodyStyle::Classic, W::RWD},
    {"dbs", 1000000, 0, BodyStyle::Coupe, W::RWD},
    {"fenyr", 0, 13500, BodyStyle::Supercar, W::RWD},
    {"avtr", 0, 8500, BodyStyle::Supercar, W::RWD},
    {"scirocco", 195000, 0, BodyStyle::Coupe, W::FWD},
    {"auditt", 0, 7000, BodyStyle::Coupe, W::FWD},
    {"ls500", 450000, 0, BodyStyle::Saloon, W::RWD},
    {"wraith", 0, 5000, BodyStyle::Coupe, W::RWD},
    {"vulcan", 0, 9000, BodyStyle::Supercar, W::RWD},
    {"corolla", 33000, 0, BodyStyle::Hatchback, W::FWD},
    {"cla", 10, 4500, BodyStyle::Saloon, W::FWD},
    {"f150", 188000, 0, BodyStyle::Pickup, W::AWD},
    {"tiguan", 138000, 0, BodyStyle::Suv, W::FWD},
    {"m36", 188000, 6500, BodyStyle::Coupe, W::RWD},
    {"supranew", 600000, 0, BodyStyle::Coupe, W::RWD},
    {"911new", 1400000, 0, BodyStyle::Coupe, W::RWD},
    {"taycan", 0, 12500, BodyStyle::Coupe, W::AWD},
    {"amarok", 240000, 0, BodyStyle::Pickup, W::AWD},
    {"s90s", 0, 5000, BodyStyle::Saloon, W::RWD},
    {"viper", 650000, 0, BodyStyle::Muscle, W::RWD},
    {"918", 0, 12300, BodyStyle::Convertible, W::AWD},
    {"lfa", 0, 13500, BodyStyle::Supercar, W::RWD},
    {"agera", 0, 15000, BodyStyle::Supercar, W::AWD},
    {"400z", 682000, 0, BodyStyle::Coupe, W::RWD},
    {"cls", 388000, 0, BodyStyle::Saloon, W::RWD},
    {"bmw", 0, 14000, BodyStyle::Coupe, W::RWD},
    {"miata", 0, 3500, BodyStyle::Convertible, W::RWD},
    {"evox", 750000, 0, BodyStyle::Saloon, W::AWD},
    {"sf90", 0, 15250, BodyStyle::Supercar, W::AWD},
    {"bronco", 400000, 0, BodyStyle::Suv, W::AWD},
    {"ftype", 0, 13500, BodyStyle::Coupe, W::RWD},
    {"m4new", 800000, 0, BodyStyle::Coupe, W::RWD},
    {"308", 55000, 0, BodyStyle::Hatchback, W::FWD},
    {"lambo", 0, 14000, BodyStyle::Supercar, W::AWD},
    {"culinan", 1000000, 0, BodyStyle::Suv, W::AWD},
    {"s680", 0, 7000, BodyStyle::Saloon, W::RWD},
    {"roadster", 0, 13500, BodyStyle::Convertible, W::RWD},
    {"ae86", 0, 5500, BodyStyle::Classic, W::RWD},
    {"lc300", 0, 5000, BodyStyle::Suv, W::AWD},
    {"nsx", 0, 5000, BodyStyle::Coupe, W::AWD},
    {"meganegt", 0, 18500, BodyStyle::Hatchback, W::FWD},
    {"kseng", 0, 13000, BodyStyle::Supercar, W::RWD},
    {"quattro", 600000, 0, BodyStyle::Classic, W::AWD},
    {"newoldmustang", 0, 12500, BodyStyle::Muscle, W::RWD},
    {"sky_tunff", 0, 10750, BodyStyle::Coupe, W::RWD},
    {"lancerff", 0, 12500, BodyStyle::Saloon, W::AWD},
    {"350z_rbff", 0, 12750, BodyStyle::Coupe, W::RWD},
    {"supraff", 0, 10500, BodyStyle::Coupe, W::RWD},
    {"cadillac", 800000, 0, BodyStyle::Classic, W::RWD},
    {"f10", 0, 11000, BodyStyle::Saloon, W::RWD},
    {"clsamg", 0, 9500, BodyStyle::Saloon, W::RWD},
    {"f30", 600000, 0, BodyStyle::Saloon, W::RWD},
    {"jesko", 0, 16000, BodyStyle::Supercar, W::AWD},
    {"guilia", 0, 8500, BodyStyle::Saloon, W::RWD},
    {"etron", 0, 15000, BodyStyle::Suv, W::AWD},
    {"m5com", 0, 9000, BodyStyle::Saloon, W::RWD},
    {"911newrs", 0, 16000, BodyStyle::Coupe, W::RWD},};
// clang-format on

/// The proportions of each family: length, width, height, wheelbase, wheel radius, clearance, mass and how its power
/// and top speed compare with a sports car of the same price.
struct Family {
  // FamilyOf fills these by position, and as they are all floats the compiler will not notice two
  // swapped numbers. The last two are plain multipliers, where 1 leaves the price-based torque or
  // speed as it is.
  float length, width, height, wheelbase, wheelRadius, clearance, mass, power, speed;
};

// There is no default case, so compilers that check switches over enums can point out a style
// without an entry. Such a style would fall through to the zeros at the end, and Build would then
// divide zero by zero when it scales the wheelbase.
constexpr Family FamilyOf(BodyStyle style) {
  switch (style) {
    case BodyStyle::Hatchback:
      return {4.05f, 1.78f, 1.45f, 2.55f, 0.31f, 0.30f, 1250, 0.85f, 0.85f};
    case BodyStyle::Saloon:
      return {4.75f, 1.84f, 1.44f, 2.85f, 0.33f, 0.30f, 1600, 0.95f, 0.95f};
    case BodyStyle::Estate:
      return {4.80f, 1.84f, 1.50f, 2.85f, 0.33f, 0.30f, 1650, 0.9f, 0.9f};
    case BodyStyle::Coupe:
      return {4.45f, 1.85f, 1.32f, 2.65f, 0.33f, 0.27f, 1450, 1.0f, 1.0f};
    case BodyStyle::Muscle:
      return {4.85f, 1.92f, 1.36f, 2.85f, 0.35f, 0.29f, 1700, 1.1f, 0.95f};
    case BodyStyle::Supercar:
      return {4.55f, 1.98f, 1.16f, 2.68f, 0.34f, 0.24f, 1400, 1.2f, 1.15f};
    case BodyStyle::Convertible:
      return {4.15f, 1.76f, 1.24f, 2.45f, 0.31f, 0.26f, 1250, 0.95f, 0.95f};
    case BodyStyle::Classic:
      return {4.30f, 1.72f, 1.45f, 2.55f, 0.32f, 0.32f, 1200, 0.75f, 0.75f};
    case BodyStyle::Suv:
      return {4.85f, 1.98f, 1.78f, 2.90f, 0.39f, 0.38f, 2100, 1.0f, 0.85f};
    case BodyStyle::Pickup:
      return {5.40f, 2.00f, 1.85f, 3.35f, 0.40f, 0.40f, 2200, 1.0f, 0.8f};
    case BodyStyle::Van:
      return {5.05f, 1.98f, 1.95f, 3.10f, 0.34f, 0.34f, 2100, 0.8f, 0.72f};
  }
  // Reached only when no case matches; every proportion is then zero.
  return {};
}

/// A restrained palette of paints; each car takes one by its id.
constexpr Color kPaints[] = {Color::Hex(0xc8322c), Color::Hex(0x1f4e8c), Color::Hex(0xe8e6e1), Color::Hex(0x2b2d31),
                             Color::Hex(0x7c8a94), Color::Hex(0xd98c1f), Color::Hex(0x2f6b4a), Color::Hex(0x5b2a6e),
                             Color::Hex(0x3fa7c4), Color::Hex(0xb9a27a), Color::Hex(0x8e1b2c), Color::Hex(0xf2c230),
                             Color::Hex(0x16324f), Color::Hex(0xa7b4bd)};

// 32-bit FNV-1a: xor in a byte, then multiply, with unsigned wraparound as part of the method. The
// cast to uint8_t keeps bytes above 127 from being sign-extended where char is signed. The result
// depends on the text alone, so a car keeps its look from run to run; renaming an id changes its
// paint and proportions.
uint32_t Hash(std::string_view text) {
  uint32_t hash = 2166136261u;
  for (char c : text) hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
  return hash;
}

/// -1..1, a different one for each salt.
float Wobble(uint32_t seed, int salt) { return static_cast<float>((seed >> (salt * 5 % 27)) % 1000) / 500.0f - 1.0f; }

// Works in two passes, because a car's rank needs the values of all the rows before the first spec
// can be finished. The values stay in row order, while a sorted copy serves to find ranks.
std::vector<CarSpec> Build() {
  constexpr float kGoldRate = 120;  // cash for one gold, for ranking only
  std::vector<float> values;
  // A price of 1000 gold counts as 120000, level with that much cash. The sums here are whole
  // numbers small enough for a float to hold exactly, so equal prices compare equal below.
  for (const Row& row : kRows) values.push_back(static_cast<float>(row.cash) + row.gold * kGoldRate);
  std::vector<float> sorted = values;
  std::sort(sorted.begin(), sorted.end());
  std::vector<CarSpec> specs;
  for (size_t i = 0; i < std::size(kRows); ++i) {
    const Row& row = kRows[i];
    const Family family = FamilyOf(row.style);
    CarSpec spec;
    spec.id = row.id;
    spec.style = row.style;
    spec.seed = Hash(row.id);
    spec.value = values[i];
    // The rank is the position in the sorted prices, scaled to 0..1, and not the price itself, so
    // one very dear car does not squeeze the others together. Equal values share the lowest
    // position: 5000 gold and 600000 cash get the same rank. Adding or repricing a row can
    // therefore shift the torque and top speed of other cars. The divisor needs at least two rows.
    const float rank = static_cast<float>(std::lower_bound(sorted.begin(), sorted.end(), values[i]) - sorted.begin()) /
                       static_cast<float>(sorted.size() - 1);
    const uint32_t seed = spec.seed;
    // Each salt reads the seed from a different bit, so length, width and height vary separately.
    // With a remainder of 750, Wobble gives 0.5, and a hatchback's 4.05 grows by 2 percent to
    // 4.131.
    spec.length = family.length * (1 + 0.04f * Wobble(seed, 1));
    spec.width = family.width * (1 + 0.025f * Wobble(seed, 2));
    spec.height = family.height * (1 + 0.035f * Wobble(seed, 3));
    // Scaled by the length already varied above, so the axles keep their share of the car: the
    // hatchback stretched to 4.131 gets a wheelbase of 2.601 instead of 2.55. The length must be
    // set first.
    spec.wheelbase = family.wheelbase * spec.length / family.length;
    spec.wheelRadius = family.wheelRadius * (1 + 0.04f * Wobble(seed, 4));
    spec.clearance = family.clearance;
    // The index depends on the palette's size, so adding or removing a paint recolours many cars,
    // not just one.
    spec.paint = kPaints[seed % std::size(kPaints)];
    spec.mass = family.mass * (1 + 0.05f * Wobble(seed, 5));
    spec.drive = row.drive;
    // Power and top speed rise with the price.
    spec.engineTorque = (2000 + 2200 * rank) * family.power * spec.mass / 1500;
    // The cheapest row, "golf", has rank 0 and gets 175 * 0.85 = 148.75; the dearest, "meganegt",
    // has rank 1 and gets 340 * 0.85 = 289.
    spec.maxspeed = (175 + 165 * rank) * family.speed;
    specs.push_back(spec);
  }
  return specs;
}

}  // namespace

// The style's numeric value is the index, so the names must stay in the order of the BodyStyle
// enumerators, and a new style needs a name here as well as a case in FamilyOf. The views point at
// string literals and stay valid after the return.
std::string_view BodyStyleName(BodyStyle style) {
  constexpr std::string_view kNames[] = {"Hatchback",   "Saloon",  "Estate", "Coupe",  "Muscle", "Supercar",
                                         "Convertible", "Classic", "Suv",    "Pickup", "Van"};
  return kNames[static_cast<int>(style)];
}

int DrivenWheels(const CarSpec& spec) { return spec.drive == W::AWD || spec.drive == W::BIASED ? 4 : 2; }

// Engine torque counts once per driven wheel, so four-wheel drive doubles the pull. Build makes
// torque proportional to mass, so for catalogue cars the mass cancels out here, leaving rank,
// family power, drive and wheel radius to decide the time. A torqueFactor of 1 gives the spec's
// own figure.
std::string AccelerationText(const CarSpec& spec, float torqueFactor) {
  // The pull off the line through the wheels, less grip and gears.
  const float wheelTorque = spec.engineTorque * torqueFactor * static_cast<float>(DrivenWheels(spec));
  const float pull = wheelTorque / spec.wheelRadius * 0.45f;
  // The floor of 1 under the pull avoids a division by zero when the torque factor is 0; the time
  // then ends at the upper limit, 19.9. For the truck, 27.8 * 4200 / 13230 is about 8.83, shown as
  // "8.8 s".
  const float seconds = std::clamp(27.8f * spec.mass / std::max(pull, 1.0f), 2.4f, 19.9f);
  char text[32];
  std::snprintf(text, sizeof text, "%.1f s", seconds);
  return text;
}

// Build runs on the first call, and the language makes that initialisation thread-safe. The vector
// never changes afterwards, so references to its elements hold until static objects are destroyed
// at exit.
const std::vector<CarSpec>& AllCarSpecs() {
  static const std::vector<CarSpec> specs = Build();
  return specs;
}

const std::vector<CarSpec>& OffCatalogueSpecs() {
  static const std::vector<CarSpec> specs = [] {
    // The truck that tows the trailers: a long, tall cab-and-box on big wheels, slow and strong.
    CarSpec truck;
    truck.id = "truck";
    truck.style = BodyStyle::Van;
    truck.length = 6.6f;
    truck.width = 2.3f;
    truck.height = 2.6f;
    truck.wheelbase = 4.1f;
    truck.wheelRadius = 0.48f;
    truck.clearance = 0.42f;
    truck.paint = Color::Hex(0xd98c1f);
    truck.mass = 4200;
    // Build's torque formula at rank 1, where 2000 + 2200 makes 4200, with 0.6 as the power
    // factor: 7056. The mass is written out again here, so change both together.
    truck.engineTorque = 4200 * 4200.0f / 1500 * 0.6f;
    truck.maxspeed = 150;
    truck.drive = W::RWD;
    truck.seed = Hash("truck");
    // The snowman hunt's reward: a short, high winter runabout, white with an icy blue.
    CarSpec snowmobile;
    snowmobile.id = "snowmobile";
    snowmobile.style = BodyStyle::Suv;
    snowmobile.length = 3.9f;
    snowmobile.width = 1.8f;
    snowmobile.height = 1.7f;
    snowmobile.wheelbase = 2.45f;
    snowmobile.wheelRadius = 0.38f;
    snowmobile.clearance = 0.34f;
    snowmobile.paint = Color::Hex(0xdfeaf2);
    snowmobile.mass = 1450;
    // The same formula with a power factor of 0.55, giving 2233; the first 1450 repeats the mass
    // above.
    snowmobile.engineTorque = 1450 * 4200.0f / 1500 * 0.55f;
    snowmobile.maxspeed = 170;
    snowmobile.drive = W::AWD;
    snowmobile.seed = Hash("snowmobile");
    return std::vector<CarSpec>{truck, snowmobile};
  }();
  return specs;
}

// Catalogue cars come first, then the other two. Each call builds a new vector, but the pointers
// lead into the shared static lists, so they are never null and outlast the returned vector.
std::vector<const CarSpec*> EveryCarSpec() {
  std::vector<const CarSpec*> every;
  for (const auto* list : {&AllCarSpecs(), &OffCatalogueSpecs()}) {
    for (const CarSpec& spec : *list) every.push_back(&spec);
  }
  return every;
}

// A linear search by exact id, spaces and case included, with the catalogue taking precedence.
const CarSpec& CarSpecOf(std::string_view id) {
  for (const CarSpec& spec : AllCarSpecs()) {
    if (spec.id == id) return spec;
  }
  for (const CarSpec& spec : OffCatalogueSpecs()) {
    if (spec.id == id) return spec;
  }
  // An unknown or empty id gives the first catalogue car, "golf", so callers always get a usable
  // spec but cannot tell from it alone that the lookup failed.
  return AllCarSpecs().front();
}

}  // namespace zt::cars
