#pragma once

#include <cstdint>

namespace zt {

/// The decal editor's state flags; they combine.
enum class CarDecalBehaviours : uint32_t {
  None = 0,
  IsDecalSelected = 1,
  IsOnDragging = 2,
  IsAddDecal = 4,
  IsEditing = 8,  ///< A gesture runs: the workshop camera holds still.
  IsEditingEnds = 16,
};

constexpr CarDecalBehaviours operator|(CarDecalBehaviours a, CarDecalBehaviours b) {
  return static_cast<CarDecalBehaviours>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr CarDecalBehaviours operator&(CarDecalBehaviours a, CarDecalBehaviours b) {
  return static_cast<CarDecalBehaviours>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
constexpr CarDecalBehaviours operator~(CarDecalBehaviours a) {
  return static_cast<CarDecalBehaviours>(~static_cast<uint32_t>(a));
}
constexpr bool Has(CarDecalBehaviours set, CarDecalBehaviours flag) { return (set & flag) == flag; }

}  // namespace zt
