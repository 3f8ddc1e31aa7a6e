/*
 * Builds the duel's question bank from the embedded JSON file and looks questions up by category
 * and position. `LoadShipped` reads the file and then sets the rewards. `GetRandomQuestion` draws
 * a question and returns the reference that names it, which `Find` or `GetQuestionByData` turns
 * back into the question. This works between two players only while both banks hold the same
 * order.
 */
#include "game/quiz/new_question_so.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/base/json.h"
#include "engine/base/json_fields.h"
#include "engine/base/random.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"

namespace zt {

// The position of a name is its enum value, and `Read` uses the name as the key in the file, so
// this list and the enum must change together. The argument only selects the overload.
const std::vector<std::string>& EnumNames(QuestionCategory) {
  static const std::vector<std::string> names{"Ilkyardim", "Motor"};
  return names;
}

void QuestionData::Fields(JsonFields& f) {
  f("category", category);
  f("queIndex", queIndex);
}

namespace {

std::shared_ptr<Question1> ReadQuestion(const Json& item) {
  std::vector<std::string> wrong;
  for (const Json& answer : item["wrongAnswers"].Items()) wrong.push_back(answer.AsString());
  // Two wrong answers throw; a fourth is accepted and kept.
  if (wrong.size() < 3) throw JsonError("a duel question needs three wrong answers");
  std::string text = item["questionText"].AsString();
  std::string right = item["correctAnswer"].AsString();
  const Json* sprite = item.Find("sprite");
  if (!sprite) return std::make_shared<Question1>(std::move(text), std::move(right), std::move(wrong));
  // The derived type survives behind the shared pointer to the base, which lets
  // `QuestionListss::Append` find the picture with a cast.
  auto withSprite = std::make_shared<QuestionWithSprite>(std::move(text), std::move(right), std::move(wrong));
  withSprite->sprite = Resources::Load<Sprite>(sprite->AsString());
  return withSprite;
}

}  // namespace

Asset<NewQuestionSO> NewQuestionSO::LoadShipped() {
  auto bank = MakeAsset<NewQuestionSO>();
  bank->Read(EmbeddedFile(kFile));
  // Comes after `Read`, because it walks the questions already loaded.
  bank->OnEnable();
  return bank;
}

void NewQuestionSO::Read(std::string_view fileText) {
  const Json file = Json::Parse(fileText);
  // Filled aside and moved in at the end, so a file that throws halfway leaves the previous bank
  // as it was.
  OrderedMap<QuestionCategory, QuestionList> read;
  const auto& names = EnumNames(QuestionCategory{});
  for (size_t i = 0; i < names.size(); ++i) {
    // The list is created even when the file lacks the category, so `Count` gives 0 for it and a
    // random draw that lands on it throws.
    QuestionList& list = read[static_cast<QuestionCategory>(i)];
    const Json* category = file["duel"].Find(names[i]);
    if (!category) continue;
    for (const Json& item : category->Items()) list.push_back(ReadQuestion(item));
  }
  questions = std::move(read);
}

void NewQuestionSO::OnEnable() {
  for (auto it = questions.begin(); it != questions.end(); ++it) {
    for (const auto& question : it.value()) {
      question->Pearl = 1;
      question->Xp = 50;
    }
  }
}

const Question1& NewQuestionSO::GetRandomQuestion(QuestionCategory& category, int& listIndex) const {
  if (questions.empty()) throw std::out_of_range("the question bank has no category");
  // The category is drawn first, so questions in a short list come up more often: with lists of 10
  // and 40, one question has a chance of 1 in 20 or 1 in 80.
  const auto entry = questions.begin() + Rng().Range(0, static_cast<int>(questions.size()));
  if (entry->second.empty()) throw std::out_of_range("a question category is empty");
  category = entry->first;
  listIndex = Rng().Range(0, static_cast<int>(entry->second.size()));
  return *entry->second[listIndex];
}

const Question1* NewQuestionSO::Find(const QuestionData& data) const {
  const auto entry = questions.find(data.category);
  // The index may come from the other player, so both ends are checked: a list of 5 takes 0 to 4,
  // while -1 and 5 give null. The bank owns the result, so do not keep the pointer past a new
  // `Read`.
  if (entry == questions.end() || data.queIndex < 0 || data.queIndex >= static_cast<int>(entry->second.size())) {
    return nullptr;
  }
  return entry->second[data.queIndex].get();
}

const Question1& NewQuestionSO::GetQuestionByData(const QuestionData& data) const {
  if (const Question1* question = Find(data)) return *question;
  throw std::out_of_range(fmt::format("the question bank has no question {} of category {}", data.queIndex,
                                      static_cast<int>(data.category)));
}

int NewQuestionSO::Count(QuestionCategory category) const {
  const auto entry = questions.find(category);
  return entry == questions.end() ? 0 : static_cast<int>(entry->second.size());
}

}  // namespace zt
