/*
 * Keeps the lists of enabled and watched renderers, caches each one's world bounds and detail
 * range, and builds the geometry of sprites and lines. Enabling puts a renderer in the active list
 * and drops its caches; moving or reparenting drops the one concerned. `MarkVisible` stamps the
 * drawn frame, and `RaiseVisibilityChanges` later compares that stamp with the state last raised.
 * `MeshToDraw` of sprites and lines fills a mesh that the renderer owns, so its result holds only
 * until the next call.
 */
#include "engine/render/renderer.h"

#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/render/internal/render_state.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"

namespace zt {
namespace {

// Each entry's position is also kept in that renderer's `activeIndex_`; the two must change
// together. Removal does not keep the order.
std::vector<Renderer*> active;
std::vector<Renderer*> watchedRenderers;

bool SameBounds(const Bounds& a, const Bounds& b) { return a.min == b.min && a.max == b.max; }

// One material, made at the first call and shared by all sprites that keep the default. To change
// it for one sprite, go through `OwnMaterial`.
Asset<Material> SpriteMaterial() {
  static const Asset<Material> material = [] {
    auto made = Material::Transparent();
    made->name = "Sprites-Default";
    return made;
  }();
  return material;
}

Asset<Material> LineMaterial() {
  static const Asset<Material> material = [] {
    auto made = Material::Unlit();
    made->name = "Default-Line";
    // A flat band can be seen from below as well as from above.
    made->twoSided = true;
    return made;
  }();
  return material;
}

}  // namespace

// `ownCopies_` is left out, so the twin's `OwnMaterial` clones again instead of changing the
// original's copy. `activeIndex_` starts at -1, so the twin enters the active list by itself.
Renderer::Renderer(const Renderer& other)
    : Component(other),
      castShadows(other.castShadows),
      receiveShadows(other.receiveShadows),
      minDistance(other.minDistance),
      maxDistance(other.maxDistance),
      sortingOrder(other.sortingOrder),
      lightmapIndex(other.lightmapIndex),
      lightmapScaleOffset(other.lightmapScaleOffset),
      materials_(other.materials_) {}

Asset<Material> Renderer::OwnMaterial(int slot) {
  Asset<Material>& held = materials_.at(slot);
  if (!held) return {};
  // A copy made earlier is returned as it is, even if it has since been moved to another slot. Two
  // slots that share one foreign material get a clone each.
  if (std::find(ownCopies_.begin(), ownCopies_.end(), held) != ownCopies_.end()) return held;
  auto copy = held->Clone();
  copy->name = held->name + " (Instance)";
  held = copy;
  ownCopies_.push_back(copy);
  return copy;
}

std::vector<Asset<Material>> Renderer::OwnMaterials() {
  std::vector<Asset<Material>> own;
  for (int i = 0; i < MaterialCount(); ++i) own.push_back(OwnMaterial(i));
  return own;
}

// A slot past the end lengthens the list with empty slots: with one material, setting slot 3 gives
// four slots, of which 1 and 2 are empty. The replaced material stays in `ownCopies_` if it was a
// copy, so it still counts as own when it is put back.
void Renderer::SetMaterial(Asset<Material> material, int slot) {
  if (slot < 0) return;
  if (materials_.size() <= size_t(slot)) materials_.resize(slot + 1);
  materials_[slot] = std::move(material);
}

void Renderer::SetMaterials(std::vector<Asset<Material>> materials) {
  materials_ = std::move(materials);
  // Copies that no slot holds any more are no longer this renderer's business.
  std::erase_if(ownCopies_, [&](const Asset<Material>& copy) {
    // A use count of 1 means that only `ownCopies_` holds the copy. One that is held elsewhere
    // stays listed, because it may be assigned again and must not be cloned then.
    return std::find(materials_.begin(), materials_.end(), copy) == materials_.end() && copy.use_count() == 1;
  });
}

// The mesh's box is asked for at every call, because it can change without a move, as when a line
// gets new points. The eight-corner work of moving it to world space is repeated only after a
// change.
const Bounds& Renderer::WorldBounds() {
  const Bounds local = MeshBounds();
  if (moved_ || !SameBounds(local, meshBounds_)) {
    meshBounds_ = local;
    worldBounds_ = InWorldSpace() ? local : local.Transformed(Object().LocalToWorld());
    moved_ = false;
  }
  return worldBounds_;
}

// The test against 0 keeps a renderer that was never drawn, still at -1, from matching any frame
// number.
bool Renderer::IsVisible() const { return visibleInFrame_ >= 0 && visibleInFrame_ == render::DrawnFrame(); }
void Renderer::MarkVisible() { visibleInFrame_ = render::DrawnFrame(); }

const std::vector<Renderer*>& Renderer::Active() { return active; }

Renderer::~Renderer() {
  if (watched_) std::erase(watchedRenderers, this);
}

void Renderer::SetWatched(bool watched) {
  // Prevents a second entry in the list, and keeps `seen_` when watching is already on.
  if (watched == watched_) return;
  watched_ = watched;
  if (watched) {
    // Watching starts from "not seen", so a renderer already in view raises `becameVisible` at the
    // next check.
    seen_ = false;
    watchedRenderers.push_back(this);
  } else {
    std::erase(watchedRenderers, this);
  }
}

void Renderer::RaiseVisibilityChanges() {
  if (watchedRenderers.empty()) return;
  // A listener may stop watching; the copy keeps the walk whole.
  const std::vector<Renderer*> watched = watchedRenderers;
  for (Renderer* renderer : watched) {
    if (!renderer->watched_) continue;
    const bool seen = renderer->IsVisible();
    if (seen == renderer->seen_) continue;
    // Stored before the event: a listener that turns watching off and on again resets `seen_`, and
    // a later store would overwrite that.
    renderer->seen_ = seen;
    (seen ? renderer->becameVisible : renderer->becameInvisible).Raise();
  }
}

// A search that finds nothing is remembered too. A range added to a parent later is noticed only
// once `OnEnable` or `OnReparented` has cleared `rangeKnown_`.
const DetailRange* Renderer::Range() {
  if (!rangeKnown_) {
    range_ = Object().GetInParents<DetailRange>();
    rangeKnown_ = true;
  }
  return range_.Get();
}

void Renderer::OnEnable() {
  WatchObject();
  moved_ = true;
  rangeKnown_ = false;
  if (activeIndex_ >= 0) return;
  activeIndex_ = static_cast<int>(active.size());
  active.push_back(this);
}

// Removes in constant time by moving the last entry into the gap: taking A out of {A, B, C} leaves
// {C, B}, with C's index now 0.
void Renderer::OnDisable() {
  if (activeIndex_ < 0) return;
  Renderer* last = active.back();
  active[activeIndex_] = last;
  last->activeIndex_ = activeIndex_;
  active.pop_back();
  // Must come last: when this renderer is itself the last entry, the line that updates `last`
  // writes to this same field.
  activeIndex_ = -1;
}

Bounds MeshRenderer::MeshBounds() { return mesh ? mesh->LocalBounds() : Bounds{}; }

MeshRenderer::MeshRenderer(Asset<Mesh> mesh, Asset<Material> material) : mesh(std::move(mesh)) {
  SetMaterials({std::move(material)});
}

MeshRenderer::MeshRenderer(Asset<Mesh> mesh, std::vector<Asset<Material>> materials) : mesh(std::move(mesh)) {
  SetMaterials(std::move(materials));
}

MeshRenderer& AddMesh(SceneObject& parent, std::string name, Asset<Mesh> mesh, Asset<Material> material,
                      Vec3 localPosition, Quat localRotation) {
  SceneObject& child = parent.AddChild(std::move(name), localPosition, localRotation);
  // An empty slot would draw nothing, so the default has to be filled in before the renderer is
  // made.
  if (!material) material = Material::VertexColored();
  return child.Add<MeshRenderer>(std::move(mesh), std::move(material));
}

SpriteRenderer::SpriteRenderer(Asset<Sprite> sprite, Color color) : sprite(std::move(sprite)), color(color) {
  SetMaterials({SpriteMaterial()});
  castShadows = false;
  receiveShadows = false;
}

void SpriteRenderer::CopyTo(SceneObject& target) const { target.Add<SpriteRenderer>(*this); }

// The quad and the values it was built from are not copied; the twin builds its own when first
// drawn.
SpriteRenderer::SpriteRenderer(const SpriteRenderer& other)
    : Renderer(other), sprite(other.sprite), color(other.color), faceCamera(other.faceCamera) {}

Texture* SpriteRenderer::TextureToDraw() const { return sprite ? sprite->texture.get() : nullptr; }

// The sprite's rectangle in the object's units, with the pivot at the origin. A 200 by 100 pixel
// sprite at 100 pixels a unit with pivot (0.5, 0) gives x -1, y 0, width 2, height 1.
Rect SpriteRenderer::Extent() const {
  if (!sprite) return {};
  const float ppu = sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit : 100;
  const Vec2 size = sprite->rect.Size() / ppu;
  return {-sprite->pivot.x * size.x, -sprite->pivot.y * size.y, size.x, size.y};
}

Bounds SpriteRenderer::MeshBounds() {
  const Rect extent = Extent();
  if (extent.width <= 0 || extent.height <= 0) return {};
  if (faceCamera) {
    const float reach = std::max(Length(extent.Min()), Length(extent.Max()));
    return Bounds::Around({}, Vec3(reach * 2));
  }
  return {Vec3(extent.Min(), 0), Vec3(extent.Max(), 0)};
}

const Mesh* SpriteRenderer::MeshToDraw(const Viewpoint& viewpoint) {
  const Rect extent = Extent();
  if (extent.width <= 0 || extent.height <= 0) return nullptr;
  const Rect uv = sprite->UvRect();
  // A quad facing -z, so that it reads correctly when seen along +z.
  std::array<Vec3, 4> corners{Vec3(extent.x, extent.y, 0), Vec3(extent.x, extent.y + extent.height, 0),
                              Vec3(extent.x + extent.width, extent.y + extent.height, 0),
                              Vec3(extent.x + extent.width, extent.y, 0)};
  const Vec4 key(extent.x, extent.y, extent.width, extent.height);
  // The vertex count catches the first call, when the quad is still empty and the remembered
  // values mean nothing.
  if (!faceCamera && key == drawnKey_ && uv == drawnUv_ && color == drawnColor_ && quad_.Data().vertices.size() == 4) {
    return &quad_;
  }
  if (faceCamera) {
    // The object's rotation is applied again when the quad is drawn. Its inverse here cancels
    // that, which leaves the corners with the viewpoint's rotation alone.
    const Quat toLocal = Inverse(Object().Rotation()) * viewpoint.rotation;
    for (Vec3& corner : corners) corner = toLocal * corner;
  }
  drawnKey_ = key;
  drawnUv_ = uv;
  drawnColor_ = color;
  MeshData& data = quad_.Edit();
  data.vertices.clear();
  const uint32_t packed = color.Packed();
  // In the order of `corners`: lower left, upper left, upper right, lower right.
  const std::array<Vec2, 4> uvs{uv.Min(), Vec2(uv.x, uv.y + uv.height), uv.Max(), Vec2(uv.x + uv.width, uv.y)};
  for (int i = 0; i < 4; ++i) data.vertices.push_back({corners[i], kBack, uvs[i], packed});
  data.submeshes.assign(1, {0, 1, 2, 0, 2, 3});
  return &quad_;
}

LineRenderer::LineRenderer() {
  SetMaterials({LineMaterial()});
  castShadows = false;
  receiveShadows = false;
}

void LineRenderer::CopyTo(SceneObject& target) const { target.Add<LineRenderer>(*this); }

LineRenderer::LineRenderer(const LineRenderer& other)
    : Renderer(other),
      width(other.width),
      startColor(other.startColor),
      endColor(other.endColor),
      worldSpace(other.worldSpace),
      flat(other.flat),
      repeatLength(other.repeatLength),
      points_(other.points_),
      pointBounds_(other.pointBounds_) {}

// The box holds the bare points. `MeshBounds` adds the width, so `width` can change without
// setting the points again.
void LineRenderer::SetPoints(std::vector<Vec3> points) {
  points_ = std::move(points);
  pointBounds_ = {};
  for (Vec3 p : points_) pointBounds_.Include(p);
}

Bounds LineRenderer::MeshBounds() {
  if (points_.size() < 2) return {};
  // The band turns with the eye, so half the width is added on every axis.
  return {pointBounds_.min - Vec3(width / 2), pointBounds_.max + Vec3(width / 2)};
}

// Lays a band along the points with two vertices for each, one on either side. Unless `flat`, the
// sides are square to both the line and the view, so the band shows its full width to the eye.
const Mesh* LineRenderer::MeshToDraw(const Viewpoint& viewpoint) {
  if (points_.size() < 2) return nullptr;
  // The eye must be in the same space as the points.
  const Vec3 eye = worldSpace ? viewpoint.position : Object().InverseTransformPoint(viewpoint.position);
  float total = 0;
  for (size_t i = 1; i < points_.size(); ++i) total += Distance(points_[i], points_[i - 1]);
  MeshData& data = band_.Edit();
  data.vertices.clear();
  data.submeshes.resize(1);
  auto& indices = data.submeshes[0];
  indices.clear();
  float travelled = 0;
  for (size_t i = 0; i < points_.size(); ++i) {
    const Vec3 p = points_[i];
    if (i > 0) travelled += Distance(p, points_[i - 1]);
    // The direction runs from the previous point to the next, which shares a bend between its two
    // segments; an end point uses its only neighbour.
    const Vec3 ahead = Normalized(points_[std::min(i + 1, points_.size() - 1)] - points_[i > 0 ? i - 1 : 0]);
    Vec3 side = flat ? Cross(kUp, ahead) : Cross(ahead, eye - p);
    side = Normalized(side);
    // No side can be worked out where the neighbours coincide or the line runs straight at the eye
    // (or straight up, when flat).
    if (side == Vec3(0)) side = kRight;
    const Vec3 normal = flat ? kUp : Normalized(eye - p);
    // With points at 0, 1 and 4 along a line, u is 0, 0.25 and 1; with a `repeatLength` of 2 it is
    // 0, 0.5 and 2. Colours always follow the first kind.
    const float u = repeatLength > 0 ? travelled / repeatLength : total > 0 ? travelled / total : 0;
    const uint32_t packed = Lerp(startColor, endColor, total > 0 ? travelled / total : 0).Packed();
    data.vertices.push_back({p - side * (width / 2), normal, {u, 0}, packed});
    data.vertices.push_back({p + side * (width / 2), normal, {u, 1}, packed});
    if (i > 0) {
      const uint32_t b = static_cast<uint32_t>(2 * i);
      // Joins this pair of vertices to the previous one: for i = 1 the triangles are 0, 2, 3 and
      // 0, 3, 1.
      indices.insert(indices.end(), {b - 2, b, b + 1, b - 2, b + 1, b - 1});
    }
  }
  return &band_;
}

void DetailRange::CopyTo(SceneObject& target) const { target.Add<DetailRange>(*this); }

void MeshRenderer::CopyTo(SceneObject& target) const { target.Add<MeshRenderer>(*this); }

}  // namespace zt
