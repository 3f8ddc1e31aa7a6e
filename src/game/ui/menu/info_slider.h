#pragma once

#include <vector>

#include "engine/base/color.h"
#include "engine/scene/component.h"
#include "engine/widgets/pointer_events.h"

namespace zt {

class Button;
class SceneObject;

/// The main menu's information box: tabs for free gifts, the leaderboards (this week, last week's 100) and rating
/// the game. A leaderboard is made fresh from its template each time its tab opens, so it fetches its rows again.
class SliderHandler : public Component {
 public:
  Ref<SceneObject> Slider;                          ///< The leaderboard made last under `TargetSlider`.
  Ref<SceneObject> ClanRankings;                    ///< The clan leaderboard made last under `LastWeek100`.
  std::vector<Ref<SceneObject>> buttons;            ///< Free gifts, leaderboards, rate us.
  std::vector<Ref<SceneObject>> buttonLeaderboard;  ///< This week, last week.
  Ref<SceneObject> FreeGifts;
  Ref<SceneObject> RateUs;
  Ref<SceneObject> leaderboard;
  Ref<SceneObject> TargetSlider;
  Ref<SceneObject> LastWeek100;
  Ref<Button> freeGiftButton;
  Ref<Button> leaderboardButton;
  Ref<Button> rateUsButton;
  Ref<Button> thisWeekButton;
  Ref<Button> lastWeekButton;
  Color normalColor = colors::kWhite;
  Color selectedColor = colors::kWhite;
  Color normalTextColor = colors::kWhite;
  Color selectedTextColor = colors::kWhite;
  Ref<SceneObject> current;

  void LoadSlider();
  void LoadLastWeek100();
  void LoadFreeGifts();
  void LoadRateUs();
  void ResetPanel();

 protected:
  void OnWake() override;

 private:
  void Mark(const Ref<SceneObject>& chosen, const std::vector<Ref<SceneObject>>& row);
  void ShowSecondRow(bool shown);
};

/// On the garage's slider: any touch keeps the shown car's physics awake.
class SliderController : public Component, public PointerUpHandler, public DragHandler, public PointerDownHandler {
 public:
  void OnPointerUp(PointerEvent& /*event*/) override { WakeCar(); }
  void OnDrag(PointerEvent& /*event*/) override { WakeCar(); }
  void OnPointerDown(PointerEvent& /*event*/) override { WakeCar(); }
  void OnEndDrag(PointerEvent& /*event*/) { WakeCar(); }
  void OnBegınDrag(PointerEvent& /*event*/) {}

 private:
  static void WakeCar();
};

}  // namespace zt
