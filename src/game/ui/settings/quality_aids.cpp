/*
 * Helpers around graphics quality: one resizes a render target when the level changes, one shows a
 * warning with a delayed close button, and one offers debugging actions. The target's size follows
 * the level stored in Database, read at wake and at each raise of a static LevelLoader event. Some
 * debugging actions go through LevelLoader and do nothing without it, while the scale and level
 * resets act on Quality directly.
 */
#include "game/ui/settings/quality_aids.h"

#include "engine/application.h"
#include "engine/base/log.h"
#include "engine/base/ref.h"
#include "engine/render/quality.h"
#include "engine/render/texture.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "game/data/database.h"
#include "game/levels/level_loader.h"

namespace zt {

void RenderTextureQualityManager::OnWake() {
  LevelLoader::qualityChangedButton.Add(this, &RenderTextureQualityManager::ChangeQuality);
  // The event reports only later changes, so the first size is set by a direct call.
  ChangeQuality();
}

// The event is static and can outlive this component; a handler left in it could be called on a
// destroyed object.
void RenderTextureQualityManager::OnDestroy() { LevelLoader::qualityChangedButton.RemoveAll(this); }

void RenderTextureQualityManager::ChangeQuality() {
  const int quality = Database::Instance().QualityLevel();
  Log::Info("QualityLevel {}", quality);
  const int size = SizeFor(quality);
  Log::Info("Render Texture Changing Size . New Size ({}, {})", size, size);
  // The picture is dropped here and made anew at the new size at its next use.
  if (renderTexture) renderTexture->Resize(size, size);
}

void QualityWarningPane::Open() {
  if (!OptionsPanel || !OptionsPanel->ActiveInHierarchy()) return;
  try {
    if (Object().ChildCount() > 0) Object().Child(0).SetActive(true);
    // Hidden before the routine starts, because an earlier opening may have left the button
    // visible.
    if (closeButton) closeButton->SetActive(false);
    StartRoutine(ShowCloseButton(), "ShowCloseButton");
  } catch (const std::exception& error) {
    Log::Error("QualityWarningPane: {}", error.what());
  }
}

Routine QualityWarningPane::ShowCloseButton() {
  co_await RealSeconds(2);
  // Checked again because the button may have gone during the wait.
  if (closeButton) closeButton->SetActive(true);
}

void GraphicsDebug::LogTheCurrentGrahpicOptions() {
  const Database& database = Database::Instance();
  Log::Info("CurrResolution; {}x{} Database.CurrQualityLevel: {} DatabaseResollutionLevel; {} FrameRate: {}",
            Screen::Width(), Screen::Height(), database.QualityLevel(), database.ResollutionLevel(),
            database.FrameRate());
}

void GraphicsDebug::SetResolutionScale() {
  // The world is drawn at a share of the window, so the default size is the full share.
  const float before = Quality::RenderScale();
  // The old scale is read before this call; afterwards the log would report the new scale as the
  // previous one.
  Quality::SetRenderScale(1);
  const Ref<LevelLoader> loader = LevelLoader::Instance();
  Log::Info("New Resolution Scale = 1 {} - {}x{} (was {})", loader ? loader->OldResolution : 1.0f, Screen::Width(),
            Screen::Height(), before);
}

void GraphicsDebug::SetQualityLevel() {
  Log::Error("Resetting quality level.");
  // Takes the stored level and hands it to the engine without going through LevelLoader.
  Quality::SetLevel(Database::Instance().QualityLevel());
}

void GraphicsDebug::KvdLight() {
  if (const Ref<LevelLoader> loader = LevelLoader::Instance()) loader->KvdLight();
}

// This is the loader's own QualityChanged event, not the static qualityChangedButton that
// RenderTextureQualityManager listens to.
void GraphicsDebug::InvokeQualityChanged() {
  if (const Ref<LevelLoader> loader = LevelLoader::Instance()) loader->QualityChanged.Raise();
}

void GraphicsDebug::SetQualityAlternative() {
  if (const Ref<LevelLoader> loader = LevelLoader::Instance()) loader->QualityChange();
}

}  // namespace zt
