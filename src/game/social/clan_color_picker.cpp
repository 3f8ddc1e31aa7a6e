#include "game/social/clan_color_picker.h"

#include "engine/base/log.h"
#include "engine/scene/routine.h"
#include "engine/widgets/image.h"

namespace zt {

// ---- ClanColorPickController

void ClanColorPickController::OnEnable() {
  if (mainPick) mainPick->EnableStep();
  onEnable.Raise();
  // The hue in the conversion's degrees, as the picker has always opened.
  _hue = static_cast<float>(ColorPickUtil::ConvertRgbToHsv(finalColor).H);
  _saturation = 1;
  _brightness = 1;
}

void ClanColorPickController::Cur() const {
  Log::Info("RGBA({:.3f}, {:.3f}, {:.3f}, {:.3f})", _red, _green, _blue, alpha);
}

// ---- ClanColorPickMain

void ClanColorPickMain::EnableStep() {
  ClanColorPickController::onEnable.Remove(this, &ClanColorPickMain::onPrefabExist);
  ClanColorPickController::onEnable.Add(this, &ClanColorPickMain::onPrefabExist);
  Log::Error("ColorPickMain {}", Object().Name());
}

void ClanColorPickMain::onPrefabExist() {
  try {
    StartRoutine(Waiter(), "Waiter");
  } catch (const std::exception& error) {
    Log::Error("Waiter error : {}", error.what());
  }
}

Routine ClanColorPickMain::Waiter() {
  co_await NextFrame();
  if (!picker) {
    Log::Error("Picker object is NULL");
    co_return;
  }
  picker->onUIChanged.Remove(this, &ClanColorPickMain::ChangedColor);
  picker->onUIChanged.Add(this, &ClanColorPickMain::ChangedColor);
}

void ClanColorPickMain::ChangedColor(Color color) {
  tempColor = Color{color.r, color.g, color.b, 1};
  if (!swatch) swatch = Get<Image>();
  if (swatch) swatch->color = tempColor;
}

void ClanColorPickMain::OnDisable() {
  if (picker) picker->onUIChanged.Remove(this, &ClanColorPickMain::ChangedColor);
  ClanColorPickController::onEnable.Remove(this, &ClanColorPickMain::onPrefabExist);
}

}  // namespace zt
