// The quiz's messages that are believed only from the room's master, and only in the shape the game sends: the
// game's own client is Ann in Bob's room, Bob being the master, with Carl in it too.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "engine/base/log.h"
#include "engine/scene/scene_object.h"
#include "game/online/net/network_manager.h"
#include "game/quiz/current_game_info.h"
#include "game/quiz/duel_requests.h"
#include "game/quiz/end_state.h"
#include "game/quiz/mid_game_state.h"
#include "game/quiz/quiz_bot_controller.h"
#include "game/quiz/quiz_player_data.h"
#include "tests/support/peer_city_room.h"

namespace zt {
namespace {

class QuizMasterOnlyTest : public PeerCityRoomTest {
 protected:
  /// Ann's quiz screen, waiting for the master's question of the first round.
  StateController& WaitingForTheQuestion() {
    QuizPlayerDataSo::isBot = false;
    StateController* made = nullptr;
    SceneObject::Create("UIPlayer", [&made](SceneObject& root) {
      made = &root.Add<StateController>();
      root.Add<StartState>();
      root.Add<InGameState>();
      root.Add<MidGameState>();
      root.Add<RoundInfoState>();
      root.Add<EndState>();
      root.Add<StaticsState>();
      root.Add<QuizBotController>();
    });
    made->InitializeMode();
    made->isOnline = true;
    made->Info->roundCount = 1;
    made->NextState(StateInfo::Ingame);
    return *made;
  }
};

TEST_F(QuizMasterOnlyTest, OnlyTheMastersQuestionOfTheBankIsShown) {
  StateController& quiz = WaitingForTheQuestion();
  const auto question = static_cast<uint8_t>(EEventType::QuestionData);
  carl->client->RaiseEvent(question, realtime::ValueArray{0, 1});        // not the master
  bob->client->RaiseEvent(question, realtime::Value("0,1"));             // not an array
  bob->client->RaiseEvent(question, realtime::ValueArray{0});            // too short
  bob->client->RaiseEvent(question, realtime::ValueArray{0, 100000});    // beyond the category's list
  bob->client->RaiseEvent(question, realtime::ValueArray{7, 1});         // no such category
  bob->client->RaiseEvent(question, realtime::ValueArray{0, -1});        // before the list
  PumpFor(0.5);
  EXPECT_EQ(quiz.currentState, StateInfo::Ingame) << "no forged question is shown";
  bob->client->RaiseEvent(question, realtime::ValueArray{1, 2});
  ASSERT_TRUE(Pump([&] { return quiz.currentState == StateInfo::Midgame; }));
  EXPECT_EQ(quiz.Info->currentQData, (QuestionData{QuestionCategory::Motor, 2}));
  EXPECT_EQ(quiz.Info->shuffledAnswers.size(), 4u);
}

TEST_F(QuizMasterOnlyTest, OnlyTheMasterStartsTheDuel) {
  int started = 0;
  SceneObject& object = SceneObject::Create("Duel");
  DuelLobby& lobby = object.Add<DuelLobby>();
  lobby.startQuizDuel.Bind([&started] { ++started; });
  RunFrames();
  const auto duelStart = static_cast<uint8_t>(EEventType::DuelStart);
  carl->client->RaiseEvent(duelStart, realtime::Value());
  PumpFor(0.5);
  EXPECT_EQ(started, 0) << "Carl is not the master";
  bob->client->RaiseEvent(duelStart, realtime::Value());
  bob->client->RaiseEvent(duelStart, realtime::Value());
  ASSERT_TRUE(Pump([&] { return started > 0; }));
  PumpFor(0.3);
  EXPECT_EQ(started, 1) << "a duel starts once";
}

TEST_F(QuizMasterOnlyTest, TheOpponentsEndDataThatComesBeforeTheOwnEndShowsTheResult) {
  // Bob closed the last round first and sent his end data while Ann still shows the round's result: her end must not
  // wait for it again.
  StateController& quiz = WaitingForTheQuestion();
  std::vector<std::string> results;
  const int listener = Log::AddListener([&results](LogLevel, std::string_view line) {
    if (line.starts_with("Quiz match over:")) results.emplace_back(line);
  });
  quiz.Info->roundCount = quiz.Mode->roundCount;
  quiz.Info->rightCount = 1;
  quiz.currentState = StateInfo::RoundInfo;
  bob->client->RaiseEvent(static_cast<uint8_t>(EEventType::EndData), realtime::ValueArray{uint8_t{0}, uint8_t{4}});
  PumpFor(0.5);
  EXPECT_TRUE(results.empty()) << "the result waits for Ann's own end";
  quiz.NextState(StateInfo::End);
  PumpFor(0.3);
  Log::RemoveListener(listener);
  EXPECT_EQ(results, std::vector<std::string>{"Quiz match over: 1 right against 0, won"});
}

// The message that closes a round can be lost. Bob's word from a later round, or his end data, shows that the round is
// over for him, so it closes for Ann too, and neither the round nor the match stays open for good.
TEST_F(QuizMasterOnlyTest, ARoundWhoseClosingMessageWasLostClosesOnTheOpponentsNextWord) {
  StateController& quiz = WaitingForTheQuestion();
  quiz.Mode = MakeAsset<GameMode>();  // a match of its own length, the shipped one untouched
  quiz.Mode->roundCount = 3;
  Ref<MidGameState> round = quiz.Object().Get<MidGameState>();
  const auto question = static_cast<uint8_t>(EEventType::QuestionData);
  const auto selection = static_cast<uint8_t>(EEventType::SelectionInfo);
  bob->client->RaiseEvent(question, realtime::ValueArray{0, 1});
  ASSERT_TRUE(Pump([&] { return quiz.currentState == StateInfo::Midgame; }));
  round->On_AnswerButtonClicked(0);
  // Bob's answer and round end of the first round never came; his answer of the second does.
  bob->client->RaiseEvent(selection, realtime::ValueArray{true, true, int32_t{2}});
  ASSERT_TRUE(Pump([&] { return quiz.currentState == StateInfo::Ingame && quiz.Info->roundCount == 2; }, 15))
      << static_cast<int>(quiz.currentState) << " round " << quiz.Info->roundCount << " of " << quiz.Mode->roundCount;
  bob->client->RaiseEvent(question, realtime::ValueArray{0, 2});
  ASSERT_TRUE(Pump([&] { return quiz.currentState == StateInfo::Midgame; }));
  EXPECT_TRUE(round->didOtherPlayerPlayed) << "his answer of the second round was kept for it";
  EXPECT_TRUE(quiz.Info->didOtherPlayerAnsweredCorrect);

  // The last round, unanswered here: Bob's end data ends it and the match.
  std::vector<std::string> results;
  const int listener = Log::AddListener([&results](LogLevel, std::string_view line) {
    if (line.starts_with("Quiz match over:")) results.emplace_back(line);
  });
  quiz.Info->roundCount = quiz.Mode->roundCount;
  const int before = quiz.Info->rightCount;
  bob->client->RaiseEvent(static_cast<uint8_t>(EEventType::EndData), realtime::ValueArray{uint8_t{5}, uint8_t{4}});
  const bool ended = Pump([&] { return !results.empty(); }, 15);
  Log::RemoveListener(listener);
  ASSERT_TRUE(ended) << "the match stayed open";
  EXPECT_EQ(results.front(), fmt::format("Quiz match over: {} right against {}, lost", before,
                                         std::min(5, quiz.Mode->roundCount)));
}

}  // namespace
}  // namespace zt
