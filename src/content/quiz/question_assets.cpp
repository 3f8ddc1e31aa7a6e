#include "content/quiz/question_assets.h"

#include "engine/resources/resources.h"
#include "game/quiz/new_question_so.h"

namespace zt {

void AddQuestionAssets() {
  Resources::Register<NewQuestionSO>(NewQuestionSO::kPath, [] { return NewQuestionSO::LoadShipped(); });
}

}  // namespace zt
