#include "engine/base/math.h"
#include "engine/render/window.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

#include "engine/application.h"
#include "engine/base/clock.h"
#include "engine/base/color.h"
#include "engine/base/failure.h"
#include "engine/base/long_step.h"
#include "engine/render/bare_limit.h"
#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "engine/render/graphics.h"
#include "engine/render/internal/pipeline.h"
#include "engine/render/light.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/particles.h"
#include "engine/render/projector.h"
#include "engine/render/quality.h"
#include "engine/render/renderer.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"
#include "tests/support/engine_test.h"
#include "tools/temporary_folder.h"

namespace zt {
namespace {

/// An offscreen window, or a skipped test where the machine has no OpenGL ES 3.
class WindowTest : public EngineTest {
 protected:
  void SetUp() override {
    try {
      window_ = std::make_unique<Window>(WindowOptions{.width = 320, .height = 180, .offscreen = true});
    } catch (const std::runtime_error& error) {
      GTEST_SKIP() << error.what();
    }
  }
  void TearDown() override { window_.reset(); }

  /// Ground, a few boxes, a glossy ball, a sun, a sky and fog.
  Camera& BuildLitScene() {
    SceneObject& world = SceneObject::Create("World");
    Environment& environment = world.Add<Environment>();
    environment.sky = Material::Sky(Color::Hex(0x3f74c9), Color::Hex(0xc9d9ea), Color::Hex(0x5b5f63));
    environment.fog = true;
    environment.fogColor = Color::Hex(0xc9d9ea);
    environment.fogStart = 0.1f;
    environment.fogEnd = 1;
    SceneObject& sun = world.AddChild("Sun");
    sun.SetRotation(Euler(40, 150, 0));
    sun.Add<Light>(LightKind::Directional, Color{1, 0.93f, 0.8f}, 1.1f);
    AddMesh(world, "Ground", Mesh::Plane(), Material::Lit(Color::Hex(0x6f7f62))).Object().SetLocalScale({200, 1, 200});
    const Color colours[] = {Color::Hex(0xd9643a), Color::Hex(0x3a8ad9), Color::Hex(0xe7c84b), Color::Hex(0xefefef)};
    for (int i = 0; i < 8; ++i) {
      auto& box = AddMesh(world, "Box", Mesh::Cube(), Material::Lit(colours[i % 4]),
                          {-12.0f + i * 3.5f, 1, 8.0f + (i % 3) * 6});
      box.Object().SetLocalScale({2, 2 + (i % 3), 2});
      box.Object().SetLocalPosition(box.Object().LocalPosition() + Vec3(0, (i % 3) * 0.5f, 0));
    }
    AddMesh(world, "Ball", Mesh::Sphere(), Material::CarPaint(Color::Hex(0xb01c2e), 0.3f, 0.85f), {0, 1.5f, 3})
        .Object()
        .SetLocalScale(Vec3(3));
    SceneObject& eye = world.AddChild("Camera");
    eye.SetTag("MainCamera");
    eye.SetPose({0, 4, -8}, Euler(14, 0, 0));
    Camera& camera = eye.Add<Camera>();
    camera.farClip = 150;
    return camera;
  }

  /// A camera that draws its backdrop into a small picture that shows the frame before, as a mirror's or the
  /// minimap's.
  Camera& LastFramePicture(const char* name, const Asset<RenderTexture>& target) {
    target->showsLastFrame = true;
    Camera& camera = SceneObject::Create(name).Add<Camera>();
    camera.target = target;
    camera.backdrop = Backdrop::Color;
    return camera;
  }

  std::unique_ptr<Window> window_;
};

TEST_F(WindowTest, CaptureHasTheScreensSizeAndTheOverlay) {
  Graphics::drawOverlay.Add(*this, [](DrawList& list) {
    list.SetState({});
    list.AddQuad({10, 10, 50, 20}, {0, 0, 1, 1}, colors::kRed);
  });
  const Bitmap picture = window_->Capture();
  EXPECT_EQ(picture.width, 320);
  EXPECT_EQ(picture.height, 180);
  EXPECT_EQ(picture.Get(20, 15), colors::kRed) << "the overlay counts from the bottom left";
  EXPECT_NE(picture.Get(200, 150), colors::kRed);
  EXPECT_GT(Graphics::LastFrame().drawCalls, 0);
  Graphics::drawOverlay.RemoveAll(this);
}

}  // namespace
}  // namespace zt

namespace zt {
namespace {

TEST_F(WindowTest, ALitSceneGivesAVariedPicture) {
  BuildLitScene();
  RunFrames();
  const Bitmap picture = window_->Capture();
  ASSERT_EQ(picture.width, 320);
  const TemporaryFolder shots;
  EXPECT_TRUE(picture.SavePng(shots.Path() + "/lit-scene.png"));
  const Color sky = picture.Get(160, 175), ground = picture.Get(160, 5), ball = picture.Get(160, 95);
  EXPECT_GT(sky.b, sky.r) << "a blue sky at the top";
  EXPECT_GT(ground.g, ground.b) << "green ground at the bottom";
  EXPECT_GT(ball.r, ball.g * 1.5f) << "the red ball in the middle";
  EXPECT_GT(Graphics::LastFrame().triangles, 100);
}

}  // namespace
}  // namespace zt

namespace zt {
namespace {

/// The share of a bitmap's pixels, in columns from..to, that are mostly red.
float RedShare(const Bitmap& picture, int from, int to) {
  int red = 0;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = from; x < to; ++x) {
      const Color c = picture.Get(x, y);
      red += c.r > 0.4f && c.g < 0.2f && c.b < 0.2f;
    }
  }
  return float(red) / float((to - from) * picture.height);
}

