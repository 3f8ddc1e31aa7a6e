/*
 * Films the city from above the player's car and turns that into a cheap, steady minimap. The
 * camera hangs under the car and draws a picture once in several frames; in between, the picture
 * is warped to the current view through a grid, and the car's marker is drawn over it separately.
 * Both use the same widened projection, so their margins have to match for the marker to sit on
 * the right street. The remaining components keep the map's heading, point an arrow at the
 * destination, handle zoom and the large map, and fit the picture's resolution to the screen.
 */
#include "game/vehicle/minimap.h"

#include <algorithm>
#include <cmath>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/quality.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/widget_mesh.h"
#include "game/online/freeroam/minimap_syncer.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_relay_network.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "game/vehicle/navigation_tilter.h"

namespace zt {

// ---- MiniMapCamera

void MiniMapCamera::OnWake() {
  // No removal of a second camera here: the registry still finds the live one.
  localPos = Object().LocalPosition();
  localRot = Object().LocalEulerAngles();
  // Remembered now because the camera later moves under a car, whose scene may be another one;
  // ReturnHome hands it back to this scene.
  home_ = &Object().OwningScene();
}

void MiniMapCamera::OnStart() {
  // A car that became the player's before this camera was live takes it now.
  if (Object().Parent() || !KVD_Relay_Controller::IsGamePlayActive()) return;
  Ref<KVD_SceneManager> registry = KVD_SceneManager::Instance();
  if (registry && registry->activePlayerVehicle && registry->activePlayerVehicle->Enabled() &&
      !registry->activePlayerVehicle->externalController) {
    CreateMinimapIcon(registry->activePlayerVehicle->Object());
  }
}

int MiniMapCamera::FrameInterval(int quality) {
  // At Very Low's 80-140 frames a second every eighth frame is still 10-17 pictures a second, at Ultra's 25-35 every
  // third 8-12: what moves on its own between two of them, the other cars, moves about a pixel.
  return quality == 0 ? 8 : 3;
}

void MiniMapCamera::OnUpdate() {
  // Set again in each frame, so a changed quality level takes effect without any notice.
  if (Ref<Camera> camera = Lens().Get<Camera>()) camera->frameInterval = FrameInterval(Quality::Level());
}

float MiniMapCamera::GroundHeight() const {
  // The parent is the holder that CreateMinimapIcon adds under the car. A camera without a car
  // takes the ground to be at 0.
  Ref<SceneObject> holder = Object().Parent();
  return holder ? holder->Position().y : 0;
}

void MiniMapCamera::ReturnHome() {
  // Has to run before the car is destroyed, because the camera hangs under it. Without a parent
  // there is nothing to undo, so repeated calls do no harm.
  if (!Object().Parent()) return;
  Object().SetParent({});
  if (home_) home_->Adopt(Object());
}

void MiniMapCamera::CreateMinimapIcon(SceneObject& car) {
  Log::Info("Minimap icon created");
  if (carIconPrefab) {
    SceneObject& icon = carIconPrefab->Instantiate(car);
    if (Ref<NavigationTilter> tilter = Lens().Get<NavigationTilter>()) tilter->carSprite = icon;
    if (markerOverlay) {
      // The car before keeps its marker, drawn in the picture again.
      if (markerOverlay->marker) markerOverlay->marker->SetEnabled(true);
      markerOverlay->marker = {};
      // If several shapes of the icon lie on the minimap layer, the last one found becomes the
      // marker. Its renderer is then disabled to keep it out of the filmed picture, while
      // MapMarkerOverlay goes on reading its mesh and transform.
      for (const Ref<Renderer>& shape : icon.GetAllInChildren<Renderer>()) {
        if (shape && shape->Object().Layer() == layer::kMiniMap) markerOverlay->marker = shape;
      }
      if (markerOverlay->marker) markerOverlay->marker->SetEnabled(false);
    }
  }
  SceneObject& holder = car.AddChild("MiniMapHolder");
  Object().SetParent(holder, Keep::Local);
  Object().SetSiblingIndex(0);
  // The pose from OnWake is applied afresh, so the offset is the same for each car and does not
  // drift with changes made under the one before.
  Object().SetLocalPosition(localPos);
  Object().SetLocalRotation(Euler(localRot));
}

float MiniMapCamera::Height() const {
  if (Ref<MinimapSyncer> syncer = MinimapSyncer::Instance()) return syncer->currentYVal;
  return Lens().LocalPosition().y;
}

void MiniMapCamera::SetHeight(float height) {
  if (Ref<MinimapSyncer> syncer = MinimapSyncer::Instance()) {
    // With a syncer only its value changes here; the camera itself is not moved by this method.
    syncer->currentYVal = height;
    return;
  }
  SceneObject& lensObject = Lens();
  Vec3 at = lensObject.LocalPosition();
  // Keeps the car where it was in the tilted view.
  if (at.y != 0) at.z *= height / at.y;
  // Height is replaced last, since the line above needs the old one for its ratio. From y 300 and
  // z -60, a new height of 270 gives z -54, which keeps the line from camera to car at the same
  // angle.
  at.y = height;
  lensObject.SetLocalPosition(at);
}

// ---- What a map's picture shows

Mat4 ShownViewOf(const Camera& camera, float margin) {
  // Scales x and y after projection, so a margin of 1.25 puts a point at 0.8 of the drawn view
  // onto the edge at 1: the middle 80 percent each way is shown and the rest is reserve.
  return glm::scale(Mat4(1), Vec3(margin, margin, 1)) * camera.ProjectionMatrix() * camera.ViewMatrix();
}

// Casts the ray of a point in the current view down to the ground plane, then projects that place
// with the older view to find which pixel saw it.
Vec2 MapPictureMotion::PictureAt(const Mat4& shown, const Mat4& drawn, Vec2 point, float ground) {
  const Mat4 back = glm::inverse(shown);
  const auto unproject = [&back, point](float depth) {
    const Vec4 at = back * Vec4(point, depth, 1);
    return Vec3(at) / at.w;
  };
  const Vec3 near = unproject(-1), far = unproject(1);
  // Along the ray, the ground; the far clip where the ray misses it or meets it beyond.
  float along = 1;
  // From a near height of 300 and a far height of -100 with the ground at 0, the share is 300 /
  // 400 = 0.75 of the way. A ray that does not descend skips the division and keeps the far end.
  if (far.y < near.y) along = Clamp((near.y - ground) / (near.y - far.y), 0.0f, 1.0f);
  const Vec4 clip = drawn * Vec4(glm::mix(near, far, along), 1);
  // A place level with or behind the older camera has no usable projection, so the point keeps its
  // plain spot in the picture.
  if (clip.w <= 1e-6f) return (point + 1.0f) * 0.5f;
  return (Vec2(clip) / clip.w + 1.0f) * 0.5f;
}

void MapPictureMotion::Modify(WidgetMesh& mesh) const {
  // Only a plain four-cornered image is replaced; a mesh of any other size passes through
  // unchanged.
  if (!camera || mesh.vertices.size() != 4) return;
  Vec2 low = mesh.vertices[0].position, high = low;
  for (const Vertex2D& corner : mesh.vertices) {
    low = glm::min(low, corner.position);
    high = glm::max(high, corner.position);
  }
  const uint32_t color = mesh.vertices[0].color;
  const Mat4 drawnNow = camera->ProjectionMatrix() * camera->ViewMatrix();
  const auto* picture = dynamic_cast<const RenderTexture*>(mesh.texture.get());
  // The render texture carries the view it was last drawn with. Until it has one, the current view
  // stands in, and the picture is shown without correction for motion.
  const Mat4 drawn = picture && picture->ShownView() ? *picture->ShownView() : drawnNow;
  const Mat4 shown = ShownViewOf(*camera, margin);
  Ref<MiniMapCamera> minimap = MiniMapCamera::Instance();
  const float ground = minimap ? minimap->GroundHeight() : 0;
  // Bounds and colour had to be read before this, as clearing drops the four corners. They give
  // way to 9 x 9 points, because texture coordinates run straight across a triangle and a
  // perspective shift would bend visibly over one large square.
  mesh.vertices.clear();
  mesh.indices.clear();
  constexpr int kSide = kCells + 1;
  for (int row = 0; row < kSide; ++row) {
    for (int column = 0; column < kSide; ++column) {
      const Vec2 share(float(column) / kCells, float(row) / kCells);
      mesh.vertices.push_back(
          {low + (high - low) * share, PictureAt(shown, drawn, share * 2.0f - 1.0f, ground), color});
    }
  }
  for (uint32_t row = 0; row < kCells; ++row) {
    for (uint32_t column = 0; column < kCells; ++column) {
      // Points are numbered row by row, nine to a row. The cell at row 1, column 2 starts at 11
      // and gives the triangles 11, 20, 21 and 11, 21, 12.
      const uint32_t corner = row * kSide + column;
      mesh.indices.insert(mesh.indices.end(),
                          {corner, corner + kSide, corner + kSide + 1, corner, corner + kSide + 1, corner + 1});
    }
  }
}

void MapMarkerOverlay::Fill(WidgetMesh& mesh) const {
  const auto* shape = dynamic_cast<const MeshRenderer*>(marker.Get());
  // Whether the renderer is enabled is deliberately not asked, since MiniMapCamera disables it. An
  // icon whose object is inactive is still left out.
  if (!camera || !shape || !shape->mesh || !shape->Object().ActiveInHierarchy()) return;
  const Material* paint = shape->SharedMaterials().empty() ? nullptr : shape->SharedMaterial().get();
  const uint32_t tinted = ((paint ? paint->GetColor() : colors::kWhite) * color * tint).Packed();
  const Rect rect = Rectangle().LocalRect();
  const Mat4 project = ShownViewOf(*camera, margin) * shape->Object().LocalToWorld();
  const MeshData& data = shape->mesh->Data();
  for (const std::vector<uint32_t>& triangles : data.submeshes) {
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
      Vertex2D corners[3];
      bool seen = true;
      for (int k = 0; k < 3; ++k) {
        const Vertex& vertex = data.vertices.at(triangles[i + k]);
        const Vec4 clip = project * Vec4(vertex.position, 1);
        // Once one corner fails, the whole triangle is dropped; dividing by a w near or below zero
        // would throw the corner across the screen.
        seen = seen && clip.w > 1e-6f;
        const Vec2 at = seen ? (Vec2(clip) / clip.w + 1.0f) * 0.5f : Vec2(0);
        corners[k] = {rect.Min() + rect.Size() * at, {0, 0}, tinted};
      }
      if (seen) mesh.AddTriangle(corners[0], corners[1], corners[2]);
    }
  }
}

