/*
 * Gives buttons their application-wide actions. A scene change first quiets the playing audio,
 * then goes through the scene loader, and any standard exception on that path leads to a direct
 * load. The vote action edits a copy of the saved missions, writes it back and saves.
 */
#include "game/core/application_kit.h"

#include "engine/application.h"
#include "engine/audio/audio_source.h"
#include "engine/base/log.h"
#include "engine/base/ordered_map.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "game/core/scene_loader.h"
#include "game/data/database.h"
#include "game/progression/game_mission_save.h"
#include "platform/device/device.h"

namespace zt {

void ApplicationKit::ExitApplication() { Application::Quit(); }

void ApplicationKit::OpenURL(std::string str) {
  if (!Device::OpenLink(str)) Log::Warning("Cannot open {}", str);
}

void ApplicationKit::LoadScene(std::string scene) {
  try {
    for (const Ref<AudioSource>& source : FindComponents<AudioSource>(Inactive::Skip)) {
      if (!source || !source->IsPlaying()) continue;
      // The match is case-sensitive and looks at the start only: "soundClick" is stopped, while
      // "Sound" or "music" is paused.
      if (source->Object().Name().starts_with("sound")) {
        source->Stop();
      } else {
        source->Pause();
      }
    }
    const Ref<SceneLoader> loader = SceneLoaderUtils::GetLoader();
    // Thrown so that a missing loader takes the same fallback as a failing LoadLevel.
    if (!loader) throw std::runtime_error("no scene loader");
    loader->LoadLevel("LoadingScreen", false, scene, false, true);
  } catch (const std::exception& error) {
    Log::Warning("Loading {} directly: {}", scene, error.what());
    if (Scenes::Exists(scene)) Scenes::Load(scene);
  }
}

// The vote mission ("43") asks for one vote: its progress is counted straight into the saved missions.
void ApplicationKit::GameMissionVoteGame() {
  constexpr std::string_view kVoteGame = "43";
  Database& db = Database::Instance();
  auto missions = db.GameMissionInfos();
  // Indexing creates the entry on the first vote, which is why the key is filled in below.
  GameMissionSave& vote = missions[std::string(kVoteGame)];
  if (vote.missionIsCompleted) return;
  vote.missionKey = kVoteGame;
  // Capped at the goal of one: 0 becomes 1, and a repeated vote leaves 1.
  vote.missionCurrentValue = std::min(vote.missionCurrentValue + 1, 1);
  db.SetGameMissionInfos(missions);
  db.Save(true);
}

}  // namespace zt
