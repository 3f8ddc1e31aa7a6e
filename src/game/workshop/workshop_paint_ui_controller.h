#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include <tsl/ordered_map.h>

#include "engine/base/geometry.h"
#include "engine/scene/component.h"

namespace zt {

class AtolyeCamAnimations;
class AudioSource;
class Button;
class Routine;
class SceneObject;
class Text;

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

  /// Copies of the shown car's body, rim and spoiler finishes, and the labels that name them.
  int matIndex = 0, JantmatIndex = 0, SpoilermatIndex = 0;
  /// The name of each finish; it must hold 0, which stands in for an unknown one.
  std::map<int, std::string> matTextDict;
  Ref<Text> currentText, JantcurrentText, SpoilercurrentText;
  /// Read the shown car's finishes into the labels; the body's also refreshes the toggles below.
  void SpecifictionController();
  void JantSpecifictionController();
  void SpoilerSpecifictionController();

  /// The three toggles share the active car's `currentLunarIndex` (1 on). Each has two faces: the first shows while it
  /// is on, the second while it is off.
  /// The special body material of a car that has no model name of its own, under the Normal finish; stored at once.
  Ref<SceneObject> lObject;
  Ref<Button> loBu, loBu2;
  void LobjectController();
  void LobjectButton();
  /// The special paint of the listed models, under the Normal finish; stored at once. Its captions: `sOT` or `hOT`
  /// while on, `sOT2` or `hOT2` while off, the first of each pair on most models, the second on the
  /// seasonal editions.
  Ref<SceneObject> sObject;
  Ref<Button> soBu, soBu2;
  Ref<SceneObject> sOT, hOT, sOT2, hOT2;
  void SobjectController();
  void SobjectButton();
  /// Which of a two-tone body's colours the picker paints: the second while on. Not stored.
  Ref<SceneObject> secObject;
  Ref<Button> seBu, seBu2;
  void SecobjectController();
  void SecobjectButton();

  /// A group of three sliders shown and hidden together.
  std::array<Ref<SceneObject>, 3> wSliders;
  void OpenWliders();
  void CloseWliders();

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
  void NameFinish(const Ref<Text>& label, int finish) const;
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
