#pragma once

#include <map>
#include <memory>

#include "content/cities/city_materials.h"
#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/render/mesh_builder.h"

namespace zt {

class SceneObject;

/// The material slots of a chunk's meshes.
enum CitySlot : int {
  kSlotStreet,
  kSlotAvenue,
  kSlotHighway,
  kSlotPromenade,
  kSlotAsphalt,
  kSlotPainted,
  kSlotMarkings,
  kSlotOffice,
  kSlotHousing,
  kSlotIndustrial,
  kSlotLampGlow,
  kSlotWater,
  kSlotSigns,
  kSlotCount
};

/// What a chunk layer is for: seen from any distance, only up close, or only at night.
enum class ChunkLayer { Static, Detail, Night };

/// Collects the static city into square chunks, so that each chunk is culled whole and costs one call per material.
class CityChunks {
 public:
  static constexpr float kSize = 200;         ///< Metres along a side.
  static constexpr float kDetailRange = 180;  ///< Metres within which props and markings show.

  explicit CityChunks(const CityMaterials& materials) : materials_(materials) {}

  /// The builder for whatever stands at `at`, set to `slot`.
  MeshBuilder& At(Vec3 at, CitySlot slot, ChunkLayer layer = ChunkLayer::Static);
  /// Adds one object per chunk under `parent`; returns the night layers, which the weather switches.
  std::vector<Ref<SceneObject>> Build(SceneObject& parent);

  int TriangleCount() const;

 private:
  struct Chunk {
    MeshBuilder layers[3];
  };

  const CityMaterials& materials_;
  std::map<std::pair<int, int>, std::unique_ptr<Chunk>> chunks_;
};

}  // namespace zt
