/*
 * Runs the weather on screen and in the scene: rain that stops in tunnels, image effects for wet
 * glass, snow that follows the quality, and drifting water. Triggers pass tunnel state to the
 * `RainController` on their parent. The image effects must write `destination` on every path, so
 * without a material they copy the picture unchanged. Snow is set once from `Database` at the
 * start and then, in the `SnowEffect_` classes, from `LevelLoader` on each update while one
 * exists.
 */
#include "game/world/rain_and_water.h"

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/particles.h"
#include "engine/render/renderer.h"
#include "engine/render/shader_effect.h"
#include "engine/render/texture.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "game/data/database.h"
#include "game/levels/level_loader.h"

namespace zt {

void RainController::SetInTunnel(bool value) {
  inTunnel = value;
  // The falling rain and the drops on the screen change together, and either may be missing.
  if (rainParticle) {
    if (value) {
      rainParticle->Stop();
    } else {
      rainParticle->Play();
    }
  }
  if (rainDrop) rainDrop->SetEnabled(!value);
}

void RainEnteranceTrigger::OnWake() {
  // The direct parent alone is searched; a controller further up is not found and the trigger then
  // does nothing.
  if (Ref<SceneObject> parent = Object().Parent()) controller_ = parent->Get<RainController>();
}

void RainEnteranceTrigger::OnTriggerEnter(Collider&) {
  if (controller_) controller_->ChangeValue();
}

void RainInOutTrigger::OnWake() {
  if (Ref<SceneObject> parent = Object().Parent()) controller_ = parent->Get<RainController>();
}

void RainInOutTrigger::OnTriggerEnter(Collider&) {
  // Applies the value set on this trigger, so entering it repeatedly gives the same state.
  if (controller_) controller_->SetInTunnel(inTunnel);
}

ScreenRainBlur::ScreenRainBlur() {
  if (Asset<ShaderEffect> effect = ShaderEffect::Find("Hidden/ScreenRainBlur")) mtrl = MakeAsset<Material>(effect);
}

void ScreenRainBlur::Render(const Asset<RenderTexture>& source, const Asset<RenderTexture>& destination) {
  if (!mtrl) {
    Graphics::Blit(source, destination);
    return;
  }
  // Each step of `blurDownSampleNum` halves the size and the spread. With 2, a 1920 x 1080 source
  // becomes 480 x 270 and a spread of 3 becomes 0.75. The size is held at 1 or more below, because
  // a small source could shift down to 0.
  float s = 1.0f / static_cast<float>(1 << blurDownSampleNum);
  mtrl->SetFloat("_DownSampleValue", blurSpreadSize * s);
  int width = source->Width() >> blurDownSampleNum, height = source->Height() >> blurDownSampleNum;
  Asset<RenderTexture> current = Graphics::Temporary(std::max(1, width), std::max(1, height));
  Graphics::Blit(source, current, mtrl, 0);
  for (int i = 0; i < blurIterations; ++i) {
    // The sampling distance grows by 1 per round: from 0.75 it goes 0.75, 1.75, 2.75. Passes 1 and
    // 2 each write to a new texture, as a pass cannot read the one it draws into. With no rounds
    // the picture is just scaled down and up.
    mtrl->SetFloat("_DownSampleValue", blurSpreadSize * s + static_cast<float>(i));
    Asset<RenderTexture> down = Graphics::Temporary(current->Width(), current->Height());
    Graphics::Blit(current, down, mtrl, 1);
    Asset<RenderTexture> across = Graphics::Temporary(current->Width(), current->Height());
    Graphics::Blit(down, across, mtrl, 2);
    current = across;
  }
  Graphics::Blit(current, destination);
}

void ScreenRainDrop::OnWake() {
  if (Asset<ShaderEffect> effect = ShaderEffect::Find("Hidden/ScreenRainDrop")) mtrl = MakeAsset<Material>(effect);
  srb = std::make_unique<ScreenRainBlur>();
  Database::CurrentCameraChanged.Add(this, &ScreenRainDrop::OnChangedCamera);
}

void ScreenRainDrop::OnDestroy() {
  Database::CurrentCameraChanged.RemoveAll(this);
  mtrl = {};
  if (srb) srb->Destroy();
}

void ScreenRainDrop::OnChangedCamera() {
  int camera = Database::Instance().CurrentCamera();
  Log::Info("Kamera Current {}", camera);
  // The subscription survives disabling, so a change back to camera 0 or 1 can enable the drops
  // again.
  SetEnabled(camera == 0 || camera == 1);
}

void ScreenRainDrop::OnRenderImage(const Asset<RenderTexture>& source, const Asset<RenderTexture>& destination) {
  if (!mtrl || !mtrl->effect) {
    // The frame is still copied, otherwise the picture would be lost for the frame in which the
    // effect switches itself off.
    SetEnabled(false);
    Graphics::Blit(source, destination);
    return;
  }
  mtrl->SetTexture("_SrcTex", source);
  mtrl->SetVector("_Params", {fade, intensity, 0, 0});
  // Copied for every image, so changed settings on this component reach the blur with the next
  // frame.
  srb->blurDownSampleNum = blurDownSampleNum;
  srb->blurSpreadSize = blurSpreadSize;
  srb->blurIterations = blurIterations;
  // A higher `rtQuality` means larger textures: 1 divides by 4, 2 by 3 (1920 becomes 640), and 4
  // or more keeps the full size.
  int divisor = std::max(1, 5 - rtQuality);
  int width = std::max(1, source->Width() / divisor), height = std::max(1, source->Height() / divisor);
  Asset<RenderTexture> first = Graphics::Temporary(width, height);
  Asset<RenderTexture> second = Graphics::Temporary(width, height);
  Asset<RenderTexture> blurred;
  if (blur) {
    blurred = Graphics::Temporary(source->Width(), source->Height());
    srb->Render(source, blurred);
  }
  Graphics::Blit(source, first);
  Graphics::Blit(first, second, mtrl, 0);
  // Pass 0 has already read the sharp source, so replacing `_SrcTex` now affects pass 1 alone.
  // Without blur pass 1 reads the sharp picture too.
  if (blur) mtrl->SetTexture("_SrcTex", blurred);
  Graphics::Blit(second, destination, mtrl, 1);
}

void RainyWind::OnWake() {
  if (Asset<ShaderEffect> effect = ShaderEffect::Find("Unlit/Window2")) material = MakeAsset<Material>(effect);
}

void RainyWind::OnRenderImage(const Asset<RenderTexture>& source, const Asset<RenderTexture>& destination) {
  // A size of 0 turns the effect off and saves the pass.
  if (size == 0 || !material) {
    Graphics::Blit(source, destination);
    return;
  }
  material->SetFloat("_Size", size);
  material->SetFloat("_T", time);
  Graphics::Blit(source, destination, material);
}

bool QualityEffect::Ultra() {
  Ref<LevelLoader> level = LevelLoader::Instance();
  // Without a level loader this answers false and `Index` answers 0.
  return level && level->ultraMode;
}

int QualityEffect::Index() {
  Ref<LevelLoader> level = LevelLoader::Instance();
  return level ? level->indexForEffet : 0;
}

void SnowEffect_Levels::OnStart() {
  if (snowEffect) snowEffect->SetActive(Database::Instance().QualityLevel() > 1);
}

void SnowEffect_Levels::OnUpdate() {
  if (!LevelLoader::Instance()) return;
  // An index above 1 shows the snow through either hook. At 0 or 1 it is hidden outside ultra
  // mode, while in ultra mode it is left as it was.
  if (Index() > 1) {
    if (Ultra()) {
      EnableEffect();
    } else {
      DisableEffect();
    }
  } else if (!Ultra() && snowEffect) {
    snowEffect->SetActive(false);
  }
}

// Both hooks show the snow: with an index above 1 it falls in either mode.
void SnowEffect_Levels::EnableEffect() {
  QualityEffect::EnableEffect();
  if (snowEffect) snowEffect->SetActive(true);
}

void SnowEffect_Levels::DisableEffect() {
  QualityEffect::DisableEffect();
  if (snowEffect) snowEffect->SetActive(true);
}

void SnowEffect_Mods::OnStart() {
  int quality = Database::Instance().QualityLevel();
  if (!snowEffect) return;
  // The order matters, because 0 passes both tests and the second must win. Levels 1 to 5 show the
  // snow, 0 hides it and anything above 5 leaves it alone.
  if (quality <= 5) snowEffect->SetActive(true);
  if (quality == 0) snowEffect->SetActive(false);
}

void SnowEffect_Mods::OnUpdate() {
  Ref<LevelLoader> level = LevelLoader::Instance();
  // Applies the rule of `OnStart` to the loader's index on each update, but not while `oyunIciMi`
  // is false.
  if (!level || !level->oyunIciMi || !snowEffect) return;
  if (level->indexForEffet <= 5) snowEffect->SetActive(true);
  if (level->indexForEffet == 0) snowEffect->SetActive(false);
}

void SnowEffect_PR::OnStart() {
  if (snowEffect) snowEffect->SetActive(Database::Instance().QualityLevel() > 4);
}

void SnowEffect_PR::OnUpdate() {
  Ref<LevelLoader> level = LevelLoader::Instance();
  // Replaces the choice made in `OnStart` as soon as a level loader exists.
  if (level && snowEffect) snowEffect->SetActive(level->ultraMode);
}

void SnowEffectController::GotHit() {
  if (SnowEffect && !SnowEffect->ActiveSelf()) SnowEffect->SetActive(true);
  StartRoutine(DisableSnowEffect(this));
}

Routine SnowEffectController::DisableSnowEffect(Ref<SnowEffectController> self) {
  co_await Seconds(2);
  // Tested again because the object may have gone during the two seconds.
  if (self->SnowEffect) self->SnowEffect->SetActive(false);
}

void StandardWater::OnStart() {
  if (!renderer) renderer = Get<Renderer>();
  StartRoutine(Drift(this));
}

Routine StandardWater::Drift(Ref<StandardWater> self) {
  for (;;) {
    // The wait stands at the top so that each `continue` below still passes through it; otherwise
    // a missing renderer would make the loop spin without ever yielding.
    co_await EndOfFrame();
    float dt = Clock::DeltaTime();
    self->offsetX += dt * self->currentSpeed.x;
    self->offsetY += dt * self->currentSpeed.y;
    self->altOffsetX += dt * self->altCurrentSpeed.x;
    self->altOffsetY += dt * self->altCurrentSpeed.y;
    // The offsets have already advanced, so a renderer that turns up later joins at the current
    // position. The main and detail textures move at separate speeds.
    if (!self->renderer || self->renderer->MaterialCount() == 0) continue;
    Asset<Material> own = self->renderer->OwnMaterial(0);
    if (!own) continue;
    own->SetTextureOffset("_MainTex", {self->offsetX, self->offsetY});
    own->SetTextureOffset("_DetailAlbedoMap", {self->altOffsetX, self->altOffsetY});
  }
}

}  // namespace zt
