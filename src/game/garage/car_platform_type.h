#pragma once

namespace zt {

/// Where the garage's car list is: the owned cars, the all-cars showroom, the main menu, the car of the week or
/// the workshop.
enum class CarPlatformType { Garage = 0, AllCar = 1, Menu = 2, TWC = 3, WorkShop = 4 };

/// The car of the week stands in the showroom too.
constexpr bool InShowroom(CarPlatformType type) {
  return type == CarPlatformType::AllCar || type == CarPlatformType::TWC;
}

}  // namespace zt
