#pragma once

#include <vector>

#include "engine/base/event.h"
#include "game/core/singleton.h"
#include "game/quiz/question_listss.h"

namespace zt {

class QuestionObject;
class Text;

/// Runs the solo theory test: a fixed number of distinct questions drawn from the list, one on the card at a time.
/// After an answer has been shown, `OnCorrect` or `OnWrong` is raised and then the position advances, so the next
/// question comes with `Next()`; after the last one the test finishes.
class TestingSystem : public SingletonBehaviour<TestingSystem> {
 public:
  Ref<QuestionObject> CurrentQuestion;
  /// The progress: "3 / 30".
  Ref<Text> CurrentQuestionText;
  Asset<QuestionListss> QuestionL;
  float ShowCorrectAnswerSeconds = 2;  ///< Real seconds.
  float ShowWrongAnswerSeconds = 3;    ///< Real seconds.

  Event<> OnCorrect;
  Event<> OnWrong;
  Event<> OnCompleted;
  Event<> OnCompleted5;
  Event<> OnCompleted30;

  /// The list's indexes of the running test, in asking order; its length is the test's.
  std::vector<int> currentTestIndexes;
  int currentIndex = 0;
  /// Right answers of the running or last test, for its result.
  int correctCount = 0;

  void StartTest(int questionCount);
  void Restart() { StartTest(static_cast<int>(currentTestIndexes.size())); }
  void Next() { Show(currentTestIndexes.at(currentIndex)); }
  void Show(int index);
  void OnCorrectAnswered(QuestionObject& qo);
  void OnWrongAnswered(QuestionObject& qo);
  void FinishTest();

  int TestLength() const { return static_cast<int>(currentTestIndexes.size()); }

 private:
  void AfterAnswer(float seconds, Event<>& shown);
  void Complete5();
  void Complete30();
};

}  // namespace zt
