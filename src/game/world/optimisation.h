#pragma once

#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/scene/component.h"

namespace zt {

class Camera;
class CameraColorGrading;
class GameEvent;
class KVD_Camera;
class KVD_CarControllerV3;
class Material;
class PlanarReflection;
class Renderer;
class Routine;
class SceneObject;
class Template;
class Text;
class TrafficSpawner;

/// Chooses by quality level and device memory whether the showroom floor mirrors the car and the picture is graded.
class PhysicsOpt : public Component {
 public:
  Ref<SceneObject> Floor;  ///< Carries a renderer and a `PlanarReflection`.
  Asset<Material> material_low, material_high;
  Ref<CameraColorGrading> colorGrading;
  Ref<KVD_CarControllerV3> activeCar;  ///< The player's car, taken from the registry on first use.
  std::vector<Ref<SceneObject>> allChildren;

  Ref<PlanarReflection> Planar() const;
  /// The floor renderer's material; throws "Null Reference Material" without a floor renderer.
  Asset<Material> PlanarMaterial() const;

  void DefaultPlanarSettings();
  void DefaultPlanarSettingsAllCars();
  void GetGraphicsIncrease();
  void GetGraphicsDecrease();
  void SetFogEnable();
  void SetFogDisable();
  void ToggleKVD_LightEmission(bool on);
  void ToggleKVD_Light(bool on);
  static Routine ToggleKVD_LightEmissionInStart(Ref<PhysicsOpt> self);
  static Routine ToggleKVD_LightInStart(Ref<PhysicsOpt> self);

  /// Below this much system memory the floor stays plain whatever the quality.
  static constexpr int kLowMemoryMegabytes = 1024;

 protected:
  void OnEnable() override;
  void OnStart() override;

 private:
  /// Grading, then the mirror's size (0: no mirror) and the floor.
  void Apply(bool grading, int reflectionSize, bool high);
  std::vector<Ref<SceneObject>> CarObjects();
  static Routine SetUpFloor(Ref<PhysicsOpt> self);
};

/// Takes a car out of the scene together with the materials its parts were drawn with.
class TextureUnloader : public Component {
 public:
  Ref<SceneObject> Car;
  std::vector<Asset<Material>> Materials;

  void DestroyThisCar();
};

/// What baked light a renderer's mesh carries.
class LightMapData : public Component {
 public:
  struct RendererInfo {
    Ref<Renderer> renderer;
    int lightmapIndex = -1;
    Vec4 lightmapOffsetScale{1, 1, 0, 0};
  };
  RendererInfo m_RendererInfo;

  void GetInfo();
};

/// Sets how much traffic a level has, by quality level and by the player's speed.
class TrafficLimit : public Component {
 public:
  Asset<Template> spawnerTemplate;  ///< Carries a `TrafficSpawner`.
  Ref<SceneObject> TrafficSpawner;
  Ref<zt::TrafficSpawner> TrafficSpawnerScript;
  int Offset = 60;
  int MaxDistance = 220;
  std::vector<std::string> levelsToCloseTrafficSpawner{"cn12"};

 protected:
  void OnWake() override;
  void OnStart() override;

 private:
  void OnUpdate() override;

  bool active_ = true;
};

/// Keeps the driving camera culling what the city's buildings hide. The triggers of `OcclusionControl` switch it: the
/// choice they leave is applied again after every frame, so that it also holds for a camera that the rig swapped in.
class OcclusionControlManager : public Component {
 public:
  Ref<KVD_Camera> cam;  ///< The car camera rig; the player's own rig once one exists, when not set.
  bool useOcc = true;

  /// Flips `useOcc` and applies it to the camera.
  void OcclisionControl();

 private:
  void OnLateUpdate() override;
  Ref<Camera> RigCamera();
};

/// A volume that switches occlusion culling when the player's car drives into it.
class OcclusionControl : public Component {
 public:
  Ref<OcclusionControlManager> manager;

  void OnTriggerEnter(Collider& other) override;
};

/// Enabled while some camera draws the renderer on its object, disabled while none does.
class RendererControl : public Component {
 protected:
  void OnWake() override;
  void OnDestroy() override;

 private:
  Ref<Renderer> watched_;
};

/// Frees memory on request.
class GCControl : public Component {
 public:
  void GC();
  void GCResource(bool state);

 private:
  static Routine Collect(Ref<GCControl> self);
};

/// The optimisation panel's buttons.
class OptimizationPanel : public Component {
 public:
  std::vector<Ref<SceneObject>> deleteMissionsList, deleteAnimalsList;
  Asset<GameEvent> publicEvent;

  void DeleteCar();
  void DeleteMission();
  void DeletePublic();
  void DeleteAnimals();
  void GCResources();
  void Find();
  void Traverse(SceneObject& object);
};

/// Shows the frame time.
class FPS : public Component {
 public:
  float deltaTime = 0;
  Ref<Text> fpsText, currentFrameText, databaseFrameText;

  /// "16.7 ms (60 fps)".
  static std::string Describe(float deltaTime);

 private:
  void OnUpdate() override;
};

}  // namespace zt