// ---- FreezeMinimapRotation

void FreezeMinimapRotation::OnLateUpdate() {
  // Only the heading of the parent counts: the car's pitch and roll on bumps must not rock the map.
  Ref<SceneObject> parent = Object().Parent();
  const Vec3 forward = parent ? parent->Forward() : kForward;
  // Heading is measured from +z towards +x: a forward of (0,0,1) gives 0 degrees and (1,0,0) gives
  // 90.
  const float heading = std::atan2(forward.x, forward.z) * 180 / kPi;
  Ref<NavigationTilter> tilter = Object().Get<NavigationTilter>();
  Object().SetRotation(Euler(tilter ? tilter->Pitch() : defaultXRot, heading, 0));
}

// ---- MinimapIndicator

void MinimapIndicator::OnStart() {
  const std::string header = Prefs::GetString("levelHeader", "");
  if (Prefs::GetString("currentMode", "offlineGameplay") == "onlineGameplay" || header == "ta" || header == "rl") {
    Object().SetActive(false);
  }
  instance_ = this;
}

void MinimapIndicator::OnDestroy() {
  // A newer indicator may have taken the place already, and it must not be cleared by the old one
  // going away.
  if (instance_.Get() == this) instance_ = nullptr;
}

void MinimapIndicator::OnUpdate() {
  if (!targetPoint) {
    if (arrowSprite) arrowSprite->SetEnabled(false);
    return;
  }
  const Vec3 target = targetPoint->Position();
  _direction = Normalized(target - Object().Position());
  // Arrow and target at the same point give a zero direction, which has no rotation; the small
  // offset supplies one.
  if (_direction == Vec3{}) _direction += bugFix;
  _lookRotation = LookRotation(_direction);
  targetRotation = _lookRotation * Euler(90, 0, 0);
  // Turns by a share of the remaining angle: at 0.02 seconds a frame, a fifth of it.
  Object().SetRotation(Slerp(Object().Rotation(), targetRotation, Clock::DeltaTime() * 10));
  // The minimap's centre is wherever the own car took its camera.
  if (Ref<MiniMapCamera> camera = MiniMapCamera::Instance(); camera && camera->Object().Parent()) {
    center = camera->Object().Parent();
  }
  if (center) {
    const Vec3 middle = center->Position();
    Vec3 offset = target - middle;
    // A target 300 units from the centre is pulled in to 120 in the same direction, while one at
    // 80 keeps its place.
    if (Length(offset) > kRadius) offset = Normalized(offset) * kRadius;
    Object().SetPosition(middle + offset);
  }
  // Measured from the arrow after its move, not from the centre. A target 150 units out leaves the
  // arrow 30 away and hidden; one 200 out leaves it 80 away and shown.
  if (arrowSprite) arrowSprite->SetEnabled(Length(target - Object().Position()) >= kHideWithin);
}

