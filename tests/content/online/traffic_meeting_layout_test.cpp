#include "engine/application.h"
#include "engine/scene/scene.h"
#include "engine/scene/search.h"
#include "engine/widgets/rect_transform.h"
#include "game/online/meeting/otd_driving_meeting_lobby.h"
#include "platform/tween/ui_tween.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class TrafficMeetingLayoutTest : public ContentTest {};

// The banner that names a newcomer lay half over the title's rule and half over the line under it.
TEST_F(TrafficMeetingLayoutTest, TheNewcomersBannerStandsClearOfTheTitleAndTheCards) {
  Screen::SetSize(1920, 1080);
  Scenes::Load("0-ASIL MENU");
  RunFrames(3);
  Ref<OTDrivingHandler> handler = FindComponent<OTDrivingHandler>(Inactive::Include);
  ASSERT_TRUE(handler);
  Ref<SceneObject> meeting(&handler->Object());
  meeting->SetActive(true);
  Ref<OTDrivingMeetingLobby> lobby = FindComponent<OTDrivingMeetingLobby>(Inactive::Include);
  ASSERT_TRUE(lobby && lobby->JoinedTextTween);
  lobby->JoinedTextTween->SetOpenNow(true);  // as a newcomer's arrival shows it
  RunFrames(3);
  Ref<SceneObject> banner = meeting->FindDescendant("JoinedBanner");
  Ref<SceneObject> header = meeting->Find("Panel/Header");
  Ref<SceneObject> cards = meeting->FindDescendant("Cards");
  ASSERT_TRUE(banner && header && cards);
  const Rect shown = RectOf(*banner).ScreenRect();
  EXPECT_GT(shown.width, 0);
  EXPECT_TRUE(Apart(shown, RectOf(*header).ScreenRect()));
  EXPECT_TRUE(Apart(shown, RectOf(*cards).ScreenRect()));
}

}  // namespace
}  // namespace zt
