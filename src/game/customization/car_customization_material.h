#pragma once

#include <vector>

#include "engine/base/color.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"
#include "game/customization/car_customization.h"

namespace zt {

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

 protected:
  void OnWake() override;

 private:
  void MakeMaterials();
  void AssignBody(const Asset<Material>& material);
  void PaintBody();
};

/// Lowers a colour's HSV value to at most 0.5; the result is opaque.
Color ClampValue(Color c);

}  // namespace zt
