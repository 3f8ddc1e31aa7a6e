#pragma once

#include "engine/base/color.h"
#include "engine/scene/component.h"

namespace zt {

class Image;
class OVFuel;
class SceneObject;
class Text;
enum class OVFuelState;

/// The fuel gauge: a filled image drawn over 37% to 94% of its fill range, in the warning colour from a quarter
/// tank down. Shown only while a tank runs.
class OVFuelMonitor : public Component {
 public:
  Ref<Image> fuelImage;
  Ref<SceneObject> gauge;  ///< What shows while a tank runs.
  Color warningColor = colors::kYellow;
  Color normalColor = colors::kWhite;
  float warningFuelValue = 0.25f;

  /// Redraws the gauge: the tank's level, or with `state` false the level that the running station visit reaches.
  void UpdateFuelUIPer(bool state);

 protected:
  void OnWake() override;

 private:
  void OnLateUpdate() override;
  void OnFuelState(OVFuelState state);
  void Draw(float fraction);

  Ref<OVFuel> tank_;
};

/// The empty-tank panel: a tow to a station for cash, a full tank for gold or for a rewarded video; and the short
/// note of what a station visit cost.
class OVFillFuelUI : public Component {
 public:
  Ref<SceneObject> notEnoughMoneyPanel;
  Ref<SceneObject> panel;
  Ref<SceneObject> noFuelPanel;
  Ref<SceneObject> noFreeSpotPanel;  ///< Said when every station spot is taken, so nothing was charged.
  Ref<SceneObject> cashPanel;
  Ref<Text> cashText;
  int fillFuelGoldAmount = 50;
  int fillFuelCashAmount = 10000;  ///< The tow.

  void FillTheFuelWithAds();
  void FillTheFuelCash();
  void FillTheFuelGold();
  void ClosePanel();
  void GetTheFuelPanel();
  void ShowCash(int amount);
  void CloseCashPanel();

 protected:
  void OnStart() override;

 private:
  void OnFuelState(OVFuelState state);
  /// A station spot is free for a tow; says so and returns false when none is.
  bool SpotFree();
};

}  // namespace zt
