#pragma once

#include <string>

#include "engine/scene/component.h"
#include "game/core/singleton.h"

namespace zt {

class AudioSource;
class SceneObject;
class Slider;
class Text;

/// Whole, with a comma between groups of three digits: "1,234", "5".
std::string TopBarNumber(double value);
/// Reads a top-bar number back: the commas go, the rest is parsed (0 when it is not a number).
double ReadTopBarNumber(const std::string& text);

enum class SlideTextType { gold = 0, money = 1 };

/// A counter of the top bar that runs from the number it shows to its balance in 1 / `animationTime` seconds.
class SliderTextCounter : public Component {
 public:
  Ref<Text> numberText;
  SlideTextType type = SlideTextType::money;
  float animationTime = 0.7f;  ///< Share of the whole change covered per second.
  float desiredNumber = 0, initialNumber = 0, currentNumber = 0;
  Ref<AudioSource> CashIncreaseSound;
  Ref<SceneObject> upAnim, downAnim;
  Ref<SceneObject> Icons, EmptySpace;
  bool MuteMusic = false;

  /// Runs to the balance of its type when that differs from what it shows.
  void CheckMoneyChanges();
  void SetNumber(float value);
  void AddToNumber(float value);
  void Resollution(bool isResol);
  void MuteMusicSound(bool mute) { MuteMusic = mute; }

  void OnUpdate() override;

 private:
  void Start(float target);
};

/// The top bar's switch for its cash and gold counters: while on, they run to each new balance; while off, they
/// keep what they show until it is turned on again.
class CashGoldSlider : public SingletonBehaviour<CashGoldSlider> {
 public:
  Ref<SliderTextCounter> cash, gold;
  Ref<SceneObject> TopPanel;
  static inline bool isAnim = true;
  int openInAppType = 0;

  void UpdateCashGold();
  /// Sets the switch; turning it on lets the counters catch up at once.
  static void ChangeIsAnim(bool value);
  void OpenInAppType(int type) { openInAppType = type; }
  void StopMusics() {}
};

/// The menu's top panel: writes the balances when it starts, then lets the counters follow every change; slides the
/// profile panel aside while other panels are open.
class UIInfoHandler : public SingletonBehaviour<UIInfoHandler> {
 public:
  Ref<Text> goldText;   ///< Shows the cash.
  Ref<Text> pearlText;  ///< Shows the gold.
  Ref<Text> xpText, ticketText;
  Ref<SceneObject> profilePanel, topPanelCloseObject;
  Ref<SceneObject> CouldntLogin, Cheat, Debugg, Server;
  int openCount = 0;

  void UpdateGoldandPearlUI();
  void UpdateGoldandPearlUIWithAnim();
  void UpdateTicketExpUI();
  void PanelOnEnable();
  void PanelOnDisable();
  void ResetPos();

  void OnWake() override;
  void OnEnable() override { PanelOnDisable(); }
  void OnStart() override;
  void OnDestroy() override;
};

/// How far the player has come through the offline levels, as a share of 140.
class CareerSlider : public Component {
 public:
  Ref<Slider> careerSlider;
  Ref<Text> careerSliderText;
  std::vector<std::string> passedLevels;
  float totalPassedLevel = 0;
  float percentage = 0;

  float CalculatePercentage();
  void OnEnable() override { CalculatePercentage(); }
};

}  // namespace zt
