/*
 * Builds the list of test questions from the file's "solo" entries, followed by the duel bank's
 * questions converted to the same form.
 */
#include "game/quiz/question_listss.h"

#include "engine/base/json.h"
#include "engine/resources/resources.h"
#include "game/quiz/new_question_so.h"

namespace zt {

Asset<QuestionListss> QuestionListss::LoadShipped(const NewQuestionSO& bank) {
  auto list = MakeAsset<QuestionListss>();
  list->Read(EmbeddedFile(NewQuestionSO::kFile));
  list->Append(bank);
  return list;
}

// Adds to `Questions` without clearing it, so a second call would double the entries. A file
// without "solo" adds nothing.
void QuestionListss::Read(std::string_view fileText) {
  const Json file = Json::Parse(fileText);
  const Json* solo = file.Find("solo");
  if (!solo) return;
  for (const Json& item : solo->Items()) {
    QuestionB question{.QuestionStr = item["QuestionStr"].AsString()};
    for (const Json& answer : item["Answers"].Items()) question.Answers.push_back({.Str = answer.AsString()});
    if (question.Answers.size() < 2) throw JsonError("a test question needs a right and a wrong answer");
    Questions.push_back(std::move(question));
  }
}

void QuestionListss::Append(const NewQuestionSO& bank) {
  for (auto it = bank.questions.begin(); it != bank.questions.end(); ++it) {
    for (const auto& duel : it->second) {
      // The right answer goes in first and the wrong ones follow in order: right A with wrong B, C
      // and D becomes A, B, C, D.
      QuestionB question{.QuestionStr = duel->questionText, .Answers = {{.Str = duel->correctAnswer}}};
      if (const auto* pictured = dynamic_cast<const QuestionWithSprite*>(duel.get())) {
        question.QuestionSprite = pictured->sprite;
      }
      for (const std::string& wrong : duel->wrongAnswers) question.Answers.push_back({.Str = wrong});
      Questions.push_back(std::move(question));
    }
  }
}

}  // namespace zt
