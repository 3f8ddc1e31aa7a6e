#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text.h"
#include "game/backend/login_system.h"
#include "game/backend/socket_manager.h"
#include "game/data/database.h"
#include "game/data/orvane_prefs.h"
#include "game/levels/win_screen.h"
#include "tests/support/game_test.h"

namespace zt {
namespace {

/// The whole game against its own backend: a won parking level's experience is sent and kept.
class ParkingExperience : public GameTest {
 protected:
  bool InMenu() { return Scenes::Active().Name() == "0-ASIL MENU" && LoginSystem::Instance(); }

  /// Opens a win screen as the level rules do after winning `id`.
  Ref<WinScreen> Win(const std::string& id) {
    OrvanePrefs::SetString("loadingLevel", id);
    OrvanePrefs::SetString("levelHeader", id.substr(0, 2));
    OrvanePrefs::SetString("levelCount", id.substr(2));
    SceneObject& object = SceneObject::Create("WinScreen");
    object.SetActive(false);
    WinScreen& screen = object.Add<WinScreen>();
    screen.ExpCount = object.AddChild("Experience").AddChild("Amount").Add<Text>();
    object.SetActive(true);
    return screen;
  }
};

TEST_F(ParkingExperience, AWonParkingLevelSendsItsOwnExperienceAndTheProfileKeepsTheTotal) {
  ASSERT_TRUE(RunUntil([&] { return InMenu(); }, 60));
  Ref<LoginSystem> login = LoginSystem::Instance();
  ASSERT_TRUE(RunUntil([&] { return login->loginPanel && login->loginPanel->ActiveSelf(); }, 20));
  login->GuestLogin();
  ASSERT_TRUE(RunUntil([] { return OVSocketManager::verified; }, 120));
  RunSeconds(2);
  const int before = Database::Instance().Xp();

  Ref<WinScreen> screen = Win("pa1");
  // The unlock has already stored the next level, but the experience is the won level's.
  EXPECT_EQ(OrvanePrefs::GetString("loadingLevel"), "pa2");
  EXPECT_EQ(screen->ExpCount->text, "80");
  EXPECT_TRUE(screen->ExpCount->Object().ActiveInHierarchy());
  ASSERT_TRUE(RunUntil([&] { return Database::Instance().Xp() >= before + 80; }, 20));
  EXPECT_EQ(Database::Instance().Xp(), before + 80);

  // A time attack pays no parking experience.
  Ref<WinScreen> other = Win("ta3");
  RunSeconds(3);
  EXPECT_EQ(Database::Instance().Xp(), before + 80);
  EXPECT_EQ(other->ExpCount->text, "");
  EXPECT_FALSE(other->ExpCount->Object().ActiveInHierarchy()) << "no star without a figure beside it";
}

}  // namespace
}  // namespace zt
