/*
 * Turns the tyre marks recorded by KVD_Skidmarks into one transparent mesh. AddSkidmarks puts the
 * recorder, the mesh builder and the renderer on one object and binds the recorder's `changed`
 * event to the builder. Builder and renderer share the same mesh asset, so a rebuild shows without
 * handing anything over.
 */
#include "content/driving/skid_marks.h"

#include "engine/base/color.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/vehicle/kvd_skidmarks.h"

namespace zt {
namespace {

/// Rebuilds the strips from the ring of sections: a quad from each section back to the one it continues.
class SkidmarkMesh : public Component {
 public:
  Asset<Mesh> mesh;

  void Rebuild(const KVD_Skidmarks& marks) {
    MeshData& data = mesh->Edit();
    data.Clear();
    // The loop below writes into submesh 0, so one must exist even after a clear.
    if (data.submeshes.empty()) data.submeshes.emplace_back();
    const auto& sections = marks.Sections();
    // The mark count can pass the ring's size; then every slot is in use.
    const int count = std::min(marks.NumMarks(), static_cast<int>(sections.size()));
    for (int i = 0; i < count; ++i) {
      if (!marks.FormsQuad(i)) continue;
      const KVD_Skidmarks::MarkSection& now = sections[i];
      // The modulo folds a running mark number into its slot.
      const KVD_Skidmarks::MarkSection& last = sections[now.LastIndex % sections.size()];
      const auto base = static_cast<uint32_t>(data.vertices.size());
      const auto shade = [](float intensity) { return Color{0.08f, 0.08f, 0.09f, intensity * 0.8f}.Packed(); };
      data.vertices.push_back({last.Posl, last.Normal, {0, 0}, shade(last.Intensity)});
      data.vertices.push_back({last.Posr, last.Normal, {1, 0}, shade(last.Intensity)});
      data.vertices.push_back({now.Posl, now.Normal, {0, 1}, shade(now.Intensity)});
      data.vertices.push_back({now.Posr, now.Normal, {1, 1}, shade(now.Intensity)});
      auto& triangles = data.submeshes[0];
      // Two triangles share the diagonal between corners 1 and 2; `base` shifts them to this
      // quad's four vertices.
      for (uint32_t index : {0u, 2u, 1u, 2u, 3u, 1u}) triangles.push_back(base + index);
    }
  }
};

}  // namespace

SceneObject& AddSkidmarks(Scene& scene) {
  SceneObject& holder = scene.Add("Skidmarks");
  KVD_Skidmarks& marks = holder.Add<KVD_Skidmarks>();
  SkidmarkMesh& builder = holder.Add<SkidmarkMesh>();
  builder.mesh = MakeAsset<Mesh>(MeshData{{}, {{}}}, "Skid marks");
  Asset<Material> material = Material::Unlit(colors::kWhite, {}, Blend::Alpha);
  // The strips lie on the road, so the bias keeps them from flickering against it.
  material->depthBias = 2;
  material->twoSided = true;
  MeshRenderer& renderer = holder.Add<MeshRenderer>(builder.mesh, material);
  renderer.castShadows = false;
  marks.changed.Bind(builder, &SkidmarkMesh::Rebuild);
  return holder;
}

}  // namespace zt