// ---- MinimapZoom

void MinimapZoom::ZoomIn() {
  Ref<MiniMapCamera> camera = MiniMapCamera::Instance();
  // The limit is tested before the step: from 340, presses give 310, 280 and 250, and the next
  // does nothing. ZoomOut likewise climbs to 370 and stops there.
  if (camera && camera->Height() > 250) camera->SetHeight(camera->Height() - 30);
}

void MinimapZoom::ZoomOut() {
  Ref<MiniMapCamera> camera = MiniMapCamera::Instance();
  if (camera && camera->Height() < 370) camera->SetHeight(camera->Height() + 30);
}

void MinimapZoom::MainMapOpen() {
  if (Ref<MinimapSyncer> syncer = MinimapSyncer::Instance()) syncer->MainMapOpen();
  if (mainMapPanelMissions) mainMapPanelMissions->SetActive(true);
}

void MinimapZoom::MainMapClose() {
  if (Ref<MinimapSyncer> syncer = MinimapSyncer::Instance()) syncer->MainMapClose();
  if (mainMapPanelMissions) mainMapPanelMissions->SetActive(false);
}

// ---- MainMapCameraSwitch

void MainMapCameraSwitch::OnLateUpdate() {
  // A missing panel counts as closed, so the camera stays off.
  if (cam) cam->SetEnabled(mapPanel && mapPanel->ActiveInHierarchy());
}