TEST_F(WindowTest, CamerasDrawIntoTexturesWithTheirMasksAndMirrors) {
  SceneObject& world = SceneObject::Create("World");
  world.AddChild("Sun", Vec3{}, Euler(50, 20, 0)).Add<Light>(LightKind::Directional);
  auto& red = AddMesh(world, "Red", Mesh::Cube(), Material::Unlit(colors::kRed), {-1.5f, 0, 5});
  red.Object().SetLayer(layer::kCars);
  auto target = MakeAsset<RenderTexture>(64, 32, "View");
  Camera& camera = world.AddChild("Camera").Add<Camera>();
  camera.target = target;
  camera.backdrop = Backdrop::Color;

  const struct {
    const char* name;
    bool mirrored;
    LayerMask mask;
    float left, right;
  } cases[] = {
      {"plain", false, kAllLayers, 0.02f, 0},
      {"mirrored", true, kAllLayers, 0, 0.02f},
      {"masked", false, ~MaskOf(layer::kCars), 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    camera.mirrored = c.mirrored;
    camera.cullingMask = c.mask;
    window_->DrawAndFinish();
    const Bitmap& picture = target->Pixels();
    ASSERT_EQ(picture.width, 64);
    EXPECT_GE(RedShare(picture, 0, 32), c.left);
    EXPECT_GE(RedShare(picture, 32, 64), c.right);
    if (c.left == 0) {
      EXPECT_EQ(RedShare(picture, 0, 32), 0);
    }
    if (c.right == 0) {
      EXPECT_EQ(RedShare(picture, 32, 64), 0);
    }
  }
  EXPECT_FALSE(red.IsVisible()) << "the masked view did not show it";

  camera.cullingMask = kAllLayers;
  Camera& screen = world.AddChild("Screen").Add<Camera>();
  screen.backdrop = Backdrop::Color;
  screen.backgroundColor = colors::kRed;
  EXPECT_EQ(window_->Capture().Get(160, 90), colors::kRed);
  screen.SetEnabled(false);
  EXPECT_EQ(window_->Capture().Get(160, 90), colors::kBlack) << "once no camera draws the screen, it is cleared";
}

// A mirror drawn every frame shows each drawing from the frame of its next drawing on, and the interface that shows it
// never reads a picture that the rasteriser still keeps in mind. A picture refreshed every few frames (the minimap at
// Very Low) draws a share of its renderers in each, from the first frame's viewpoint into the first frame's picture,
// and shows the whole two frames after the last share; the picture before shows until then.
TEST_F(WindowTest, APictureThatShowsTheLastFrameShowsItsFirstDrawingAtOnceAndEachLaterOneFromItsNextDrawingOn) {
  auto target = MakeAsset<RenderTexture>(64, 16, "Mirror");
  Camera& camera = LastFramePicture("Mirror", target);
  // The camera looks along +z from the origin, 60 degrees high: the pixel column of a point 9 m ahead.
  const auto column = [](float x) { return int(32 + x / (9 * std::tan(30 * kDegToRad) * 4) * 32); };
  struct Shown {
    Color background;
    int blocks = 0;  ///< Of the red ones, once they stand in view.
  };
  std::vector<float> blocks;
  const auto frame = [&](Color colour) {
    camera.backgroundColor = colour;
    RunFrames(1);
    window_->DrawAndFinish();
    const Bitmap& pixels = target->Pixels();
    Shown shown{pixels.Get(column(0), 8)};
    for (const float x : blocks) shown.blocks += pixels.Get(column(x), 8) == colors::kRed;
    return shown;
  };
  EXPECT_EQ(frame(colors::kRed).background, colors::kRed)
      << "with no picture to show yet, the first drawing shows at once";
  EXPECT_EQ(frame(colors::kBlue).background, colors::kRed) << "the frame that draws it still shows the one before";
  EXPECT_EQ(frame(colors::kBlue).background, colors::kBlue);

  // Eight blocks across the view, which the shares of a drawing split between them.
  for (int i = 0; i < 8; ++i) {
    blocks.push_back(-14.0f + 4 * i);
    AddMesh(SceneObject::Create("Block"), "Block", Mesh::Cube(), Material::Unlit(colors::kRed), {blocks.back(), 0, 10})
        .Object()
        .SetLocalScale(Vec3(2));
  }
  struct Step {
    Color colour;  ///< Of the camera's backdrop in that frame.
    Color shown;   ///< The backdrop shown, which the first share of each drawing clears to.
    int blocks;
  };
  // Each drawing in shares shows two frames after its last share, so that the interface never reads a picture that the
  // rasteriser drew into in the frame before; meanwhile the next drawing's first share goes into a third picture.
  const struct {
    int interval;
    std::vector<Step> steps;
  } refreshes[] = {
      {2,
       {
           {colors::kGreen, colors::kBlue, 8},   // the first half drawn
           {colors::kRed, colors::kBlue, 8},     // the second, not shown yet
           {colors::kWhite, colors::kBlue, 8},   // still not, while the next first half is drawn
           {colors::kBlue, colors::kGreen, 8},   // both show, and the next second half is drawn
           {colors::kRed, colors::kGreen, 8},
           {colors::kGreen, colors::kWhite, 8},
       }},
      {3,
       {
           {colors::kGreen, colors::kBlue, 8},
           {colors::kBlue, colors::kBlue, 8},
           {colors::kWhite, colors::kBlue, 8},  // the last third
           {colors::kRed, colors::kBlue, 8},    // the next first third, into another picture
           {colors::kBlue, colors::kGreen, 8},  // all three show
           {colors::kWhite, colors::kGreen, 8},
       }},
  };
  for (const auto& refresh : refreshes) {
    camera.frameInterval = refresh.interval;
    // Until all that shows is drawn on a blue backdrop with the blocks, and the next frame draws a first share.
    for (int i = 0; i < 3 * refresh.interval || (Clock::FrameCount() + 1) % refresh.interval != 0; ++i) {
      frame(colors::kBlue);
    }
    for (size_t i = 0; i < refresh.steps.size(); ++i) {
      const Step& step = refresh.steps[i];
      const Shown shown = frame(step.colour);
      EXPECT_EQ(shown.background, step.shown) << "every " << refresh.interval << " frames, frame " << i;
      EXPECT_EQ(shown.blocks, step.blocks) << "every " << refresh.interval << " frames, frame " << i;
    }
  }

  camera.SetEnabled(false);
  EXPECT_EQ(frame(colors::kBlue).background, colors::kGreen);
  const Shown last = frame(colors::kBlue);
  EXPECT_EQ(last.background, colors::kRed) << "the last drawing shows in its time, though nothing draws any more";
  EXPECT_EQ(last.blocks, 8);
  EXPECT_EQ(frame(colors::kBlue).background, colors::kRed) << "without new drawing the last picture stays";
}

// Whatever shows such a picture learns the camera's view of the drawing that shows: for one drawn in shares, that of
// its first share, however far the camera has moved since; a capture's own.
TEST_F(WindowTest, APictureKnowsTheViewOfTheDrawingThatShows) {
  auto target = MakeAsset<RenderTexture>(16, 16, "Minimap");
  Camera& camera = LastFramePicture("Minimap", target);
  // The camera moves a metre a frame along x: a view's place is where it puts the origin.
  const auto placeOf = [](const Mat4& viewProjection) { return -viewProjection[3][0] / viewProjection[0][0]; };
  struct Case {
    int interval;
    int youngest, oldest;  ///< Frames since the shown drawing began.
  };
  for (const Case c : {Case{1, 1, 1}, Case{3, 4, 6}, Case{8, 9, 16}}) {
    camera.frameInterval = c.interval;
    int youngest = 1000, oldest = 0;
    for (int frame = 0; frame < 4 * c.interval + 8; ++frame) {
      RunFrames(1);
      camera.Object().SetPosition({float(Clock::FrameCount()), 0, 0});
      window_->Present();
      ASSERT_TRUE(target->ShownView());
      if (frame < 2 * c.interval + 2) continue;  // the drawings of the interval before
      const int age = Clock::FrameCount() - int(std::round(placeOf(*target->ShownView())));
      youngest = std::min(youngest, age);
      oldest = std::max(oldest, age);
    }
    EXPECT_EQ(youngest, c.youngest) << "every " << c.interval << " frames";
    EXPECT_EQ(oldest, c.oldest) << "every " << c.interval << " frames";
  }
  camera.Object().SetPosition({-50, 0, 0});
  window_->Capture();
  EXPECT_FLOAT_EQ(placeOf(*target->ShownView()), -50) << "a capture shows what the camera sees now";
  target->Resize(32, 32);
  EXPECT_FALSE(target->ShownView()) << "a picture made anew shows no drawing";
}

// A picture taken now and then, as the script player's, shows such a target as it is at that moment, also one that
// draws only every other frame.
TEST_F(WindowTest, ACaptureShowsAPictureOfTheLastFrameAsItIsNowWhateverItsInterval) {
  auto target = MakeAsset<RenderTexture>(16, 16, "Minimap");
  Camera& camera = LastFramePicture("Minimap", target);
  for (const int interval : {1, 2, 1000}) {
    camera.frameInterval = interval;
    for (const Color colour : {colors::kRed, colors::kBlue, colors::kGreen}) {
      camera.backgroundColor = colour;
      window_->Capture();
      EXPECT_EQ(target->Pixels().Get(8, 8), colour) << "every " << interval << " frames";
    }
  }
}

TEST_F(WindowTest, PresentShowsTheWorldTheCallBeforeDrewWithThatFramesOwnInterface) {
  Camera& camera = SceneObject::Create("Camera").Add<Camera>();
  camera.backdrop = Backdrop::Color;
  Color badge = colors::kWhite;
  Graphics::drawOverlay.Add(*this, [&](DrawList& list) {
    list.SetState({});
    list.AddQuad({10, 10, 40, 20}, {0, 0, 1, 1}, badge);
  });
  const auto composed = [] { return render::Pipeline::Get().Composed().Pixels(); };
  const int quality = Quality::Level();
  // The world drawn into a picture of its own: smaller than the screen, or smoothed on its way.
  const struct {
    float scale;
    int quality;
  } cases[] = {{0.5f, 0}, {1, 5}};
  for (const auto& [scale, level] : cases) {
    Quality::SetRenderScale(scale);
    Quality::SetLevel(level);
    camera.backgroundColor = colors::kRed;
    badge = colors::kWhite;
    window_->Present();
    camera.backgroundColor = colors::kBlue;
    badge = colors::kGreen;
    window_->Present();
    Bitmap picture = composed();
    EXPECT_EQ(picture.Get(200, 100), colors::kRed) << "scale " << scale << ": the world of the call before";
    EXPECT_EQ(picture.Get(20, 15), colors::kWhite) << "scale " << scale << ": with the interface of that frame";
    window_->Present();
    picture = composed();
    EXPECT_EQ(picture.Get(200, 100), colors::kBlue) << "scale " << scale;
    EXPECT_EQ(picture.Get(20, 15), colors::kGreen) << "scale " << scale;
    camera.backgroundColor = colors::kBlack;
    EXPECT_EQ(window_->Capture().Get(200, 100), colors::kBlack) << "scale " << scale << ": a capture draws at once";
  }
  Quality::SetRenderScale(1);
  Quality::SetLevel(quality);
}

TEST_F(WindowTest, ACoverageTextureShowsWhiteWithItsBytesAsAlphaAndSendsOnlyTheRowsItIsRefilledWith) {
  auto coverage = std::make_shared<std::vector<uint8_t>>(4 * 8, uint8_t{255});  // 4 wide, 8 high
  const auto row = [&](int y, uint8_t value) { std::fill_n(coverage->begin() + y * 4, 4, value); };
  row(2, 0);
  const Asset<Texture> texture = Texture::Coverage(4, 8, coverage);
  const auto onTheCard = [&] {
    const auto copy = MakeAsset<RenderTexture>(4, 8, "Copy");
    Graphics::Blit(texture, copy);
    return copy->Pixels();
  };
  Bitmap card = onTheCard();
  EXPECT_EQ(card.Get(1, 7), colors::kWhite);
  EXPECT_EQ(card.Get(1, 2), colors::kWhite.WithAlpha(0));
  EXPECT_EQ(texture->Pixels().Get(1, 2), colors::kWhite.WithAlpha(0)) << "read on the processor alike";
  row(1, 0);
  row(5, 0);
  row(7, 0);  // changed without a refill: the card keeps the old row
  texture->Refill(1, 1);
  texture->Refill(5, 1);
  card = onTheCard();
  EXPECT_EQ(card.Get(1, 1).a, 0);
  EXPECT_EQ(card.Get(1, 5).a, 0);
  EXPECT_EQ(card.Get(1, 4), colors::kWhite);
  EXPECT_EQ(card.Get(1, 7), colors::kWhite);
}

TEST_F(WindowTest, AScenesFirstFrameBuildsTheProgramsThatLaterLightsGlaresAndMirrorsNeed) {
  const int quality = Quality::Level();
  Quality::SetLevel(5);
  Camera& camera = BuildLitScene();
  SceneObject& lamp = SceneObject::Create("Lamp");
  lamp.SetLocalPosition({0, 2.5f, -14});  // behind the camera, until it turns round
  Light& light = lamp.Add<Light>(LightKind::Point, colors::kWhite, 2);
  light.range = 6;
  light.SetEnabled(false);
  LensFlare& glare = lamp.Add<LensFlare>();
  glare.brightness = 0;
  window_->DrawAndFinish();
  EXPECT_GT(Graphics::LastFrame().programsBuilt, 0);

  // A lamp comes on with its glare, the camera turns round, and a mirror opens on the view.
  light.SetEnabled(true);
  glare.brightness = 1;
  camera.Object().SetRotation(Euler(14, 180, 0));
  auto picture = MakeAsset<RenderTexture>(64, 32, "Mirror");
  SceneObject& back = SceneObject::Create("Mirror");
  back.SetLocalPosition({0, 3, 6});
  Camera& mirror = back.Add<Camera>();
  mirror.target = picture;
  const Asset<RenderTexture> shown = picture;
  for (int frame = 0; frame < 3; ++frame) {
    window_->Present();
    EXPECT_EQ(Graphics::LastFrame().programsBuilt, 0) << "frame " << frame;
  }
  Quality::SetLevel(quality);
}

// Helpers build a first frame's programs side by side with the frame's own draws, and leave uniforms of their own in
// them: what the frame shows is the same as when its own thread builds everything.
TEST_F(WindowTest, AScenesFirstFrameShowsTheSameWhetherHelpersBuiltItsProgramsOrNot) {
  const int quality = Quality::Level();
  Quality::SetLevel(5);
  BuildLitScene();
  SceneObject& lamp = SceneObject::Create("Lamp");
  lamp.SetLocalPosition({0, 2.5f, 2});
  lamp.Add<Light>(LightKind::Point, colors::kWhite, 2).range = 6;
  const char* disabled = std::getenv("MESA_SHADER_CACHE_DISABLE");
  const std::string before = disabled ? disabled : "";
  ::setenv("MESA_SHADER_CACHE_DISABLE", "1", 1);  // no helpers: the frame builds alone
  Quality::SetLevel(4);
  const Bitmap alone = window_->Capture();
  if (disabled) {
    ::setenv("MESA_SHADER_CACHE_DISABLE", before.c_str(), 1);
  } else {
    ::unsetenv("MESA_SHADER_CACHE_DISABLE");
  }
  Quality::SetLevel(5);
  window_->Capture();
  Quality::SetLevel(4);  // rehearsed again, with helpers where the machine has them
  const Bitmap helped = window_->Capture();
  Quality::SetLevel(quality);
  EXPECT_TRUE(alone.pixels == helped.pixels);
}

// Smoke round the lens draws without the fog that begins farther out, and with it once it drifts beyond that: the
// scene's first frame builds both, and the far smoke still fades into the fog.
TEST_F(WindowTest, ASeeThroughSurfaceThatMovesPastWhereTheFogBeginsBuildsNothingAndIsFoggedOnlyBeyond) {
  const int quality = Quality::Level();
  Camera& camera = BuildLitScene();  // the fog begins 15 m out
  camera.Object().SetRotation({});  // level, over the ball
  MeshBuilder square;
  square.Panel({}, {1, 1});
  MeshRenderer& smoke = AddMesh(SceneObject::Create("Smoke"), "Puff", square.Build("Puff"),
                                Material::Transparent(Color(1, 0, 0, 0.9f)), {});
  const SceneObject& eye = camera.Object();
  const auto drawnAt = [&](float distance) {
    smoke.Object().SetPose(eye.Position() + eye.Forward() * distance, eye.Rotation());
    smoke.Object().SetLocalScale(Vec3(distance));
    window_->DrawAndFinish();
    return render::Pipeline::Get().Composed().Pixels().Get(160, 90);
  };
  for (const int level : {0, 5}) {  // fog by depth, and by distance
    Quality::SetLevel(level);
    drawnAt(5);  // the first frame at the quality, which builds its programs
    const Color near = drawnAt(5), far = drawnAt(140);
    EXPECT_EQ(Graphics::LastFrame().programsBuilt, 0) << "quality " << level;
    const Color nearAgain = drawnAt(5);
    EXPECT_EQ(Graphics::LastFrame().programsBuilt, 0) << "quality " << level;
    EXPECT_GT(near.r, 0.85f) << "quality " << level;
    EXPECT_LT(near.g, 0.1f) << "quality " << level;
    EXPECT_GT(far.g, 0.6f) << "quality " << level << ": in the fog";
    EXPECT_EQ(near, nearAgain) << "quality " << level;
  }
  Quality::SetLevel(quality);
}

// A camera that times its own frames builds in them what it draws, and a rehearsal would only build the rest.
TEST_F(WindowTest, ACameraLeftOutOfTheRehearsalBuildsWhatItSeesWhenItSeesIt) {
  const int quality = Quality::Level();
  Quality::SetLevel(quality == 5 ? 4 : 5);  // a change of quality lets go of what was built before
  Camera& camera = BuildLitScene();
  camera.rehearsed = false;
  AddMesh(SceneObject::Create("Behind"), "Sign", Mesh::Cube(), Material::Emissive(colors::kWhite, colors::kRed),
          {0, 2, -16});
  window_->DrawAndFinish();
  EXPECT_GT(Graphics::LastFrame().programsBuilt, 0);
  camera.Object().SetRotation(Euler(14, 180, 0));
  window_->DrawAndFinish();
  EXPECT_GT(Graphics::LastFrame().programsBuilt, 0) << "what stood behind it was not drawn before";
  Quality::SetLevel(quality);
}

// Skid marks have no triangles until a tyre slides, and then lie wherever it slid: a scene's first frame draws
// what has none yet, wherever it stands, so that its first real draw in the drive builds nothing.
TEST_F(WindowTest, AScenesFirstFrameRehearsesWhatHasNoTrianglesYetWhereverItStands) {
  const int quality = Quality::Level();
  BuildLitScene();
  MeshRenderer& marks = AddMesh(SceneObject::Create("Marks"), "Marks", MakeAsset<Mesh>(MeshData{{}, {{}}}, "Empty"),
                                Material::Unlit(colors::kWhite, {}, Blend::Alpha), {0, 0, -400});
  window_->DrawAndFinish();
  const int withMarks = Graphics::LastFrame().rehearsedDrawCalls;
  EXPECT_GT(withMarks, 0);
  // The same rehearsal again, at the same quality, without them.
  marks.SetEnabled(false);
  Quality::SetLevel(quality == 5 ? 4 : 5);
  window_->DrawAndFinish();
  Quality::SetLevel(quality);
  window_->DrawAndFinish();
  EXPECT_GT(withMarks, Graphics::LastFrame().rehearsedDrawCalls);
}

int servedWhileDrawing = 0;

// A scene's first frame may build programs for seconds on an empty shader cache; the network's services keep being
// served meanwhile. A surface whose mesh takes 80 ms to build stands in for a slow build.
TEST_F(WindowTest, AScenesFirstFrameServesTheNetworkWhileItBuildsItsPrograms) {
  BuildLitScene();
  LongStep::AddService([] { ++servedWhileDrawing; });
  const Asset<Mesh> slow = Mesh::Lazy(Bounds::Around({}, Vec3(1)), [](MeshBuilder& mesh) {
    std::this_thread::sleep_for(std::chrono::milliseconds(80));
    mesh.Quad({-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1});
  });
  AddMesh(SceneObject::Create("Slow"), "Slab", slow, Material::Lit(colors::kWhite), {0, 1, 4});
  servedWhileDrawing = 0;
  window_->Present();
  EXPECT_GT(servedWhileDrawing, 0);
  servedWhileDrawing = 0;
  window_->Present();
  EXPECT_EQ(servedWhileDrawing, 0) << "only while a long step stands";
}

/// Fills its picture with one colour, whatever it is given.
class PaintOver : public ImageEffect {
 public:
  void OnRenderImage(const Asset<RenderTexture>&, const Asset<RenderTexture>& destination) override {
    Graphics::Blit(Texture::Computed(1, 1, [](Vec2) { return colors::kRed; }), destination);
  }
};

/// Passes its picture on unchanged.
class PassOn : public ImageEffect {
 public:
  void OnRenderImage(const Asset<RenderTexture>& source, const Asset<RenderTexture>& destination) override {
    Graphics::Blit(source, destination);
  }
};

TEST_F(WindowTest, ACamerasPassesFillItsPartOfTheFrameAtEveryQuality) {
  const int quality = Quality::Level();
  struct Case {
    int quality;
    Rect viewport;
  };
  for (const Case& c : {Case{2, {0, 0, 1, 1}}, Case{2, {0, 0, 0.5f, 1}}, Case{5, {0, 0, 1, 1}}, Case{5, {0, 0, 0.5f, 1}}}) {
    Quality::SetLevel(c.quality);
    SceneObject& eye = SceneObject::Create("Eye");
    Camera& camera = eye.Add<Camera>();
    camera.backdrop = Backdrop::Color;
    camera.backgroundColor = colors::kBlue;
    camera.viewport = c.viewport;
    eye.Add<PaintOver>();
    eye.Add<PassOn>();
    const Bitmap picture = window_->Capture();
    const std::string which = fmt::format("quality {}, {} wide", c.quality, c.viewport.width);
    EXPECT_EQ(picture.Get(60, 90), colors::kRed) << which;
    if (c.viewport.width < 1) {
      EXPECT_EQ(picture.Get(260, 90), colors::kBlack) << which << ": outside the camera";
    }
    eye.DestroyNow();
  }
  Quality::SetLevel(quality);
}

TEST_F(WindowTest, APortraitShowsTheModelOnAClearGround) {
  int built = 0;
  auto portrait = MakePortrait(80, 40, [&](SceneObject& root) {
    ++built;
    AddMesh(root, "Body", Mesh::Cube(), Material::CarPaint(colors::kRed, 0.2f, 0.8f)).Object().SetLocalScale({2, 1, 4});
  });
  EXPECT_EQ(built, 0) << "nothing is built before the picture is shown";
  const Bitmap& picture = portrait->Pixels();
  EXPECT_EQ(built, 1);
  EXPECT_EQ(picture.Get(0, 0).a, 0);
  EXPECT_EQ(picture.Get(79, 39).a, 0);
  EXPECT_GT(picture.Get(40, 20).a, 0.99f);
  EXPECT_GT(picture.Get(40, 20).r, picture.Get(40, 20).g);
  RunFrames();
  for (Renderer* renderer : Renderer::Active()) EXPECT_NE(renderer->Object().Name(), "Body") << "the model is gone";
}

}  // namespace
}  // namespace zt

