/*
 * Exercises the parts of rendering that must work with no window open: harmless drawing calls,
 * pooled targets, renderer bounds, particle counts, draw list batching and quality limits. The
 * results are read from CPU-side state such as counts, bounds, indices and placeholder pixels.
 * Quality and the overlay event are shared by the whole process, so the tests that touch them also
 * put them back or set them to ordinary values.
 */
#include <gtest/gtest.h>

#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/particles.h"
#include "engine/render/quality.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/render/window.h"
#include "engine/scene/scene_object.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class HeadlessTest : public EngineTest {};

TEST_F(HeadlessTest, WithoutAWindowEveryCallIsHarmless) {
  if (Window::Current()) GTEST_SKIP() << "a window is open";
  EXPECT_FALSE(Graphics::IsAvailable());
  SceneObject& object = SceneObject::Create("Scene");
  object.Add<Camera>();
  auto& box = AddMesh(object, "Box", Mesh::Cube());
  int overlays = 0;
  // The callback holds a reference to a local, so it has to be removed before the test returns.
  Graphics::drawOverlay.Add(*this, [&](DrawList&) { ++overlays; });
  Graphics::DrawFrame();
  RunFrames();
  EXPECT_EQ(overlays, 0);
  EXPECT_FALSE(box.IsVisible());
  auto target = Graphics::Temporary(64, 32);
  Graphics::Blit(Texture::White(), target);
  EXPECT_EQ(target->Pixels().width, 64);
  const Asset<Texture> screen = Graphics::CaptureScreen();
  EXPECT_GT(screen->Width(), 0);
  EXPECT_NEAR(screen->Pixels().Get(0, 0).r, 0.5f, 0.01f);
  EXPECT_EQ(Graphics::LastFrame().drawCalls, 0);
  auto portrait = MakePortrait(32, 16, [](SceneObject& root) { AddMesh(root, "Model", Mesh::Sphere()); });
  EXPECT_EQ(portrait->Pixels().width, 32);
  Graphics::drawOverlay.RemoveAll(this);
}

TEST_F(HeadlessTest, TemporaryTargetsReturnToThePoolWhenLetGo) {
  // The handle dies at the end of this statement, which returns the target to the pool; the raw
  // pointer is only compared, never followed.
  RenderTexture* first = Graphics::Temporary(20, 10).get();
  EXPECT_EQ(Graphics::Temporary(20, 10).get(), first);
  auto held = Graphics::Temporary(20, 10);
  EXPECT_NE(Graphics::Temporary(20, 10).get(), held.get());
}

TEST_F(HeadlessTest, RendererBoundsFollowTheirObject) {
  auto& box = AddMesh(SceneObject::Create("Root"), "Box", Mesh::Cube());
  EXPECT_EQ(box.WorldBounds().Center(), Vec3(0));
  box.Object().SetPosition({5, 0, 0});
  box.Object().SetLocalScale(Vec3(2));
  // A unit cube scaled by 2 reaches 1 each way from its centre at x = 5, so its lowest corner is
  // at 4, -1, -1.
  EXPECT_TRUE(Approximately(box.WorldBounds().min, {4, -1, -1}));
  EXPECT_NE(std::find(Renderer::Active().begin(), Renderer::Active().end(), &box), Renderer::Active().end());
  box.SetEnabled(false);
  EXPECT_EQ(std::find(Renderer::Active().begin(), Renderer::Active().end(), &box), Renderer::Active().end());
}

TEST_F(HeadlessTest, ParticlesAreBornBurstAndRateLiveTheirLifeAndStop) {
  SceneObject& object = SceneObject::Create("Smoke");
  auto& smoke = object.Add<ParticleSystem>(ParticleSettings{.rate = 30, .burst = 5, .lifetime = 0.5f, .variety = 0});
  EXPECT_TRUE(smoke.IsPlaying());
  // The burst is there at once, before any time has run.
  EXPECT_EQ(smoke.ParticleCount(), 5);
  RunSeconds(0.25f);
  EXPECT_NEAR(smoke.ParticleCount(), 5 + 30 * 0.25f, 2);
  smoke.Stop();
  // Longer than the 0.5 second lifetime, so even a particle born just before Stop is gone.
  RunSeconds(0.6f);
  EXPECT_EQ(smoke.ParticleCount(), 0) << "every one has died";
  // Emit still works on a stopped system.
  smoke.Emit(3);
  const Mesh* mesh = smoke.MeshToDraw({.position = {0, 0, -5}});
  ASSERT_NE(mesh, nullptr);
  EXPECT_GE(mesh->Data().TriangleCount(), 6) << "each of the three as a square or an octagon";
  EXPECT_FALSE(smoke.MeshBounds().IsEmpty());

  auto& once = SceneObject::Create("Once").Add<ParticleSystem>(
      ParticleSettings{.rate = 100, .loop = false, .duration = 0.1f, .lifetime = 5, .variety = 0});
  RunSeconds(0.5f);
  EXPECT_FALSE(once.IsPlaying());
  // 100 a second for 0.1 seconds gives 10, and their 5 second life keeps them all there to be
  // counted.
  EXPECT_NEAR(once.ParticleCount(), 10, 2);
}

