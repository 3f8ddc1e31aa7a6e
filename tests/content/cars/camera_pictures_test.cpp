/*
 * Takes screenshots of camera views in city levels for a person to look at; the tests assert
 * nothing. Level writes the prefs that choose a level, loads the city and waits for its start
 * script and bus. The tests then move the rig by keys, buttons and direct calls, and Shoot saves
 * the offscreen window. After a change of view some time must run before the picture, or it would
 * show the old view.
 */
#include <fmt/format.h>

#include <cstdlib>
#include <string>

#include "content/developer/developer_tools.h"
#include "engine/input/input.h"
#include "engine/input/keys.h"
#include "engine/render/texture.h"
#include "engine/render/window.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/widgets/button.h"
#include "game/data/orvane_prefs.h"
#include "game/levels/level_loader.h"
#include "game/levels/start_point_script.h"
#include "game/vehicle/kvd_ai_car_controller.h"
#include "game/vehicle/kvd_camera.h"
#include "game/vehicle/kvd_car_spawner.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

/// For looking at: run with --gtest_also_run_disabled_tests; the pictures go to ZENTARO_SHOTS or /tmp.
class CameraPictures : public ContentTest {
 protected:
  Window window{{.title = "shots", .width = 1280, .height = 720, .offscreen = true}};
  void Shoot(const std::string& name) {
    // getenv gives null for an unset variable, so the pointer is tested before a string is built
    // from it.
    const char* folder = std::getenv("ZENTARO_SHOTS");
    window.Capture().SavePng(std::string(folder ? folder : "/tmp") + "/" + name + ".png");
  }
  static void HideConsole() {
    if (Ref<SceneObject> console = FindObject("DevConsole")) console->SetActive(false);
  }
  // Cuts the id after two characters: "cd3" gives the header "cd" and the count "3". An id shorter
  // than two characters makes substr(2) throw.
  Ref<StartPointScript> Level(const std::string& id, const char* city) {
    OrvanePrefs::SetString("currentMode", "offlineGameplay");
    OrvanePrefs::SetString(LevelLoader::loadingLevel, id);
    OrvanePrefs::SetString("loadingLevel", id);
    OrvanePrefs::SetString("levelHeader", id.substr(0, 2));
    OrvanePrefs::SetString("levelCount", id.substr(2));
    // Cleared before the load, or the wait below could end at once on the script of the level
    // before.
    StartPointScript::activeScript = {};
    Scenes::Load(city);
    frameSeconds = 0.02;
    RunUntil([] { return StartPointScript::activeScript && StartPointScript::activeScript->bus; }, 15);
    return StartPointScript::activeScript;
  }
};

TEST_F(CameraPictures, DISABLED_TheTopViewsAndTheCarTools) {
  Level("cd3", "BigCityMeshCombine");
  AddDeveloperTools(Scenes::Active());
  HideConsole();
  Ref<KVD_Camera> rig = FindComponent<KVD_Camera>();
  rig->ToggleTopCamera();
  Input::FeedKey(Key::W, true);
  RunSeconds(3);
  Shoot("top_ortho");
  rig->useOrthoForTopCamera = false;
  RunSeconds(1);
  Shoot("top_perspective");
  Input::FeedKey(Key::W, false);
  rig->ToggleTopCamera();
  // The count picks where the next ChangeCamera lands: from 3 it goes to the front view, whichever
  // view was shown before.
  rig->cameraSwitchCount = 3;
  rig->ChangeCamera();
  RunSeconds(1);
  Shoot("front_view");
  rig->cameraSwitchCount = 1;
  rig->ChangeCamera();
  Ref<SceneObject> tools = FindObject("DeveloperTools")->Find("CarTools");
  tools->SetActive(true);
  tools->Find("Pivot/LENS IN FRONT")->Get<Button>()->Click();
  RunSeconds(1);
  Shoot("car_tools_lens_in_front");
}

TEST_F(CameraPictures, DISABLED_RivalNamesAndTheCockpitLevel) {
  Level("rl4", "BigCityMeshCombine");
  HideConsole();
  // Ahead of the grid, looking back at the rivals waiting for the start.
  Input::FeedKey(Key::W, true);
  RunSeconds(2.5f);
  Input::FeedKey(Key::W, false);
  Input::FeedKey(Key::S, true);
  RunSeconds(2);
  Input::FeedKey(Key::S, false);
  Ref<KVD_Camera> rig = FindComponent<KVD_Camera>();
  rig->OnDrag({800, 0});
  RunSeconds(1);
  Shoot("race_rival_names");
  Level("co1", "ocean_city_dusk");
  RunSeconds(2);
  Shoot("cockpit_level_notice");
}

}  // namespace
}  // namespace zt
