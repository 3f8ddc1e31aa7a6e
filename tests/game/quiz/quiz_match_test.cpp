// The quiz duel's match on one device: rounds against the bot close whatever the timing, questions are never drawn
// twice until none is left, and the day's gold is capped.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "game/data/database.h"
#include "game/quiz/current_game_info.h"
#include "game/quiz/end_state.h"
#include "game/quiz/mid_game_state.h"
#include "game/quiz/quiz_matching.h"
#include "game/quiz/quiz_player_data.h"
#include "game/quiz/quiz_timers.h"
#include "platform/tween/ui_tween.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class QuizMatchTest : public ContentTest {
 protected:
  /// The quiz scene against the bot, its answer time set to `seconds`.
  Ref<StateController> OpenBotMatch(float seconds) {
    QuizPlayerDataSo::CreateBot();
    Scenes::Load(kQuizScene);
    RunFrames(2);
    Ref<StateController> controller = FindComponent<StateController>(Inactive::Include);
    if (controller && controller->ctdn) controller->ctdn->defaultStartCountdownVal = seconds;
    return controller;
  }
};

TEST_F(QuizMatchTest, EveryBotRoundClosesWhetherThePlayerTimesOutBeforeOrAfterTheBotAnswers) {
  // An answer time shorter than the bot's quickest makes every round time out first; a long one lets the bot answer
  // first. The player never answers.
  for (const float seconds : {0.5f, 20.f}) {
    SCOPED_TRACE(seconds);
    Ref<StateController> controller = OpenBotMatch(seconds);
    ASSERT_TRUE(controller);
    const int rounds = controller->Mode->roundCount;
    ASSERT_TRUE(RunUntil([&] { return controller->currentState == StateInfo::End; }, 60.f * rounds));
    EXPECT_EQ(controller->Info->roundCount, rounds);
    EXPECT_EQ(controller->Info->rightCount, 0);
  }
}

TEST_F(QuizMatchTest, ARightAnswerEarnsItsPrizeAndAWrongOneNothing) {
  Ref<StateController> controller = OpenBotMatch(20);
  Ref<MidGameState> mid = controller->GetState<MidGameState>(StateInfo::Midgame);
  const int before = Database::Instance().QuizCorrectCount();
  for (const bool right : {true, false}) {
    ASSERT_TRUE(RunUntil([&] { return controller->currentState == StateInfo::Midgame && !mid->didIPlayed; }, 60));
    const auto& answers = controller->Info->shuffledAnswers;
    int index = 0;
    while ((answers.at(index) == controller->Info->rightAnswer) != right) ++index;
    mid->On_AnswerButtonClicked(index);
    mid->On_AnswerButtonClicked((index + 1) % 4);  // a second click of the round changes nothing
  }
  EXPECT_EQ(controller->Info->rightCount, 1);
  EXPECT_EQ(controller->Info->totalXpReward, 50);
  EXPECT_EQ(controller->Info->totalPearlReward, 1);
  EXPECT_EQ(Database::Instance().QuizCorrectCount(), before + 1);
}

// The question vanished as soon as an answer was tapped, and a wrong answer never learnt the right one.
TEST_F(QuizMatchTest, TheQuestionStaysWhileTheAnswerIsJudgedAndAWrongOneIsShownTheRightOne) {
  Ref<StateController> controller = OpenBotMatch(20);
  Ref<MidGameState> mid = controller->GetState<MidGameState>(StateInfo::Midgame);
  ASSERT_TRUE(RunUntil([&] { return controller->currentState == StateInfo::Midgame && !mid->didIPlayed; }, 60));
  const std::string question = controller->questionText->text;
  ASSERT_FALSE(question.empty());
  const auto& answers = controller->Info->shuffledAnswers;
  int wrong = 0, right = 0;
  while (answers.at(wrong) == controller->Info->rightAnswer) ++wrong;
  while (answers.at(right) != controller->Info->rightAnswer) ++right;
  mid->On_AnswerButtonClicked(wrong);
  RunFrames(2);
  EXPECT_EQ(controller->questionText->text, question);
  const auto colour = [&](int index) { return mid->Buttons.at(index)->Get<Image>()->color; };
  EXPECT_EQ(colour(wrong), controller->redish);
  EXPECT_EQ(colour(right), controller->greenish);
}

