/*
 * Checks the small helpers for lists, random picks, dictionaries, number ranges and JSON, and the
 * searches for components across scenes. Most are pure functions compared with worked results. The
 * random ones draw from the shared Rng(), which the tests seed first so that a run can be
 * repeated, and the scene searches and the object registry need the engine fixture.
 */
#include "game/core/collections.h"

#include "engine/base/json_fields.h"
#include "engine/base/random.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/core/json_utils.h"
#include "game/core/transform_ext.h"
#include "game/ui/widgets/script_manager.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

TEST(CollectionsTest, RemoveAndRandomPicks) {
  // Each entry of the second list takes away one occurrence, the earliest: a single 1 leaves {2,
  // 1, 3}, and two of them leave {2, 3}.
  EXPECT_EQ(Enumerables::Remove<int>({1, 2, 1, 3}, {1}), (std::vector<int>{2, 1, 3}));
  EXPECT_EQ(Enumerables::Remove<int>({1, 2, 1, 3}, {1, 1}), (std::vector<int>{2, 3}));
  Rng() = Random(3);
  const std::vector<int> five = {1, 2, 3, 4, 5};
  const std::vector<int> two = Enumerables::GetRandom(five, 2);
  ASSERT_EQ(two.size(), 2u);
  EXPECT_NE(two[0], two[1]);
  // Asking for 9 out of 5 gives all five once, in any order, hence the sort.
  std::vector<int> all = Enumerables::GetRandom(five, 9);
  std::sort(all.begin(), all.end());
  EXPECT_EQ(all, five);
  // An empty list gives the type's default value and does not throw.
  EXPECT_EQ(Enumerables::GetRadom(std::vector<int>{}), 0);
  EXPECT_TRUE(MathUtils::Range(3, 3).empty());
  EXPECT_THROW(MathUtils::Range(4, 3), std::invalid_argument);
}

TEST(CollectionsTest, ALazyShuffleDrawsAFreshOrderOnEveryWalk) {
  Rng() = Random(5);
  std::vector<int> numbers(20);
  for (int i = 0; i < 20; ++i) numbers[static_cast<size_t>(i)] = i;
  const auto shuffled = EnumerableExtension::Shuffle(numbers);
  // The range holds no fixed order: building each vector walks it again and draws anew.
  const std::vector<int> first(shuffled.begin(), shuffled.end());
  const std::vector<int> second(shuffled.begin(), shuffled.end());
  EXPECT_NE(first, second) << "each walk is a new order";
  EXPECT_NE(first, numbers);
  EXPECT_TRUE(std::is_permutation(first.begin(), first.end(), numbers.begin()));
  const auto three = EnumerableExtension::PickRandom(numbers, 3);
  EXPECT_EQ(std::distance(three.begin(), three.end()), 3);
  // Without a count a single element is returned, so an empty list has nothing to give and throws.
  EXPECT_EQ(EnumerableExtension::PickRandom(std::vector<int>{7}), 7);
  EXPECT_THROW(EnumerableExtension::PickRandom(std::vector<int>{}), std::out_of_range);
}

class TransformExtTest : public EngineTest {};

TEST_F(TransformExtTest, FindsHiddenComponentsInEveryLoadedSceneInTreeOrder) {
  Scenes::Register("Second", [](Scene& scene) {
    scene.Add("Hidden", [](SceneObject& o) {
      // Deep is active itself but hidden by its parent, so a search that skipped inactive objects
      // would miss it.
      o.AddChild("Deep").Add<ShowOneTime>().UniqueId = "second";
      o.SetActive(false);
    });
  });
  SceneObject::Create("Here", [](SceneObject& o) { o.Add<ShowOneTime>().UniqueId = "first"; });
  // Additive loading keeps the first scene, so both scenes are there to be searched.
  Scenes::Load("Second", LoadMode::Additive);
  RunFrames();
  std::vector<std::string> found;
  for (const Ref<ShowOneTime>& each : TransformExt::FindObjects<ShowOneTime>()) found.push_back(each->UniqueId);
  EXPECT_EQ(found, (std::vector<std::string>{"first", "second"}));
  const std::vector<Ref<ShowOneTime>> second = TransformExt::FindObjectsInScene<ShowOneTime>(*Scenes::Named("Second"));
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0]->UniqueId, "second");
}

