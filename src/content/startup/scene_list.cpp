/*
 * Collects scene entries and loading tips in one static list and serves a copy of it as a
 * resource. AddSceneList empties the list, so it must run before other code adds entries, and
 * those must be in before the first load.
 */
#include "content/startup/scene_list.h"

#include "engine/resources/resources.h"

namespace zt {

namespace {

SceneList& Authored() {
  static SceneList list;
  return list;
}

/// One list for the run, made at its first load, once every feature has added its entries.
Asset<SceneList>& Shared() {
  static Asset<SceneList> shared;
  return shared;
}

}  // namespace

void AddSceneEntry(SceneEntry entry) { Authored().scenes.push_back(std::move(entry)); }

void AddLoadingTip(std::string tip) { Authored().tips.push_back(std::move(tip)); }

void AddSceneList() {
  // Clearing the list and the served copy together lets a repeated call start afresh, without
  // duplicate entries or a stale asset.
  Authored() = {};
  Shared().reset();
  AddSceneEntry({.sceneName = "LoadingScreen", .displayName = "LOADING", .skipMode = SkipMode::Instant});
  AddSceneEntry({.sceneName = "0-ASIL MENU",
                 .displayName = "MAIN MENU",
                 .description = "Pick a car, a city and a way to drive.",
                 .skipMode = SkipMode::Instant});
  for (const char* tip :
       {"Brake before the corner, not in it.", "Hold the nitro button on a straight road for the longest boost.",
        "Park inside the lines without touching a cone to earn every star.",
        "Every car in the garage can be painted and tuned in the workshop.",
        "Daily quests refresh every day: check them in the main menu.",
        "Drive without crashing to keep your fuel and your reputation."}) {
    AddLoadingTip(tip);
  }
  Resources::Register<SceneList>(std::string(SceneList::kResourcePath), [] {
    // Copied once: later loads return this same asset, and entries added afterwards do not reach
    // it.
    if (!Shared()) Shared() = MakeAsset<SceneList>(Authored());
    return Shared();
  });
}

}  // namespace zt
