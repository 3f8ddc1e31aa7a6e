#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/widgets/button.h"
#include "game/data/orvane_prefs.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

/// The menus after a visit to the online city, whose mode the game keeps: the cars on their stands carry the marker
/// that shows them on the maps.
class MapMarkerViewTest : public ContentTest {
 protected:
  void SetUp() override { OrvanePrefs::SetString("currentMode", "onlineGameplay"); }

  /// Each map marker of the scene that a camera draws, as "camera sees marker".
  static std::vector<std::string> MarkersSeen(int& markers) {
    const LayerMask maps = MaskOf(layer::kMiniMap, layer::kMainMap);
    std::vector<std::string> seen;
    markers = 0;
    for (const Ref<Renderer>& marker : FindComponents<Renderer>()) {
      const LayerMask layer = LayerMask{1} << marker->Object().Layer();
      if (!(layer & maps)) continue;
      ++markers;
      for (const Ref<Camera>& camera : FindComponents<Camera>()) {
        if (camera->Enabled() && camera->cullingMask & layer) {
          seen.push_back(camera->Object().Name() + " sees " + marker->Object().Name());
        }
      }
    }
    return seen;
  }
};

TEST_F(MapMarkerViewTest, NoCameraOfTheMenusDrawsACarsMapMarker) {
  const struct {
    const char* screen;
    std::vector<const char*> taps;
  } cases[] = {
      {"the main menu", {}},
      {"the workshop", {"/MenuCanvas/Home/SideButtons/WorkshopButton"}},
      {"the garage", {"/MenuCanvas/Home/SideButtons/GarageButton"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screen);
    Scenes::Load("0-ASIL MENU");
    RunFrames(3);
    for (const char* tap : c.taps) {
      FindObject(tap)->Require<Button>().Click();
      RunSeconds(1);
    }
    int markers = 0;
    const std::vector<std::string> seen = MarkersSeen(markers);
    ASSERT_GT(markers, 0) << "the car on the stand carries its marker";
    EXPECT_TRUE(seen.empty()) << testing::PrintToString(seen);
  }
}

}  // namespace
}  // namespace zt
