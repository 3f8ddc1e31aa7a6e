#pragma once

#include <string>

#include "engine/base/geometry.h"
#include "engine/base/ordered_map.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "engine/widgets/widget.h"
#include "game/core/singleton.h"

namespace zt {

class Camera;
class MapMarkerOverlay;
class RawImage;
class Renderer;
class Scene;
class SceneObject;
class Template;

/// The camera that films the city from above for the minimap. It keeps its offset from the car it is handed to, so it
/// follows that car's place and heading. Its lens may sit on a child, beside the main map's camera, so that tilting the
/// minimap leaves the main map looking straight down.
class MiniMapCamera : public SingletonBehaviour<MiniMapCamera> {
 public:
  static constexpr float kLowest = 240;  ///< Metres, the zoom limits.
  static constexpr float kHighest = 390;

  Asset<Template> carIconPrefab;  ///< The car's marker on the maps.
  Vec3 localPos{};                ///< Remembered when created: the offset it keeps from the car.
  Vec3 localRot{};                ///< Euler angles, likewise.
  Ref<SceneObject> lens;          ///< The object whose camera films the minimap: this one when none.
  /// Draws the own car's marker over the picture, which then leaves it out.
  Ref<MapMarkerOverlay> markerOverlay;

  /// Puts a marker on the car and moves the camera under it. A later car takes the camera; the old keeps its marker.
  void CreateMinimapIcon(SceneObject& car);
  /// The camera's height over the car: the syncer's in the online city, else its own offset.
  float Height() const;
  void SetHeight(float height);
  /// Takes the camera off a car that goes away, back to the scene it came with.
  void ReturnHome();
  /// The height of the ground under the camera: that of the car it follows.
  float GroundHeight() const;
  /// Frames between two drawings of the picture at a quality, each drawing spread over as many frames: the picture
  /// moves with the car in between (`MapPictureMotion`), so a drawing can be seldom.
  static int FrameInterval(int quality);

 protected:
  void OnWake() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  SceneObject& Lens() const { return lens ? *lens : Object(); }

  Ref<Scene> home_;
};

/// What a map's picture shows of its camera's view: the camera draws `margin` times as far from the middle each way
/// as is shown, so that a picture drawn a few frames ago still covers the view once the car has moved and turned.
Mat4 ShownViewOf(const Camera& camera, float margin);

/// Moves and turns a map's picture, drawn a few frames ago, by what its camera moved and turned since: each point of
/// the view shown now takes the pixel of the picture that saw the same place on the ground, or the same far point
/// where the view rises over the ground or beyond the far clip. So the streets glide under the car between two
/// drawings of the picture. From the map's height, what stands on the ground is too low for its moving as if it lay
/// on it to show.
class MapPictureMotion : public MeshEffect {
 public:
  static constexpr int kCells = 8;  ///< Across and up: the picture is moved through a grid of so many squares.

  Ref<Camera> camera;  ///< Draws the picture that the raw image on this object shows.
  float margin = 1;    ///< As `ShownViewOf`.

  void Modify(WidgetMesh& mesh) const override;
  /// The place in the picture, 0..1 each way, drawn from `drawn` (view and projection), that shows what the view
  /// `shown` sees at `point` (-1..1 each way), with the ground at the height `ground`.
  static Vec2 PictureAt(const Mat4& shown, const Mat4& drawn, Vec2 point, float ground);
};

/// Draws the own car's marker over the minimap's picture where the camera sees it now, while the camera leaves it out
/// of its picture: so the marker holds still on the car, however many frames ago the picture under it was drawn.
class MapMarkerOverlay : public Widget {
 public:
  Ref<Camera> camera;    ///< The minimap's.
  float margin = 1;      ///< As `ShownViewOf`.
  Ref<Renderer> marker;  ///< Handed over by `MiniMapCamera`, which hides it from the camera.

  void Fill(WidgetMesh& mesh) const override;
};

/// Keeps the tilt of its object about x at `defaultXRot` however its parent turns; on a navigation map's camera it
/// keeps the tilt that the navigation tilter gives instead.
class FreezeMinimapRotation : public Component {
 public:
  float defaultXRot = 100;  ///< Degrees.

 protected:
  void OnStart() override { defaultXRot = 100; }

 private:
  void OnLateUpdate() override;
};

/// An arrow on the minimap that points to the destination: on the target when it lies within 120 units of the
/// minimap's centre, on that circle's edge otherwise; hidden within 58 units, where the target's own marker shows.
class MinimapIndicator : public Component {
 public:
  static constexpr float kRadius = 120;
  static constexpr float kHideWithin = 58;

  static Ref<MinimapIndicator> Instance() { return instance_; }

  Ref<SceneObject> center;       ///< The minimap's centre.
  Ref<SceneObject> targetPoint;  ///< The destination, or none.
  Ref<Renderer> arrowSprite;     ///< Hidden near the target.
  Quat targetRotation{};
  Quat _lookRotation{};
  Vec3 _direction{};
  Vec3 bugFix{0.001f, 0.001f, 0.001f};

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  void OnUpdate() override;
  static inline Ref<MinimapIndicator> instance_;
};

/// The minimap's buttons: zoom in and out in steps of 30 m between 240 and 390, and the main map.
class MinimapZoom : public Component {
 public:
  Ref<SceneObject> mainMapPanelMissions;  ///< The main map with its mission list.

  void ZoomIn();
  void ZoomOut();
  void MainMapOpen();
  void MainMapClose();
};

/// Draws the main map's picture only while the map is open: the whole city seen from above would otherwise be drawn
/// a second time in every frame of the drive.
class MainMapCameraSwitch : public Component {
 public:
  Ref<Camera> cam;
  Ref<SceneObject> mapPanel;

 protected:
  void OnLateUpdate() override;
};

/// Keeps a map's picture no finer than the screen shows it. Each of its pixels costs the rasteriser a pixel's work, and
/// those beyond the shown size are only averaged away when it is drawn smaller, as at 1280x720, where the minimap
/// shows its 320 pixels across on 192. It never grows beyond the size it was made at, and the camera's
/// `smallestPixels` shrinks with it, so that it leaves out the same things as at full size.
class MapPictureSize : public Component {
 public:
  Ref<RawImage> picture;  ///< Showing a camera's render texture.
  Ref<Camera> camera;     ///< The camera that fills it.
  float margin = 1;       ///< As `ShownViewOf`: the picture holds as many more pixels each way as it shows.

  /// The picture's size across for a shown size: rounded up to whole steps of 32 pixels, so that a zoom or a slide of
  /// the panel does not make it anew in each frame, and at most `largest`.
  static int Across(float shown, int largest);

 protected:
  void OnLateUpdate() override;

 private:
  int largest_ = 0;  ///< Pixels across when first seen.
  float smallest_ = 0;  ///< The camera's `smallestPixels` then.
};

/// Sets its camera's near clip per scene, from a table that the scene fills.
class MainMapCameraNearInfo : public Component {
 public:
  Ref<Camera> cam;
  OrderedMap<std::string, float> MainMapCameraNearInfoDict;  ///< Scene name to near clip, metres.

  void Control();

 protected:
  void OnStart() override { Control(); }
};

}  // namespace zt
