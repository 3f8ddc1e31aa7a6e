#include "game/core/collections.h"

#include "engine/base/random.h"
#include "game/core/json_utils.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

TEST(CollectionsTest, RemoveAndRandomPicks) {
  EXPECT_EQ(Enumerables::Remove<int>({1, 2, 1, 3}, {1}), (std::vector<int>{2, 1, 3}));
  EXPECT_EQ(Enumerables::Remove<int>({1, 2, 1, 3}, {1, 1}), (std::vector<int>{2, 3}));
  Rng() = Random(3);
  const std::vector<int> five = {1, 2, 3, 4, 5};
  const std::vector<int> two = Enumerables::GetRandom(five, 2);
  ASSERT_EQ(two.size(), 2u);
  EXPECT_NE(two[0], two[1]);
  std::vector<int> all = Enumerables::GetRandom(five, 9);
  std::sort(all.begin(), all.end());
  EXPECT_EQ(all, five);
  EXPECT_EQ(Enumerables::GetRandom(std::vector<int>{}), 0);
  EXPECT_TRUE(MathUtils::Range(3, 3).empty());
  EXPECT_THROW(MathUtils::Range(4, 3), std::invalid_argument);
}

TEST(CollectionsTest, RemaindersRemapsAndDictionaries) {
  EXPECT_FLOAT_EQ(MathUtils::ModePositive(-90.0f, 360.0f), 270);
  EXPECT_FLOAT_EQ(MathUtils::ModePositive(725, 360), 5);
  EXPECT_FLOAT_EQ(OVExtensions::UnitIntervalRange(0, 10, 100, 200, 5), 150);
  EXPECT_FLOAT_EQ(OVExtensions::UnitIntervalRange(0, 10, 100, 200, 20), 300);
  std::map<std::string, int> dict{{"a", 1}};
  EXPECT_TRUE(Dictionaries::AddOrChange(dict, std::string("b"), 2));
  EXPECT_FALSE(Dictionaries::AddOrChange(dict, std::string("a"), 3));
  Dictionaries::AddRange(dict, {{"a", 9}, {"c", 4}});
  EXPECT_EQ(dict, (std::map<std::string, int>{{"a", 9}, {"b", 2}, {"c", 4}}));
  EXPECT_EQ(CustomCollections::GetCommonItems<int>({{1, 2, 3}, {3, 2}, {2, 3, 4}}), (std::set<int>{2, 3}));
}

TEST(JsonUtilsTest, ReadingFailuresAndTokens) {
  EXPECT_EQ(Utils::FromJson<std::vector<int>>("  "), std::nullopt);
  EXPECT_EQ(Utils::FromJson<std::vector<int>>("{\"a\":1}", {7}), std::vector<int>{7});
  const Json tree = Json::Parse(R"({"id":1,"a":{"id":2},"b":[{"id":3}]})");
  const std::vector<Json> ids = Utils::FindTokens(tree, "id");
  ASSERT_EQ(ids.size(), 3u);
  EXPECT_EQ(ids[2].AsInt(), 3);
  EXPECT_TRUE(Utils::FindTokens(tree, "ID").empty());
  EXPECT_EQ(Utils::Base64Encode("Zentaro"), "WmVudGFybw==");
  EXPECT_EQ(Utils::JsonToPretty("{\"a\":[1]}"), "{\n  \"a\": [\n    1\n  ]\n}");
}

}  // namespace
}  // namespace zt
