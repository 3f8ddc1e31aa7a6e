#pragma once

#include <string>
#include <vector>

#include <tsl/ordered_map.h>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace zt {

class AtolyeCamAnimations;
class AudioSource;
class Button;

/// One collapsible sub-panel of the paint page.
struct PaintUI {
  bool isActive = false;
  /// Animated in its y scale: 1 open, 0 folded.
  Ref<SceneObject> panel;
  /// Shown while the sub-panel is folded, to open it; `offButton` while it is open, to fold it.
  Ref<Button> onButton;
  Ref<Button> offButton;
};

/// The paint page's stack of sub-panels (the colours, the window tint), of which at most one is open: opening one
/// folds the open one first, each by a short scale animation, and turns the camera to the sub-panel's view.
class WorkShopPaintUIController : public Component {
 public:
  static constexpr const char* kWindowTint = "WindowTint";

  /// By the key that the sub-panel's buttons pass, in the order of the stack.
  tsl::ordered_map<std::string, PaintUI> paintUIMode;
  std::string currentUI;
  float speed = 0.3f;  ///< Seconds of game time for one fold or unfold.
  /// Opens the window tint; it cannot be pressed for the cars in `specialCars`, whose glass takes no tint.
  Ref<Button> windowTintButton;
  std::vector<std::string> specialCars;
  Ref<AtolyeCamAnimations> workShopCam;

  /// The special-paint toggle of the listed models, shown under the Normal finish: `soBu` while the special paint is on
  /// (the record's `currentLunarIndex` 1), `soBu2` while it is off. Pressing either flips it and stores it at once.
  Ref<SceneObject> sObject;
  Ref<Button> soBu, soBu2;
  void SobjectController();
  void SobjectButton();

  void OpenPaintPanel(std::string key);
  void ClosePaintPanel(std::string key);
  /// Whether a sub-panel is open; it then becomes `currentUI`.
  bool FindOpenPanel();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Routine OpenPaintPanelDelayed(std::string key);
  Routine ClosePaintPanelDelayed(std::string key);
  Routine ClosePanelAnimation(Ref<SceneObject> panel, Vec3 startLocalScale, Vec3 endLocalScale);
  /// Shows the buttons and flag of a sub-panel that has just opened or folded.
  static void Mark(PaintUI& ui, bool open);
};

/// A soft cue at the end of a colour slider's drag, only when the drag moved the slider.
class WorkshopPaintSoundController : public Component {
 public:
  Ref<AudioSource> audioS;
  bool sliderOnValueChange = false;

  void SliderOnValueChanged();
  void SliderDragEnd();
};

}  // namespace zt
