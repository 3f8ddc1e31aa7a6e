#pragma once

#include "content/cars/car_catalogue.h"
#include "engine/base/ref.h"
#include "engine/render/mesh.h"

namespace zt::cars {

/// Material slots of a car's body mesh, in the order of its renderer's materials.
namespace slot {
inline constexpr int kPaint = 0;
inline constexpr int kGlass = 1;
inline constexpr int kTrim = 2;
inline constexpr int kChrome = 3;
inline constexpr int kHeadLamp = 4;
inline constexpr int kTailLamp = 5;
inline constexpr int kPlate = 6;
inline constexpr int kInterior = 7;
inline constexpr int kIndicatorLeft = 8;
inline constexpr int kIndicatorRight = 9;
/// The roof or the bonnet of a two-tone model, in its second colour; other models have nothing in it.
inline constexpr int kPaint2 = 10;
inline constexpr int kCount = 11;
}  // namespace slot

/// The models whose roof wears a second colour of its own.
bool HasTwoToneRoof(const CarSpec& spec);
/// The models whose bonnet wears the second colour.
bool HasTwoToneBonnet(const CarSpec& spec);

/// The exterior, lofted from the style's side profile and cross-sections; `detailed` false gives the far model.
Asset<Mesh> BodyMesh(const CarSpec& spec, bool detailed);
/// One wheel, tyre and rim, with its axle along x; `outward` is the side the rim faces (+1 right, -1 left).
Asset<Mesh> WheelMesh(const CarSpec& spec, float outward, bool detailed);
/// A brake caliper over the top of a wheel of `radius`, between the disc and the spokes, on the side `outward` faces.
Asset<Mesh> CaliperMesh(float radius, float outward);
/// Seats, dashboard and door cards.
Asset<Mesh> CockpitMesh(const CarSpec& spec);
/// The steering wheel, in the plane of x and y, centred on its hub: the cockpit's detailed one, or the plain one that
/// the exterior model shows through the glass.
Asset<Mesh> SteeringWheelMesh(bool detailed);

/// Where the cabin stands along the car, and how high things are; used by the rig's mounts and the lamps.
struct BodyShape {
  float hoodY, deckY, beltY, roofY;     ///< Heights above the road.
  float zA, zRoofFront, zRoofRear, zC;  ///< Along the car: windscreen base, roof ends, rear window base.
  float roofHalfWidth, beltHalfWidth;
  bool openTop = false;
  bool bed = false;  ///< A pickup's open load bed behind the cab.
};
BodyShape ShapeOf(const CarSpec& spec);

}  // namespace zt::cars
