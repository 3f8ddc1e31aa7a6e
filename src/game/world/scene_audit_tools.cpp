/*
 * Searches the open scene, outlines its markers and probes on screen, and prepares paper trees for
 * replacement. The searches walk down from the active scene's roots and leave their finds in lists
 * for the caller. GizmoOutlines gathers markers and probes when it is enabled, and its overlay
 * callback then turns the world-space point pairs from the Edges methods into thin screen quads.
 * The tree steps share member lists and build on one another: GetAllTrees, GetPaperTrees,
 * CreateTrees, then RemoveMatFromTrees.
 */
#include "game/world/scene_audit_tools.h"

#include <algorithm>

#include "engine/base/color.h"
#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/environment.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/scene/template.h"
#include "engine/widgets/image.h"

namespace zt {

std::vector<Ref<SceneObject>> FinddAllObjectInHierarchy::FindLayer() {
  std::vector<Ref<SceneObject>> found;
  for (const Ref<SceneObject>& root : Scenes::Active().Roots()) {
    root->Walk([&](SceneObject& object) {
      if (object.Layer() != layerInt) return;
      Log::Info("Layer Int {} Object name {}", layerInt, object.Name());
      found.emplace_back(&object);
    });
  }
  return found;
}

// Starts from empty lists, so a repeated call replaces the earlier result. Objects without an
// image, or whose image has no sprite, are left out. The running count serves as the key, so keys
// follow the positions in imgInfo.
void HierarchyImageControl::Collect() {
  imgInfo.clear();
  imgInfoTemp.clear();
  imgInfoDict.clear();
  imgInfoDictSort.clear();
  count = 0;
  for (const Ref<SceneObject>& root : Scenes::Active().Roots()) {
    root->Walk([&](SceneObject& object) {
      Ref<Image> image = object.Get<Image>();
      if (!image || !image->sprite) return;
      ImageInfo info{object.Parent() ? object.Parent()->Name() : "null", object.Name(), image->sprite->name, 1,
                     &object};
      imgInfo.push_back(info);
      imgInfoDict[count] = info;
      ++count;
    });
  }
  // Every size is 1 as yet, so the sorted copies keep the order of the scene.
  std::vector<std::pair<int, ImageInfo>> bySize(imgInfoDict.begin(), imgInfoDict.end());
  std::stable_sort(bySize.begin(), bySize.end(),
                   [](const auto& a, const auto& b) { return a.second.textureSize < b.second.textureSize; });
  for (auto& [key, info] : bySize) imgInfoDictSort.emplace(key, info);
  imgInfoTemp = imgInfo;
  std::stable_sort(imgInfoTemp.begin(), imgInfoTemp.end(),
                   [](const ImageInfo& a, const ImageInfo& b) { return a.textureSize < b.textureSize; });
}

float GizmoAdder::Scale() const { return Object().LocalScale().x / 4; }

// Scaling applies first, then the turn, then the move. Position is added along the world axes
// however the object is turned: an object at (5, 0, 2) with the default Position is drawn at (5,
// 1, 2).
Mat4 GizmoAdder::Placement() const {
  const SceneObject& object = Object();
  return glm::translate(Mat4(1), object.Position() + Position) *
         glm::mat4_cast(Euler(object.EulerAngles() + Rotation)) * glm::scale(Mat4(1), Vec3(Scale()));
}

const Mesh* GizmoAdderByGameObject::GizmoMesh() const {
  if (!gizmoGO) return nullptr;
  Ref<MeshRenderer> renderer = gizmoGO->Get<MeshRenderer>();
  return renderer && renderer->mesh ? renderer->mesh.get() : nullptr;
}

std::vector<Vec3> GizmoOutlines::Edges(const GizmoAdder& marker) {
  std::vector<Vec3> edges;
  const Mesh* mesh = marker.GizmoMesh();
  if (!mesh) return edges;
  const Mat4 placement = marker.Placement();
  const MeshData& data = mesh->Data();
  for (const std::vector<uint32_t>& indices : data.submeshes) {
    // An incomplete triangle at the end of the list is left out. Each full one adds three edges,
    // six points, and the modulo closes the loop by joining corner 2 to corner 0.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
      for (int corner = 0; corner < 3; ++corner) {
        const Vec3 a = data.vertices.at(indices[i + corner]).position;
        const Vec3 b = data.vertices.at(indices[i + (corner + 1) % 3]).position;
        edges.push_back(Vec3(placement * Vec4(a, 1)));
        edges.push_back(Vec3(placement * Vec4(b, 1)));
      }
    }
  }
  return edges;
}

