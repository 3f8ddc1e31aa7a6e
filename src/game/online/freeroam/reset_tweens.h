#pragma once

#include <vector>

#include "engine/base/log.h"
#include "engine/scene/component.h"
#include "platform/tween/ui_tween.h"

namespace zt {

/// Puts a list of interface tweens back to their start, so that their screen plays them from the top next time. The
/// lose screen's paid continue runs it for whichever tweens a level's screen lists.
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
