/*
 * Registers loaders by path instead of loading now; the list's loader fetches the bank through
 * Resources, so building the list needs the bank registered too.
 */
#include "content/quiz/question_assets.h"

#include "engine/resources/resources.h"
#include "game/quiz/new_question_so.h"
#include "game/quiz/question_listss.h"

namespace zt {

void AddQuestionAssets() {
  Resources::Register<NewQuestionSO>(NewQuestionSO::kPath, [] { return NewQuestionSO::LoadShipped(); });
  Resources::Register<QuestionListss>(QuestionListss::kPath, [] {
    return QuestionListss::LoadShipped(*Resources::Load<NewQuestionSO>(NewQuestionSO::kPath));
  });
}

}  // namespace zt
