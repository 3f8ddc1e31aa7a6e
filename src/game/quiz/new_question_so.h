#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/ordered_map.h"
#include "engine/base/ref.h"

namespace zt {

struct Sprite;
class JsonFields;

/// The duel's question categories. Their values name a question between the two players.
enum class QuestionCategory { Ilkyardim = 0, Motor = 1 };  // first aid, the engine
const std::vector<std::string>& EnumNames(QuestionCategory);

/// Names a question between the two players of a duel: both hold the same bank in the same order.
struct QuestionData {
  QuestionCategory category = QuestionCategory::Ilkyardim;
  int queIndex = 0;  ///< Position in that category's list.

  void Fields(JsonFields& f);
  bool operator==(const QuestionData&) const = default;
};

/// One duel question. Its texts are English keys of the language table; show them through `LanguageHandler::GetString`
/// and compare answers by key, never by the translated text.
struct Question1 {
  std::string questionText;
  std::string correctAnswer;
  std::vector<std::string> wrongAnswers;  ///< Three are used.
  int Xp = 50;
  int Pearl = 1;  ///< Gold.

  Question1() = default;
  Question1(std::string text, std::string right, std::vector<std::string> wrong)
      : questionText(std::move(text)), correctAnswer(std::move(right)), wrongAnswers(std::move(wrong)) {}
  Question1(std::string text, std::string right, std::vector<std::string> wrong, int xp, int pearl)
      : Question1(std::move(text), std::move(right), std::move(wrong)) {
    Xp = xp;
    Pearl = pearl;
  }
  virtual ~Question1() = default;
};

/// A duel question shown beside a picture.
struct QuestionWithSprite : Question1 {
  using Question1::Question1;
  Asset<Sprite> sprite;
};

/// The duel's question bank, grouped by category in the order of `QuestionCategory`. The shipped bank is read from
/// assets/questions.json, so both players of a duel hold the same one.
class NewQuestionSO : public Tracked {
 public:
  static constexpr const char* kPath = "Data/CustomSO/NewQuestionSO";
  /// The data file under assets/ that the shipped bank reads.
  static constexpr const char* kFile = "questions.json";

  using QuestionList = std::vector<std::shared_ptr<Question1>>;
  OrderedMap<QuestionCategory, QuestionList> questions;

  /// The shipped bank, enabled.
  static Asset<NewQuestionSO> LoadShipped();
  /// Reads the "duel" object of a questions file: each category's questions, each with "questionText",
  /// "correctAnswer", three "wrongAnswers" and optionally a "sprite" path. Throws `JsonError` for a wrong shape.
  void Read(std::string_view fileText);

  /// Every right answer of a duel is worth the same: sets each question to 50 experience and 1 gold.
  void OnEnable();

  /// A question drawn uniformly from a uniformly drawn category, with its reference.
  const Question1& GetRandomQuestion(QuestionCategory& category, int& listIndex) const;
  /// The entry `queIndex` of the list of `category`; throws `std::out_of_range` when the bank has none.
  const Question1& GetQuestionByData(const QuestionData& data) const;
  /// Null for a reference this bank cannot resolve, such as one from a hostile peer.
  const Question1* Find(const QuestionData& data) const;
  /// The length of a category's list; 0 for a category the bank lacks.
  int Count(QuestionCategory category) const;
};

}  // namespace zt
