#pragma once

#include <string>

#include "game/core/scene_list.h"

namespace zt {

/// Makes a scene loadable through the loading screen, with what that screen shows for it. Call from a feature's own
/// `Add…` function before the first scene opens.
void AddSceneEntry(SceneEntry entry);
/// Adds a tip to those the loading screen cycles through; written in English, as the language table keys it.
void AddLoadingTip(std::string tip);

/// Serves the scene list as the resource "SceneLoaderManager", with the start-up scenes and the tips.
void AddSceneList();

}  // namespace zt
