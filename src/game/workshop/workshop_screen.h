#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/base/color.h"
#include "engine/base/event.h"
#include "engine/scene/component.h"
#include "game/workshop/car_customization_market_manager.h"

namespace zt {

class AudioSource;
class Button;
class CarCustomizationMaterial;
class ColorPickController;
class Image;
class SceneObject;
class Slider;
class Text;

/// The workshop over the showroom: opens on the shown car with a fresh edit copy, lets the paint page change the
/// finish and colour live, and reverts whatever was not bought when it closes.
class WorkshopScreen : public Component {
 public:
  static constexpr std::array<const char*, 5> kFinishNames = {"NORMAL", "MATTE", "CHROME", "CANDY", "CARBON"};

  Ref<CarCustomizationMarketManager> market;
  Ref<Image> swatch;
  /// Shown when the shown car is not the player's own (nothing can be bought for it).
  Ref<SceneObject> notOwned;

  /// Raised when the screen has opened on a fresh edit copy; pages that show the car's record read it again.
  Event<> onOpened;
  /// Raised as the screen closes, before the unbought changes are reverted: pages go back to their defaults then,
  /// so that whatever their reset previews is reverted with the rest.
  Event<> onClosing;
  /// The colour picker of the paint page.
  Ref<ColorPickController> colorPickController;

  /// Takes the edit copy of the shown car and shows its paint.
  void Open();
  /// Reverts every unbought change and hides the screen.
  void Close();
  /// Picks a ready colour.
  void PickPreset(Color color);

 protected:
  void OnDisable() override;

 private:
  CarCustomizationMaterial* Paint() const;
  void ShowPaint();
};

}  // namespace zt
