#pragma once

#include <vector>

#include "engine/base/color.h"
#include "engine/scene/component.h"
#include "game/quiz/question_listss.h"

namespace zt {

class Button;
class Image;
class Text;

/// The solo test's question card: the question and its answers on buttons in shuffled order. A press colours the
/// pressed button (and, when it was wrong, the right one), locks the answers and tells the `TestingSystem`.
class QuestionObject : public Component {
 public:
  Ref<Text> QuestionText;
  Ref<Image> QuestionImage;
  /// Aligned by slot; a question with fewer answers hides the slots beyond them.
  std::vector<Ref<Button>> AnswerButton;
  std::vector<Ref<Text>> AnswerText;
  std::vector<Ref<Image>> AnswerImage;

  QuestionB question;
  /// `mixedIndexes[i]` is the slot of answer i, so `mixedIndexes[0]` is the right answer's.
  std::vector<int> mixedIndexes;

  Color DefaultColor{0, 0, 0, 0.73f};
  Color CorrectAnswerColor{0.275f, 0.827f, 0.42f};
  Color WrongAnswerColor{0.898f, 0.282f, 0.302f};

  void Init(QuestionB que);
  void ResetButtons();
  void SetButtonColor(Ref<Button> buttonToShow);
  void TrueAnswered();
  void FalseAnswered();

 private:
  void Lock();
  void Paint(int slot, Color color);
};

}  // namespace zt
