#pragma once

#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/event.h"
#include "engine/base/ordered_map.h"
#include "engine/scene/component.h"

namespace zt {

class Camera;

/// The minimap on every networked car of a city room. Only the own car's drives the camera "MiniMapCamera": once the
/// owner's name is announced it holds the camera at its set height over the car, whatever the car's own height, and
/// turns it with the car.
class MinimapSyncer : public Component {
 public:
  static constexpr float kStartHeight = 300;  ///< Metres, absolute.
  static constexpr float kZoomStep = 30;

  /// The own car's syncer, or empty. Other players' cars never take it.
  static Ref<MinimapSyncer> Instance() { return instance_; }

  Ref<Camera> miniCam;
  Ref<SceneObject> camTrans;  ///< The object that carries the camera and its lens.
  Vec3 defaultRot{};          ///< Euler angles of the camera when it was taken.
  float currentYVal = kStartHeight;
  Vec3 camPosOffset{};  ///< Added to the camera's place, metres.
  Vec3 camRotOffset{};  ///< Added to its Euler angles.
  bool startCamera = false;
  Event<bool> minimapZoom;  ///< True when the main map opens, false when it closes.

  void SetMinimap() { startCamera = true; }
  /// 30 m lower, down to 240.
  void ZoomIn();
  /// 30 m higher, up to 390.
  void ZoomOut();
  void MainMapOpen() { minimapZoom.Raise(true); }
  void MainMapClose() { minimapZoom.Raise(false); }
  void OnClickToMap();

 protected:
  void OnStart() override;
  void OnDestroy() override;
  void OnFixedUpdate() override;

 private:
  static inline Ref<MinimapSyncer> instance_;
};

/// Sizes a car's map markers per scene: enlarged, with the minimap marker hidden, in the scenes of `rankMaps`, and
/// scaled to the scene's entry of `stringMapCarScale`.
class FixMainMapIndicatorScale : public Component {
 public:
  Ref<SceneObject> mainMapIndicator;
  Ref<SceneObject> miniMapIndicator;
  OrderedMap<std::string, float> stringMapCarScale;  ///< Scene name to the main-map marker's uniform scale.
  std::vector<std::string> rankMaps;

  void ChanegeMainMapIndicatorScale(float value);

 protected:
  void OnStart() override;
};

}  // namespace zt