namespace zt {
namespace {

TEST_F(WindowTest, ALevelFloorMirrorsWhatStandsOnIt) {
  Quality::SetLevel(5);
  SceneObject& world = SceneObject::Create("World");
  auto& floor = AddMesh(world, "Floor", Mesh::Plane(), Material::Unlit(colors::kBlack));
  floor.SetMaterial(Material::Glossy(colors::kBlack, 0, 0));
  floor.Object().SetLocalScale({50, 1, 50});
  PlanarReflection& mirror = floor.Object().Add<PlanarReflection>();
  mirror.strength = 1;
  AddMesh(world, "Red", Mesh::Cube(), Material::Unlit(colors::kRed), {0, 1.5f, 6});
  SceneObject& eye = world.AddChild("Camera", Vec3{0, 1.5f, 0});
  Camera& camera = eye.Add<Camera>();
  camera.backdrop = Backdrop::Color;
  camera.backgroundColor = colors::kBlack;
  // The cube floats above the middle; its image lies as far below the horizon.
  const Bitmap picture = window_->Capture();
  EXPECT_GT(RedShare(picture, 140, 180), 0.05f);
  int below = 0;
  for (int y = 0; y < 60; ++y) below += picture.Get(160, y).r > 0.3f;
  EXPECT_GT(below, 3) << "the reflection under the horizon";
  mirror.SetEnabled(false);
  const Bitmap plain = window_->Capture();
  below = 0;
  for (int y = 0; y < 60; ++y) below += plain.Get(160, y).r > 0.3f;
  EXPECT_EQ(below, 0);
  Quality::SetLevel(2);
}

}  // namespace
}  // namespace zt

