#pragma once

#include <array>
#include <string_view>

namespace zt {

/// Kinds of workshop items; the names key the gifted items in the profile JSON.
enum class WorkshopItemType {
  Jant,
  Decal,
  Spoiler,
  Horn,
  CarColor,
  Siren,
  CaliperColor,
  JantColor,
  Camber,
  CarSuspension,
  JantSize,
  WindowColor,
  Neon,
  LightColor,
  Roof,
  Exhaust,
  Wrap,
  CarBodyKit,
  Ring,
};

inline constexpr std::array<std::string_view, 19> kWorkshopItemTypeNames = {
    "Jant",      "Decal",   "Spoiler",       "Horn",       "CarColor",    "Siren", "CaliperColor",
    "JantColor", "Camber",  "CarSuspension", "JantSize",   "WindowColor", "Neon",  "LightColor",
    "Roof",      "Exhaust", "Wrap",          "CarBodyKit", "Ring"};

inline const auto& EnumNames(WorkshopItemType) { return kWorkshopItemTypeNames; }

}  // namespace zt
