#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/base/geometry.h"
#include "engine/scene/component.h"

namespace zt {

class AudioSource;
class Button;
class CarCustomizationMarketManager;
class Image;
class RectTransform;
class Routine;
class SceneObject;
class Text;
class UiDissolve;

/// One level's entry of an upgrade row: for power and brake the share by which the car's figure rises at that level
/// (0.03 is 3 %), for grip and nitro the figure shown as it is.
struct WorkShopEngineUIProperties {
  float nextWorkShopValue = 0;
  /// What the level gives, as the page words it; the screen never writes it.
  Ref<Text> nextWorkShopValueText;
  /// Optional: shows the player's particles of the row's kind.
  Ref<Text> currentParticleCountText;
};

/// Slides a panel in to its place and back: it starts at rest and speeds up, by at most
/// clamp(elapsed / `speed`, 0, `maxVal`) units a frame.
class WorkShopEngineAnimationController : public Component {
 public:
  Vec2 defaultPos{};  ///< Where the panel stood when it was sent in, and where `AnimPanelStop` takes it back.
  Vec2 animPos{};
  Ref<RectTransform> currentAnimPanel;
  float speed = 1;   ///< Seconds of sliding per unit a frame of pace.
  float maxVal = 5;  ///< Units a frame at full pace.

  /// Slides `current` from where it stands to its anchors.
  Routine AnimPanelStart(Ref<SceneObject> current);
  /// Slides the last panel back to where it came from.
  Routine AnimPanelStop();
  Routine AnimStart();
  /// Puts `panel` `offset` away from its place and slides it in.
  void SlideIn(Ref<SceneObject> panel, Vec2 offset);
};

/// The level a pip stands for.
enum class WorkShopUpgaradeLevelType { street = 1, sport = 2, racing = 3, elite = 4, ultimate = 5 };

/// One level pip: opaque once reached, half clear while still to buy, and under its lock above the car's cap.
struct WorkShopUpgaradeLevelImage {
  Ref<Image> bg;
  Ref<Text> icon;
  Ref<Image> titleBg;
  Ref<Text> text;
  WorkShopUpgaradeLevelType type = WorkShopUpgaradeLevelType::street;
  /// The lock; only the elite and ultimate pips have one.
  Ref<SceneObject> closed;

  void Refresh(int currentCl, int maxCl);
  void Enable();
  void Default();
  void Lock();
  void UnLock();

 private:
  bool Lockable() const { return type >= WorkShopUpgaradeLevelType::elite; }
  void Paint(float alpha);
};

/// The level pips of the four rows, keyed "power", "grip", "brake", "nitro".
class WorkShopUpgradesUI : public Component {
 public:
  Ref<CarCustomizationMarketManager> market;
  std::map<std::string, std::map<int, WorkShopUpgaradeLevelImage>> upgradeUI;

  /// Sets every pip from the edit copy's levels and the car's cap.
  void RefReshUI();
  /// Writes the edited car, its cap and its four levels to the log.
  void PrintInfos() const;
};

/// Makes its button follow the cart's upgrade animation: locked while a level goes in.
class WorkShopUpgradeButtonController : public Component {
 public:
  Ref<CarCustomizationMarketManager> market;
  Ref<Button> btn;

  void ButtonController(bool state);

 protected:
  void OnStart() override;
  void OnDestroy() override;
};

/// The upgrade page: a tab per kind (0 power, 1 grip, 2 brake, 3 nitro) with the car's figure, its level, its pips,
/// what the next level gives and the button that buys it. A bought level dissolves its row's emblem with a sound
/// before the page redraws.
class WorkShopEngineUIController : public Component {
 public:
  Ref<CarCustomizationMarketManager> market;
  /// Child index, inside each tab, of the mark that the chosen tab shows.
  int selectedIndex = 0;
  int powerLevel = 0;
  int gripLevel = 0;
  int brakeLevel = 0;
  int nitroLevel = 0;
  /// The car whose catalogue figures are shown.
  std::string currentCar;

  /// By level: power 0..5, grip 0..5, brake 1..5 (compounded over the levels), nitro 0..3.
  std::map<int, WorkShopEngineUIProperties> powerUIProperties, gripUIPoperties, brakeUIProperties, nitroUIProperties;
  Ref<Text> currentPowerTxt, currentPowerLevelTxt;
  Ref<Text> currentGripTxt, currentGripLevelTxt;
  Ref<Text> currentBrakeTxt, currentBrakeLevelTxt;
  Ref<Text> currentNitroTxt, currentNitroLevelTxt;