TEST_F(TransformExtTest, TheRegistryGivesAnEntryOnlyAsItsOwnKind) {
  ScriptManager& registry = SceneObject::Create("Registry").Add<ScriptManager>();
  ShowOneTime& shown = SceneObject::Create("Shown").Add<ShowOneTime>();
  registry.AddObject("shown", Ref<Tracked>(&shown));
  // A taken key is refused even for another object, and the read below shows that the first entry
  // is still in place.
  EXPECT_THROW(GenericDictionary::Instance().Add("shown", Ref<Tracked>(&registry)), std::invalid_argument);
  EXPECT_EQ(GenericDictionary::Instance().GetValue<ShowOneTime>("shown"), &shown);
  EXPECT_EQ(GenericDictionary::Instance().GetValue<ScriptManager>("shown"), nullptr) << "another kind gives nothing";
  EXPECT_THROW(GenericDictionary::Instance().GetValue<ShowOneTime>("absent"), std::out_of_range);
  EXPECT_EQ(ScriptManager::GetObject<ShowOneTime>("absent"), nullptr) << "the registry's own read checks first";
}

TEST(CollectionsTest, RemaindersRemapsAndDictionaries) {
  // The result is brought into the range from 0 up to the divisor: -90 + 360 = 270, and 725 - 2 *
  // 360 = 5.
  EXPECT_FLOAT_EQ(MathUtils::ModePositive(-90.0f, 360.0f), 270);
  EXPECT_FLOAT_EQ(MathUtils::ModePositive(725, 360), 5);
  EXPECT_FLOAT_EQ(OVExtensions::UnitIntervalRange(0, 10, 100, 200, 5), 150);
  // The input is not clamped: 20 lies two spans along 0 to 10, so the result is 100 + 2 * 100 =
  // 300.
  EXPECT_FLOAT_EQ(OVExtensions::UnitIntervalRange(0, 10, 100, 200, 20), 300);
  std::map<std::string, int> dict{{"a", 1}};
  // The result is true for a new key and false when an existing value was replaced.
  EXPECT_TRUE(Dictionaries::AddOrChange(dict, std::string("b"), 2));
  EXPECT_FALSE(Dictionaries::AddOrChange(dict, std::string("a"), 3));
  // Existing keys are overwritten: a goes from 3 to 9, while b keeps its 2.
  Dictionaries::AddRange(dict, {{"a", 9}, {"c", 4}});
  EXPECT_EQ(dict, (std::map<std::string, int>{{"a", 9}, {"b", 2}, {"c", 4}}));
  EXPECT_EQ(CustomCollections::GetCommonItems<int>({{1, 2, 3}, {3, 2}, {2, 3, 4}}), (std::set<int>{2, 3}));
}

TEST(JsonUtilsTest, ReadingFailuresAndTokens) {
  // Blank text gives no value, and JSON of the wrong shape gives the fallback passed in.
  EXPECT_EQ(Utils::FromJson<std::vector<int>>("  "), std::nullopt);
  EXPECT_EQ(Utils::FromJson<std::vector<int>>("{\"a\":1}", {7}), std::vector<int>{7});
  const Json tree = Json::Parse(R"({"id":1,"a":{"id":2},"b":[{"id":3}]})");
  // The search goes down through objects and arrays in document order, giving 1, 2 and 3, and
  // names match by exact case.
  const std::vector<Json> ids = Utils::FindTokens(tree, "id");
  ASSERT_EQ(ids.size(), 3u);
  EXPECT_EQ(ids[2].AsInt(), 3);
  EXPECT_TRUE(Utils::FindTokens(tree, "ID").empty());
  EXPECT_EQ(Utils::Base64Encode("Zentaro"), "WmVudGFybw==");
  EXPECT_EQ(Utils::JsonToPretty("{\"a\":[1]}"), "{\n  \"a\": [\n    1\n  ]\n}");
}

}  // namespace
}  // namespace zt
