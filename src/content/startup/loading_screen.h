#pragma once

namespace zt {

/// "LoadingScreen": unloads what is unused and opens the scene that the leaving scene named, with a background,
/// progress, tips and a spinning circle.
void AddLoadingScreen();

}  // namespace zt