  /// The tab of each kind, and the objects its page shows; the first of them carries the kind's dissolve.
  std::map<int, Ref<SceneObject>> engineUI;
  std::map<int, std::vector<Ref<SceneObject>>> engineContentUI;
  /// Per row name "Power", "Brake", "Grip", "Nitro": the objects of each level, and those of the particle price.
  std::map<std::string, std::map<int, std::vector<Ref<SceneObject>>>> upgradeUI;
  std::map<std::string, std::vector<Ref<SceneObject>>> priceInfoObject;

  /// One of them plays when a level goes in.
  std::vector<Asset<AudioClip>> sources;
  Ref<AudioSource> audioSource;
  Ref<WorkShopEngineAnimationController> animControl;

  /// The buttons that buy the next level, one per cap: index = cap - 3.
  std::array<Ref<Button>, 3> powerUpgradeButton, gripUpgrageButton, brakeUpgradeButton;
  Ref<Button> nitroUpgradeButton;
  /// Said when a row is done, for the caps 5, 4 and 3 (the brake row's cap-3 text is `brakeCompletedText5`).
  Ref<Text> powerCompletedText, powerCompletedText4, powerCompletedText3;
  Ref<Text> gripCompletedText, gripCompletedText4, gripCompletedText3;
  Ref<Text> brakeCompletedText, brakeCompletedText4, brakeCompletedText5;
  Ref<Text> nitroCompletedText;
  /// The particles held of each kind.
  std::vector<Ref<Text>> powerCountText, brakeCountText, gripCountText, nitroCountText;
  std::vector<Ref<SceneObject>> pricesList;
  std::vector<Ref<SceneObject>> completedList;
  std::vector<Ref<UiDissolve>> uiDissolveList;

  /// The next level's money price of each kind, with its currency icons and the particles it uses up.
  struct NextPrice {
    Ref<Text> price;
    Ref<SceneObject> goldIcon;
    Ref<SceneObject> cashIcon;
    Ref<Text> particles;
    Ref<SceneObject> particleIcon;
    /// Says that the level beside it is the next one; gone once the row is done.
    Ref<SceneObject> nextCaption;
  };
  std::array<NextPrice, 4> nextPrices;

  /// The kind being animated, -1 while none.
  int upgradeCategory = -1;

  /// Redraws every row from the shown car: levels, figures, pips, the next level and which buttons may be pressed.
  void GetUpgradeLevels();
  /// The button of a row: asks to buy the shown car's next level of `kind`.
  void UpgradeButton(int kind);
  /// A level was bought: dissolves its row's emblem, plays a sound, then redraws.
  void UpgrageController();
  void UpgrageLevelSound();
  /// Shows the page of one kind and marks its tab.
  void EngineButtonController(int index);
  void ResetUIDissolve();
  /// Shows the price objects again and hides the completed marks, as for another car.
  void UpgradeReset();
  /// Gives a grip particle (a developer's control).
  void AddParticle();
  void PowerController();
  void BrakeController();
  void GripController();
  void NitroController();
  /// The figure a row shows for `level`, from the car's catalogue figures.
  std::string RowValue(int kind, int level) const;

 protected:
  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct Completed {
    Ref<Text> cap5, cap4, cap3;
  };
  Routine UpgradeAnimationController();
  void ParticleChanged();
  void PowerUIController();
  void GripUIController();
  void BrakeUIController();
  void NitroUIController();
  /// The value and level texts of one row, unless its level is above `cap`.
  void ValueTexts(int kind, int level, int cap, const Ref<Text>& value, const Ref<Text>& levelText);
  /// The object and completed states of power, brake or grip.
  void RowController(const std::string& row, int level, int completedKey, const Completed& texts,
                     const std::array<Ref<Button>, 3>& buttons);
  void ShowNextPrice(int kind, int level, int cap);
  void TakeCurrentCar();
  int Cap() const;
  /// Whether the shown car is the player's: only then can it be upgraded.
  bool Editable() const;
};

}  // namespace zt
