/*
 * Eases the shown progress towards a running load's, frame by frame, while there is one.
 */
#include "game/online/load_scene_relay.h"

#include <algorithm>

#include "engine/base/clock.h"
#include "engine/base/math.h"
#include "engine/scene/scene.h"
#include "game/core/scene_loader.h"

namespace zt {

void LoadSceneRelay::OnUpdate() {
  if (async) UpdateUI();
}

void LoadSceneRelay::UpdateUI() {
  // At a speed of 3, a frame of 0.05 s covers 15% of the gap; the cap stops a long frame
  // overshooting.
  if (async) lerpValue = Lerp(lerpValue, async->progress, std::min(1.0f, Clock::DeltaTime() * SceneSmoothLoad));
  ShowLoadProgress(FilledImage, LoadBarSlider, ProgressText, LoadingTextFormat, lerpValue);
}

}  // namespace zt
