/*
 * Checks the event panel against a server status, an end time and the sign-in state, and the table
 * that counts rule results by kind. The panel tests seed static state (sign-in, preferences,
 * server information) first and switch the panel on last, then read which parts are active and
 * what the countdown says. The rule table needs no such preparation and is called directly.
 */
#include <gtest/gtest.h>

#include "engine/base/clock.h"
#include "engine/base/ordered_map.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "game/backend/servis_kontrol.h"
#include "game/data/external_database.h"
#include "game/data/orvane_prefs.h"
#include "game/traffic/navigation/traffic_mode_events.h"
#include "game/traffic/traffic_rule_infos.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

/// The menu's event panel with every part it shows, switched on over a given server information.
class TrafficModeEventTest : public EngineTest {
 protected:
  // Builds the panel on an inactive object, so it first wakes in `Open`, with its fields and the
  // server information in place. The preference starts at "false", meaning that no event has been
  // announced yet.
  TrafficModeEventTest() {
    ServisKontrol::SetServicesSignedIn(true);
    OrvanePrefs::SetString("eventModeActive", "false");
    root = &Scenes::Active().Add("Event");
    root->SetActive(false);
    panel = root->Add<TrafficModeEventController>();
    auto part = [&](const char* name) { return Ref<SceneObject>(&root->AddChild(name)); };
    auto text = [&](const char* name) {
      Text& made = root->AddChild(name).Add<Text>();
      // A known starting text, so a test can tell that no countdown has written to it.
      made.text = "00";
      return Ref<Text>(made);
    };
    panel->onlineComponents = part("Online");
    panel->offlineComponents = part("Offline");
    panel->closeMode = part("Closed");
    panel->modeNotification = part("News");
    // Starts hidden, so a visible notification is the panel's own doing.
    panel->modeNotification->SetActive(false);
    panel->StartLabel = text("Start");
    panel->EndLAbel = text("End");
    panel->HH = text("HH");
    panel->MM = text("MM");
    panel->SS = text("SS");
    panel->mainButton = root->AddChild("Drive").Add<Button>();
  }
  // The sign-in flag is static and outlives the fixture, so it is put back for the next test.
  ~TrafficModeEventTest() override { ServisKontrol::SetServicesSignedIn(false); }

  // The information must be stored before the panel is switched on. The 0.55 s that follow reach
  // just past the first update.
  void Open(std::string status, std::string end) {
    ExternalDatabase::Instance().SetInfosFromServer({{"event_status", status}, {"event_time", end}});
    root->SetActive(true);
    RunSeconds(0.55f);
  }

  static bool Shown(const Ref<SceneObject>& object) { return object->ActiveSelf(); }
  static bool Shown(const Ref<Text>& text) { return text->Object().ActiveSelf(); }

  SceneObject* root = nullptr;
  Ref<TrafficModeEventController> panel;
};

TEST_F(TrafficModeEventTest, ARunningEventCountsDownWithinTheDayAndAnnouncesItselfOnce) {
  // Thirty hours are more than a day on purpose: 29:59:59 is one day and 05:59:59, and the hour
  // field shows 05.
  Open("1", Clock::UtcNow().AddHours(30).ToString());
  // 29:59:59 left after the first update half a second in: the whole day is not shown.
  EXPECT_EQ(panel->HH->text, "05");
  EXPECT_EQ(panel->MM->text, "59");
  EXPECT_EQ(panel->SS->text, "59");
  EXPECT_TRUE(panel->mainButton->interactable);
  EXPECT_TRUE(Shown(panel->EndLAbel));
  EXPECT_FALSE(Shown(panel->StartLabel));
  EXPECT_FALSE(Shown(panel->closeMode));
  EXPECT_TRUE(Shown(panel->onlineComponents));
  EXPECT_FALSE(Shown(panel->offlineComponents));
  ASSERT_TRUE(Shown(panel->modeNotification));

  panel->CloseModeNotification();
  EXPECT_FALSE(Shown(panel->modeNotification));
  EXPECT_EQ(OrvanePrefs::GetString("eventModeActive"), "true");
  // Switching off and on again makes the panel start over, now with the preference at "true".
  root->SetActive(false);
  root->SetActive(true);
  RunSeconds(1.2f);
  EXPECT_FALSE(Shown(panel->modeNotification)) << "the same event is announced once";
  // About 1.75 s have passed since the end was set, 0.55 in `Open` and 1.2 here, so the seconds
  // have gone from 59 to 58.
  EXPECT_EQ(panel->SS->text, "58");
}

