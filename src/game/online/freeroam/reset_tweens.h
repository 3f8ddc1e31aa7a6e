#pragma once

#include <vector>

#include "engine/base/log.h"
#include "engine/scene/component.h"
#include "platform/tween/ui_tween.h"

namespace zt {

/// Puts a list of interface tweens back to their start, so that their screen plays them from the top next time.
/// TODO(online): the online city's screens fill the list with their own tweens; offline no screen sets one.
class ResetTweens : public Component {
 public:
  std::vector<Ref<UiTween>> Tweens;

  void ResetAllTweens() {
    Log::Info("Resetting all tweens...");
    for (const Ref<UiTween>& tween : Tweens) {
      if (tween) tween->SetOpenNow(false);
    }
  }
};

}  // namespace zt
