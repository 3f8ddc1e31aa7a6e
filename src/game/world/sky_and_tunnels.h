#pragma once

#include <array>
#include <vector>

#include "engine/base/color.h"
#include "engine/render/camera.h"

namespace zt {
class RenderTexture;
class Routine;

class Button;
class Image;
class Light;
class Material;
class ReflectionProbe;
class ShaderEffect;
class Text;
class Texture;

/// Blends the light between the open air and a tunnel.
class ChangeSkyColor : public Component {
 public:
  Color normalColor{0.56f, 0.61f, 0.7f};
  Color tunnelColor{0.2f, 0.19f, 0.17f};
  float speed = 1;
  float duration = 1;
  Ref<SceneObject> directionalLight;

  /// Into the tunnel: the sun goes, and the ambient light blends to the tunnel's.
  static Routine ChangeColor(Ref<ChangeSkyColor> self);
  static Routine ChangeBackColor(Ref<ChangeSkyColor> self);

 private:
  static Routine Blend(Ref<ChangeSkyColor> self, Color from, Color to);
};

/// Switches the light while the local car is inside any of the tunnel's zones.
class ChangeColorInTunnel : public Component {
 public:
  Color normalColor{0.56f, 0.61f, 0.7f};
  Color tunnelColor{0.2f, 0.19f, 0.17f};
  float speed = 1;
  float duration = 1;
  bool tunnelState = false;
  std::vector<Ref<SceneObject>> triggerObjects;
  Ref<SceneObject> directionalLight;
  Ref<ChangeSkyColor> changeSkyColor;

  void AddTriggerObject(SceneObject& zone);
  void RemoveTriggerObject(SceneObject& zone);
  void StartChangeTest();
  void StartChangeBackTest();
  void DynamicGITest();
  void ChangeEnvironment();

 private:
  static Routine IntoTunnel(Ref<ChangeColorInTunnel> self);
  static Routine OutOfTunnel(Ref<ChangeColorInTunnel> self);
};

/// Shows the reflections of day, night or sunrise and sunset by the weather's hour.
class DailyReflectionUpdater : public Component {
 public:
  Ref<SceneObject> DayReflection, NightReflection, SunSetAndRiseReflection;
  std::vector<int> nightHours{20, 21, 22, 23, 0, 1, 2, 3, 4, 5};
  std::vector<int> riseandsetHours{6, 7, 18, 19};

  void UpdateReflection();

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  static Routine Begin(Ref<DailyReflectionUpdater> self);
};

/// A simple day for scenes without the weather system: turns the sun and swaps three skies.
class DayNightController : public Component {
 public:
  Ref<Light> directionalLight;
  Asset<Material> daySkybox, sunSetSkyBox, nightSkybox;
  float dayDuration = 60;
  Ref<Text> timeText;
  float timeOfDay = 0;

  /// "HH:MM" of a share of the day.
  static std::string ClockText(float timeOfDay);

 private:
  void OnUpdate() override;
};

/// Circles the world's origin about the x axis, facing it.
class DayNightCircle : public Component {
 private:
  void OnUpdate() override;
};

/// Puts a sky material up and takes it down on request.
class SkyboxController : public Component {
 public:
  Asset<Material> Skybox;

  void AddSkyboxMaterial();
  void RemoveSkyboxMaterial();

 protected:
  void OnWake() override;
};

/// Adds and removes a reflection probe on a target.
class ReflectionProbeController : public Component {
 public:
  Ref<SceneObject> TargetObject;
  Ref<ReflectionProbe> TargetProbe;
  Asset<Texture> ProbeTexture;

  void CreateReflection();
  void DestroyReflection();
};

/// Test reflections on a target and on all cars.
class SkyboxTesting : public Component {
 public:
  Ref<SceneObject> TargetObject, TargetObjectAllCars;
  Asset<Texture> RProbe, RProbeAllCars;

  void CreateReflection();
  void DestroyTarget();
};

/// Keeps a light off the objects of the "DayElements" layer.
class CityDayLightFilter : public Component {
 public:
  Ref<zt::Light> Light;

 protected:
  void OnStart() override;
};

/// A glow around bright parts of the picture.
class BloomEffect : public ImageEffect {
 public:
  Asset<ShaderEffect> bloomShader;
  float intensity = 1;
  int iterations = 4;
  float threshold = 1;
  float softThreshold = 0.5f;
  bool debug = false;
  std::array<Asset<RenderTexture>, 16> textures;
  Asset<Material> bloom;

  void OnRenderImage(const Asset<RenderTexture>& source, const Asset<RenderTexture>& destination) override;
};

/// A button that switches the bloom.
class BloomController : public Component {
 public:
  Ref<SceneObject> mainCamera;
  Ref<BloomEffect> bloomEffect;
  Ref<Image> button;
  bool isRunning = true;
  Ref<Text> tex;

  void BloomState();

 protected:
  void OnStart() override;
};

}  // namespace zt
