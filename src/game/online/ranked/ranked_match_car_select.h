#pragma once

#include <string>

#include "engine/scene/component.h"

namespace zt {

class Button;
class Routine;

/// The ranked panel's car list: one button per owned car; the marked car becomes the current car on confirmation.
class RankedMatchCarSelect : public Component {
 public:
  Ref<SceneObject> garageButton;
  Ref<SceneObject> startButton;
  Ref<SceneObject> carSelectPanel;
  Ref<SceneObject> carUIParent;
  std::string carUIPrefab;  ///< The template of one car button.
  Ref<SceneObject> selectCarButton;
  Ref<SceneObject> waitingCanvas;
  int carImageIndex = 0;     ///< The button's child with the car's picture.
  int carSelectedIndex = 1;  ///< The button's child that marks it as chosen.
  bool isCarUILoaded = false;
  Ref<SceneObject> carSelectedBtn;
  std::string carSelectedName;

  void CreateUI();
  void CarSelectButton(Ref<SceneObject> button, const std::string& carName);
  void SelectCar();
  void GarageUIControl(bool state);

 private:
  static Routine CreateUIWaiter(Ref<RankedMatchCarSelect> self);
  static Routine ChangeCar(Ref<RankedMatchCarSelect> self);
  static Routine WaitingPanel(Ref<RankedMatchCarSelect> self, bool state);
};

}  // namespace zt
