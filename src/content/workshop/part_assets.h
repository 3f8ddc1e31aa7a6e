#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/base/color.h"

namespace zt::parts {

/// Radius, metres, at which the shared rims are made; each car scales them to its own wheels.
inline constexpr float kRimRadius = 0.34f;
inline constexpr int kWrapCount = 38;
inline constexpr int kHornCount = 27;
/// The car's own rim designs, from which each car takes ten.
inline constexpr int kOwnRimFamilies = 12;

/// The cars that come with a spoiler of their own, their spoiler 2, painted as the body.
inline constexpr std::array<const char*, 1> kFactorySpoilerCars = {"supra"};

/// The names of a rim's two meshes under "JantMesh/": shared rims by number, and a car's own rims by family.
std::string OwnRimName(int family, bool left);
std::string StockRimName(const std::string& carId, bool left);
/// The stock horn of a body style: one of the six stock horn names.
const char* StockHornName(int style);
/// Plate faces and flags the plate editor offers, by resource name.
const std::vector<std::string>& PlateFlagNames();
/// A wrap's look for its preview picture.
Color WrapPreviewBase(int wrap);

/// Rims, rings, spoilers, roof parts, exhaust flames and sounds, horns, wraps, plates and rear lights.
void AddPartAssets();

}  // namespace zt::parts
