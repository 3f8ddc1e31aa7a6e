// The driving screen's drag race button shows only in a room's city that offers races.
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/data/orvane_prefs.h"
#include "game/online/freeroam/drag_race_test.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class DragRaceUIButtonTest : public EngineTest {};

TEST_F(DragRaceUIButtonTest, ShowsOnlyInAListedSceneInTheOnlineCity) {
  struct Case {
    const char* mode;  ///< "currentMode"; null when never written.
    bool listed;       ///< Whether the button's list holds the running scene.
    bool shown;
  };
  // The first case runs before anything wrote the mode.
  const Case cases[] = {
      {nullptr, true, false},
      {"onlineGameplay", true, true},
      {"onlineGameplay", false, false},
      {"offlineGamePlay", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode ? c.mode : "no mode") + (c.listed ? ", listed" : ", not listed"));
    if (c.mode) OrvanePrefs::SetString("currentMode", c.mode);
    SceneObject& holder = SceneObject::Create("DragRaceButtonHolder");
    holder.SetActive(false);
    DragRaceUIButton& button = holder.Add<DragRaceUIButton>();
    button.btn = SceneObject::Create("DragRaceButton");
    button.sceneLists = c.listed ? std::vector<std::string>{"BigCityMeshCombine", Scenes::Active().Name()}
                                 : std::vector<std::string>{"BigCityMeshCombine"};
    holder.SetActive(true);
    EXPECT_EQ(button.btn->ActiveSelf(), c.shown);
    holder.Destroy();
    button.btn->Destroy();
    RunFrames();
  }
}

}  // namespace
}  // namespace zt
