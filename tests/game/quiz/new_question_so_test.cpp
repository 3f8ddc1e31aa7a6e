/*
 * Holds the shipped question bank to its rules, and checks how a bank is read, priced and drawn
 * from. A question is referred to by category and index, so the tests tie each drawn reference
 * back to the very object it came from.
 */
#include "game/quiz/new_question_so.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/base/json.h"
#include "engine/base/random.h"
#include "game/core/language_handler.h"

namespace zt {
namespace {

// Both players of a duel resolve each other's references in their own copy of this bank, and every question shows
// in the player's language, so the shipped file has to hold up on its own.
TEST(NewQuestionSOTest, TheShippedBankHasBothCategoriesOfWellFormedTranslatedQuestions) {
  const Asset<NewQuestionSO> bank = NewQuestionSO::LoadShipped();
  LanguageHandler::EnsureLoaded();
  const LanguageTable& table = LanguageHandler::SortedData();
  // The set spans both categories, so a question may not appear in one and again in the other.
  std::set<std::string> seen;
  for (QuestionCategory category : {QuestionCategory::Ilkyardim, QuestionCategory::Motor}) {
    ASSERT_GT(bank->Count(category), 0) << EnumNames(category).at(static_cast<int>(category));
    for (const auto& question : bank->questions.at(category)) {
      EXPECT_TRUE(seen.insert(question->questionText).second) << "asked twice: " << question->questionText;
      ASSERT_EQ(question->wrongAnswers.size(), 3u) << question->questionText;
      // The set starts with the right answer, so a wrong answer equal to it fails just as two
      // equal wrong ones do.
      std::set<std::string> answers{question->correctAnswer};
      for (const std::string& wrong : question->wrongAnswers) {
        EXPECT_TRUE(answers.insert(wrong).second) << "two answers alike in " << question->questionText;
      }
      // The question joins the set after the answers were compared, so it is checked for its
      // translation but not as a duplicate answer.
      answers.insert(question->questionText);
      for (const std::string& text : answers) {
        if (!LanguageTable::WorthTranslating(text)) continue;
        const LanguageTable::Row* row = table.Find(text);
        ASSERT_NE(row, nullptr) << "no translation of " << text;
        // A row needs one entry for each language, or a player of the missing one would have no
        // text.
        EXPECT_EQ(row->size(), kLanguageNames.size()) << text;
      }
    }
  }
}

TEST(NewQuestionSOTest, EnablingPricesEveryQuestionAlikeAndASpriteMakesAPictureQuestion) {
  NewQuestionSO bank;
  bank.Read(R"({"duel": {"Motor": [
      {"questionText": "q", "correctAnswer": "a", "wrongAnswers": ["b", "c", "d"], "Xp": 900, "Pearl": 7},
      {"questionText": "p", "correctAnswer": "a", "wrongAnswers": ["b", "c", "d"], "sprite": "Sprites/None"}]}})");
  // The price is changed after reading, so the 50 expected below can only come from OnEnable.
  bank.questions.at(QuestionCategory::Motor).front()->Xp = 200;
  bank.OnEnable();
  ASSERT_EQ(bank.Count(QuestionCategory::Ilkyardim), 0) << "a category the file lacks is still listed, empty";
  for (const auto& question : bank.questions.at(QuestionCategory::Motor)) {
    EXPECT_EQ(question->Xp, 50);
    EXPECT_EQ(question->Pearl, 1);
  }
  // The questions keep the file's order, so the last is the one with a sprite.
  EXPECT_NE(dynamic_cast<QuestionWithSprite*>(bank.questions.at(QuestionCategory::Motor).back().get()), nullptr);
  EXPECT_THROW(
      bank.Read(R"({"duel": {"Motor": [{"questionText": "q", "correctAnswer": "a", "wrongAnswers": ["b"]}]}})"),
      JsonError);
}

TEST(NewQuestionSOTest, ADrawnReferenceResolvesToTheSameQuestionAndAForeignOneToNothing) {
  const Asset<NewQuestionSO> bank = NewQuestionSO::LoadShipped();
  // A fixed seed makes the 200 draws the same on each run, so the check that both categories turn
  // up cannot fail by chance.
  Rng() = Random(7);
  std::set<QuestionCategory> drawnFrom;
  for (int i = 0; i < 200; ++i) {
    QuestionCategory category{};
    int index = -1;
    const Question1& drawn = bank->GetRandomQuestion(category, index);
    drawnFrom.insert(category);
    // Addresses are compared, not texts: the reference must lead to the same object in the bank.
    EXPECT_EQ(&bank->GetQuestionByData({category, index}), &drawn);
  }
  EXPECT_EQ(drawnFrom.size(), 2u);

  // Indices run from 0 to the count less one, so the count itself is the first index past the end.
  const int motor = bank->Count(QuestionCategory::Motor);
  for (const QuestionData& foreign :
       {QuestionData{QuestionCategory::Motor, motor}, QuestionData{QuestionCategory::Motor, -1},
        QuestionData{static_cast<QuestionCategory>(2), 0}}) {
    // The two lookups differ on a bad reference: Find answers with null, for callers that can go
    // on, while GetQuestionByData throws.
    EXPECT_EQ(bank->Find(foreign), nullptr) << foreign.queIndex;
    EXPECT_THROW(bank->GetQuestionByData(foreign), std::out_of_range);
  }
}

}  // namespace
}  // namespace zt
