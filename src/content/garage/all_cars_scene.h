#pragma once

namespace zt {

/// The all-cars showroom, "AllCars", loaded on top of the garage: a round hall with the car on a turntable, its own
/// camera "Camera_allcars" and lights, and far off a night test road for a minute's drive, with the driving camera
/// and controls. Also its sky for the drive, its reflection bakes, floor materials and posters.
void AddAllCarsScene();

}  // namespace zt
