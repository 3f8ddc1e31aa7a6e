#pragma once

#include <vector>

#include "engine/base/color.h"
#include "engine/scene/component.h"
#include "game/customization/car_customization.h"

namespace zt {

class Material;

/// The car's working paint: the body colour and finish from its record, the materials each finish swaps in (copies
/// of this car's own, so one car's paint never shows on another), and the committed values that reverts go back to.
class CarCustomizationMaterial : public Component {
 public:
  static constexpr const char* kColor = "_Color";
  static constexpr const char* kMetallic = "_Metallic";
  static constexpr const char* kGlossiness = "_Glossiness";
  static constexpr const char* kFresnelColor = "_FresnelColor";

  Ref<CarCustomization> carCustomization;
  /// Body colour and finish as the record stores them: r, g, b, a, finish.
  std::vector<float> color;
  std::vector<float> candyColor;
  int matIndex = 0;
  /// The committed finish, colour and candy tint.
  int basematIndex = 0;
  Color _baseColor;
  Color baseCandyColor;
  float _baseMetallic = 0;
  float _baseSmoothness = 0;
  /// What the edit copy records as metallic and gloss for the finish shown.
  float _varMetallic = 0;
  float _varSmooth = 0;
  Asset<Material> normalMat;
  Asset<Material> candyMat;
  Asset<Material> carbonMat;
  Asset<Material> material0Bus;
  /// The special body paints of a few models (`IsLunarModel`): `lunar` their pearl coat, shown under the Normal finish
  /// while the record's `currentLunarIndex` is 1, `sLunar` their plain paint otherwise.
  Asset<Material> lunar, sLunar;
  static bool IsLunarModel(const std::string& carId);
  /// Two-tone models: the body carries a second paint (`twoColor`) or the bonnet does (`twoKaputColor`). While the
  /// record's `currentLunarIndex` is 1 the picker paints that second colour.
  bool twoColor = false, twoKaputColor = false;
  /// The second colour as the record stores it (r, g, b, a, finish), its committed value, and the material that
  /// wears it: the body renderer's material in `secondPaintSlot`, a copy of this car's own.
  std::vector<float> color2;
  Color _baseColor2;
  Asset<Material> material02Bus;
  int secondPaintSlot = -1;
  /// Whether the picker paints the second colour now.
  bool PaintsSecondColour() const;
  /// Stores the special body paint's index in this car's record, in the edit copy and in the store, at once.
  void SetLunar(int index);

  // The other coloured parts: rims (slot `kRimSlot` of the wheel renderers), spoiler, rings, exhaust flames, neon.
  static constexpr int kRimSlot = 1;
  static constexpr const char* kTintColor = "_TintColor";
  std::vector<float> jantColor, spoilerColor, ringColor, exhaustColor, neonColor;
  Color _baseJantColor, _baseSpoilerColor, _baseRingColor, _baseExhaustColor, baseNeonColor;
  int jantMatIndex = 0, baseJantMatIndex = 0;
  int spoMatIndex = 0, baseSpoMatIndex = 0;
  float _baseJMetallic = 0, _baseJSmoothness = 0, _baseSMetallic = 0, _baseSSmoothness = 0;
  Asset<Material> _material0Jant, material0Spoiler, material0Ring, material0Neon;
  /// Under the Candy finish rims and spoiler wear a candy coat whose edges take the candy tint; under Carbon a weave.
  /// Each car has its own copies.
  Asset<Material> JantcandyMat, JantcarbonMat, SpocandyMat, SpocarbonMat;
  std::vector<float> JantCandycolor, SpoCandycolor;
  Color baseJantCandyColor, baseSpoCandyColor;
  /// Neon: -1 not owned, 0 owned and off, 1 on.
  int baseNeonIndex = -1;
  int currentNeonIndex = -1;
  bool neonisBuyed = false;
  /// Rear lights: below 1 the car's own; n shows "RearLight/n" ("RearLight/0n" on a car with its own lamps).
  int currentRearColor = -1, upcurRearColor = -1, baseRearColor = -1, baseRearLightColor = -1;
  std::vector<int> baseRearLight;
  bool isPrivateRear = false;
  bool rearLoad2 = false;
  bool rearType = true;
  Asset<Material> baseDifRear;
  /// The material slot of the rear-light renderers that carries the lamps.
  int rearLightSlot = 0;

  /// The parts that only show from outside (calipers, rims, spoiler, rings, exhaust, tyre smoke, windows) wait, in a
  /// driving scene, until the player's camera is out of the hood view; in the menu they always load. Set once loading
  /// may go ahead; each part's flag keeps it from loading twice for one record.
  static constexpr int kHoodView = 2;
  bool isCamera = false;
  bool isLoadCaliper = false, isLoadJant = false, isLoadSpoiler = false, isLoadRing = false, isLoadExhaust = false,
       isLoadTire = false, isLoadWindows = false;
  /// Loads what the hood view held back: windows, rims, calipers and spoiler. Runs when the camera view changes.
  void WindowCameraControl();

