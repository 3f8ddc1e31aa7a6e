/*
 * Checks how a single blurred image is shared by several panels: it moves behind whichever open
 * panel is on top and returns to its holder when none is left. Panels find the renderer through
 * the ScriptManager registry under BlurBackground::blur, and track each other through a static
 * list and count. A panel is activated first and then asked to blur, with frames in between for
 * the result to arrive.
 */
#include "game/ui/widgets/blur_background.h"
#include "engine/application.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "game/ui/widgets/script_manager.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class BlurTest : public EngineTest {
 protected:
  BlurTest() {
    Screen::SetSize(320, 180);
    // The list and the count are static and outlive a test, so leftovers from an earlier one would
    // count as open panels here.
    BlurBackground::cachedOpenedPanelTranses() = {};
    BlurBackground::currentlyOpenedPanelCount = 0;
    SceneObject& services = SceneObject::Create("Services");
    ScriptManager& registry = services.Add<ScriptManager>();
    SceneObject& holder = AddRectChild(canvas, "BlurHolder");
    Image& image = AddStretchedChild(holder, "BlurImage").Add<Image>();
    renderer = holder.Add<BlurShader>();
    renderer->image = image;
    renderer->blurHolder = holder;
    registry.AddObject(BlurBackground::blur, renderer);
  }

  BlurBackground& Panel(const std::string& name) {
    BlurBackground* made = nullptr;
    // The panel is completed and switched off inside the builder, so it is not open until a test
    // activates it. The returned reference is valid as long as the panel object lives.
    canvas.AddChild(name, [&](SceneObject& panel) {
      RectOf(panel).Stretch();
      AddStretchedChild(panel, "bg");
      made = &panel.Add<BlurBackground>();
      panel.SetActive(false);
    });
    return *made;
  }

  // Members are initialised before the constructor body runs, so the body can already hang the
  // blur holder under the canvas.
  SceneObject& canvas = AddScreenCanvas("Canvas");
  Ref<BlurShader> renderer;
};

TEST_F(BlurTest, TheBlurredImageFollowsThePanelOnTopAndIsParkedWhenTheLastCloses) {
  BlurBackground& a = Panel("A");
  BlurBackground& b = Panel("B");
  a.Object().SetActive(true);
  a.BlurShaderNow();
  RunFrames(2);
  b.Object().SetActive(true);
  b.BlurShaderNow();
  RunFrames(2);
  EXPECT_EQ(BlurBackground::cachedOpenedPanelTranses().size(), 2u);
  EXPECT_EQ(renderer->image->Object().Parent(), b.blurInfos.transform);
  EXPECT_EQ(renderer->image->Object().SiblingIndex(), 0) << "drawn behind the panel's content";

  // Closing B hands the image back to A together with A's own stored sprite, without a new blur or
  // a frame in between.
  b.Object().SetActive(false);
  EXPECT_EQ(renderer->image->Object().Parent(), a.blurInfos.transform);
  EXPECT_EQ(renderer->image->sprite, a.blurInfos.sprite);
  a.Object().SetActive(false);
  EXPECT_EQ(renderer->image->Object().Parent(), Ref<SceneObject>(renderer->Object()));
  EXPECT_FALSE(renderer->image->Object().ActiveSelf());
  EXPECT_FALSE(renderer->final_texture);
  EXPECT_EQ(BlurBackground::currentlyOpenedPanelCount, 0);
}

}  // namespace
}  // namespace zt