TEST_F(HeadlessTest, TheLowestQualityGivesOffAQuarterOfTheParticlesUpToAQuarterOfTheLimit) {
  const int before = Quality::Level();
  Quality::SetLevel(0);
  auto& light = SceneObject::Create("Light").Add<ParticleSystem>(
      ParticleSettings{.rate = 40, .maxParticles = 100, .lifetime = 5, .variety = 0});
  auto& capped = SceneObject::Create("Capped").Add<ParticleSystem>(
      ParticleSettings{.rate = 40, .maxParticles = 8, .lifetime = 5, .variety = 0});
  RunSeconds(1);
  // Restored before the checks, so that the second run below goes at the normal rate; this relies
  // on the earlier level being above the lowest.
  Quality::SetLevel(before);
  // A quarter of 40 a second for one second is 10; the other system stops at a quarter of its
  // limit, 8 / 4 = 2.
  EXPECT_NEAR(light.ParticleCount(), 10, 2);
  EXPECT_EQ(capped.ParticleCount(), 2);
  RunSeconds(1);
  // The 10 from the first second are still alive, and 40 more have joined them.
  EXPECT_NEAR(light.ParticleCount(), 50, 3) << "the full rate again above the lowest quality";
}

TEST_F(HeadlessTest, DrawListStartsABatchOnlyWhenTheStateChanges) {
  DrawList list;
  auto atlas = Texture::White();
  list.SetState({});
  list.SetState(atlas);  // nothing drawn yet: the batch changes instead
  list.AddQuad({0, 0, 10, 10}, {0, 0, 1, 1}, colors::kWhite);
  list.SetState(atlas);
  list.AddQuad({10, 0, 10, 10}, {0, 0, 1, 1}, colors::kWhite);
  // The texture is the same, but a new clip rectangle is enough to start a batch.
  list.SetState(atlas, Rect{0, 0, 5, 5});
  list.AddQuad({0, 0, 10, 10}, {0, 0, 1, 1}, colors::kRed);
  ASSERT_EQ(list.Batches().size(), 2u);
  EXPECT_EQ(list.Batches()[0].texture, atlas);
  // A quad takes 6 indices and 4 vertices: two quads come before this batch, and three make 12
  // vertices.
  EXPECT_EQ(list.Batches()[1].firstIndex, 12u);
  EXPECT_EQ(list.vertices.size(), 12u);
  list.Clear();
  EXPECT_TRUE(list.Batches().empty());
}

TEST_F(HeadlessTest, MergedBatchesKeepWhatOverlapsInItsOrder) {
  const auto atlas = Texture::White();
  const auto effect = MakeAsset<Material>(Shader::Unlit);
  // Each widget: a plain panel, then its label from the atlas; x is where the widget stands, 10 pixels wide.
  struct Widget {
    float x;
    Asset<Material> label = {};
  };
  // Widgets that stand apart can have all panels drawn first and all labels after, which makes 2
  // batches. At 0 and 5 the second panel covers the first label, so nothing may move and 4 remain.
  // A material of its own sets one label apart from the others, which makes 3.
  const struct {
    const char* name;
    std::vector<Widget> widgets;
    size_t batches;
  } cases[] = {
      {"a row of buttons", {{0}, {20}, {40}}, 2},
      {"a panel over the label before it", {{0}, {5}}, 4},
      {"a label with a material", {{0}, {20, effect}, {40}}, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DrawList list;
    for (const Widget& widget : c.widgets) {
      list.SetState({});
      list.AddQuad({widget.x, 0, 10, 10}, {0, 0, 1, 1}, colors::kGray);
      list.SetState(atlas, {}, widget.label);
      list.AddQuad({widget.x + 2, 2, 6, 6}, {0, 0, 1, 1}, colors::kWhite);
    }
    const std::vector<uint32_t> before = list.indices;
    list.MergeBatches();
    EXPECT_EQ(list.Batches().size(), c.batches);
    EXPECT_EQ(list.indices.size(), before.size());
    // A quad's place in the drawing order, by the first vertex of its triangles.
    const auto place = [&](uint32_t quad) {
      // Merging reorders indices but leaves vertices in place, so quad q is still found by its
      // first vertex, q * 4. Widget w has its panel at quad 2w and its label at 2w + 1.
      return std::find(list.indices.begin(), list.indices.end(), quad * 4) - list.indices.begin();
    };
    for (uint32_t w = 0; w < c.widgets.size(); ++w) {
      EXPECT_LT(place(w * 2), place(w * 2 + 1)) << "a panel stays under its own label";
      // Only a widget that starts before the previous one ends has an order to keep with it; quad
      // 2w - 1 is that previous widget's label.
      if (w > 0 && c.widgets[w].x < c.widgets[w - 1].x + 10) {
        EXPECT_LT(place(w * 2 - 1), place(w * 2)) << "a panel stays over the label it covers";
      }
    }
  }
}

TEST_F(HeadlessTest, QualityClampsItsLevelAndScale) {
  Quality::SetLevel(9);
  EXPECT_EQ(Quality::Level(), 5);
  Quality::SetLevel(-2);
  // Level -2 is held at 0, whose preset has no shadow map.
  EXPECT_EQ(Quality::Preset().shadowMapSize, 0);
  Quality::SetRenderScale(0.1f);
  EXPECT_EQ(Quality::RenderScale(), 0.25f);
  Quality::SetRenderScale(1);
  Quality::SetLevel(3);
  // Asks for a preset by level without switching to it; the current level stays 3.
  EXPECT_GT(Quality::Preset(5).shadowMapSize, 0);
}

}  // namespace
}  // namespace zt
