#pragma once

namespace zt {

/// The first scene with the intro, the loading scene and the list of loadable scenes.
void AddStartUp();

}  // namespace zt
