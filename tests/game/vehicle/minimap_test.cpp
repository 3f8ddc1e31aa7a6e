#include "game/vehicle/minimap.h"
#include "engine/base/math.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "game/vehicle/door_controls.h"
#include "tests/engine/widgets/widget_fixture.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class MinimapTest : public EngineTest {
 protected:
  static SceneObject& Place(std::string name, Vec3 at) {
    SceneObject& object = SceneObject::Create(std::move(name));
    object.SetPosition(at);
    return object;
  }
};

TEST_F(MinimapTest, TheArrowSitsOnANearTargetAndOnTheCircleForAFarOne) {
  SceneObject& middle = Place("Centre", {10, 0, 10});
  SceneObject& target = SceneObject::Create("Target");
  SceneObject& pointer = SceneObject::Create("Arrow");
  MinimapIndicator& arrow = pointer.Add<MinimapIndicator>();
  MeshRenderer& sprite = pointer.Add<MeshRenderer>();
  arrow.arrowSprite = sprite;
  arrow.center = middle;
  arrow.targetPoint = target;
  struct Case {
    Vec3 target;
    Vec3 arrowAt;
    bool shown;
  };
  const Case cases[] = {
      {{10, 0, 129}, {10, 0, 129}, false},  // 119 away: on the target, whose own marker shows
      {{10, 0, 510}, {10, 0, 130}, true},   // 500 away: on the circle, towards it
      {{-490, 0, 10}, {-110, 0, 10}, true},
  };
  for (const Case& c : cases) {
    target.SetPosition(c.target);
    RunFrames();
    EXPECT_LT(Distance(pointer.Position(), c.arrowAt), 0.01f) << c.target.z;
    EXPECT_EQ(sprite.Enabled(), c.shown) << c.target.z;
  }
  arrow.targetPoint = {};
  RunFrames();
  EXPECT_FALSE(sprite.Enabled()) << "no destination, no arrow";
}

TEST_F(MinimapTest, TheArrowsOwnMinusZLooksUpAndItsYPointsAtTheTarget) {
  // The map's arrow is drawn in its xy plane facing -z, and floats 19 m over the indicator along -z.
  SceneObject& middle = Place("Centre", {0, 0, 0});
  SceneObject& target = Place("Target", {500, 0, 0});
  SceneObject& pointer = SceneObject::Create("Arrow");
  SceneObject& shape = pointer.AddChild("Shape", Vec3(0, 0, -19));
  MinimapIndicator& arrow = pointer.Add<MinimapIndicator>();
  arrow.center = middle;
  arrow.targetPoint = target;
  RunSeconds(2);
  EXPECT_NEAR(shape.Position().y, 19, 0.05f) << "over the streets";
  EXPECT_LT(Distance(shape.Up(), kRight), 0.01f) << "points at the target";
  EXPECT_LT(Distance(shape.Forward(), -kUp), 0.01f) << "its face, drawn toward -z, looks up at the map camera";
}

TEST_F(MinimapTest, ZoomStepsThirtyMetresBetween240And390) {
  SceneObject& camera = Place("MiniMapCamera", {0, 300, 53});
  camera.Add<MiniMapCamera>();
  MinimapZoom& zoom = SceneObject::Create("Zoom").Add<MinimapZoom>();
  for (int i = 0; i < 5; ++i) zoom.ZoomIn();
  EXPECT_FLOAT_EQ(camera.LocalPosition().y, 240);
  EXPECT_NEAR(camera.LocalPosition().z, 53 * 240 / 300.0f, 0.01f) << "the car stays in the middle";
  for (int i = 0; i < 9; ++i) zoom.ZoomOut();
  EXPECT_FLOAT_EQ(camera.LocalPosition().y, 390);
}

