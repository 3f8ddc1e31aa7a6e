#pragma once

namespace zt {

/// "Intro": the logo clip, the start-up crash flag, then on through the loading screen to the main menu.
void AddIntroScene();

}  // namespace zt
