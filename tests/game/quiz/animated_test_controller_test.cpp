// The group test on Ann's side, in Bob's room with Carl: Bob is the master, and Bob and Carl are protocol peers, so
// they can send what a hostile client would.
#include "game/quiz/animated_test_controller.h"

#include "engine/scene/animator.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text.h"
#include "platform/realtime/network_views.h"
#include "tests/support/peer_city_room.h"

namespace zt {
namespace {

// The scene's view and the peers' calls share this id; a call with another one would not be
// addressed to the test object.
constexpr int kViewId = 40;

class AnimatedTestControllerTest : public PeerCityRoomTest {
 protected:
  AnimatedTestControllerTest() {
    RelayClient::Session();
    SceneObject::Create("AnimatedTest", [this](SceneObject& root) {
      root.Add<realtime::NetworkView>().SetSceneViewId(kViewId);
      Animator& animator = root.Add<Animator>();
      // The clip length is given in frames at 60 a second: 14670 / 60 = 244.5 seconds.
      animator.states.push_back({.name = AnimatedTestController::kState, .seconds = 14670 / 60.0f});
      test = root.Add<AnimatedTestController>();
      test->anim = animator;
      for (int i = 0; i < AnimatedTestController::kQuestionCount; ++i) {
        // Each question has a stretch of 2000 on the timeline, and its cues start at fixed offsets
        // in it. The right answer of the second question, index 1, runs from 2100 to 2160.
        const float base = i * 2000.0f;
        const auto cue = [base](float from, std::string text) {
          return AnimatedContent{base + from, base + from + 60, text};
        };
        test->Q.at(i) = {
            cue(0, "question"), cue(100, "right"), {cue(200, "wrong a"), cue(300, "wrong b"), cue(400, "wrong c")}};
      }
      for (Ref<Text>& text : test->qTexts) text = root.AddChild("Answer").Add<Text>();
      test->mainPanel = root.AddChild("Answers");
      test->YouLosePanel = root.AddChild("Lose");
      test->WaitingForNextQuestionPanel = root.AddChild("Waiting");
      test->onQuestion.Add(this, [this](int number) { asked.push_back(number); });
    });
    RunFrames();
  }

  // Raises the call event directly from a peer, so neither the sender's role nor the arguments are
  // checked before Ann's client receives them.
  void Call(ProtocolPeer& from, std::string_view method, realtime::ValueArray arguments = {}) {
    from.client->RaiseEvent(realtime::NetworkSession::kCall,
                            realtime::ValueTable{{"v", kViewId}, {"m", std::string(method)}, {"a", arguments}});
  }

  Ref<AnimatedTestController> test;
  std::vector<int> asked;
};

TEST_F(AnimatedTestControllerTest, OnlyTheMastersQuestionOfTheTestIsAsked) {
  // Carl's message is well formed, so his not being master is the one reason to refuse it. Bob's
  // two then fail on the number and on the argument's type.
  Call(*carl, "BroadcastQuestionRPC", {2});
  Call(*bob, "BroadcastQuestionRPC", {9});
  Call(*bob, "BroadcastQuestionRPC", {std::string("2")});
  // The wait gives the refused messages time to arrive; without it the list would be empty
  // whatever the client did.
  PumpFor(0.3);
  EXPECT_TRUE(asked.empty()) << "Carl is not the master, and there is no question 9";
  Call(*bob, "BroadcastQuestionRPC", {2});
  ASSERT_TRUE(Pump([&] { return !asked.empty(); }));
  EXPECT_EQ(asked, std::vector<int>{2});
  // Question numbers count from 1: number 2 is index 1, whose cues start at 1 * 2000.
  EXPECT_EQ(test->SelectedQuestion.question.startTime, 2000);
}

TEST_F(AnimatedTestControllerTest, TheTimeLimitPutsThePlayerOutOnceWithTheRoomsCountAsStanding) {
  Call(*bob, "BroadcastQuestionRPC", {1});
  ASSERT_TRUE(Pump([&] { return test->QuestionInProgress; }, 10)) << "the question's segment has played";
  EXPECT_TRUE(test->mainPanel->ActiveSelf());
  EXPECT_EQ(test->qTexts[0]->text, "right") << "the right answer is always on the first button";
  ASSERT_TRUE(Pump([&] { return test->Eliminated; }, 20));
  // Ann, Bob and Carl are all in the room, so being put out now gives standing 3.
  EXPECT_EQ(test->MyStanding, 3);
  EXPECT_TRUE(test->YouLosePanel->ActiveSelf());
  EXPECT_FALSE(test->QuestionInProgress);
  // Out of the room, the time limit runs no more: the standing stays.
  RunSeconds(16);
  EXPECT_EQ(test->MyStanding, 3);
}

TEST_F(AnimatedTestControllerTest, AsMasterItCountsEachPlayersReportOnceAndAsksOnBetweenQuestions) {
  bob->client->LeaveRoom();
  // Bob's leaving hands the master role to Ann. Both conditions are awaited, since the count of
  // reports is measured against the two players left.
  ASSERT_TRUE(Pump([] { return RelayClient::Client().IsMaster() && RelayClient::Client().Players().size() == 2; }));
  test->BroadcastQuestion(1);
  ASSERT_TRUE(Pump([&] { return test->QuestionInProgress; }, 10));
  // Reports are counted by player and not by message, so three from Carl leave the count at 1.
  // Were each counted, the next question would come before Ann had answered.
  for (int i = 0; i < 3; ++i) Call(*carl, "ReadyForNextQuestion");
  PumpFor(0.3);
  EXPECT_EQ(test->PlayerWaitingForNextQuestion, 1) << "Carl counts once";
  EXPECT_EQ(asked, std::vector<int>{1});
  // Button 0 carries the right answer, so this click supplies the report still needed beside
  // Carl's.
  test->OnClick_Button(0);
  // Once Ann's right answer is in, the next question comes without any more reports, though none is open.
  ASSERT_TRUE(Pump([&] { return asked.size() == 2; }, 5));
  EXPECT_EQ(asked.back(), 2);
}

}  // namespace
}  // namespace zt
