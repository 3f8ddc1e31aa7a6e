#pragma once

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/render/material.h"

namespace zt {
class Texture;

enum class RoadKind;

/// The shared surfaces of a city. Each chunk draws with these, so that a chunk costs one call per surface.
struct CityMaterials {
  Asset<Material> street, avenue, highway, promenade;  ///< Asphalt with its markings, u across and v along.
  Asset<Material> asphalt;                             ///< Junctions, car parks and tunnels: no markings.
  Asset<Material> painted;                             ///< Vertex colours: slabs, kerbs, props and most shapes.
  Asset<Material> markings;                            ///< Vertex colours, lifted over the road.
  Asset<Material> office, housing, industrial;         ///< Facades, tinted by vertex colour; windows glow at night.
  Asset<Material> lampGlow;                            ///< Lamp heads and lit signs, glowing at night.
  Asset<Material> lightPool;                           ///< Soft pools of lamplight on the ground at night.
  Asset<Material> water;
  Asset<Material> signs;                           ///< The sign faces: see `SignFace`.
  Asset<Material> lampRed, lampYellow, lampGreen;  ///< Lit traffic-light lamps.

  const Asset<Material>& Road(RoadKind kind) const;
};

/// The cells of the sign atlas.
enum class SignFace { Limit40, Limit50, Limit60, Limit100, Stop, NoEntry, Parking, Fuel };
/// The part of the sign atlas that a face covers.
Rect SignArea(SignFace face);
SignFace LimitSign(float speedLimit);
/// The sign faces side by side, one cell of `SignArea` each; painted anew on every call.
Asset<Texture> SignAtlas();

/// Made once per scene, so that a night in one city does not light the other's windows.
CityMaterials MakeCityMaterials();

}  // namespace zt
