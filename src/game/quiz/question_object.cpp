/*
 * Fills the solo test's card from one question, spreads its answers over the buttons in random
 * order, and turns a press into colours, a lock and a report to the TestingSystem. Init has to run
 * before a press can count: it stores the question, resets the buttons, then gives the buttons in
 * use their right or wrong handler. The colouring and the lock both work from mixedIndexes, which
 * Init fills anew.
 */
#include "game/quiz/question_object.h"

#include <numeric>

#include "engine/base/random.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "game/core/dev_console.h"
#include "game/core/language_handler.h"
#include "game/quiz/testing_system.h"

namespace zt {

namespace {

void SetActive(const Ref<Text>& text, bool active) {
  if (text) text->Object().SetActive(active);
}

}  // namespace

void QuestionObject::Init(QuestionB que) {
  question = std::move(que);
  if (QuestionText) {
    SetActive(QuestionText, !question.QuestionStr.empty());
    QuestionText->text = LanguageHandler::GetString(question.QuestionStr);
  }
  if (QuestionImage) {
    QuestionImage->Object().SetActive(static_cast<bool>(question.QuestionSprite));
    QuestionImage->sprite = question.QuestionSprite;
  }
  const int answers = static_cast<int>(question.Answers.size());
  for (int slot = 0; slot < static_cast<int>(AnswerButton.size()); ++slot) {
    AnswerButton[slot]->Object().SetActive(slot < answers);
  }
  // Clears the click handlers of the question before. It must come ahead of the loop below, which
  // adds the new ones.
  ResetButtons();

  // With three answers, a shuffle to {2, 0, 1} puts answer 0, the right one, on slot 2, so button
  // 2 gets TrueAnswered. A question may not have more answers than there are buttons, or the `at`
  // below throws.
  mixedIndexes.resize(answers);
  std::iota(mixedIndexes.begin(), mixedIndexes.end(), 0);
  Rng().Shuffle(mixedIndexes);
  for (int i = 0; i < answers; ++i) {
    const AnswerB& answer = question.Answers[i];
    const int slot = mixedIndexes[i];
    // The picture and text lists may be shorter than the button list or hold empty entries; that
    // part of the answer is then left out.
    if (slot < static_cast<int>(AnswerImage.size()) && AnswerImage[slot]) {
      AnswerImage[slot]->Object().SetActive(static_cast<bool>(answer.Sprite_));
      AnswerImage[slot]->sprite = answer.Sprite_;
    }
    if (slot < static_cast<int>(AnswerText.size()) && AnswerText[slot]) {
      AnswerText[slot]->text = LanguageHandler::GetString(answer.Str);
    }
    AnswerButton.at(slot)->onClick.Add(this, i == 0 ? &QuestionObject::TrueAnswered : &QuestionObject::FalseAnswered);
  }
}

void QuestionObject::ResetButtons() {
  for (int slot = 0; slot < static_cast<int>(AnswerButton.size()); ++slot) {
    Button& button = *AnswerButton[slot];
    Paint(slot, DefaultColor);
    button.interactable = true;
    button.onClick.Clear();
    button.onClick.Add(this, &QuestionObject::SetButtonColor, Ref<Button>(button));
  }
}

// With mixedIndexes {2, 0, 1}, a press on slot 0 paints slot 0 wrong and slot 2 correct. Before
// Init the list is empty and has no right slot to read, so the press is ignored.
void QuestionObject::SetButtonColor(Ref<Button> buttonToShow) {
  const auto pressed = std::find(AnswerButton.begin(), AnswerButton.end(), buttonToShow);
  if (pressed == AnswerButton.end() || mixedIndexes.empty()) return;
  const int slot = static_cast<int>(pressed - AnswerButton.begin());
  if (slot == mixedIndexes[0]) {
    Paint(slot, CorrectAnswerColor);
  } else {
    Paint(slot, WrongAnswerColor);
    Paint(mixedIndexes[0], CorrectAnswerColor);
  }
}

void QuestionObject::TrueAnswered() {
  Lock();
  DevConsole::Log("Correct Answer ", colors::kGreen);
  if (Ref<TestingSystem> testing = TestingSystem::Instance()) testing->OnCorrectAnswered(*this);
}

void QuestionObject::FalseAnswered() {
  Lock();
  DevConsole::Log("Wrong Answer ", colors::kRed);
  if (Ref<TestingSystem> testing = TestingSystem::Instance()) testing->OnWrongAnswered(*this);
}

void QuestionObject::Lock() {
  for (int slot : mixedIndexes) AnswerButton.at(slot)->interactable = false;
}

// Colours the button's targetWidget, or its own Image when none is set.
void QuestionObject::Paint(int slot, Color color) {
  Button& button = *AnswerButton.at(slot);
  Ref<Widget> target = button.targetWidget ? button.targetWidget : Ref<Widget>(button.Get<Image>());
  if (target) target->color = color;
}

}  // namespace zt