TEST_F(TrafficModeEventTest, WithNoEventTheButtonRestsAndTheAnnouncementIsDueAgain) {
  // Stands for an earlier event that was already announced. The closed state must set it back to
  // "false", or the next event would stay silent.
  OrvanePrefs::SetString("eventModeActive", "true");
  // The end lies three hours ahead, so it is the status "0" alone that closes the event.
  Open("0", Clock::UtcNow().AddHours(3).ToString());
  EXPECT_FALSE(panel->mainButton->interactable);
  EXPECT_TRUE(Shown(panel->StartLabel));
  EXPECT_TRUE(Shown(panel->closeMode));
  EXPECT_FALSE(Shown(panel->EndLAbel));
  EXPECT_FALSE(Shown(panel->modeNotification));
  EXPECT_EQ(OrvanePrefs::GetString("eventModeActive"), "false");
}

TEST_F(TrafficModeEventTest, ASignedOutPlayerSeesTheOfflinePart) {
  // Overrides the constructor's sign-in before the panel wakes. The event itself is running, which
  // shows that being signed out takes precedence.
  ServisKontrol::SetServicesSignedIn(false);
  Open("1", Clock::UtcNow().AddHours(3).ToString());
  EXPECT_FALSE(panel->mainButton->interactable);
  EXPECT_TRUE(Shown(panel->offlineComponents));
  EXPECT_FALSE(Shown(panel->onlineComponents));
  EXPECT_EQ(panel->HH->text, "00") << "no countdown runs";
}

// An empty text and one that is no date both fall back to 24 hours. The panel stays switched off,
// as `EndDate` reads the stored information directly. The tolerance of 0.01 hours is 36 seconds
// and covers the time between the two clock readings.
TEST_F(TrafficModeEventTest, AnUnreadableEndLastsADayFromNow) {
  for (const char* end : {"", "next friday"}) {
    ExternalDatabase::Instance().SetInfosFromServer({{"event_status", "1"}, {"event_time", end}});
    const TimeSpan left = panel->EndDate() - Clock::UtcNow();
    EXPECT_NEAR(left.TotalHours(), 24, 0.01) << "'" << end << "'";
  }
}

class TrafficRuleInfosTest : public EngineTest {};

// The numbers passed are successes, then failures. The stop rule takes row 0 with 0 and 1, the
// light rule row 1, and the second stop entry adds to row 0, giving 3 and 1 with both flags set. A
// kind without a row answers -1.
TEST_F(TrafficRuleInfosTest, CountsEachKindInTheRowItFirstHad) {
  TrafficRuleInfos& infos = Scenes::Active().Add("Infos").Add<TrafficRuleInfos>();
  EXPECT_EQ(infos.GetIDTrafficDrivingRule(RuleType::StopRule), -1);
  infos.TrafficInfoAdd(RuleType::StopRule, 0, 1);
  EXPECT_FALSE(infos.trafficRuleInfos.at(0).succes);
  EXPECT_TRUE(infos.trafficRuleInfos.at(0).failed);
  infos.TrafficInfoAdd(RuleType::LightRule, 2, 0);
  infos.TrafficInfoAdd(RuleType::StopRule, 3, 0);
  ASSERT_EQ(infos.trafficRuleInfos.size(), 2u);
  const TrafficModeRules& stop = infos.trafficRuleInfos.at(infos.GetIDTrafficDrivingRule(RuleType::StopRule));
  EXPECT_EQ(stop.successCount, 3);
  EXPECT_EQ(stop.failedCount, 1);
  EXPECT_TRUE(stop.succes);
  EXPECT_TRUE(stop.failed);
  EXPECT_EQ(infos.GetIDTrafficDrivingRule(RuleType::LightRule), 1);
  EXPECT_EQ(TaskTypeOf(RuleType::CheckpointPassedRule), TrafficModeTaskRuleType::Task_CheckpointPassedRule);
}

}  // namespace
}  // namespace zt