namespace zt {
namespace {

TEST_F(WindowTest, DetailRangesAndDistancesPickWhatIsDrawn) {
  SceneObject& world = SceneObject::Create("World");
  SceneObject& model = world.AddChild("Model", Vec3{0, 0, 0});
  SceneObject& near = model.AddChild("Near");
  near.Add<DetailRange>(0.0f, 40.0f);
  auto& detailed = AddMesh(near, "Detailed", Mesh::Sphere());
  SceneObject& far = model.AddChild("Far");
  far.Add<DetailRange>(40.0f, kInfinity);
  auto& simple = AddMesh(far, "Simple", Mesh::Cube());
  auto& lamp = AddMesh(world, "Lamp", Mesh::Cube(), {}, {2, 0, 0});
  lamp.maxDistance = 20;
  auto& behind = AddMesh(world, "Behind", Mesh::Cube(), {}, {0, 0, -200});
  SceneObject& eye = world.AddChild("Camera");
  eye.Add<Camera>().farClip = 500;
  Quality::SetLevel(3);  // distances as given

  const struct {
    float distance;
    bool detailed, simple, lamp;
  } cases[] = {{10, true, false, true}, {30, true, false, false}, {60, false, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.distance);
    eye.SetPosition({0, 0, -c.distance});
    window_->DrawAndFinish();
    EXPECT_EQ(detailed.IsVisible(), c.detailed);
    EXPECT_EQ(simple.IsVisible(), c.simple);
    EXPECT_EQ(lamp.IsVisible(), c.lamp);
    EXPECT_FALSE(behind.IsVisible());
  }
  Quality::SetLevel(2);
}

TEST_F(WindowTest, ACameraLeavesOutWhatWouldSpanFewerPixelsThanItsSmallest) {
  SceneObject& world = SceneObject::Create("World");
  // A box a metre a side is 1.7 m across its corners: 2.7 pixels at 100 m in a 180-pixel picture 60 degrees high, 0.9
  // at 300 m. The large one is ten times that.
  auto& small = AddMesh(world, "Small", Mesh::Cube());
  auto& large = AddMesh(world, "Large", Mesh::Cube(), {}, {3, 0, 0});
  large.Object().SetLocalScale(Vec3(10));
  SceneObject& eye = world.AddChild("Camera");
  Camera& camera = eye.Add<Camera>();

  const struct {
    bool orthographic;
    float distance, smallest;
    bool small;
  } cases[] = {{false, 300, 0, true},
               {false, 100, 2, true},
               {false, 300, 2, false},
               // Seen flat, 50 m high: 1.8 pixels a metre, wherever it stands.
               {true, 300, 2, true},
               {true, 300, 4, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "orthographic " << c.orthographic << ", " << c.distance << " m, smallest "
                                    << c.smallest);
    camera.orthographic = c.orthographic;
    camera.orthographicSize = 50;
    camera.smallestPixels = c.smallest;
    eye.SetPosition({0, 0, -c.distance});
    window_->DrawAndFinish();
    EXPECT_EQ(small.IsVisible(), c.small);
    EXPECT_TRUE(large.IsVisible());
  }
}

// The soft dots of smoke are drawn only as far out as they can change a pixel, which near the lens spares most of
// their pixels: the picture is the one their whole squares give, but for the rounding where triangles meet.
TEST_F(WindowTest, SmokeDrawsTheSamePictureAsItsDotsWholeSquares) {
  Camera& camera = BuildLitScene();
  SceneObject& holder = SceneObject::Create("Smoke");
  holder.SetPosition(camera.Object().Position() + camera.Object().Forward() * 6.0f);
  // Dots from opaque to too faint to show, large and small, near and far.
  ParticleSystem& smoke = holder.Add<ParticleSystem>(ParticleSettings{
      .rate = 0,
      .playOnEnable = false,
      .area = Vec3(10, 6, 8),
      .speed = 0,
      .lifetime = 100,
      .variety = 0.8f,
      .startColor = Color{0.9f, 0.9f, 0.92f, 1},
      .palette = {colors::kWhite, Color(1, 1, 1, 0.45f), Color(1, 1, 1, 0.2f), Color(1, 1, 1, 0.06f),
                  Color(1, 1, 1, 0.012f), Color(0.2f, 0.2f, 0.2f, 0.004f)},
      .startSize = 2.5f});
  smoke.Emit(40);
  RunFrames();
  const Viewpoint viewpoint{camera.Object().Position(), camera.Object().Rotation()};
  // The area that a mesh's triangles cover, in square metres.
  const auto area = [](const Mesh& mesh) {
    const MeshData& data = mesh.Data();
    float total = 0;
    for (size_t i = 0; i + 2 < data.submeshes[0].size(); i += 3) {
      const Vec3 a = data.vertices[data.submeshes[0][i]].position, b = data.vertices[data.submeshes[0][i + 1]].position,
                 c = data.vertices[data.submeshes[0][i + 2]].position;
      total += Length(Cross(b - a, c - a)) / 2;
    }
    return total;
  };
  const float trimmed = area(*smoke.MeshToDraw(viewpoint));
  const Bitmap drawn = window_->Capture();

  // The same dots from a copy of the dot's picture, which the smoke does not know, are drawn as whole squares.
  smoke.SetMaterials({Material::Transparent(colors::kWhite, MakeAsset<Texture>(Texture::SoftDot()->Pixels()))});
  const float squares = area(*smoke.MeshToDraw(viewpoint));
  EXPECT_EQ(smoke.MeshToDraw(viewpoint)->Data().TriangleCount(), 80);
  const Bitmap whole = window_->Capture();
  smoke.Object().SetActive(false);
  const Bitmap bare = window_->Capture();

  int shown = 0, differ = 0, most = 0;
  for (size_t i = 0; i < drawn.pixels.size(); ++i) {
    for (int shift = 0; shift < 24; shift += 8) {
      const auto channel = [&](const Bitmap& b) { return int(b.pixels[i] >> shift & 0xff); };
      const int off = std::abs(channel(drawn) - channel(whole));
      most = std::max(most, off);
      differ += off > 0;
      shown += channel(whole) != channel(bare);
    }
  }
  EXPECT_GT(shown, 20000) << "the smoke covers much of the picture";
  EXPECT_LE(most, 1);
  EXPECT_LT(differ, shown / 100);
  // Even an opaque dot's outer texels are too faint to show, and a sixth of the dots not at all.
  EXPECT_GT(trimmed, 0);
  EXPECT_LT(trimmed, squares * 0.6f);
}

// Left out while small, a prop is still made ready in a scene's first frame, so that its picture is not painted in
// the frame of the drive where it first comes near enough to draw.
TEST_F(WindowTest, AScenesFirstFramePaintsThePicturesOfWhatIsStillTooSmallToDraw) {
  SceneObject& world = SceneObject::Create("World");
  const auto painted = std::make_shared<int>(0);
  const Asset<Material> paint = Material::Unlit(colors::kWhite);
  paint->values.mainTexture.texture = Texture::Computed(4, 4, [painted](Vec2) {
    ++*painted;
    return colors::kRed;
  });
  auto& sign = AddMesh(world, "Sign", Mesh::Cube(), paint, {0, 0, 300});
  SceneObject& eye = world.AddChild("Camera");
  eye.Add<Camera>().smallestPixels = 2;
  window_->DrawAndFinish();
  EXPECT_FALSE(sign.IsVisible());
  EXPECT_GT(*painted, 0);
  const int before = *painted;
  eye.SetPosition({0, 0, 290});
  window_->DrawAndFinish();
  EXPECT_TRUE(sign.IsVisible());
  EXPECT_EQ(*painted, before);
}

TEST_F(WindowTest, PropsThatStepAsideThinOutBetweenTheLensAndItsSightTarget) {
  SceneObject& world = SceneObject::Create("World");
  AddMesh(world, "Car", Mesh::Cube(), Material::Unlit(colors::kRed), {0, 1, 12}).Object().SetLocalScale(Vec3(2));
  auto& tree = AddMesh(world, "Tree", Mesh::Cube(), Material::Unlit(colors::kGreen), {0, 1, 6});
  tree.Object().SetLocalScale(Vec3(3));
  auto& road = AddMesh(world, "Road", Mesh::Plane(), Material::Unlit(colors::kBlue), {0, 0, 0});
  road.Object().SetLocalScale({40, 1, 40});
  road.stepAside = true;
  SceneObject& eye = world.AddChild("Camera", Vec3{0, 1, 0});
  Camera& camera = eye.Add<Camera>();
  camera.sightTarget = {0, 1, 12};

  // The share of the middle of the picture that shows the car, and whether the road under the line stays whole.
  const auto look = [&] {
    window_->DrawAndFinish();
    const Bitmap picture = window_->Capture();
    int red = 0, all = 0;
    for (int y = 80; y < 100; ++y) {
      for (int x = 150; x < 170; ++x, ++all) red += picture.Get(x, y).r > 0.8f && picture.Get(x, y).g < 0.2f;
    }
    return std::pair{static_cast<float>(red) / all, picture.Get(160, 8).b > 0.8f};
  };
  const struct {
    bool stepAside;
    float radius;
    float seenAtLeast, seenAtMost;
  } cases[] = {{true, 1.5f, 0.75f, 0.9f}, {false, 1.5f, 0, 0}, {true, 0, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "steps aside " << c.stepAside << ", radius " << c.radius);
    tree.stepAside = c.stepAside;
    camera.sightRadius = c.radius;
    const auto [seen, roadWhole] = look();
    EXPECT_GE(seen, c.seenAtLeast);
    EXPECT_LE(seen, c.seenAtMost) << "a ghost of the tree stays";
    EXPECT_TRUE(roadWhole);
  }
}

TEST_F(WindowTest, CopiesOfOnePropGoInOneCall) {
  SceneObject& world = SceneObject::Create("World");
  auto material = Material::Lit(Color::Hex(0x808080));
  for (int i = 0; i < 30; ++i) AddMesh(world, "Post", Mesh::Cylinder(), material, {i - 15.0f, 0, 20});
  world.AddChild("Camera").Add<Camera>();
  window_->DrawAndFinish();
  const Graphics::Statistics stats = Graphics::LastFrame();
  EXPECT_LE(stats.drawCalls, 3) << "one instanced call, with room for the backdrop";
  EXPECT_GE(stats.triangles, 30 * Mesh::Cylinder()->Data().TriangleCount());
}

TEST_F(WindowTest, APortraitAskedForWhileDrawingShowsOnTheNextFrame) {
  SceneObject& world = SceneObject::Create("World");
  auto portrait = MakePortrait(
      32, 32, [](SceneObject& root) { AddMesh(root, "Ball", Mesh::Sphere(), Material::Unlit(colors::kRed)); });
  // A board in the world that shows the portrait: its picture is needed in the middle of drawing the view.
  AddMesh(world, "Board", Mesh::Quad(), Material::Unlit(colors::kWhite, portrait, Blend::Alpha), {0, 0, 2});
  Camera& camera = world.AddChild("Camera").Add<Camera>();
  camera.backdrop = Backdrop::Color;
  camera.backgroundColor = colors::kBlack;
  window_->DrawAndFinish();
  const Bitmap picture = window_->Capture();
  EXPECT_GT(picture.Get(160, 90).r, 0.5f) << "the red ball on the board";
  EXPECT_GT(RedShare(picture, 0, 320), 0.01f);
}

}  // namespace
}  // namespace zt

