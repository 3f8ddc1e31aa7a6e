#pragma once

#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/event.h"
#include "engine/base/ordered_map.h"
#include "engine/scene/component.h"

namespace zt {

class Button;
class Image;
class Material;
class Renderer;
class SceneObject;
class Slider;
class Text;

/// One wallpaper button of the decoration panel: choosing it shows its material on the garage room.
class GarageWallpaperItem : public Component {
 public:
  /// Its key in the panel's table and in the price list.
  std::string wallName;
  Ref<Button> btn;
  Ref<Image> img;
  Ref<SceneObject> selectedBorder;
  /// The room material of this wallpaper.
  Asset<Material> material;
  /// Covers a season-pass wallpaper until the player has received it.
  Ref<SceneObject> passButton;

  void ChangeWallpaper();

 protected:
  void OnWake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void HidePassOverlayIfReceived();
};

/// Wallpaper name -> its button, as the scene lays them out.
using GarageWallPapersDict = OrderedMap<std::string, Ref<GarageWallpaperItem>>;

/// The garage decoration panel and the room it dresses: the wallpaper, the light's colour and the light switch.
/// Choices show at once; a new wallpaper and a new light colour are paid for together and only then stored.
class GarageCustomizer : public Component {
 public:
  Ref<Renderer> roomRenderer;
  GarageWallPapersDict materialsDict;
  /// The lamps: the second material (slot 1) is the light.
  Ref<Renderer> lightRenderer;
  Asset<Material> lightMat;
  /// The garage light, active while the light is on.
  Ref<SceneObject> lightObject;
  Ref<SceneObject> checkMark;
  /// The light colour sliders: usable only while the light is on.
  std::vector<Ref<Slider>> sliders;
  /// Prices are worked out only while this panel is shown.
  Ref<SceneObject> GarageCustomizeMainPanel;
  Ref<SceneObject> buyPanel;
  Ref<SceneObject> cashPanel;
  Ref<SceneObject> goldPanel;
  Ref<Text> cashText;
  Ref<Text> goldText;
  Ref<SceneObject> notEnounghMoney;

  Color tempColor = colors::kWhite;
  std::string selectedWallName;
  Ref<GarageWallpaperItem> selectedWallpaper;
  int cashTotal = 0;
  int goldTotal = 0;
  bool isLightColorChanged = false;

  /// Raised by every wallpaper button with its name; each live panel listens.
  static inline Event<std::string> changeMaterialAction;

  /// A new light colour costs this much gold.
  static constexpr int kLightColorPrice = 100;

  void ChangeMat(const std::string& wallname);
  void ChangeColor(Color c, bool withPrice);
  void PriceRefresh();
  void Buy();
  void ToggleLight();
  /// Applies the stored choices.
  void SetDeafults();

  /// "RGBA(1.000, 0.500, 0.000, 1.000)" -> the colour; a text not of that form gives white.
  static Color StringToColor(const std::string& colorStr);
  /// The colour as the profile stores it: four channels with three decimals.
  static std::string ColorToString(Color color);

 protected:
  void OnWake() override;
  void OnDestroy() override;

 private:
  void ShowLight(bool on);
};

}  // namespace zt
