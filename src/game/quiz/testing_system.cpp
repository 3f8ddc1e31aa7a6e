/*
 * Draws a shuffled set of question indexes and walks through it one answered question at a time.
 * `StartTest` fills the set and shows its first question; the two answer handlers then wait, raise
 * their result event and advance `currentIndex`. The next question appears when `Next()` is
 * called, and the answer that brings the index up to the set's length ends the test.
 */
#include "game/quiz/testing_system.h"

#include <fmt/format.h>

#include <numeric>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text.h"
#include "game/core/analytics_manager.h"
#include "game/core/dev_console.h"
#include "game/progression/achievement_manager.h"
#include "game/quiz/question_object.h"

namespace zt {

namespace {

Routine RaiseAfter(Ref<TestingSystem> testing, float seconds, Event<>* shown) {
  if (seconds > 0) {
    co_await RealSeconds(seconds);
  } else {
    co_await NextFrame();
  }
  // Raised before the index moves, so a listener called here still sees the answered question's
  // position. In a test of 5 the last answer comes at index 4; the increment makes it 5, equal to
  // the length, and the test finishes.
  shown->Raise();
  if (++testing->currentIndex == testing->TestLength()) testing->FinishTest();
}

}  // namespace

void TestingSystem::StartTest(int questionCount) {
  std::vector<int> all(QuestionL->Questions.size());
  std::iota(all.begin(), all.end(), 0);
  Rng().Shuffle(all);
  all.resize(std::min<size_t>(all.size(), std::max(questionCount, 0)));
  // A negative count is clamped to 0, and when nothing is drawn the earlier test's state stays
  // untouched.
  if (all.empty()) return;
  currentTestIndexes = std::move(all);
  currentIndex = 0;
  correctCount = 0;
  // An answer still waiting from the earlier test would otherwise advance the new test's index.
  StopRoutine("answer");
  Show(currentTestIndexes[0]);
  Log::Info("[TESTING] Started, Question Count: {}", questionCount);
  AnalyticsManager::Instance().Log(fmt::format("Test{}_Started", questionCount));
}

void TestingSystem::Show(int index) {
  CurrentQuestion->Init(QuestionL->Questions.at(index));
  CurrentQuestion->Object().SetActive(true);
  if (CurrentQuestionText) CurrentQuestionText->text = fmt::format("{} / {}", currentIndex + 1, TestLength());
  DevConsole::ActionsNoArg["test5"] = [self = Ref<TestingSystem>(this)] {
    if (self) self->Complete5();
  };
  DevConsole::ActionsNoArg["test30"] = [self = Ref<TestingSystem>(this)] {
    if (self) self->Complete30();
  };
}

void TestingSystem::OnCorrectAnswered(QuestionObject&) {
  ++correctCount;
  AfterAnswer(ShowCorrectAnswerSeconds, OnCorrect);
}

void TestingSystem::OnWrongAnswered(QuestionObject&) { AfterAnswer(ShowWrongAnswerSeconds, OnWrong); }

void TestingSystem::AfterAnswer(float seconds, Event<>& shown) {
  StartRoutine(RaiseAfter(this, seconds, &shown), "answer");
}

void TestingSystem::FinishTest() {
  OnCompleted.Raise();
  // The length is the number drawn, not the number asked for: a request for 30 from a list of 20
  // makes a test of 20, which raises `OnCompleted` alone.
  if (TestLength() == 5) Complete5();
  if (TestLength() == 30) Complete30();
  currentIndex = 0;
}

void TestingSystem::Complete5() {
  OnCompleted5.Raise();
  AnalyticsManager::Instance().Log("Test5_Completed");
  currentIndex = 0;
}

void TestingSystem::Complete30() {
  OnCompleted30.Raise();
  AnalyticsManager::Instance().Log("Test30_Completed");
  AchievementManager::Instance().UpdateValue("Answer30Questions", 100);
  currentIndex = 0;
}

}  // namespace zt
