/*
 * Checks the loading bar in two ways: one relay is built by hand and fed a progress the test sets,
 * the other is brought up by the game's own content while a city and its mode load. The first pins
 * the arithmetic of a step, the second that the bar goes once the load ends.
 */
#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "game/data/orvane_prefs.h"
#include "game/online/load_scene_relay.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class LoadSceneRelayTest : public EngineTest {
 protected:
  LoadSceneRelayTest() {
    frameSeconds = 0.1;
    relay.FilledImage = AddRectChild(canvas, "Fill").Add<Image>();
    relay.ProgressText = AddRectChild(canvas, "Text").Add<Text>();
    relay.async = load;
  }

  // Members initialise in this order before the constructor body runs, so canvas must stay above
  // relay.
  SceneObject& canvas = AddScreenCanvas("Canvas");
  LoadSceneRelay& relay = canvas.Add<LoadSceneRelay>();
  Asset<SceneOperation> load = MakeAsset<SceneOperation>();
};

TEST_F(LoadSceneRelayTest, TheShownProgressEasesTowardsTheLoadsAndReadsAsAWholePercentage) {
  load->progress = 0.456f;
  // Three tenths of the way in a tenth of a second at the default rate.
  RunFrames(1);
  EXPECT_NEAR(relay.lerpValue, 0.3f * 0.456f, 1e-4f);
  // A rate this high would carry the step far past the target, so the value must stop at 0.456;
  // 45.6 percent then reads rounded, not cut to 45.
  relay.SceneSmoothLoad = 1000;
  relay.UpdateUI();
  EXPECT_FLOAT_EQ(relay.lerpValue, 0.456f);
  EXPECT_EQ(relay.ProgressText->text, "46");
  EXPECT_FLOAT_EQ(relay.FilledImage->fillAmount, 0.456f);
}

class ModeLoaderTest : public ContentTest {};

TEST_F(ModeLoaderTest, ACitysBarFollowsTheModesSceneAndGoesOnceItStands) {
  OrvanePrefs::SetString("currentMode", "offlineGameplay");
  Scenes::Load("BigCityMeshCombine");
  RunFrames(1);
  Ref<SceneObject> loading = Scenes::Active().Find("ModeLoading");
  ASSERT_TRUE(loading);
  Ref<LoadSceneRelay> bar = loading->Get<LoadSceneRelay>();
  ASSERT_TRUE(bar);
  // The limit turns a bar that never goes into a failure instead of an endless loop.
  for (int frame = 0; frame < 100 && loading->ActiveSelf(); ++frame) RunFrames(1);
  EXPECT_FALSE(loading->ActiveSelf());
  EXPECT_FALSE(bar->async);
  EXPECT_TRUE(Scenes::IsLoaded("Gameplay"));
}

}  // namespace
}  // namespace zt
