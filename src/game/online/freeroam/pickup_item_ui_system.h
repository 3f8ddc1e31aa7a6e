#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace zt {

class AudioSource;
class CanvasGroup;
class Routine;
class SceneObject;
class Text;
class UiReveal;

/// The pickups' screen: the gift panel with the cash just won, and a pooled confetti burst where a package was
/// picked.
class PickupItemUISystem : public Component {
 public:
  static Ref<PickupItemUISystem> Instance() { return instance_; }

  Ref<SceneObject> uiPanel;
  std::vector<Ref<UiReveal>> uis;  ///< Revealed together, from 0 to 1.
  float duration = 1;              ///< Seconds of each phase.
  std::vector<Ref<SceneObject>> confetti;  ///< The free bursts, each with a particle system.
  Ref<Text> amountText;
  Ref<CanvasGroup> canvas;
  Ref<AudioSource> audioSource;

  void ShowGiftUI(int amount);
  void ShowConfetti(float pos_x, float pos_y, float pos_z, bool playSound);

 protected:
  void OnWake() override;
  void OnDestroy() override;

 private:
  static Routine UIAnim(Ref<PickupItemUISystem> self);
  static Routine CloseConfetti(Ref<PickupItemUISystem> self, Ref<SceneObject> burst);
  static inline Ref<PickupItemUISystem> instance_;
};

}  // namespace zt
