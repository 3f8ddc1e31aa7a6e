#pragma once

#include <array>
#include <string>

#include "engine/base/event.h"
#include "engine/scene/component.h"

namespace zt {

class AtolyeCamAnimations;
class SceneObject;
class Text;

/// What a finish chooser serves.
enum class SpesificationsType { Body = 0, Jant = 1, Spoiler = 2, Exhaust = 3 };

/// Steps one part's finish through Normal, Mat, Crome, Candy and Carbon (0 to 4), names it on its label, raises the
/// change for its part and prices it in the cart. The part's paint follows the event.
class SpecificationsTexts : public Component {
 public:
  /// The label of each finish, by index.
  std::array<std::string, 5> textContents = {"Normal", "Mat", "Crome", "Candy", "Carbon"};
  /// One of them is raised, by `type`, with the finish chosen.
  Event<float> onSpesificationChange;
  Event<float> onJantSpesificationChange;
  Event<float> onSpoilerSpesificationChange;
  /// The label on the chooser's own object.
  Ref<Text> baseText;
  /// The highest finish.
  int tempIter = 4;
  SpesificationsType type = SpesificationsType::Body;

  int Iter() const { return iter_; }
  /// Chooses a finish: a new one is raised for the chooser's part; an exhaust chooser only keeps it.
  void SetIter(int value);
  void NextSpesification();
  void PrevSpesification();
  /// Back to Normal, priced as a forward wrap would be: the colour panel's reset.
  void ResetSpecification();
  void CartAdd();
  /// Shows the finish that the car wears now, without choosing it: the chooser opens on the car as it is.
  void Follow(int finish);

 protected:
  void OnWake() override;

 private:
  void ShowLabel();
  int iter_ = 0;
};

/// Steps between the finish panels of body, rims and spoiler, and makes the picker colour that part.
class SpecMatUIChang : public Component {
 public:
  std::array<Ref<SceneObject>, 3> BodyPan;
  std::array<Ref<SceneObject>, 3> BodyText;
  int curPanel = 0;
  /// Turned to the part whose panel is shown, so that its finish can be seen.
  Ref<AtolyeCamAnimations> workShopCam;

  /// `fob` 1 steps forward, anything else back; both wrap round.
  void ClickPan(int fob);
  /// Back to the body's panel.
  void Reset();

 private:
  void Show();
};

}  // namespace zt