namespace zt {
namespace {

/// A renderer whose own code fails while the frame is drawn.
class BrokenRenderer : public Renderer {
 public:
  Bounds MeshBounds() override { return Bounds::Around({}, Vec3(1)); }
  const Mesh* MeshToDraw(const Viewpoint&) override { throw std::runtime_error("no mesh today"); }
};

TEST_F(WindowTest, BrokenMeshesAndRenderersLeaveOnlyThemselvesOut) {
  SceneObject& world = SceneObject::Create("World");
  world.AddChild("Broken", Vec3{-1, 0, 5}).Add<BrokenRenderer>().SetMaterial(Material::Unlit(colors::kBlue));
  MeshData stray;
  stray.vertices.resize(3);
  stray.submeshes = {{0, 1, 7}};
  AddMesh(world, "Stray", MakeAsset<Mesh>(stray, "Stray"), Material::Unlit(colors::kBlue), {1, 0, 5});
  auto& good = AddMesh(world, "Good", Mesh::Cube(), Material::Unlit(colors::kRed), {0, 0, 5});
  Camera& camera = world.AddChild("Camera").Add<Camera>();
  camera.backdrop = Backdrop::Color;
  Graphics::drawOverlay.Add(*this, [](DrawList& list) {
    list.vertices.push_back({});
    list.indices.insert(list.indices.end(), {0, 5, 9});
  });
  const Bitmap picture = window_->Capture();
  EXPECT_TRUE(good.IsVisible());
  EXPECT_GT(RedShare(picture, 0, 320), 0.01f);
  const std::vector<std::string> failures = Failures::Take();
  ASSERT_FALSE(failures.empty());
  EXPECT_NE(failures[0].find("no mesh today"), std::string::npos);
  Graphics::drawOverlay.RemoveAll(this);
}

/// A wall of 1,600 varied vertices 12 m ahead, in the first and third material slots; the second stays empty.
MeshData WallOfVertices() {
  constexpr uint32_t kSide = 40;
  MeshData data;
  for (uint32_t y = 0; y < kSide; ++y) {
    for (uint32_t x = 0; x < kSide; ++x) {
      const Vec3 at(x - 20.0f, y - 20.0f, 12 + 0.01f * x * y);
      const uint32_t color = 0xff0000ffu | ((x * 977 + y) << 8 & 0xffff00u);  // full red, as the material leaves it
      data.vertices.push_back({at, Normalized(Vec3(0.1f * x, 0, -1)), Vec2(x, y) / 40.0f, color});
    }
  }
  data.submeshes.resize(3);
  for (uint32_t y = 0; y + 1 < kSide; ++y) {
    for (uint32_t x = 0; x + 1 < kSide; ++x) {
      const uint32_t a = y * kSide + x;
      auto& slot = data.submeshes[(x + y) % 2 == 0 ? 0 : 2];
      slot.insert(slot.end(), {a, a + kSide, a + 1, a + 1, a + kSide, a + kSide + 1});
    }
  }
  return data;
}

void ExpectSameData(const MeshData& seen, const MeshData& made) {
  ASSERT_EQ(seen.vertices.size(), made.vertices.size());
  EXPECT_EQ(std::memcmp(seen.vertices.data(), made.vertices.data(), made.vertices.size() * sizeof(Vertex)), 0);
  EXPECT_EQ(seen.submeshes, made.submeshes);
}

TEST_F(WindowTest, ALargeMeshThatWasDrawnGivesItsDataBackWhenReadAndAcrossAChangeOfContext) {
  const MeshData made = WallOfVertices();
  const auto readAtOnce = MakeAsset<Mesh>(made, "ReadAtOnce");
  const auto readLater = MakeAsset<Mesh>(made, "ReadLater");
  const Asset<Material> unlitRed = Material::Unlit(colors::kRed);
  const std::vector<Asset<Material>> red = {unlitRed, unlitRed, unlitRed};
  SceneObject& world = SceneObject::Create("World");
  world.AddChild("Near").Add<MeshRenderer>(readAtOnce, red);
  world.AddChild("Far").Add<MeshRenderer>(readLater, red);
  world.AddChild("Camera").Add<Camera>().backdrop = Backdrop::Color;
  EXPECT_GT(RedShare(window_->Capture(), 0, 320), 0.9f);
  ExpectSameData(readAtOnce->Data(), made);

  // The context ends with the other one still only on the card; a new one draws it again.
  window_.reset();
  ExpectSameData(readLater->Data(), made);
  window_ = std::make_unique<Window>(WindowOptions{.width = 320, .height = 180, .offscreen = true});
  EXPECT_GT(RedShare(window_->Capture(), 0, 320), 0.9f);
  ExpectSameData(readLater->Data(), made);
  EXPECT_TRUE(Failures::Take().empty());
}

}  // namespace
}  // namespace zt