std::vector<Vec3> ReflectionProbeGizmos::Edges() const {
  std::vector<Vec3> edges;
  Ref<ReflectionProbe> probe = Get<ReflectionProbe>();
  if (!probe || !probe->Enabled()) return edges;
  const Vec3 centre = Object().Position(), half = probe->size * 0.5f;
  auto corner = [&](int i) {
    // Bits 1, 2 and 4 of i pick the positive side on x, y and z: corner 5 lies at +x, -y, +z.
    return centre + Vec3(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z);
  };
  // Each edge joins two corners that differ along one axis.
  for (int i = 0; i < 8; ++i) {
    for (int axis : {1, 2, 4}) {
      // An edge is added only from the end whose bit is clear, so it comes up once: 8 corners by 3
      // axes, halved, is 12.
      if (i & axis) continue;
      edges.push_back(corner(i));
      edges.push_back(corner(i | axis));
    }
  }
  return edges;
}

// The lists are taken once here, so a marker added later is not drawn until the outlines are
// enabled again.
void GizmoOutlines::OnEnable() {
  markers_ = FindComponents<GizmoAdder>();
  probes_ = FindComponents<ReflectionProbeGizmos>();
  Graphics::drawOverlay.Add(this, &GizmoOutlines::Draw);
}

void GizmoOutlines::OnDisable() {
  Graphics::drawOverlay.Remove(this, &GizmoOutlines::Draw);
  markers_.clear();
  probes_.clear();
}

void GizmoOutlines::Draw(DrawList& list) {
  Ref<Camera> camera = Camera::Main();
  if (!camera) return;
  list.SetState({});
  constexpr float kHalfWidth = 1.2f;  ///< Pixels.
  constexpr float kReach = 400;       ///< Metres; further markers are left out.
  auto lines = [&](const SceneObject& object, const std::vector<Vec3>& edges, Color color) {
    if (!object.ActiveInHierarchy()) return;
    const Vec3 at = camera->WorldToScreen(object.Position());
    if (at.z <= 0 || at.z > kReach) return;
    const uint32_t packed = color.Packed();
    for (size_t i = 0; i + 1 < edges.size(); i += 2) {
      const Vec3 a = camera->WorldToScreen(edges[i]), b = camera->WorldToScreen(edges[i + 1]);
      // An edge with either end at or before the near plane is dropped whole, not clipped, since a
      // point behind the camera has no usable place on the screen.
      if (a.z <= camera->nearClip || b.z <= camera->nearClip) continue;
      const Vec2 along = Vec2(b) - Vec2(a);
      // Also keeps the division by the length below away from zero.
      if (Length(along) < 0.5f) continue;
      // A vector across the line, 1.2 pixels long: for along (30, 40), of length 50, it is (-0.96,
      // 0.72). Going that far to both sides makes a quad 2.4 pixels wide.
      const Vec2 side = Vec2(-along.y, along.x) * (kHalfWidth / Length(along));
      const auto first = static_cast<uint32_t>(list.vertices.size());
      for (Vec2 p : {Vec2(a) - side, Vec2(a) + side, Vec2(b) + side, Vec2(b) - side}) {
        list.vertices.push_back({p, {}, packed});
      }
      for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) list.indices.push_back(first + k);
    }
  };
  for (const Ref<GizmoAdder>& marker : markers_) {
    if (marker) lines(marker->Object(), Edges(*marker), marker->Color);
  }
  for (const Ref<ReflectionProbeGizmos>& probe : probes_) {
    if (probe) lines(probe->Object(), probe->Edges(), colors::kYellow);
  }
}

void TreesChangeUtil::GetAllTrees() {
  if (!treesParent) return;
  for (const Ref<SceneObject>& child : treesParent->Children()) trees.push_back(child);
}

// Adds to paperTrees without clearing it, so a second call would list the same trees twice.
void TreesChangeUtil::GetPaperTrees() {
  for (const Ref<SceneObject>& candidate : trees) {
    Ref<Renderer> renderer = candidate ? candidate->Get<Renderer>() : Ref<Renderer>();
    if (!renderer || renderer->MaterialCount() != 1) continue;
    const Asset<Material> material = renderer->SharedMaterial();
    if (material && material->name == paperMaterialName) paperTrees.push_back(candidate);
  }
}

void TreesChangeUtil::CreateTrees() {
  if (!tree) return;
  for (const Ref<SceneObject>& paper : paperTrees) {
    if (!paper) continue;
    SceneObject& copy = tree->Instantiate(*paper);
    copy.SetLocalPosition({0.27f, -0.38f, 0});
    copy.SetLocalScale(Vec3(1));
    copy.SetLocalEulerAngles({90, 0, 0});
    newTrees.emplace_back(&copy);
  }
}

// Must come after GetPaperTrees, which knows the trees by the material taken away here. The
// objects themselves stay in the scene.
void TreesChangeUtil::RemoveMatFromTrees() {
  for (const Ref<SceneObject>& paper : paperTrees) {
    if (Ref<Renderer> renderer = paper ? paper->Get<Renderer>() : Ref<Renderer>()) renderer->SetMaterials({});
  }
}

}  // namespace zt
