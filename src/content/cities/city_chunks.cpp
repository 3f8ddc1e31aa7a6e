#include "content/cities/city_chunks.h"

#include <cmath>

#include "engine/base/math.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"

namespace zt {

namespace {

/// Baked ambient light: walls, posts and trunks darken towards the ground they stand on, as the sky they see narrows.
/// The chunks' faces are a storey or less high, so the shade gathers at the foot of each wall.
void BakeGroundOcclusion(MeshData& data) {
  constexpr float kDepth = 0.32f;  ///< Share of the light lost right at the ground.
  constexpr float kReach = 1.6f;   ///< Metres over which it comes back, by e.
  for (Vertex& vertex : data.vertices) {
    if (std::abs(vertex.normal.y) > 0.5f) continue;
    const float shade = 1 - kDepth * std::exp(-std::max(vertex.position.y, 0.0f) / kReach);
    uint32_t shaded = vertex.color & 0xff000000u;  // Red in the lowest byte, alpha in the highest.
    for (int shift : {0, 8, 16}) {
      shaded |= static_cast<uint32_t>(std::lround(((vertex.color >> shift) & 255) * shade)) << shift;
    }
    vertex.color = shaded;
  }
}

}  // namespace

MeshBuilder& CityChunks::At(Vec3 at, CitySlot slot, ChunkLayer layer) {
  std::pair<int, int> key{FloorToInt(at.x / kSize), FloorToInt(at.z / kSize)};
  std::unique_ptr<Chunk>& chunk = chunks_[key];
  if (!chunk) chunk = std::make_unique<Chunk>();
  MeshBuilder& builder = chunk->layers[static_cast<int>(layer)];
  builder.SetSlot(slot);
  return builder;
}

int CityChunks::TriangleCount() const {
  int triangles = 0;
  for (const auto& [key, chunk] : chunks_) {
    for (const MeshBuilder& layer : chunk->layers) triangles += const_cast<MeshBuilder&>(layer).Data().TriangleCount();
  }
  return triangles;
}

std::vector<Ref<SceneObject>> CityChunks::Build(SceneObject& parent) {
  std::vector<Asset<Material>> slots(kSlotCount);
  slots[kSlotStreet] = materials_.street;
  slots[kSlotAvenue] = materials_.avenue;
  slots[kSlotHighway] = materials_.highway;
  slots[kSlotPromenade] = materials_.promenade;
  slots[kSlotAsphalt] = materials_.asphalt;
  slots[kSlotPainted] = materials_.painted;
  slots[kSlotMarkings] = materials_.markings;
  slots[kSlotOffice] = materials_.office;
  slots[kSlotHousing] = materials_.housing;
  slots[kSlotIndustrial] = materials_.industrial;
  slots[kSlotLampGlow] = materials_.lampGlow;
  slots[kSlotWater] = materials_.water;
  slots[kSlotSigns] = materials_.signs;
  std::vector<Asset<Material>> nightSlots(kSlotCount, materials_.lightPool);

  std::vector<Ref<SceneObject>> night;
  for (auto& [key, chunk] : chunks_) {
    std::string name = "Chunk_" + std::to_string(key.first) + "_" + std::to_string(key.second);
    // Each chunk stands at its middle, so that distances to it, and so its detail range, are measured from there.
    Vec3 middle{(key.first + 0.5f) * kSize, 0, (key.second + 0.5f) * kSize};
    SceneObject& root = parent.AddChild(name, middle);
    const char* names[] = {"Static", "Detail", "Night"};
    for (int layer = 0; layer < 3; ++layer) {
      MeshBuilder& builder = chunk->layers[layer];
      if (builder.IsEmpty()) continue;
      if (layer != 2) BakeGroundOcclusion(builder.Data());
      for (Vertex& vertex : builder.Data().vertices) vertex.position -= middle;
      SceneObject& holder = root.AddChild(names[layer]);
      MeshRenderer& renderer =
          holder.Add<MeshRenderer>(builder.Build(name + names[layer]), layer == 2 ? nightSlots : slots);
      if (layer != 2) renderer.lightmapIndex = 0;
      if (layer == 1) {
        holder.Add<DetailRange>(0, kDetailRange);
        renderer.castShadows = false;
        // Trees, lamp posts and signs: the driving camera sees the car through them.
        renderer.stepAside = true;
      }
      if (layer == 2) {
        renderer.castShadows = false;
        renderer.receiveShadows = false;
        renderer.maxDistance = kDetailRange * 1.5f;
        night.push_back(&holder);
      }
    }
  }
  return night;
}

}  // namespace zt