namespace zt {
namespace {

/// A white floor seen from above, lit only by what a test adds.
class FloorTest : public WindowTest {
 protected:
  Camera& Floor() {
    SceneObject& world = SceneObject::Create("World");
    Environment& dark = world.Add<Environment>();
    dark.ambientIntensity = 0;
    AddMesh(world, "Floor", Mesh::Plane(), Material::Lit(colors::kWhite)).Object().SetLocalScale(Vec3(20));
    SceneObject& eye = world.AddChild("Camera", Vec3{0, 10, 0}, Euler(90, 0, 0));
    Camera& camera = eye.Add<Camera>();
    camera.orthographic = true;
    camera.backdrop = Backdrop::Color;
    return camera;
  }
};

TEST_F(FloorTest, LightsShineOnlyOnTheLayersTheyAreFor) {
  Floor();
  SceneObject& lamp = SceneObject::Create("Lamp");
  lamp.SetPosition({0, 2, 0});
  Light& light = lamp.Add<Light>(LightKind::Point, colors::kRed, 2);
  light.range = 6;
  light.mode = LightMode::Pixel;
  EXPECT_GT(window_->Capture().Get(160, 90).r, 0.5f);
  light.cullingMask = ~MaskOf(layer::kDefault);
  EXPECT_LT(window_->Capture().Get(160, 90).r, 0.05f);
}

// One or two lamps on a draw take a program of their own, the second dark when there is one; three and four another.
// The lamps come on one by one and go off again, so that a lamp gone from a draw must leave no light behind.
TEST_F(FloorTest, EachCountOfLampsLightsItsOwnPlacesAndNoOther) {
  Floor();
  // Metres along x, 18 pixels to the metre from the middle column; no place's mirror lies within a lamp's reach.
  const float places[] = {-3.5f, 2.5f, -1.5f, 0.5f};
  std::vector<Light*> lamps;
  for (float x : places) {
    SceneObject& lamp = SceneObject::Create("Lamp");
    lamp.SetPosition({x, 0.5f, 0});
    Light& light = lamp.Add<Light>(LightKind::Point, colors::kRed, 2);
    light.range = 0.9f;
    light.mode = LightMode::Pixel;
    light.SetEnabled(false);
    lamps.push_back(&light);
  }
  for (int count : {1, 2, 3, 4, 3, 2, 1, 0}) {
    for (size_t i = 0; i < lamps.size(); ++i) lamps[i]->SetEnabled(int(i) < count);
    const Bitmap picture = window_->Capture();
    int lit[2] = {};  // the picture may run either way along x
    for (float x : places) {
      for (int way : {0, 1}) lit[way] += picture.Get(160 + int(std::lround((way ? -x : x) * 18)), 90).r > 0.5f;
    }
    EXPECT_EQ(std::max(lit[0], lit[1]), count) << count << " lamps";
    EXPECT_EQ(std::min(lit[0], lit[1]), 0) << count << " lamps, seen the other way";
    EXPECT_LT(picture.Get(160, 126).r, 0.05f) << "away from them all, with " << count;
  }
}

// A draw as large as the city's chunks takes its lamps in a pass of its own, only where what the view shows lies within
// their volumes; the same floor laid in pieces too small for that takes them as it is drawn. Both show the same light,
// whether the eye stands inside a lamp's volume or outside it, and a box standing in the beam hides the floor behind it.
TEST_F(WindowTest, ALargeFloorTakesItsLampsLightAsTheSameFloorLaidInSmallPieces) {
  SceneObject& world = SceneObject::Create("World");
  Environment& dark = world.Add<Environment>();
  dark.ambientIntensity = 0.2f;
  // One draw of 120 m, and nine of 40 m, each with a material of its own so that none go together as copies.
  MeshRenderer& whole = AddMesh(world, "Whole", Mesh::Plane(), Material::Glossy(Color::Hex(0x8a8f96), 0, 0.3f));
  whole.Object().SetLocalScale({120, 1, 120});
  SceneObject& pieces = world.AddChild("Pieces");
  for (int i = 0; i < 9; ++i) {
    AddMesh(pieces, "Piece", Mesh::Plane(), Material::Glossy(Color::Hex(0x8a8f96), 0, 0.3f), {-40.0f + 40 * (i % 3), 0, -40.0f + 40 * (i / 3)})
        .Object()
        .SetLocalScale({40, 1, 40});
  }
  AddMesh(world, "Box", Mesh::Cube(), Material::Glossy(Color::Hex(0xd9643a), 0, 0.5f), {1, 1, -8});
  SceneObject& eye = world.AddChild("Camera");
  Camera& camera = eye.Add<Camera>();
  camera.farClip = 300;
  camera.backdrop = Backdrop::Color;
  SceneObject& beam = world.AddChild("Beam", Vec3{0, 1, -20}, Euler(12, 0, 0));
  Light& spot = beam.Add<Light>(LightKind::Spot, Color{1, 0.95f, 0.8f}, 2);
  spot.range = 40;
  spot.spotAngle = 80;
  spot.mode = LightMode::Pixel;
  SceneObject& bulb = world.AddChild("Bulb", Vec3{-6, 2, 6});
  Light& point = bulb.Add<Light>(LightKind::Point, Color{0.4f, 0.6f, 1}, 2);
  point.range = 12;
  point.mode = LightMode::Pixel;

  struct Case {
    const char* name;
    Vec3 at, angles;
    bool spot, point;
  } cases[] = {
      {"behind the beam, outside its volume", {0, 4, -30}, {12, 0, 0}, true, false},
      {"inside the beam's volume", {0.5f, 1.5f, -16}, {8, 0, 0}, true, false},
      {"above both lamps", {-2, 30, -30}, {50, 10, 0}, true, true},
      {"by the bulb alone", {-6, 6, -10}, {25, 0, 0}, false, true},
  };
  for (const Case& c : cases) {
    eye.SetPose(c.at, Euler(c.angles.x, c.angles.y, c.angles.z));
    spot.SetEnabled(c.spot);
    point.SetEnabled(c.point);
    int lampDraws[2] = {};  // what the lamps' own pass drew, for the large floor and the small pieces
    const auto picture = [&](bool large) {
      whole.Object().SetActive(large);
      pieces.SetActive(!large);
      Bitmap drawn = window_->Capture();
      lampDraws[large] = Graphics::LastFrame().lampDrawCalls;
      return drawn;
    };
    const Bitmap large = picture(true), small = picture(false);
    EXPECT_GT(lampDraws[true], 0) << c.name;
    EXPECT_EQ(lampDraws[false], 0) << c.name;
    spot.SetEnabled(false);
    point.SetEnabled(false);
    const Bitmap unlit = picture(true);
    int lit = 0, most = 0;
    for (size_t i = 0; i < large.pixels.size(); ++i) {
      bool brighter = false;
      for (int shift = 0; shift < 24; shift += 8) {
        const auto channel = [&](const Bitmap& b) { return int(b.pixels[i] >> shift & 0xff); };
        most = std::max(most, std::abs(channel(large) - channel(small)));
        brighter = brighter || channel(large) > channel(unlit) + 8;
      }
      lit += brighter;
    }
    EXPECT_GT(lit, 2000) << c.name << ": the lamps light much of the picture";
    EXPECT_LE(most, 2) << c.name;
  }
}

TEST_F(FloorTest, ADecalDarkensWhatItFallsOnUnlessItsLayerIsIgnoredOrTheCameraLeavesOutTheDecalsLayer) {
  Camera& camera = Floor();
  SceneObject::Create("Sun", [](SceneObject& sun) {
    sun.SetRotation(Euler(90, 0, 0));
    sun.Add<Light>(LightKind::Directional).shadows = false;
  });
  SceneObject& above = SceneObject::Create("Decal");
  above.SetPose({0, 3, 0}, Euler(90, 0, 0));
  Projector& projector = above.Add<Projector>();
  projector.material = MakeAsset<Material>(Shader::Lit, "Mark");
  projector.material->SetTexture("_ShadowTex", Texture::White());
  projector.material->SetColor("_Color", colors::kBlack);
  projector.orthographicSize = 1;
  projector.farClip = 5;
  const Bitmap marked = window_->Capture();
  EXPECT_LT(marked.Get(160, 90).r, 0.1f) << "under the decal";
  EXPECT_GT(marked.Get(20, 20).r, 0.8f) << "beyond it";
  // The camera decides by the projector's own layer, not by the floor's.
  above.SetLayer(layer::kDecal);
  camera.cullingMask &= ~MaskOf(layer::kDecal);
  EXPECT_GT(window_->Capture().Get(160, 90).r, 0.8f) << "decals left out";
  camera.cullingMask |= MaskOf(layer::kDecal);
  EXPECT_LT(window_->Capture().Get(160, 90).r, 0.1f) << "decals shown again";
  projector.ignoredLayers = MaskOf(layer::kDefault);
  EXPECT_GT(window_->Capture().Get(160, 90).r, 0.8f);
}

TEST_F(FloorTest, AMattFloorTakesTheSunByItsHeight) {
  Floor();
  Light& sun = SceneObject::Create("Sun").Add<Light>(LightKind::Directional);
  sun.shadows = false;
  const struct {
    float height;  ///< Degrees above the horizon.
    float red;     ///< White light on white, after the soft shoulder above 0.85.
  } kCases[] = {{90, 0.925f}, {30, 0.5f}, {-10, 0}};
  for (const auto& c : kCases) {
    sun.Object().SetRotation(Euler(c.height, 0, 0));
    EXPECT_NEAR(window_->Capture().Get(160, 90).r, c.red, 0.02f) << c.height << " degrees";
  }
}

TEST_F(FloorTest, ClosedShapesAndTwoSidedSheetsCastTheSunsShadow) {
  Camera& camera = Floor();
  camera.orthographic = false;  // Shadows are for the perspective view.
  const int level = Quality::Level();
  Quality::SetLevel(2);
  SceneObject::Create("Sun").Add<Light>(LightKind::Directional).Object().SetRotation(Euler(90, 0, 0));
  // Above the camera, out of its sight: only their shadows show on the floor, 3 m apart.
  AddMesh(SceneObject::Create("Box"), "Box", Mesh::Cube(), Material::Lit(colors::kWhite), {-3, 13, 0})
      .Object()
      .SetLocalScale(Vec3(2));
  const Asset<Material> sheet = Material::Lit(colors::kWhite);
  sheet->twoSided = true;
  AddMesh(SceneObject::Create("Sheet"), "Sheet", Mesh::Plane(), sheet, {3, 13, 0}).Object().SetLocalScale(Vec3(2));
  const Bitmap picture = window_->Capture();
  const Graphics::Statistics drawn = Graphics::LastFrame();
  Quality::SetLevel(0);
  window_->Capture();
  const Graphics::Statistics unshadowed = Graphics::LastFrame();
  Quality::SetLevel(level);
  // The benchmark sets the view's own draws against its bare limit, so those into the map are told apart.
  EXPECT_GE(drawn.shadowDrawCalls, 2) << "the box and the sheet";
  EXPECT_GT(drawn.shadowTriangles, 0);
  EXPECT_EQ(drawn.drawCalls - drawn.shadowDrawCalls, unshadowed.drawCalls) << "what the view itself draws";
  EXPECT_EQ(unshadowed.shadowDrawCalls, 0);
  constexpr int kThreeMetres = 47;  // At 10 m below a 60 degree view of 180 rows.
  EXPECT_GT(picture.Get(160, 90).r, 0.6f) << "between the shadows";
  EXPECT_LT(picture.Get(160 - kThreeMetres, 90).r, 0.2f) << "under the box, whose top faces the sun";
  EXPECT_LT(picture.Get(160 + kThreeMetres, 90).r, 0.2f) << "under the sheet, which faces the sun";
}

// The bare street that the benchmark measures the game against does each quality's work, at any render scale.
TEST_F(WindowTest, TheBareLimitDrawsWithEveryQualitysWork) {
  for (int level = 0; level < Quality::kLevelCount; ++level) {
    for (const float scale : {1.0f, 0.5f}) {
      EXPECT_GT(BareLimit::FramesPerSecond(2000, 20, 2, BareLimit::Look::Of(Quality::Preset(level), scale)), 0)
          << "quality " << level << " at a scale of " << scale;
    }
  }
}

TEST_F(FloorTest, ALowerRenderScaleKeepsTheFrameFull) {
  Floor();
  SceneObject::Create("Sun").Add<Light>(LightKind::Directional).Object().SetRotation(Euler(90, 0, 0));
  Quality::SetRenderScale(0.5f);
  const Bitmap picture = window_->Capture();
  Quality::SetRenderScale(1);
  EXPECT_EQ(picture.width, 320);
  EXPECT_GT(picture.Get(300, 170).r, 0.8f) << "the far corner is drawn too";
}

}  // namespace
}  // namespace zt

