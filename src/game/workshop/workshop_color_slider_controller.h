#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "game/workshop/atolye_cam_animations.h"

namespace zt {

class CarCustomizationMarketManager;
class SceneObject;
class SpecMatUIChang;
class SpecificationsTexts;
class Text;

/// The paint page's colour panel: steps through the part categories (0 body, 1 wheels, 2 lights, 3 spoiler, 4
/// exhaust, then any the page adds), shows each one's sliders, turns the camera to it, and previews what only shows
/// in use: the head lights while the lights are shown, the tyre smoke while its colour is. Wheel sub-parts: 0 rim,
/// 1 caliper, 2 tyre smoke. Light sub-parts: 0 front, 1 rear.
class WorkShopColorSliderController : public Component {
 public:
  std::map<int, std::vector<Ref<SceneObject>>> colorSlider;
  std::map<int, std::string> colorPartText;
  std::map<int, std::vector<Ref<SceneObject>>> colorWheelSlider;
  std::map<int, std::string> colorWheelPartText;
  std::map<int, std::string> colorLightPartText;
  /// The rear-light choices' names, by index -1 (stock) to 3.
  std::map<int, std::string> colorLightText;
  Ref<SceneObject> fLightObject, rLightObject;
  int currentIndex = 0;
  int currentWheelPartIndex = 0;
  int currentLightPartIndex = 0;
  Ref<Text> currentPartText, currentWheelPartText, currentLightPartText;
  Ref<AtolyeCamAnimations> workShopCam;
  Ref<CarCustomizationMarketManager> cmm;
  /// The panel's price label: a colour's price, or the tyre smoke's while it is previewed.
  Ref<Text> priceColor;
  Ref<Text> RearColorMainText;
  /// The rear light being previewed, -1 (stock) to 3.
  int curlightIndex = -1;
  /// Category 3's label on the truck, whose trailer stands for the spoiler.
  std::string tPT = "TRAILER";
  std::map<int, WorkShopCameraType> ColorCategoryCameraType = {{0, WorkShopCameraType::BodyColor},
                                                               {1, WorkShopCameraType::CaliperColor},
                                                               {2, WorkShopCameraType::LightColor},
                                                               {3, WorkShopCameraType::Spoiler},
                                                               {4, WorkShopCameraType::Exhaust}};
  std::map<int, WorkShopCameraType> ColorWheelCategoryCameraType = {
      {0, WorkShopCameraType::JantColor}, {1, WorkShopCameraType::CaliperColor}, {2, WorkShopCameraType::TireColor}};
  std::map<int, WorkShopCameraType> ColorRearCameraType = {{0, WorkShopCameraType::RearLightColor},
                                                           {1, WorkShopCameraType::LightColor}};

  /// The caliper's controls (`cSpoiler`), or in their place a note (`CO`) on the cars without calipers; the
  /// spoiler's controls (`sSpoiler`), or a note (`SO`) when the car has none.
  std::vector<Ref<SceneObject>> cSpoiler, sSpoiler;
  Ref<SceneObject> CO, SO;
  /// Likewise the rim's controls (`jSpoiler`, the candy tint among them only under Candy) and their note (`JO`).
  std::vector<Ref<SceneObject>> jSpoiler;
  Ref<SceneObject> JO;
  void JantImageCont();

  /// The finish choosers of body, rims and spoiler; each opens on the finish the shown car wears.
  Ref<SpecificationsTexts> specification, Jantspecification, Spoilerspecification;
  /// Put back to Normal and to the body by `Reset`.
  std::vector<Ref<SpecificationsTexts>> specTexts;
  std::vector<Ref<SpecMatUIChang>> specMats;
  /// The note shown in place of the spoiler's finish while the car has no spoiler.
  Ref<SceneObject> SMO;
  void SpoilerMaterialImageControl();

  /// The candy tint sliders of body, rims and spoiler, each shown only while that part's finish is Candy.
  Ref<SceneObject> candySlider, JantcandySlider, SpoilercandySlider;

  /// Listen to the finish choosers of body, rims and spoiler: `iter` is the finish chosen.
  void OnSpesificationChange(float iter);
  /// The finish choosers and the candy sliders show what the car wears now.
  void FollowTheCar();
  void OnJantSpesificationChange(float iter);
  void OnSpoilerSpesificationChange(float iter);
  void ChangeControllerButton(int index);
  void CaliberImageCont();
  void SpoilerColorImageControl();
  void ChangeControllerWheelButton(int index);
  void ChangeControllerLightButton();
  /// Steps the rear light forward (`fb` 1) or back and previews it on the shown car.
  void UpdateRearLightCurrentText(int fb);
  /// Back to the body.
  void Reset();
  /// The shown car's high beams, on while its light colour is being chosen.
  static void HeadLightChanged(bool state);
  static void ParkLightChanged(bool state);
  bool TireSmokePreviewed() const { return smokeOpen_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Turn(const std::map<int, WorkShopCameraType>& views, int index);
  void ShowWheelPart();
  void UpdateCategoryText();
  void OpenTireSmoke(bool open);
  bool smokeOpen_ = false;
  bool controllerWasEnabled_ = false;
};

}  // namespace zt
