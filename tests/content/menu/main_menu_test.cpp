#include "content/menu/main_menu.h"

#include "engine/base/math.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/scene/scene.h"
#include "engine/scene/search.h"
#include "engine/widgets/button.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class MainMenuTest : public ContentTest {
 protected:
  void Open() {
    Scenes::Load("0-ASIL MENU");
    RunFrames(3);
  }
};

TEST_F(MainMenuTest, TheOrbitCameraLooksAtTheStandFromWithinItsLimits) {
  Open();
  Ref<Camera> camera = Camera::Main();
  ASSERT_TRUE(camera);
  const Vec3 position = camera->Object().Position();
  const Vec3 stand = FindObject("/Showroom/Stand")->Position();
  EXPECT_GT(Distance(position, stand), 5);
  EXPECT_GT(camera->WorldToViewport(stand).z, 0) << "the stand lies ahead";
  const float pitch = camera->Object().EulerAngles().x;
  EXPECT_GE(pitch, 3 - 0.01f);
  EXPECT_LE(pitch, 40 + 0.01f);
}

// The showroom's two spots aim through their marker at the car on the stand, and follow the marker when it moves.
TEST_F(MainMenuTest, TheShowroomSpotsKeepToTheirMarkOnTheStand) {
  Open();
  Ref<SceneObject> mark = FindObject("/Showroom/SpotTarget");
  ASSERT_TRUE(mark);
  const auto aimsAt = [](const SceneObject& spot, Vec3 point) {
    return Dot(spot.Forward(), Normalized(point - spot.Position())) > 0.9999f;
  };
  for (const char* name : {"/Showroom/SpotLeft", "/Showroom/SpotRight"}) {
    Ref<SceneObject> spot = FindObject(name);
    ASSERT_TRUE(spot && spot->Get<Light>()) << name;
    EXPECT_TRUE(aimsAt(*spot, FindObject("/Showroom/Stand")->Position() + Vec3(0, 0.5f, 0))) << name;
  }
  mark->SetLocalPosition({1, 1.2f, -2});
  RunFrames();
  EXPECT_TRUE(aimsAt(*FindObject("/Showroom/SpotLeft"), {1, 1.2f, -2}));
}

TEST_F(MainMenuTest, OpeningTheSettingsHidesTheStandingButtonsUntilItCloses) {
  Open();
  Ref<SceneObject> buttons = FindObject("/MenuCanvas/Home/TopBar/Right/Extra");
  Ref<SceneObject> options = FindObject("/MenuCanvas/Screens").Get()->Find("OptionsWindow");
  ASSERT_TRUE(buttons && options);
  EXPECT_FALSE(options->ActiveSelf());
  buttons->Find("SettingsButton")->Require<Button>().Click();
  RunFrames();
  EXPECT_TRUE(options->ActiveSelf());
  EXPECT_FALSE(buttons->ActiveSelf());
  options->Find("Panel/Header/CloseSlot/Close")->Require<Button>().Click();
  RunFrames();
  EXPECT_FALSE(options->ActiveSelf());
  EXPECT_TRUE(buttons->ActiveSelf());
}

TEST_F(MainMenuTest, TheLevelRidesOnItsSlotAsTheBarsButtonsGoAndComeBack) {
  Open();
  Ref<SceneObject> right = FindObject("/MenuCanvas/Home/TopBar/Right");
  ASSERT_TRUE(right);
  Ref<SceneObject> level = right->Find("Level");
  Ref<SceneObject> slot = right->Find("LevelSlot");
  ASSERT_TRUE(level && slot);
  auto onSlot = [&] { return Distance(level->Position(), slot->Position()) < 0.5f; };
  RunSeconds(0.1f);
  EXPECT_TRUE(onSlot()) << "placed once the row was laid out";

  const float before = level->Position().x;
  right->Find("Extra/SettingsButton")->Require<Button>().Click();
  RunSeconds(0.2f);
  EXPECT_GT(std::abs(level->Position().x - before), 5) << "the row closed up without the extra buttons";
  EXPECT_TRUE(onSlot());
  FindObject("/MenuCanvas/Screens").Get()->Find("OptionsWindow/Panel/Header/CloseSlot/Close")->Require<Button>().Click();
  RunSeconds(0.2f);
  EXPECT_NEAR(level->Position().x, before, 0.5f);
  EXPECT_TRUE(FindObject("/MenuCanvas/Home/TopBar/Left/ProfileSlot")) << "the profile rides on one too";
}

}  // namespace
}  // namespace zt
