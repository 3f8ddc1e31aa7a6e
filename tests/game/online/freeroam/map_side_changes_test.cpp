/*
 * Checks which map side a side number or the slider selects, and what moves with it. The fixture
 * builds a map with a camera, two pictures and a slider, giving each side its own position and
 * size. One test uses it twice, first without halves and then with them, so the later checks build
 * on the side left by the earlier call.
 */
#include "engine/render/sprite_renderer.h"
#include "game/online/freeroam/map_side_changes.h"

#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/slider.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class MapSideChangesTest : public EngineTest {
 protected:
  MapSideChanges& Make(bool halves) {
    SceneObject& root = SceneObject::Create("MainMap");
    MapSideChanges& sides = root.Add<MapSideChanges>();
    sides.wantedScene = halves;
    sides.mainMapCamera = root.AddChild("Camera").Add<Camera>();
    sides.mainMapSp = root.AddChild("MainPicture").Add<SpriteRenderer>();
    sides.miniMapSp = root.AddChild("MiniPicture").Add<SpriteRenderer>();
    sides.slider = root.AddChild("Slider").Add<Slider>();
    sides.bigSidePos = {0, 700, 0};
    sides.smallSidePos = {900, 500, 0};
    sides.bigCameraSize = 600;
    sides.smallCameraSize = 300;
    sides.mainMapSPBig = {0, -1, 0};
    sides.mainMapSPSmall = {900, -1, 0};
    // 42 is neither side's size, so reading it back shows that nothing has written to the camera.
    sides.mainMapCamera->orthographicSize = 42;
    RunFrames();
    return sides;
  }
};

TEST_F(MapSideChangesTest, TheSidesSwitchCameraAndPicturesOnlyOnAMapWithHalves) {
  MapSideChanges& flat = Make(false);
  flat.changeSideOnCollide(2);
  EXPECT_EQ(flat.mainMapCamera->orthographicSize, 42) << "no halves, no change";

  MapSideChanges& halves = Make(true);
  halves.changeSideOnCollide(2);
  EXPECT_EQ(halves.mainMapCamera->orthographicSize, 300);
  EXPECT_EQ(halves.mainMapCamera->Object().LocalPosition(), Vec3(900, 500, 0));
  EXPECT_EQ(halves.miniMapSp->Object().Position(), Vec3(900, -1, 0));
  EXPECT_EQ(halves.slider->Value(), 1);
  halves.changeSideOnCollide(1);
  EXPECT_EQ(halves.mainMapCamera->orthographicSize, 600);
  EXPECT_EQ(halves.mainMapSp->Object().Position(), Vec3(0, -1, 0));
  EXPECT_EQ(halves.slider->Value(), 0);

  // The slider moves the main map alone.
  halves.slider->SetValueWithoutNotify(0.5f);
  // A slider at 0.5 already selects the small side: the camera goes from 600 to 300, while the
  // mini picture keeps its big-side place.
  halves.changeSide();
  EXPECT_EQ(halves.mainMapCamera->orthographicSize, 300);
  EXPECT_EQ(halves.mainMapSp->Object().Position(), Vec3(900, -1, 0));
  EXPECT_EQ(halves.miniMapSp->Object().Position(), Vec3(0, -1, 0));
}

}  // namespace
}  // namespace zt
