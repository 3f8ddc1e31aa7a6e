#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/ref.h"
#include "game/core/singleton.h"

namespace zt {

struct Sprite;
class NewQuestionSO;

/// One answer of a solo test question: a text key, a picture, or both.
struct AnswerB {
  std::string Str;
  Asset<Sprite> Sprite_;
};

/// One solo test question. Its first answer is the right one.
struct QuestionB {
  std::string QuestionStr;  ///< A text key; may be empty for a picture question.
  Asset<Sprite> QuestionSprite;
  std::vector<AnswerB> Answers;
};

/// The questions that the solo theory test draws from.
class QuestionListss : public Tracked, public SingletonScriptableObject<QuestionListss> {
 public:
  static constexpr const char* kPath = "Data/CustomSO/QuestionListss";

  std::vector<QuestionB> Questions;

  /// The road questions of the questions file's "solo" list, each {"QuestionStr", "Answers"} with the right answer
  /// first, followed by every question of the duel's bank.
  static Asset<QuestionListss> LoadShipped(const NewQuestionSO& bank);
  /// Appends the "solo" list of a questions file. Throws `JsonError` for a wrong shape.
  void Read(std::string_view fileText);
  /// Appends every question of the bank, right answer first.
  void Append(const NewQuestionSO& bank);
};

}  // namespace zt
