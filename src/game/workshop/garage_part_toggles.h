#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace zt {

class Button;
class Image;
class SceneObject;
class Text;

/// The body-kit panel: no kit, or the kit with its price, in-cart mark or selected mark.
class MenuBodykitOnOff : public Component {
 public:
  Ref<SceneObject> defSelect, defSelected, bodSelect, bodSelected, bodAdd, bodPrice, passBorder, passButton;
  /// Cars whose body kit the season pass gives.
  std::vector<std::string> passBodyKitCars = {"i20", "mustang", "chiron", "s2000", "fgt", "charger"};
  int currentBK = -1;

  bool isPassBodyKit() const;
  bool passClaimed() const;
  void Click(int onoff);
  void BuyBK();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

/// The police-light panel. Its label says the state; a press reads the label.
class MenuCakarOnOff : public Component {
 public:
  Ref<SceneObject> siren;
  Ref<SceneObject> buyButton;
  Ref<Text> mainTxt;
  std::string OnTxt = "ON";
  std::string OffTxt = "OFF";
  int currentPL = -1;

  void Click();
  void BuyPL();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

/// The neon panel: on or off, and the neon colour controls while on.
class MenuNeonOnOff : public Component {
 public:
  Ref<Text> mainTxt;
  std::string OnTxt = "ON";
  std::string OffTxt = "OFF";
  int currentNL = -1;
  Ref<SceneObject> SliderN, SliderN2;

  void Click();

 protected:
  void OnEnable() override;
};

/// The plate panel: shown or hidden, and the plate type stepped within one of two colour sets (0, 1, 3 or 0, 2, 4).
class MenuPlateOnOff : public Component {
 public:
  Ref<Text> mainTxt;
  std::string OnTxt = "ON";
  std::string OffTxt = "OFF";
  int currentPOF = -1;
  std::array<Ref<SceneObject>, 5> Wplates;
  std::array<Ref<Button>, 2> Oplates;
  int currentPLF = 0;
  bool Or = false;

  void Click();
  void RClick();
  void LClick();
  void ColorChange(int ora);
  void ChangeP(int pN);
  /// The next type to the right or left within the chosen colour set.
  static int NextType(int from, bool right, bool secondSet);

 protected:
  void OnEnable() override;

 private:
  void ShowPreview();
};

/// Colours a button green while the player car's light bar is on, red otherwise.
class plOnOff : public Component {
 public:
  Ref<Image> plonofbut;
  void colorChanger();

 protected:
  void OnStart() override { colorChanger(); }
};

}  // namespace zt
