#pragma once

#include <memory>

#include "engine/render/camera.h"

namespace zt {
class RenderTexture;
class Routine;

class Material;
class ParticleSystem;
class Renderer;
class ScreenRainDrop;

/// Rain around the camera, stopped while the car is in a tunnel.
class RainController : public Component {
 public:
  Ref<ParticleSystem> rainParticle;
  Ref<ScreenRainDrop> rainDrop;
  bool inTunnel = false;

  bool InTunnel() const { return inTunnel; }
  void SetInTunnel(bool value);
  void ChangeValue() { SetInTunnel(!inTunnel); }
};

/// A gate that flips the rain whenever anything enters it.
class RainEnteranceTrigger : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;

 protected:
  void OnWake() override;

 private:
  Ref<RainController> controller_;
};

/// A zone that sets the rain's tunnel state to its own.
class RainInOutTrigger : public Component {
 public:
  bool inTunnel = false;
  void OnTriggerEnter(Collider& other) override;

 protected:
  void OnWake() override;

 private:
  Ref<RainController> controller_;
};

/// Blurs a picture in a few passes, for the drops on the lens.
class ScreenRainBlur {
 public:
  ScreenRainBlur();

  Asset<Material> mtrl;
  int blurDownSampleNum = 2;
  float blurSpreadSize = 3;
  int blurIterations = 3;

  void Render(const Asset<RenderTexture>& source, const Asset<RenderTexture>& destination);
  void Destroy() { mtrl = {}; }
};

/// Rain drops running down the player's camera.
class ScreenRainDrop : public ImageEffect {
 public:
  int rtQuality = 3;  ///< Below 5: the drops are drawn at 1 / (5 - rtQuality) of the size.
  float fade = 1;
  float intensity = 1.75f;
  bool blur = false;
  int blurDownSampleNum = 2;
  float blurSpreadSize = 3;
  int blurIterations = 3;
  Asset<Material> mtrl;
  std::unique_ptr<ScreenRainBlur> srb;

  void OnChangedCamera();
  void OnRenderImage(const Asset<RenderTexture>& source, const Asset<RenderTexture>& destination) override;

 protected:
  void OnWake() override;
  void OnDestroy() override;
};

/// Rain on a window.
class RainyWind : public ImageEffect {
 public:
  float size = 0;
  float time = 0;
  Asset<Material> material;

  void OnRenderImage(const Asset<RenderTexture>& source, const Asset<RenderTexture>& destination) override;
  bool IsIdle() const override { return size == 0; }

 protected:
  void OnWake() override;
};

/// The base of effects that follow the level's quality: its ultra mode and its effect index.
class QualityEffect : public Component {
 public:
  static bool Ultra();
  static int Index();

  virtual void EnableEffect() {}
  virtual void DisableEffect() {}
};

/// Snow for levels: shown above quality 1, whether the ultra mode is on or not.
class SnowEffect_Levels : public QualityEffect {
 public:
  Ref<SceneObject> snowEffect;

  void EnableEffect() override;
  void DisableEffect() override;

 protected:
  void OnStart() override;

 private:
  void OnUpdate() override;
};

/// Snow for the game modes: hidden only at quality 0.
class SnowEffect_Mods : public Component {
 public:
  Ref<SceneObject> snowEffect;

 protected:
  void OnStart() override;

 private:
  void OnUpdate() override;
};

/// Snow shown only in the ultra mode.
class SnowEffect_PR : public Component {
 public:
  Ref<SceneObject> snowEffect;

 protected:
  void OnStart() override;

 private:
  void OnUpdate() override;
};

/// A snow splash shown for two seconds after a hit.
class SnowEffectController : public Component {
 public:
  Ref<SceneObject> SnowEffect;

  void GotHit();

 private:
  static Routine DisableSnowEffect(Ref<SnowEffectController> self);
};

/// The moving sea: two texture layers drift at their own speeds.
class StandardWater : public Component {
 public:
  Vec2 currentSpeed{0.02f, 0.01f};  ///< Texture units a second.
  Vec2 altCurrentSpeed{-0.01f, 0.015f};
  float offsetX = 0, offsetY = 0, altOffsetX = 0, altOffsetY = 0;
  Ref<Renderer> renderer;

 protected:
  void OnStart() override;

 private:
  static Routine Drift(Ref<StandardWater> self);
};

}  // namespace zt
