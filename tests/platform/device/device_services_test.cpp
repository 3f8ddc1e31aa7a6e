/*
 * Checks the device services one by one: opening links, rewarded videos, achievements, the
 * analytics log, notifications, the device identifier and sharing. The services are reached
 * through static calls, so the tests hand them lambdas that record what happens in local
 * variables, and then compare the records with the expected order. Whatever a test installs in a
 * service outlives its body unless it is taken out again, so the fixture's destructor does that
 * for the video presenter and the link opener.
 */
#include <filesystem>
#include <fstream>

#include "engine/base/clock.h"
#include "engine/base/json.h"
#include "platform/device/achievements.h"
#include "platform/device/analytics.h"
#include "platform/device/device.h"
#include "platform/device/push_notifications.h"
#include "platform/device/rewarded_video.h"
#include "platform/security/protected_store.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class DeviceServicesTest : public EngineTest {
 protected:
  // The opener and the presenter capture a test's locals by reference; left installed, they would
  // refer to dead variables in the next test.
  ~DeviceServicesTest() override {
    RewardedVideo::Reset();
    Device::SetLinkOpener({});
  }
};

TEST_F(DeviceServicesTest, OnlyWebAndMailAddressesOpenAndNeverThroughAShell) {
  std::vector<std::string> opened;
  Device::SetLinkOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  for (const char* url : {"https://example.org/page?a=1&b=2", "http://127.0.0.1:8080/", "mailto:help@example.org"}) {
    EXPECT_TRUE(Device::OpenLink(url)) << url;
  }
  // Refused here are other schemes, shell syntax, a missing host, a line break, a leading dash
  // that a command could read as an option, and a scheme in capitals.
  for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "https://a.org/$(rm -rf ~)", "https://",
                          "ftp://x.org", "https://a.org/\n--flag", "-https://a.org", "HTTPS://a.org", ""}) {
    EXPECT_FALSE(Device::OpenLink(url)) << url;
  }
  // Only the three accepted addresses reached the opener, so a refusal comes before it is called.
  EXPECT_EQ(opened.size(), 3u);
}

TEST_F(DeviceServicesTest, FinishingAVideoPaysAndClosingItDoesNot) {
  std::vector<std::string> seen;
  RewardedVideo::rewarded.Add(this, [&] { seen.push_back("rewarded"); });
  RewardedVideo::closed.Add(this, [&] { seen.push_back("closed"); });
  RewardedVideo::showFailed.Add(this, [&](const std::string&) { seen.push_back("failed"); });
  // With no presenter set yet, showing reports a failure at once.
  RewardedVideo::Show();
  EXPECT_EQ(seen, (std::vector<std::string>{"failed"}));

  std::function<void(RewardedVideo::Outcome)> finish;
  RewardedVideo::SetPresenter([&](std::function<void(RewardedVideo::Outcome)> done) { finish = done; });
  RewardedVideo::Load();
  ASSERT_TRUE(RewardedVideo::IsAvailable());
  RewardedVideo::Show();
  EXPECT_TRUE(RewardedVideo::IsShowing());
  EXPECT_FALSE(RewardedVideo::IsAvailable());
  // The presenter only stores the callback, so the video stays showing until the test answers it.
  // Closing gives "closed" alone; finishing the second video gives "rewarded" and then "closed".
  finish(RewardedVideo::Outcome::Closed);
  finish(RewardedVideo::Outcome::Finished);  // a second answer changes nothing
  RewardedVideo::Load();
  RewardedVideo::Show();
  finish(RewardedVideo::Outcome::Finished);
  EXPECT_EQ(seen, (std::vector<std::string>{"failed", "closed", "rewarded", "closed"}));
}

TEST_F(DeviceServicesTest, AchievementsKeepTheirOrderAndNeverGoBack) {
  Achievements::Define({{"first", "First", "Drive"}, {"second", "Second", "Park"}});
  EXPECT_TRUE(Achievements::Report("second", 40));
  // A lower report is accepted but the 40 stays.
  EXPECT_TRUE(Achievements::Report("second", 20));
  EXPECT_TRUE(Achievements::Report("first", 150));
  EXPECT_FALSE(Achievements::Report("unknown", 10));
  // The states follow the order of definition, although "second" was reported first; 150 percent
  // unlocks "first".
  const auto states = Achievements::LoadStates();
  ASSERT_EQ(states.size(), 2u);
  EXPECT_EQ(states[0].id, "first");
  EXPECT_TRUE(states[0].unlocked);
  EXPECT_EQ(states[1].percent, 40);
  EXPECT_EQ(Achievements::LoadDescriptions()[1].title, "Second");
}

TEST_F(DeviceServicesTest, AnalyticsStayWithinTheirLimit) {
  const auto folder = std::filesystem::temp_directory_path() / ("zentaro-analytics-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  Analytics::Open(folder.string(), 2000);
  for (int i = 0; i < 200; ++i) Analytics::LogEvent("level_end", Json::Object{{"level", i}});
  Analytics::Close();
  Analytics::LogEvent("after_close");
  const auto file = folder / "analytics.jsonl";
  // The limit holds for the current file and for the older one separately.
  EXPECT_LE(std::filesystem::file_size(file), 2000u);
  EXPECT_LE(std::filesystem::file_size(folder / "analytics.jsonl.old"), 2000u);
  std::ifstream in(file);
  std::string last, line;
  while (std::getline(in, line)) last = line;
  // The newest event survives the limit, and the one logged after closing was not written, or it
  // would be the last line.
  EXPECT_EQ(Json::Parse(last)["parameters"]["level"].AsInt(), 199);
  std::filesystem::remove_all(folder);
}

TEST_F(DeviceServicesTest, NotificationsFallDueOnceAndShareGoesToTheClipboard) {
  PushNotifications::CancelAll();
  const DateTime now = Clock::UtcNow();
  PushNotifications::Schedule({1, "Chest", "Your chest is ready", now.AddHours(1)});
  PushNotifications::Schedule({2, "Gift", "Daily gift", now.AddHours(2)});
  // The same id replaces the earlier notification: number 1 moves from one hour to three, so at
  // 2.5 hours only number 2 is due and one stays pending.
  PushNotifications::Schedule({1, "Chest", "Moved", now.AddHours(3)});
  std::vector<int> received;
  PushNotifications::received.Add(this, [&](const PushNotifications::Notification& n) { received.push_back(n.id); });
  PushNotifications::Deliver(now.AddHours(2.5));
  PushNotifications::Deliver(now.AddHours(2.5));
  EXPECT_EQ(received, (std::vector<int>{2}));
  EXPECT_EQ(PushNotifications::Pending().size(), 1u);
  PushNotifications::CancelAll();

  const std::string device = Device::UniqueIdentifier();
  EXPECT_EQ(Device::UniqueIdentifier(), device);
  EXPECT_GE(device.size(), 20u);

  Device::Share("Join me in Zentaro! Code 7ohZsp");
  EXPECT_EQ(Device::Clipboard(), "Join me in Zentaro! Code 7ohZsp");
}

}  // namespace
}  // namespace zt
