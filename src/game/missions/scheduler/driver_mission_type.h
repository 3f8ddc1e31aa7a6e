#pragma once

namespace zt {

/// The kinds of city mission. The numbers are kept by reward tables and the per-kind controllers.
enum class DriverMissionType : int {
  None = 0,
  FindKey = 1,
  Taxi = 2,
  Package = 3,
  Speed = 4,
  Pursuit = 5,
  FeedAnimal = 6,
  RescueFriend = 7,
  Drift = 8,
};

}  // namespace zt
