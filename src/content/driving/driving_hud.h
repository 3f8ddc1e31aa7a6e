#pragma once

#include "engine/scene/scene.h"

namespace zt {

/// The driving screen's controls along its edges: steering buttons on the left, pedals, gear lever, handbrake and
/// nitro on the right, the speedometer low in the middle and the switches along the top. Each shows the key that
/// presses it. The player's saved layout moves, sizes and fades them; the hidden "DrivingOptions" screen on the same
/// canvas chooses the steering, the brake's reverse and opens the layout editor.
SceneObject& AddDrivingHud(Scene& scene);

/// Shows the driving options of `hud`; closing them shows `back` again (the screen that opened them), if any.
void OpenDrivingOptions(SceneObject& hud, Ref<SceneObject> back = {});

/// Draws `panel`, of some other canvas, over the driving screen's own panels, the empty tank's among them: for a
/// panel that must stay usable whatever the car does meanwhile, as a reward waiting to be claimed.
void KeepOverDrivingScreen(SceneObject& panel);

}  // namespace zt
