#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/color.h"
#include "game/vehicle/kvd_car_controller_v3.h"

namespace zt::cars {

/// The families of car bodies. Each has its own silhouette, told apart at a glance.
enum class BodyStyle { Hatchback, Saloon, Estate, Coupe, Muscle, Supercar, Convertible, Classic, Suv, Pickup, Van };

std::string_view BodyStyleName(BodyStyle style);

/// What one car of the catalogue is: its body, its size and its drivetrain. Lengths in metres.
struct CarSpec {
  std::string id;
  BodyStyle style = BodyStyle::Hatchback;
  float length = 4.2f;
  float width = 1.8f;
  float height = 1.45f;
  float wheelbase = 2.6f;
  float wheelRadius = 0.33f;
  float clearance = 0.3f;  ///< Underside above the road at rest.
  Color paint;
  float mass = 1500;          ///< kg.
  float engineTorque = 2000;  ///< N·m per driven wheel.
  float maxspeed = 220;       ///< km/h.
  KVD_CarControllerV3::WheelType drive = KVD_CarControllerV3::WheelType::RWD;
  float value = 0;    ///< The price in cash, with gold counted at its exchange rate.
  uint32_t seed = 0;  ///< Varies the details of the body.
};

/// Every car of the game, in catalogue order.
const std::vector<CarSpec>& AllCarSpecs();
/// Cars that exist but are not sold in the catalogue: the truck, which only comes as a gift, and the snowmobile of
/// the snowman hunt.
const std::vector<CarSpec>& OffCatalogueSpecs();
/// Every car that has a template: the catalogue's, then those it does not sell.
std::vector<const CarSpec*> EveryCarSpec();
/// The car with this id; an unknown id gives the first car.
const CarSpec& CarSpecOf(std::string_view id);
/// Wheels that the engine drives: four for all-wheel drive, else two.
int DrivenWheels(const CarSpec& spec);
/// The 0-100 km/h time shown for the car, such as "6.3 s", with its engine torque raised by this factor.
std::string AccelerationText(const CarSpec& spec, float torqueFactor = 1);

}  // namespace zt::cars
