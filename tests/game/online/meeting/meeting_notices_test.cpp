// The meeting screen's two notices, waiting for players and the race's start, take turns and never show together.
#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "game/online/meeting/otd_driving_meeting_lobby.h"
#include "platform/tween/ui_tween.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class MeetingNoticesTest : public EngineTest {};

// A start whose waiting notice was not open toggled it open: both lines showed, one over the other.
TEST_F(MeetingNoticesTest, TheStartTakesTheWaitingNoticesPlaceWhetherOrNotItShowed) {
  for (const bool waitingShown : {true, false}) {
    SCOPED_TRACE(waitingShown ? "waiting shown" : "waiting not shown");
    SceneObject& root = SceneObject::Create("Meeting");
    OTDrivingHandler& screen = root.Add<OTDrivingHandler>();
    screen.waitingTween = root.AddChild("Waiting").Add<UiTween>();
    screen.startingTween = root.AddChild("Starting").Add<UiTween>();
    RunFrames();
    screen.waitingTween->SetOpenNow(waitingShown);
    screen.startingTween->SetOpenNow(false);
    screen.StartCountdown(false);
    RunFrames(2);
    EXPECT_FALSE(screen.waitingTween->IsOpen());
    EXPECT_TRUE(screen.startingTween->IsOpen());
    root.Destroy();
    RunFrames();
  }
}

}  // namespace
}  // namespace zt
