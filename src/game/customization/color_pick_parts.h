#pragma once

#include "engine/base/color.h"
#include "engine/scene/component.h"

namespace zt {

class ColorPickController;
class CarCustomizationMaterial;
class Renderer;
class SpecificationsTexts;

/// The parts of a car that the workshop's colour picker paints.
enum class CarParts {
  BusBody = 0,
  Glass = 1,
  Caliber = 2,
  Jant = 3,
  Light = 4,
  Neon = 5,
  Tire = 6,
  Spoiler = 7,
  Ring = 8,
  Exhaust = 9
};

/// Sits on one colourable part of a car: each time the workshop's picker opens, it hooks the part to the picker's
/// event for it and passes every colour on to the car's paint, which shows it and writes the edit copy.
class ColorPickMain : public Component {
 public:
  CarParts parts = CarParts::BusBody;
  static inline Color tempColor;
  static inline Color tempCandyColor;
  Color baseColor;
  float baseMetallic = 0;
  float baseSmoothness = 0;
  Ref<Renderer> renderer_;
  Ref<ColorPickController> picker;
  Ref<CarCustomizationMaterial> carCustomizationMaterial;
  /// The finish chooser of this part's kind (body, rims, spoiler, exhaust); the others have none.
  Ref<SpecificationsTexts> spesifications;
  /// A neon part: its component has come on, and it is bound.
  bool isNeonEnable = false;
  bool isNeon = false;

  void ChangedColor(Color color);
  void ChangedCandyColor(Color color);
  void ChangedCaliberColor(Color color);
  void ChangedTireColor(Color color);
  void ChangedLightColor(Color color);
  void ChangedWindowsColor(Color color);
  void TransparentChange(float alpha);
  void ChangedJantColor(Color color);
  /// The candy tints: one event serves body, rims and spoiler, so each acts only while its part is painted.
  void ChangedJantCandyColor(Color color);
  void ChangedSpoilerCandyColor(Color color);
  void ChangedSpoilerColor(Color color);
  void ChangedRingColor(Color color);
  void ChangedExhaustColor(Color color);
  void ChangedNeonColor(Color color);
  /// A finish chosen for the body, the rims or the spoiler: the index, 0 Normal to 4 Carbon.
  void ChangeMaterial(float newSpec);
  void ChangeJantMaterial(float newSpec);
  void ChangeSpoilerMaterial(float newSpec);
  void onPrefabExist();
  /// The hook-up, a frame after the picker opened.
  void HookUp();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  /// Hooks or unhooks this part's handlers on the picker's events.
  void Hook(bool on);
};

}  // namespace zt