// At a round's end the question's box stood empty for a second, before the next round's title covered it: the
// question stays until the next one takes its place, and the title that shows in between hides it whole.
TEST_F(QuizMatchTest, TheQuestionStaysInItsBoxUntilTheNextOneReplacesIt) {
  Ref<StateController> controller = OpenBotMatch(20);
  Ref<MidGameState> mid = controller->GetState<MidGameState>(StateInfo::Midgame);
  ASSERT_TRUE(RunUntil([&] { return controller->currentState == StateInfo::Midgame && !mid->didIPlayed; }, 60));
  const std::string question = controller->questionText->text;
  mid->On_AnswerButtonClicked(0);
  int emptyFrames = 0, titledFrames = 0, uncoveredFrames = 0;
  ASSERT_TRUE(RunUntil(
      [&] {
        const std::string& shown = controller->questionText->text;
        if (shown.empty()) ++emptyFrames;
        const SceneObject& title = controller->tweenRoundText->Object();
        if (title.ActiveInHierarchy() && controller->tweenRoundText->IsOpen() && title.LocalScale().x > 0.999f) {
          ++titledFrames;
          const ScreenBox over = BoxOf(controller->tweenRoundText->Object());
          const ScreenBox box = BoxOf(controller->tweenQuestion->Object());
          if (over.left > box.left + 0.5f || over.right < box.right - 0.5f || over.bottom > box.bottom + 0.5f ||
              over.top < box.top - 0.5f) {
            ++uncoveredFrames;
          }
        }
        return !shown.empty() && shown != question;
      },
      60));
  EXPECT_EQ(emptyFrames, 0) << "frames with an empty question box";
  EXPECT_GT(titledFrames, 0) << "the next round's title showed";
  EXPECT_EQ(uncoveredFrames, 0) << "frames in which the title left the last question's box in part uncovered";
}

TEST_F(QuizMatchTest, NoIndexIsDrawnTwiceUntilEveryIndexWasAndThenTheDrawsBeginAgain) {
  Ref<StateController> controller = OpenBotMatch(20);
  Ref<InGameState> question = controller->GetState<InGameState>(StateInfo::Ingame);
  question->gameQuestions.clear();
  int longest = 0;
  for (const QuestionCategory category : {QuestionCategory::Ilkyardim, QuestionCategory::Motor}) {
    longest = std::max(longest, question->questSo1->Count(category));
  }
  ASSERT_GT(longest, 0);
  for (int pass = 0; pass < 2; ++pass) {
    std::set<int> drawn;
    for (int i = 0; i < longest; ++i) {
      const QuestionData data = question->DrawQuestion();
      EXPECT_TRUE(drawn.insert(data.queIndex).second) << "index " << data.queIndex << " came twice";
      EXPECT_TRUE(question->questSo1->Find(data));
      question->gameQuestions.push_back(data.queIndex);
    }
    EXPECT_EQ(static_cast<int>(drawn.size()), longest);
  }
}

TEST_F(QuizMatchTest, TheDaysGoldIsCappedAtSixtyAndTheWindowStartsAgainAfterADay) {
  Database& database = Database::Instance();
  const DateTime start = DateTime::FromUnixSeconds(1'800'000'000);
  struct Case {
    const char* what;
    int paid;
    double hoursSinceStart;
    int pearls;
    int sent;
    int paidAfter;  ///< The window's count once the window moved; the grant adds itself only on the answer.
  };
  const Case cases[] = {
      {"room for two", 58, 2, 5, 2, 58},
      {"full", 60, 2, 5, 0, 60},
      {"a day later", 60, 25, 5, 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    database.SetQuizWinLimitTime(start);
    database.SetQuizWinLimit(c.paid);
    EXPECT_EQ(EndState::CappedGold(c.pearls, start + TimeSpan::FromHours(c.hoursSinceStart)), c.sent);
    EXPECT_EQ(database.QuizWinLimit(), c.paidAfter);
  }
  // The first paid match starts the window, uncapped.
  database.SetQuizWinLimitTime(DateTime{});
  database.SetQuizWinLimit(0);
  EXPECT_EQ(EndState::CappedGold(7, start), 7);
  EXPECT_EQ(database.QuizWinLimitTime(), start);
}

}  // namespace
}  // namespace zt
