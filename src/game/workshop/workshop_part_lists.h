#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "game/customization/car_customization_tools.h"

namespace zt {

class AtolyeCamAnimations;
class AudioClip;
class Button;
class CarCustomization;
class CarCustomizationTools;
class Image;
class InputField;
class SceneObject;
class Text;

/// The face an item button shows.
enum class JantButtonType { Basket = 0, Price = 1, Select = 2, Selected = 3 };

/// One item of a part list. Its face comes from the edit copy and the live record when it is shown: the price (not
/// owned), in the basket (previewed, in the cart), select (owned) or selected (owned and on the car).
class JantButtons : public Component {
 public:
  int jantId = -1;
  Ref<Button> mainButton;
  Ref<SceneObject> pricePanel, selectPanel, selectedPanel, addToBasket;
  ToolTypes tlTypes = ToolTypes::Jant;
  bool isPassGift = false;
  Ref<SceneObject> passPanelOpen;
  bool passClaimed = false;
  bool itemBuyed = false;

  void OpenClose(JantButtonType type);
  void PassPanelHandler();
  /// Works out the face from the two records.
  void Restore();

 protected:
  void OnEnable() override { Restore(); }
};

/// A part page: overlays for the car models a list does not fit, and the choices handed to the shown car's parts.
class JantUICont : public Component {
 public:
  static constexpr const char* JantPath = "JantPng/";
  /// Overlays: rims, rings, roof parts, spoilers, exhausts, and the rims of a car that wears its own wheel set.
  Ref<SceneObject> nsj, nsjr, nsr, nss, nsse, nssjb;
  /// The pictures of the car's own rims: stock, then 1 to 9 and 0.
  std::array<Ref<Image>, 11> jantImages;
  std::vector<Asset<AudioClip>> horns;

  void JantDegis(int jantNo);
  void RingDegis(int ringNo);
  void HornDegis(int hornNo);
  void SpoilerDegis(int spoilerNo);
  void RoofDegis(int roofNo);
  void ExhaustDegis(int exhaustNo);
  void LoadJantImage();
  /// The horn clip a stock horn name plays: clips 13 to 18 by kind; -1 when unknown.
  static int StockHornClip(const std::string& defHorname);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  CarCustomizationTools* Tools() const;
  /// Works the faces of the shown items out again: a choice puts an item in the cart, a purchase makes it owned.
  void RestoreFaces(int cartLines);
};

/// The tuning page's switch between the suspension sliders and the rim sliders: one panel shows at a time.
class JantPanUICont : public Component {
 public:
  Ref<SceneObject> SusPan, JanUpPan, SusText, JanText;

  void ClickPan();
};

/// The wrap page: one entry per wrap, entry 0 being no wrap. Labels compare each entry with the stored wrap.
class WrapButtons : public Component {
 public:
  /// 0 stored and not chosen, 1 stored and chosen, 2 other and not chosen, 3 other and chosen.
  std::array<Ref<SceneObject>, 4> textPanels;
  int panelNo = -1;

  void TpanelConfig(int last, int current);
};

/// On a wrap the season pass gives: its pass overlay covers the entry until the pass has given the player the wrap,
/// and lifts as soon as the gift is claimed.
class WrapNewButtons : public Component {
 public:
  int jantId = -1;
  ToolTypes tlTypes = ToolTypes::Wrap;
  Ref<SceneObject> passPanelOpen;
  bool passClaimed = false;

  void RestoreUI();
  void PassPanelHandler();

 protected:
  void OnWake() override;
  void OnEnable() override { RestoreUI(); }
  void OnDestroy() override;
};

/// Fills the wrap entries' pictures, by wrap number, when the page first starts.
class WrapUILoader : public Component {
 public:
  static constexpr const char* wrapPath = "WrapUI/";
  std::vector<Ref<Image>> wrapUI;

 protected:
  void OnStart() override;
};

class CarWrapUI : public Component {
 public:
  /// Selection marks and their entries, in list order: entry 0 is no wrap, entry k is wrap k - 1.
  std::vector<Ref<SceneObject>> cer;
  std::vector<Ref<WrapButtons>> cerReference;
  /// Says why no wrap can be chosen; shown only while the shown car's paint is candy.
  Ref<SceneObject> candyNote;
  int Iter() const { return iter; }
  void SetIter(int value) { iter = value; }

  void SelectSpesification(int wrap);
  void Refresh();

 protected:
  void OnEnable() override;

 private:
  void Mark(int chosen);
  int iter = -1;
};

/// Steps through the tools page's categories: each shows its own controls and moves the camera to suit it.
class WorkShopToolsUIController : public Component {
 public:
  Ref<AtolyeCamAnimations> cameraAnimation;
  std::map<int, std::vector<Ref<SceneObject>>> toolSlider;
  std::map<int, std::string> colorPartText;
  int currentIndex = 0;
  Ref<Text> currentPartText;
  /// The wheels' switch between the rim list and the ring list.
  Ref<SceneObject> tireSep, jantPanel, ringPanel, jantTEXT, ringTEXT;
  int jantDurum = -1;

  void ChangeControllerButton(int index);
  void ChangeTireType();
  void ChangedSlider();
  void UpdateCurrentText();
  void ColorCategoryCamera();

 protected:
  void OnEnable() override;
};

/// The plate text field: letters, digits, spaces and "-" only, upper case, previewed on the shown car.
class CarCustomizationPlateUIController : public Component {
 public:
  static constexpr std::array<int, 4> characterLimit = {6, 4, 7, 10};
  Ref<InputField> plateNameText;
  int currentPlateIndex = 3;
  bool isWriting = false;

  void ChoosePlateType(int index);
  void InputFiledListener(const std::string& val);
  static std::string PlateNameFormat(const std::string& val, int type);
  static std::string CheckASCII(const std::string& input);
  static void ChangePlateMaterial(const std::string& name);

 protected:
  void OnEnable() override;
};

/// A plate material button.
class CarCustomizationPlateUIInfo : public Component {
 public:
  std::string plateTextureName;
  std::string plateSpriteName;
  Ref<Image> plateImage;

  void ButtonClick() { CarCustomizationPlateUIController::ChangePlateMaterial(plateTextureName); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

/// Pages of plate material buttons with left and right.
class WorkShopPlateChangeGridController : public Component {
 public:
  std::vector<Ref<SceneObject>> gridList;
  Ref<Button> leftButton, rightButton;
  int gridIndex = 0;

  void ChangePlateGrid(int value);
  void UpdateGrid();

 protected:
  void OnEnable() override;
};

/// The shown car's parts component, or null.
CarCustomizationTools* ShownCarTools();
CarCustomization* ShownCar();

}  // namespace zt
