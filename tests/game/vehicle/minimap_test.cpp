#include "game/vehicle/minimap.h"
#include "engine/base/math.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/resources/resources.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/widgets/widget_mesh.h"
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

/// The minimap's lens over a car at `car`, heading `heading` degrees, `height` metres up and tilted `pitch` degrees
/// down, looking ahead from behind the car as the driving screen places it.
Camera& MapLens(Vec3 car, float heading, float height = 300, float pitch = 50) {
  SceneObject& lens = SceneObject::Create("Lens");
  const Quat turn = Euler(0, heading, 0);
  lens.SetPosition(car + turn * Vec3(0, height, -90));
  lens.SetRotation(Euler(pitch, heading, 0));
  Camera& camera = lens.Add<Camera>();
  camera.fieldOfView = 80;
  camera.nearClip = 50;
  camera.farClip = 900;
  camera.target = MakeAsset<RenderTexture>(64, 64, "Map");
  return camera;
}

/// Where a view puts a point, 0..1 each way.
Vec2 Seen(const Mat4& viewProjection, Vec3 point) {
  const Vec4 clip = viewProjection * Vec4(point, 1);
  return (Vec2(clip) / clip.w + 1.0f) * 0.5f;
}

// The picture, drawn from where the camera was, is moved so that each place on the ground shows where the camera now
// sees it, as the car drives on, turns, or the map zooms and tilts.
TEST_F(MinimapTest, ThePictureShowsEachPlaceOnTheGroundWhereTheCameraSeesItNow) {
  constexpr float kMargin = 1.15f;
  Camera& before = MapLens({100, 2, 40}, 30);
  const Mat4 drawn = before.ProjectionMatrix() * before.ViewMatrix();
  struct Case {
    const char* what;
    Vec3 car;
    float heading, height, pitch;
  };
  const Case cases[] = {
      {"unmoved", {100, 2, 40}, 30, 300, 50},
      {"driven on", {103, 2, 45}, 30, 300, 50},
      {"turned hard", {102, 2, 42}, 42, 300, 50},
      {"zoomed out", {100, 2, 40}, 30, 330, 50},
      {"flattened at speed", {100, 2, 40}, 30, 300, 46},
  };
  for (const Case& c : cases) {
    const Mat4 shown = ShownViewOf(MapLens(c.car, c.heading, c.height, c.pitch), kMargin);
    for (const Vec3 ground : {Vec3{100, 2, 40}, Vec3{160, 2, 90}, Vec3{30, 2, 180}, Vec3{120, 2, -20}}) {
      const Vec2 now = Seen(shown, ground) * 2.0f - 1.0f;
      ASSERT_LT(std::max(std::abs(now.x), std::abs(now.y)), 1) << c.what << ": in the shown view";
      const Vec2 picture = MapPictureMotion::PictureAt(shown, drawn, now, 2);
      EXPECT_LT(Distance(picture, Seen(drawn, ground)), 1e-3f) << c.what << " at " << ground.x << ", " << ground.z;
    }
  }
  // Unmoved, the view shows the middle of the picture, which reaches `kMargin` as far each way.
  const Mat4 still = ShownViewOf(before, kMargin);
  EXPECT_LT(Distance(MapPictureMotion::PictureAt(still, drawn, {1, -1}, 2),
                     Vec2(0.5f + 0.5f / kMargin, 0.5f - 0.5f / kMargin)),
            1e-3f);
  // Turned where it stands and looking over the horizon, the view shows the sky where the picture saw it.
  Camera& flat = MapLens({0, 0, 0}, 0, 300, 10);
  Camera& turned = MapLens({0, 0, 0}, 5, 300, 10);
  flat.Object().SetPosition(turned.Object().Position());
  const Mat4 flatDrawn = flat.ProjectionMatrix() * flat.ViewMatrix();
  const Mat4 turnedShown = ShownViewOf(turned, kMargin);
  const Vec3 sky = turned.Object().Position() + Normalized(Euler(-20, 8, 0) * kForward) * 900.0f;
  const Vec2 skyNow = Seen(turnedShown, sky) * 2.0f - 1.0f;
  EXPECT_LT(Distance(MapPictureMotion::PictureAt(turnedShown, flatDrawn, skyNow, 0), Seen(flatDrawn, sky)), 1e-3f);
}

class MapMarkerOverlayTest : public WidgetTest {};

// The car's marker, which the camera leaves out of its picture, is drawn over it as the camera sees it now, in its
// own colour, and goes back into the picture when a later car takes the camera.
TEST_F(MapMarkerOverlayTest, TheOwnCarsMarkerIsDrawnOverThePictureWhereTheCameraSeesIt) {
  SceneObject& rig = SceneObject::Create("MiniMapCamera");
  MiniMapCamera& minimap = rig.Add<MiniMapCamera>();
  Resources::RegisterTemplate("Tests/MapIcon", [](SceneObject& root) {
    SceneObject& shape = root.AddChild("Shape", Vec3(0, 20, 0));
    shape.SetLayer(layer::kMiniMap);
    shape.Add<MeshRenderer>(Mesh::Quad(), Material::Unlit(colors::kRed));
  });
  minimap.carIconPrefab = Resources::Load<Template>("Tests/MapIcon");
  SceneObject& view = AddRectChild(*canvas, "View", {300, 300}, {0.5f, 0.5f});
  MapMarkerOverlay& overlay = view.Add<MapMarkerOverlay>();
  overlay.margin = 1.15f;
  minimap.markerOverlay = overlay;
  SceneObject& car = SceneObject::Create("Car");
  car.SetPosition({100, 2, 40});
  Camera& lens = MapLens({100, 2, 40}, 30);
  overlay.camera = lens;
  RunFrames();
  minimap.CreateMinimapIcon(car);
  ASSERT_TRUE(overlay.marker);
  EXPECT_FALSE(overlay.marker->Enabled()) << "left out of the picture";
  WidgetMesh mesh;
  overlay.Fill(mesh);
  ASSERT_EQ(mesh.indices.size(), 6u);
  Vec2 middle{0};
  for (const Vertex2D& corner : mesh.vertices) middle += corner.position / float(mesh.vertices.size());
  const Rect rect = RectOf(view).LocalRect();
  const Vec2 expected = rect.Min() + rect.Size() * Seen(ShownViewOf(lens, 1.15f), {100, 22, 40});
  EXPECT_LT(Distance(middle, expected), 0.5f);
  EXPECT_EQ(mesh.vertices[0].color, colors::kRed.Packed());

  const Ref<Renderer> first = overlay.marker;
  minimap.CreateMinimapIcon(SceneObject::Create("Later car"));
  EXPECT_TRUE(first->Enabled()) << "the car before keeps its marker in the picture";
  EXPECT_NE(overlay.marker.Get(), first.Get());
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
    float margin;
    int across;
  };
  const Case cases[] = {
      {1280, 720, 1, 224},      // shown 200 across, rounded up to a step
      {1920, 1080, 1, 320},     // 300: back up to the size it was made at
      {3840, 2160, 1, 320},     // 600: never beyond it
      {1280, 720, 1.15f, 256},  // 230, for a camera that draws beyond what is shown
      {640, 360, 1, 128},       // 100
  };
  for (const Case& c : cases) {
    Screen::SetSize(c.width, c.height);
    fit.margin = c.margin;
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
