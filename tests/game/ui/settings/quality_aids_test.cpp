/*
 * Checks two helpers around the graphics options: one resizes a mirror's render texture to suit
 * the stored quality level, the other shows a warning whose close button appears late. The first
 * reads the level from the database when it wakes and again when qualityChangedButton is raised,
 * so each test step stores the level before raising the event.
 */
#include "game/ui/settings/quality_aids.h"
#include "engine/base/clock.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "game/data/database.h"
#include "game/levels/level_loader.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class QualityAidsTest : public EngineTest {};

TEST_F(QualityAidsTest, TheRenderTargetIsSmallBelowHighQualityAndFollowsTheInGameChoice) {
  Database::Instance().SetQualityLevel(3);
  // The starting size matches neither 256 nor 1024, so both size checks prove a real resize.
  Asset<RenderTexture> picture = MakeAsset<RenderTexture>(252, 88, "Mirror");
  // Built dormant, as a scene is, so that it wakes with its target set.
  SceneObject& holder = SceneObject::Create("Mirror", [&](SceneObject& mirror) {
    mirror.Add<RenderTextureQualityManager>().renderTexture = picture;
  });
  RunFrames();
  EXPECT_EQ(picture->Width(), 256) << "sized as soon as it is made";
  EXPECT_EQ(picture->Height(), 256);

  Database::Instance().SetQualityLevel(4);
  LevelLoader::qualityChangedButton.Raise();
  EXPECT_EQ(picture->Width(), 1024);
  EXPECT_EQ(picture->Height(), 1024);

  holder.Destroy();
  RunFrames();
  // Level 0 asks for the small target, so a handler that was still registered would bring the
  // width back to 256.
  Database::Instance().SetQualityLevel(0);
  LevelLoader::qualityChangedButton.Raise();
  EXPECT_EQ(picture->Width(), 1024) << "no longer listening once gone";
}

TEST_F(QualityAidsTest, TheWarningOpensOnlyOverShownOptionsAndItsCloseButtonComesTwoRealSecondsLater) {
  SceneObject& options = SceneObject::Create("GraphicsOptions");
  SceneObject& holder = options.AddChild("QualityWarningPane");
  SceneObject& warning = holder.AddChild("Warning");
  SceneObject& close = warning.AddChild("Close");
  warning.SetActive(false);
  QualityWarningPane& pane = holder.Add<QualityWarningPane>();
  pane.OptionsPanel = options;
  pane.closeButton = close;

  options.SetActive(false);
  pane.Open();
  EXPECT_FALSE(warning.ActiveSelf()) << "the options are closed";

  options.SetActive(true);
  Clock::SetTimeScale(0);  // A paused game still counts real seconds.
  pane.Open();
  EXPECT_TRUE(warning.ActiveSelf());
  EXPECT_FALSE(close.ActiveSelf());
  // The two runs end at 1.9 s and 2.1 s, one on each side of the two-second delay.
  RunSeconds(1.9f);
  EXPECT_FALSE(close.ActiveSelf());
  RunSeconds(0.2f);
  EXPECT_TRUE(close.ActiveSelf());
  // The time scale is global state, not part of the pane, so it is put back. The EXPECT checks
  // above do not leave the test when they fail, so this line is still reached.
  Clock::SetTimeScale(1);
}

}  // namespace
}  // namespace zt
