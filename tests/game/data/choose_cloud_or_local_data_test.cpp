/*
 * Tests the choice between the profile on the device and a cloud copy handed over as JSON text.
 * Show fills in the figures, a click on either side opens the question, and only the Yes button
 * applies the choice and reports it through the callback, true for the cloud.
 */
#include "game/data/choose_cloud_or_local_data.h"

#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "game/data/database.h"
#include "game/data/player_manager.h"
#include "game/ui/widgets/dialog_box.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class ChooseCloudOrLocalDataTest : public EngineTest {
 protected:
  // The isCloud flag is static and would carry over from the test before, so the run state is
  // reset first.
  ChooseCloudOrLocalDataTest() {
    PlayerManager::ResetRunState();
    SceneObject::Create("Choice", [&](SceneObject& o) {
      choice = o.Add<ChooseCloudOrLocalData>();
      choice->LocalMoney = o.AddChild("LocalMoney").Add<Text>();
      choice->CloudMoney = o.AddChild("CloudMoney").Add<Text>();
      choice->CloudUnlockedLevels = o.AddChild("CloudLevels").Add<Text>();
      choice->LocalChoose = o.AddChild("Local").Add<Button>();
      choice->CloudChoose = o.AddChild("Cloud").Add<Button>();
      SceneObject& dialog = o.AddChild("AreYouSure");
      choice->AreYouSure = dialog.Add<Orvane::DialogBox>();
      choice->AreYouSure->Yes = dialog.AddChild("Yes").Add<Button>();
    });
  }

  Ref<ChooseCloudOrLocalData> choice;
  std::vector<bool> answers;
};

TEST_F(ChooseCloudOrLocalDataTest, TakingTheCloudCopyWritesItAfterTheConfirmation) {
  choice->Show(R"({"Cash":9000,"Gold":70,"Cars":["m1","golf"],"Levels":["st1","ti12","co20"]})",
               [&](bool cloud) { answers.push_back(cloud); });
  EXPECT_EQ(choice->LocalMoney->text, "2000");
  EXPECT_EQ(choice->CloudMoney->text, "9000");
  // 33 is 1 + 12 + 20, the numbers at the ends of the three level names, and not a count of the
  // levels.
  EXPECT_EQ(choice->CloudUnlockedLevels->text, "33");
  choice->CloudChoose->Click();
  EXPECT_EQ(Database::Instance().Cash(), 2000) << "nothing before the confirmation";
  choice->AreYouSure->Yes->Click();
  EXPECT_EQ(Database::Instance().Cash(), 9000);
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_TRUE(PlayerManager::isCloud);
  EXPECT_FALSE(choice->Object().ActiveSelf());
}

TEST_F(ChooseCloudOrLocalDataTest, KeepingTheDeviceOrUnreadableTextWritesNothing) {
  // No copy at all gives no answer, while unreadable text answers false at once, without a click.
  choice->Show(std::nullopt, [&](bool cloud) { answers.push_back(cloud); });
  EXPECT_TRUE(answers.empty());
  choice->Show("abc", [&](bool cloud) { answers.push_back(cloud); });
  EXPECT_EQ(answers, std::vector<bool>{false});
  choice->Show(R"({"Cash":9000,"Gold":70,"Cars":[],"Levels":[]})", [&](bool cloud) { answers.push_back(cloud); });
  choice->LocalChoose->Click();
  choice->AreYouSure->Yes->Click();
  EXPECT_EQ(Database::Instance().Cash(), 2000);
  EXPECT_EQ(answers, (std::vector<bool>{false, false}));
  // The flag is true although the device's profile was kept, so which copy won is told by the
  // callback alone.
  EXPECT_TRUE(PlayerManager::isCloud);
  EXPECT_EQ(ChooseCloudOrLocalData::getLevelCount({}), "0");
}

}  // namespace
}  // namespace zt
