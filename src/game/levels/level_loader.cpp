#include "game/levels/level_loader.h"

#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "engine/render/quality.h"
#include "game/data/database.h"
#include "game/ui/settings/menu_options_graphics.h"

namespace zt {

void LevelLoader::OnWake() {
  SingletonBehaviour::OnWake();
  if (IsDuplicate()) return;
  MenuOptionsGraphics::ResolutionChanged.Add(this, &LevelLoader::ResolutionChange);
  MenuOptionsGraphics::QualityChanged.Add(this, &LevelLoader::QualityChange);
  MuteSettings();
}

void LevelLoader::OnDestroy() { SingletonBehaviour::OnDestroy(); }

void LevelLoader::SetQuality(int quality) {
  Database& database = Database::Instance();
  float distance = 300;
  if (oyunIciMi) {
    const float scale = quality == 0 ? 0.5f : quality == 2 ? 0.75f : 1.0f;
    distance = quality == 0 || quality == 2 ? 120 : 200;
    Log::Info("<color=green>{}</color>", quality == 2 ? "Medium" : "Low");
    ultraMode = false;
    indexForEffet = quality;
    SetResolutionScale(scale);
    OldResolution = scale;
  } else {
    SetResolutionScale(1);
  }
  database.SetQualityLevel(quality);
  if (quality >= 5) {
    indexForEffet = quality;
    ultraMode = true;
    distance = 300;
  }
  if (PlayerCamera) PlayerCamera->farClip = distance;
  Log::Info("Kalite ={} OyunIci Mi ?: {}", quality, oyunIciMi);
  QualityChanged.Raise();
}

void LevelLoader::SetQualityInGame(int quality) {
  SetQuality(quality);
  qualityChangedButton.Raise();
}

void LevelLoader::ResolutionChange() { SetQuality(Database::Instance().QualityLevel()); }

void LevelLoader::QualityChange() { SetQuality(Database::Instance().QualityLevel()); }

void LevelLoader::SetResolutionScale(float scale) {
  const float before = Quality::RenderScale();
  Quality::SetRenderScale(scale <= 0 ? 1.0f : scale);
  Log::Info("New Resolution Scale = {} {} - {}", scale, before, Quality::RenderScale());
}

void LevelLoader::SetFrameRate(int framesPerSecond) { Database::Instance().SetFrameRate(framesPerSecond); }

void LevelLoader::GazTipi(int style) {
  Database::Instance().SetGasType(style);
  if (!KaydirmaliGaz || !ButonluGaz) return;
  if (style == 1 && !ButonluGaz->ActiveSelf()) {
    ButonluGaz->SetActive(true);
    KaydirmaliGaz->SetActive(false);
  } else if (style == 0 && !KaydirmaliGaz->ActiveSelf()) {
    KaydirmaliGaz->SetActive(true);
    ButonluGaz->SetActive(false);
  }
}

void LevelLoader::Mute() {
  Database::Instance().SetMute(true);
  MuteSettings();
}

void LevelLoader::Unmute() {
  Database::Instance().SetMute(false);
  MuteSettings();
}

void LevelLoader::MuteSettings() { AudioListener::SetVolume(Database::Instance().Mute() ? 0 : 1); }

}  // namespace zt
