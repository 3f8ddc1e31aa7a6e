#pragma once

#include <string>
#include <vector>

#include "engine/base/event.h"
#include "engine/scene/component.h"

namespace zt {

class Button;
class Image;
class OnlineLevelCounter;
class Routine;
class SceneObject;
class Text;

/// The in-game phone: profile, level and experience, clock, weather and temperature, the wallet, and the buttons for
/// photo mode, the radio and the mode choice.
class PhoneController : public Component {
 public:
  Ref<Image> profileIcon;
  Ref<Text> username;
  Ref<Text> levelText;
  Ref<OnlineLevelCounter> levelManager;  ///< Turns the experience into the shown level.
  Ref<Text> expText;
  Ref<SceneObject> mainPage;
  Ref<SceneObject> walletPage;
  Ref<Text> cashCount;
  Ref<Text> goldCount;
  Ref<Button> carPhotoMode;
  Ref<Button> characterPhotoMode;
  Ref<Button> RadioButton;
  Ref<Button> ModeButton;
  Ref<Text> WeatherTypeText;
  Ref<Text> ClockText;
  Ref<Text> TempratureText;

  void LoadProfileData();
  void UpdateExp();
  void LoadStoreData();
  void OpenWalletPage();
  void OpenMainPage();
  void DroneButton();
  void OnCharacterActiveListener(bool isActive);
  void RefreshWeather();
  void ClockUpdater();
  static double FahrenheitToCelsius(double fahrenheit) { return (fahrenheit - 32) * 5 / 9; }
  /// "{0:0,0}": thousands grouped, at least two digits.
  static std::string Amount(long long value);

 protected:
  void OnWake() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  Routine WaitWeatherSystem();
  void StartWeatherSystem();
};

/// Shows or hides a group of screen objects at once, and puts the car camera inside the car on closing.
class UIOpenClose : public Component {
 public:
  std::vector<Ref<SceneObject>> closingItems;
  std::vector<Ref<SceneObject>> onlyClosing;
  Event<> open;
  Event<> close;

  void OpenCloseObjects(bool isOpen);
  void ChangeCameraFPS();
  void ShowCurrentCam();

 protected:
  void OnStart() override;

 private:
  Ref<class KVD_Camera> kvdCam_;
};

}  // namespace zt