namespace zt {
namespace {

/// The spread of red across a row of pixels: high where stripes show sharply, low where they have blurred to grey.
float Spread(const Bitmap& picture, int y, int from, int to) {
  float sum = 0, squares = 0;
  for (int x = from; x < to; ++x) {
    const float r = picture.Get(x, y).r;
    sum += r;
    squares += r * r;
  }
  const float n = float(to - from);
  return std::sqrt(std::max(0.0f, squares / n - (sum / n) * (sum / n)));
}

TEST_F(WindowTest, APaintsGlossDecidesHowSharplyItReflects) {
  Quality::SetLevel(5);
  SceneObject& world = SceneObject::Create("World");
  world.Add<Environment>().ambientIntensity = 0;
  // Sixteen upright stripes round the room, and nothing else to light the ball.
  world.Add<ReflectionProbe>().panorama = Texture::Computed(
      256, 128, [](Vec2 uv) { return std::fmod(uv.x * 16, 1.0f) < 0.5f ? colors::kWhite : colors::kBlack; },
      {.wrap = TextureWrap::Repeat, .filter = TextureFilter::Mipmapped});
  Asset<Material> paint = Material::CarPaint(colors::kWhite, 1, 1);
  AddMesh(world, "Ball", Mesh::Sphere(), paint, {0, 0, 4}).Object().SetLocalScale(Vec3(3));
  SceneObject& eye = world.AddChild("Camera");
  eye.Add<Camera>().backdrop = Backdrop::Color;
  const float mirror = Spread(window_->Capture(), 90, 130, 190);
  paint->SetFloat("_Glossiness", 0.3f);
  const float rough = Spread(window_->Capture(), 90, 130, 190);
  EXPECT_GT(mirror, 0.25f) << "a mirror shows the stripes";
  EXPECT_LT(rough, mirror / 4) << "a rough coat blurs them";
  Quality::SetLevel(2);
}

}  // namespace
}  // namespace zt