TEST_F(MinimapTest, TheMainMapIsDrawnOnlyWhileItIsOpen) {
  SceneObject& panel = SceneObject::Create("MainMap");
  panel.SetActive(false);
  MinimapZoom& zoom = SceneObject::Create("Zoom").Add<MinimapZoom>();
  zoom.mainMapPanelMissions = panel;
  Camera& camera = Place("MainMapCamera", {0, 300, 0}).Add<Camera>();
  MainMapCameraSwitch& drawing = camera.Object().Add<MainMapCameraSwitch>();
  drawing.cam = camera;
  drawing.mapPanel = panel;
  RunFrames();
  EXPECT_FALSE(camera.Enabled());
  zoom.MainMapOpen();
  RunFrames();
  EXPECT_TRUE(camera.Enabled());
  zoom.MainMapClose();
  RunFrames();
  EXPECT_FALSE(camera.Enabled());
}

TEST_F(MinimapTest, TheCameraGoesWithTheOwnCarAndOutlivesIt) {
  SceneObject& camera = Place("MiniMapCamera", {0, 300, 53});
  MiniMapCamera& minimap = camera.Add<MiniMapCamera>();
  SceneObject& car = Place("Car", {100, 0, 40});
  RunFrames();
  minimap.CreateMinimapIcon(car);
  EXPECT_TRUE(camera.IsWithin(car));
  EXPECT_LT(Distance(camera.Position(), Vec3(100, 300, 93)), 0.01f);
  minimap.ReturnHome();
  car.Destroy();
  RunFrames();
  EXPECT_TRUE(MiniMapCamera::Instance());
}

TEST_F(MinimapTest, TheSirenTakesTurnsWithOneShortFlashEach) {
  SceneObject& bar = SceneObject::Create("Siren");
  Cakar& siren = bar.Add<Cakar>();
  siren.sol = bar.AddChild("Left");
  siren.sag = bar.AddChild("Right");
  siren.sag->SetActive(false);
  frameSeconds = 0.01;
  // Sampled between the 50 ms marks: left as it starts, then right and left, each dark from 0.1 to 0.2 s after it lit.
  std::string seen;
  RunSeconds(0.025f);
  for (int i = 0; i < 30; ++i) {
    seen += siren.sol->ActiveSelf() ? (siren.sag->ActiveSelf() ? 'B' : 'L') : (siren.sag->ActiveSelf() ? 'R' : '-');
    RunSeconds(0.05f);
  }
  EXPECT_EQ(seen, "LLLLLLLLLLRR--RRRRRRLL--LLLLLL");
}

class MapPictureSizeTest : public WidgetTest {};

TEST_F(MapPictureSizeTest, ThePictureFollowsTheShownSizeButNeverOutgrowsTheSizeItWasMadeAt) {
  Asset<RenderTexture> texture = MakeAsset<RenderTexture>(320, 320, "Map");
  SceneObject& view = AddRectChild(*canvas, "View", {300, 300}, {0.5f, 0.5f});
  RawImage& picture = view.Add<RawImage>();
  picture.texture = texture;
  Camera& camera = SceneObject::Create("Lens").Add<Camera>();
  camera.target = texture;
  camera.smallestPixels = 2;
  MapPictureSize& fit = view.Add<MapPictureSize>();
  fit.picture = picture;
  fit.camera = camera;
  struct Case {
    int width, height;
    int across;
  };
  const Case cases[] = {
      {1280, 720, 224},   // shown 200 across, rounded up to a step
      {1920, 1080, 320},  // 300: back up to the size it was made at
      {3840, 2160, 320},  // 600: never beyond it
      {640, 360, 128},    // 100
  };
  for (const Case& c : cases) {
    Screen::SetSize(c.width, c.height);
    RunFrames();
    EXPECT_EQ(texture->Width(), c.across) << c.width << "x" << c.height;
    EXPECT_EQ(texture->Height(), c.across) << c.width << "x" << c.height;
    EXPECT_FLOAT_EQ(camera.smallestPixels, 2.0f * c.across / 320) << "the same size in metres is left out";
  }
  RectOf(view).SetSizeDelta({0, 0});
  RunFrames();
  EXPECT_EQ(texture->Width(), 128) << "hidden, it keeps the size it had";
}

}  // namespace
}  // namespace zt