  /// Takes the paint from the car's record and puts it on the body.
  void LoadInfo();
  void LoadColor();
  /// Puts the material of finish `matIndex` on the body. `isUpdate`: a workshop edit, copied into the edit copy and
  /// priced in the cart.
  void UpdateMaterialProperty(bool isUpdate);
  void UpdateColor(bool isUpdate);
  void UpdateCandyColor(bool isUpdate);

  /// Workshop edits of the body paint.
  void ChangeMaterialProp(int finish);
  void ChangeColor(Color picked);
  void ChangeCandyColor(Color picked);
  /// Puts the committed colour, finish and candy tint back on the car and into the edit copy.
  void Default_Color();
  void Default_CoatColor();
  void Default_CandyColor();
  /// Makes the values shown the committed ones (after a purchase).
  void Dup();

  Color CurrentColor() const;

  // Part colours: each load takes the part's own colour as its base and fills an unset record colour from it.
  void LJC();
  void LoadORings();
  void LoadInaSpoColor();
  void LoadOExhausts();
  void LoadNeonColor();
  void LoadRearLightColor();
  void UpdateJantMaterialProperty(bool isUpdate);
  void UpdateJantColor(bool isUpdate);
  void UpdateJantCandyColor(bool isUpdate);
  void UpdateSpoilerCandyColor(bool isUpdate);
  void UpdateSpoilerColor(bool isUpdate);
  void UpdateSpoilerMaterialProperty(bool isUpdate);
  void UpdateRingColor(bool isUpdate);
  void UpdateExhaustColor(bool isUpdate);
  void UpdateNeonColor(bool isUpdate);
  void UpdateRearLightColor(bool isUpdate);
  // Calipers, tyre smoke, head lights and the window tint with its transparency.
  std::vector<float> caliperColor, tireColor, lightColor, windowsColor;
  /// The window colour with the transparency as alpha; element 3 is what the record keeps as `carWindow`.
  std::vector<float> _windowColor;
  Color _baseCaliberColor, _baseTireColor, baseLightColor, _baseWindowsColor, baseWindowColor;
  float _baseCMetallic = 0, _baseCSmoothness = 0;
  float currentWindow = -1;
  Asset<Material> material0Caliber, material0Windows;
  Color material0Tire;
  void LoadCaliberColor();
  /// Puts the caliper colour shown on calipers that were just fitted (a new wheel set).
  void RefitCalipers();
  void LoadTireColor();
  void LoadLightColor();
  void LoadWindowsColor();
  void UpdateCaliberColor(bool isUpdate);
  void UpdateTireColor(bool isUpdate);
  void UpdateLightColor(bool isUpdate);
  void UpdateWindowsColor(bool isUpdate);
  void ChangedCaliberColor(Color newColor);
  void ChangedTireColor(Color newColor);
  void ChangedLightColor(Color newColor);
  void WindowsColorChanged(Color newColor);
  /// Sets the window transparency, 0 clear to 1 opaque.
  void TransperancyChanged(float alpha);
  void Default_CaliberColor();
  void Default_TireColor();
  void Default_LightColor();
  void Default_WindowColor();
  /// The committed metallic and gloss of the body, rims, spoiler and calipers, back on their materials. Rings, exhaust
  /// and neon keep theirs: nothing changes them.
  void Default_Metallic();
  void Default_Smoothness();
  void Default_JMetallic();
  void Default_JSmoothness();
  void Default_SMetallic();
  void Default_SSmoothness();
  void Default_CMetallic();
  void Default_CSmoothness();

  /// Workshop edits of the parts' colours, each with its cart line.
  void ChangeJantColor(Color picked);
  void ChangeJantMaterial(int finish);
  void ChangeSpoilerColor(Color picked);
  void ChangedJantCandyColor(Color picked);
  void ChangedSpoilerCandyColor(Color picked);
  void ChangeSpoilerMaterial(int finish);
  void ChangeRingColor(Color picked);
  void ChangeExhaustColor(Color picked);
  void ChangedNeonColor(Color picked);
  void ChangedNeonIndex(int valueNn);
  void ChangedRearLightColor(int index);
  /// Tints the glare of the car's tail lamps with the rear-light colour.
  void UpdateRearLightFlare(float r, float g, float b, float a);
  void Default_JantColor();
  void Default_JantCoatColor();
  void Default_SpoilerColor();
  void Default_SpoilerCoatColor();
  void Default_RingColor();
  void Default_ExhaustColor();
  void Default_NeonColor();
  void Default_RearLightColor();

 protected:
  void OnWake() override;

 private:
  /// The camera gate of one part whose loaded flag is `loaded`: true when it is to load now.
  bool MayLoad(bool& loaded);
  void MakeMaterials();
  void LoadSecondColour(CarProperty& record);
  void AssignBody(const Asset<Material>& material);
  void PaintBody();
};

/// Lowers a colour's HSV value to at most 0.5; the result is opaque.
Color ClampValue(Color c);

}  // namespace zt
