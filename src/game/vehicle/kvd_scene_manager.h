#pragma once

#include <vector>

#include "engine/base/event.h"
#include "engine/scene/component.h"

namespace zt {

class Camera;
class KVD_AICarController;
class KVD_Camera;
class KVD_CarControllerV3;
class SceneObject;

/// The registry of a driving scene: the car that the local player drives, its camera and every car that announced
/// itself. The first one in a scene serves; a second removes itself.
class KVD_SceneManager : public Component {
 public:
  /// Raised with a car's controller once its customization is applied.
  static inline Event<KVD_CarControllerV3&> carSpawned;

  static Ref<KVD_SceneManager> Instance();

  /// Whether a drive is being recorded or played back; the dashboard shows it.
  enum class RecordMode { Neutral, Play, Record };
  RecordMode recordMode = RecordMode::Neutral;

  Ref<KVD_CarControllerV3> activePlayerVehicle;  ///< Kept, even once destroyed, until the next car.
  Ref<KVD_Camera> activePlayerCamera;
  Ref<Camera> mainCamera;  ///< Told by the scene's `CameraReferenceGiver`.
  bool autoSetCameraTarget = true;
  std::vector<Ref<KVD_CarControllerV3>> allVehicles;

  void SetKVDCameraTarget();

 protected:
  void OnWake() override;
  void OnDisable() override;

 private:
  void Subscribe();
  void OnPlayerSpawned(KVD_CarControllerV3& car);
  void OnPlayerDestroyed(KVD_CarControllerV3& car);
  void OnAISpawned(KVD_AICarController& driver);
  void OnAIDestroyed(KVD_AICarController& driver);
  void OnCameraSpawned(SceneObject& rig);
};

}  // namespace zt