// ---- MainMapCameraNearInfo

void MainMapCameraNearInfo::Control() {
  if (!cam) return;
  auto found = MainMapCameraNearInfoDict.find(Scenes::Active().Name());
  // A scene without an entry leaves the near clip as it was.
  if (found != MainMapCameraNearInfoDict.end()) cam->nearClip = found->second;
}

// ---- MapPictureSize

int MapPictureSize::Across(float shown, int largest) {
  constexpr int kStep = 32;
  // Rounds up to whole steps: 192 stays 192, while 192.4 becomes 193 and then 224.
  const int rounded = (static_cast<int>(std::ceil(shown)) + kStep - 1) / kStep * kStep;
  // The upper bound is kept at 32 or more because std::clamp requires it not to lie below the
  // lower one.
  return std::clamp(rounded, kStep, std::max(largest, kStep));
}

void MapPictureSize::OnLateUpdate() {
  if (!picture) return;
  auto* target = dynamic_cast<RenderTexture*>(picture->texture.get());
  if (!target) return;
  // Zero means nothing is recorded yet. The original size has to be taken before the first Resize,
  // after which the texture no longer tells it.
  if (largest_ == 0) {
    largest_ = target->Width();
    smallest_ = camera ? camera->smallestPixels : 0;
  }
  const Rect shown = RectOf(picture->Object()).ScreenRect();
  // Hidden, or not laid out yet: the size it has is as good as any.
  if (shown.width < 1 || shown.height < 1) return;
  const int across = Across(std::max(shown.width, shown.height) * margin, largest_);
  target->Resize(across, across);
  // Scaled from the recorded value and not the current one, so repeated resizing does not add up.
  // At 192 of 320 pixels the threshold is 0.6 of the original.
  if (camera) camera->smallestPixels = smallest_ * static_cast<float>(across) / static_cast<float>(largest_);
}

}  // namespace zt
