#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/base/event.h"

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "game/workshop/car_customization_market_manager.h"

namespace zt {

class Button;
class Slider;
class Text;
class Image;
class AudioSource;
class CarCustomizationMaterial;
class ColorPickController;

/// The workshop over the showroom: opens on the shown car with a fresh edit copy, lets the paint page change the
/// finish and colour live, and reverts whatever was not bought when it closes.
class WorkshopScreen : public Component {
 public:
  static constexpr std::array<const char*, 5> kFinishNames = {"NORMAL", "MATTE", "CHROME", "CANDY", "CARBON"};

  Ref<CarCustomizationMarketManager> market;
  Ref<Text> finishText;
  Ref<Image> swatch;
  /// Shown when the shown car is not the player's own (nothing can be bought for it).
  Ref<SceneObject> notOwned;

  /// Raised when the screen has opened on a fresh edit copy; pages that show the car's record read it again.
  Event<> onOpened;
  /// Raised with the body finish chosen (0 Normal .. 4 Carbon).
  Event<float> onSpesificationChange;
  /// Raised likewise with the rims' and the spoiler's finish.
  Event<float> onJantSpesificationChange;
  Event<float> onSpoilerSpesificationChange;
  /// The colour picker of the paint page.
  Ref<ColorPickController> colorPickController;

  /// Takes the edit copy of the shown car and shows its paint.
  void Open();
  /// Reverts every unbought change and hides the screen.
  void Close();
  void NextFinish();
  void PreviousFinish();
  /// The rims' finish, stepped the same way; shown in `jantFinishText`.
  Ref<Text> jantFinishText;
  void NextJantFinish();
  void PreviousJantFinish();
  /// The spoiler's finish, likewise.
  Ref<Text> spoilerFinishText;
  void NextSpoilerFinish();
  void PreviousSpoilerFinish();
  /// The body finish shown.
  int CurrentFinish() const;
  /// Picks a ready colour.
  void PickPreset(Color color);

 protected:
  void OnDisable() override;

 private:
  CarCustomizationMaterial* Paint() const;
  void StepFinish(void (CarCustomizationMaterial::*change)(int), int CarCustomizationMaterial::*finish, int step,
                  Event<float>& changed);
  void ShowPaint();
};

/// One level's entry of an upgrade row: for power and brake the share by which the car's figure rises at that level
/// (0.03 is 3 %), for grip and nitro the figure shown as it is.
struct WorkShopEngineUIProperties {
  float nextWorkShopValue = 0;
};

/// The upgrade page: one row per kind with the car's figure, its level pips, the particles the player holds and the
/// button that buys the next level. A bought level flashes its row with a sound before the page redraws.
class WorkShopEngineUIController : public Component {
 public:
  struct Row {
    Ref<Text> level;
    /// The car's figure at its level: power in BHP, the brake's force, the grip and the nitro tank.
    Ref<Text> current;
    /// The player's particles of this kind.
    Ref<Text> count;
    /// The flash over the row while a bought level goes in.
    Ref<Image> dissolve;
    /// Street, sport, racing, elite, ultimate; `locks` cover the levels above the car's cap.
    std::vector<Ref<SceneObject>> pips;
    std::vector<Ref<SceneObject>> locks;
    /// The next level's price, with its currency icons, and the particles it uses up ("" below level 3).
    Ref<Text> price;
    Ref<SceneObject> goldIcon;
    Ref<SceneObject> cashIcon;
    Ref<Text> particles;
    Ref<Button> button;
  };
  Ref<CarCustomizationMarketManager> market;
  std::array<Row, 4> rows;
  /// By level: power 0..5, grip 0..5, brake 1..5 (compounded over the levels), nitro 0..3.
  std::map<int, WorkShopEngineUIProperties> powerUIProperties, gripUIPoperties, brakeUIProperties, nitroUIProperties;
  /// One of them plays when a level goes in.
  std::vector<Asset<AudioClip>> sources;
  Ref<AudioSource> audioSource;
  /// The row being animated, -1 while none.
  int upgradeCategory = -1;
  float dissolveSeconds = 0.6f;

  /// Redraws every row from the shown car: levels, figures, next prices and which buttons may be pressed.
  void GetUpgradeLevels();
  void UpgradeButton(int kind);
  /// A level was bought: flashes its row, plays a sound, then redraws.
  void UpgrageController();
  void UpgrageLevelSound();
  /// The figure a row shows for `level`, from the car's catalogue figures.
  std::string RowValue(int kind, int level) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Routine UpgradeAnimationController();
  void ParticleChanged();
  void ResetUIDissolve();
};

}  // namespace zt
