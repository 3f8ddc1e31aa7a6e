/*
 * Checks the quiz card on its own, then whole tests run through it. The fixture ties one
 * TestingSystem to one QuestionObject with four slots, and presses go through mixedIndexes because
 * the shuffle decides which slot holds which answer. In a run, StartTest sets the questions, a
 * click shows the result for a time that depends on right or wrong, and then OnCorrect or OnWrong
 * fires. Next has to be pressed before the following click, except after the last answer, where
 * the completion events come by themselves.
 */
#include "game/quiz/testing_system.h"

#include <numeric>
#include <set>

#include "engine/base/random.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "game/core/language_handler.h"
#include "game/progression/achievement_manager.h"
#include "game/quiz/question_object.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

/// A test screen of four answer slots over a list of `count` questions, each of four answers but the first, which
/// has three.
class TestingSystemTest : public EngineTest {
 protected:
  TestingSystemTest() {
    list = MakeAsset<QuestionListss>();
    for (int i = 0; i < 40; ++i) {
      // The right answer stands first in the list, so answer 0 is the right one throughout,
      // whatever slot it is shown in.
      QuestionB question{.QuestionStr = "NEXT", .Answers = {{"right"}, {"wrong a"}, {"wrong b"}, {"wrong c"}}};
      if (i == 0) question.Answers.pop_back();
      list->Questions.push_back(std::move(question));
    }
    SceneObject& root = SceneObject::Create("Test");
    testing = root.Add<TestingSystem>();
    testing->QuestionL = list;
    // The two delays differ so that the timing checks can tell a right answer's wait from a wrong
    // one's.
    testing->ShowCorrectAnswerSeconds = 2;
    testing->ShowWrongAnswerSeconds = 3;
    SceneObject& card = root.AddChild("Card");
    card.SetActive(false);
    question = card.Add<QuestionObject>();
    question->QuestionText = card.AddChild("Question").Add<Text>();
    testing->CurrentQuestion = question;
    for (int slot = 0; slot < 4; ++slot) {
      SceneObject& button = card.AddChild("Answer");
      button.Add<Image>();
      question->AnswerButton.push_back(button.Add<Button>());
      question->AnswerText.push_back(button.AddChild("Label").Add<Text>());
      // The questions have no pictures, but the list still gets an entry per slot, so the button,
      // text and image lists share one index.
      question->AnswerImage.push_back(nullptr);
    }
    // Replaces the singleton's whole list, so the achievement under test is at index 0.
    AchievementManager::Instance().Achievements = {{.Name = "Answer30Questions", .GooglePlayId = "ach"}};
    RunFrames();
  }

  Button& Slot(int slot) const { return *question->AnswerButton.at(slot); }
  Color ColorOf(int slot) const { return Slot(slot).Require<Image>().color; }
  /// The slot of answer `answer` of the question on the card.
  int SlotOf(int answer) const { return question->mixedIndexes.at(answer); }

  /// Answers every question, right or wrong by turns, pressing "next" as the screen does.
  void AnswerAll(int length) {
    // Even turns press the right answer and odd turns a wrong one. Each wait of 3.2 seconds
    // outlasts both delays, 2 and 3 seconds, so the result's event has fired before Next is
    // pressed.
    for (int i = 0; i < length; ++i) {
      Slot(SlotOf(i % 2)).Click();
      RunSeconds(3.2f);
      if (i + 1 < length) testing->Next();
    }
  }

  Asset<QuestionListss> list;
  Ref<TestingSystem> testing;
  Ref<QuestionObject> question;
};

TEST_F(TestingSystemTest, TheCardShowsTheQuestionAndColoursAPressLockingEveryAnswer) {
  question->Init(list->Questions[0]);
  EXPECT_EQ(question->QuestionText->text, LanguageHandler::GetString("NEXT"));
  EXPECT_FALSE(Slot(3).Object().ActiveSelf()) << "a question of three answers hides the fourth slot";
  // The map has an entry per answer, not per slot, so SlotOf(3) would throw for this question.
  ASSERT_EQ(question->mixedIndexes.size(), 3u);
  EXPECT_EQ(question->AnswerText.at(SlotOf(0))->text, "right");

  struct Case {
    int pressed;  ///< The answer pressed: 0 is the right one.
    std::set<int> green, red;
  };
  // Pressing the right answer colours that one alone. Pressing answer 2 turns it red and still
  // shows answer 0 in green, while 1 and 3 keep the default colour.
  for (const Case& c : {Case{0, {0}, {}}, Case{2, {0}, {2}}}) {
    // The second pass relies on Init to unlock the card and put back the colours that the first
    // press left.
    question->Init(list->Questions[1]);
    Slot(SlotOf(c.pressed)).Click();
    for (int answer = 0; answer < 4; ++answer) {
      const Color expected = c.green.count(answer) ? question->CorrectAnswerColor
                             : c.red.count(answer) ? question->WrongAnswerColor
                                                   : question->DefaultColor;
      EXPECT_EQ(ColorOf(SlotOf(answer)), expected) << "pressed " << c.pressed << ", answer " << answer;
      EXPECT_FALSE(Slot(SlotOf(answer)).interactable);
    }
    Slot(SlotOf(0)).Click();
    EXPECT_EQ(testing->currentIndex, 0) << "a locked card takes no second answer";
  }
  // A fixed seed keeps the forty shuffles the same from run to run, so the check below cannot fail
  // by chance now and then.
  Rng() = Random(3);
  std::set<int> rightSlots;
  for (int i = 0; i < 40; ++i) {
    question->Init(list->Questions[1]);
    rightSlots.insert(SlotOf(0));
  }
  EXPECT_EQ(rightSlots.size(), 4u) << "the right answer moves between the slots";
}

