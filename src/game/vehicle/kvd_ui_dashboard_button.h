#pragma once

#include <array>
#include <string>

#include "engine/base/color.h"
#include "engine/scene/component.h"

namespace zt {

class AudioSource;
class KVD_CarControllerV3;
class SceneObject;
class Scrollbar;
class Widget;

/// One switch of the driving dashboard: its kind decides what a press does to the player's car and how the switch
/// shows the car's state. The automatic lever is the kind `Gear`: a scrollbar whose value 0 is drive, 0.5 neutral and
/// 1 reverse.
class KVD_UIDashboardButton : public Component {
 public:
  enum class ButtonType {
    Start,
    ABS,
    ESP,
    TCS,
    Headlights,
    LeftIndicator,
    RightIndicator,
    Gear,
    Low,
    Med,
    High,
    SH,
    GearUp,
    GearDown,
    HazardLights,
    SlowMo,
    American
  };

  ButtonType _buttonType = ButtonType::Start;
  Ref<Scrollbar> gearSlider;
  /// Index 0 is the right arrow, 1 the left.
  std::array<Ref<Widget>, 2> SinyalOklari;
  std::array<Ref<SceneObject>, 2> SinyalOklariSetAcitve;
  Ref<SceneObject> EmniyetKemeriButon;  ///< Seat belt.
  Ref<SceneObject> StopEngineButon;
  Ref<AudioSource> EmniyetSes;  ///< The seat-belt reminder, played when the belt switch is first shown.
  /// The switch's face: tinted by the assists' state, and by the beam for `Headlights` (off, low, high).
  Ref<Widget> face;
  std::array<Color, 3> HeadLights{colors::kWhite, Color::Hex(0xf2a516), Color::Hex(0x6fc8ff)};
  /// 0 the hazard switch's face, 1 its lit overlay.
  std::array<Ref<Widget>, 2> HazardLightsList;
  bool emniyetMi = false;
  bool selectorMi = false;

  int gearDir() const { return gearDirection; }
  void SetGearDir(int value) { gearDirection = value; }

  void OnClicked();
  void Check();
  /// Lets every indicator lamp of the player's car tick while it blinks.
  void Indicators(const std::string& state);
  void EmniyetAc();
  void StopAc();
  void FarKapa();
  void Selector();
  void SelectorOff();
  void SteerSignal();
  void OtoGear();
  void ManGear();
  /// Applies the automatic lever: 0 drive, 1 neutral, 2 reverse.
  void ChangeGear();

 protected:
  void OnStart() override;
  void OnEnable() override;

 private:
  static Ref<KVD_CarControllerV3> Car();
  void ClearArrows();
  void ClearHazard();
  int gearDirection = 0;
};

}  // namespace zt