TEST_F(TestingSystemTest, ShownAnswersAdvanceAfterTheirEventAndTheLengthDecidesTheCompletion) {
  struct Case {
    // The length is the number asked for, cut to the 40 questions of the list: 99 gives 40. The
    // special completion events belong to exactly 5 and exactly 30, so a run of 40 raises neither
    // and leaves the achievement at 0.
    int asked, length, completed5, completed30;
    float achievement;
  };
  for (const Case& c : {Case{5, 5, 1, 0, 0}, Case{30, 30, 0, 1, 100}, Case{99, 40, 0, 0, 0}}) {
    // The run of 30 leaves 100 here, which would spoil the check of the run of 40.
    AchievementManager::Instance().Achievements.at(0).CurrentValue = 0;
    int completed = 0, completed5 = 0, completed30 = 0;
    std::vector<int> positionsAtAnswer;
    testing->OnCompleted.Add(this, [&] { ++completed; });
    testing->OnCompleted5.Add(this, [&] { ++completed5; });
    testing->OnCompleted30.Add(this, [&] { ++completed30; });
    // Both handlers note the index at the moment of the event. An advance made before the event
    // would shift the list to start at 1.
    testing->OnCorrect.Add(this, [&] { positionsAtAnswer.push_back(testing->currentIndex); });
    testing->OnWrong.Add(this, [&] { positionsAtAnswer.push_back(testing->currentIndex); });

    testing->StartTest(c.asked);
    ASSERT_EQ(testing->TestLength(), c.length);
    EXPECT_EQ(std::set<int>(testing->currentTestIndexes.begin(), testing->currentTestIndexes.end()).size(),
              static_cast<size_t>(c.length))
        << "a question is asked once";
    Slot(SlotOf(0)).Click();
    // 1.5 seconds fall short of the 2 for a right answer, and one more passes them. Below, 2.5
    // fall short of the 3 for a wrong answer, and one more passes those.
    RunSeconds(1.5f);
    EXPECT_TRUE(positionsAtAnswer.empty()) << "a right answer stays shown for two seconds";
    RunSeconds(1);
    testing->Next();
    Slot(SlotOf(1)).Click();
    RunSeconds(2.5f);
    EXPECT_EQ(positionsAtAnswer.size(), 1u) << "a wrong answer stays shown for three seconds";
    RunSeconds(1);
    testing->Next();
    // Two questions are answered by now and Next has been pressed, so the helper starts on an
    // unanswered card.
    AnswerAll(c.length - 2);

    std::vector<int> expected(c.length);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(positionsAtAnswer, expected) << "each event comes before its advance";
    EXPECT_EQ(completed, 1) << "the last answer finishes the test, right or wrong";
    EXPECT_EQ(completed5, c.completed5);
    EXPECT_EQ(completed30, c.completed30);
    EXPECT_EQ(AchievementManager::Instance().Achievements.at(0).CurrentValue, c.achievement);
    EXPECT_EQ(testing->currentIndex, 0);
    // One right answer by hand, then every other one of the rest, rounded up: for 5 questions 1 +
    // (3 + 1) / 2 = 3, for 30 it is 15. The second run expects 15 and not 18, so the count must
    // start over with each test.
    EXPECT_EQ(testing->correctCount, 1 + (c.length - 2 + 1) / 2);
    // The handlers hold references to this pass's local variables. Left in place, they would run
    // in the next pass on variables that no longer exist.
    for (EventBase* event :
         std::initializer_list<EventBase*>{&testing->OnCompleted, &testing->OnCompleted5, &testing->OnCompleted30,
                                           &testing->OnCorrect, &testing->OnWrong}) {
      event->Clear();
    }
  }
}

}  // namespace
}  // namespace zt
