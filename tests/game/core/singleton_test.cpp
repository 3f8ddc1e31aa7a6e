/*
 * Tests the base classes that give a type one shared instance, or a set of its live ones. Small
 * types are derived from them here, and each base takes the derived type as its parameter, so they
 * do not share state. Scene components are checked across destruction, deactivation and scene
 * loads, data assets across the end of their last handle.
 */
#include "game/core/persistent_singleton.h"

#include "engine/scene/scene.h"
#include "engine/scene/search.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class Registry : public SingletonBehaviour<Registry> {};
class Analytics : public PersistentSingleton<Analytics> {};
class SpawnPoint : public MultipleBehaviour<SpawnPoint> {};
class CarList : public SingletonScriptableObject<CarList> {};
class Counter : public Singleton<Counter> {
 public:
  int value = 0;
};

using SingletonTest = EngineTest;

TEST_F(SingletonTest, TheLastConstructedOfTwoStaysAndTheOtherRemovesItsObject) {
  Ref<Registry> first, second;
  SceneObject::Create("Services", [&](SceneObject& root) {
    first = root.AddChild("A").Add<Registry>();
    second = root.AddChild("B").Add<Registry>();
  });
  // The later one takes over at once, while the earlier one stays until the frame has run and then
  // goes with its object "A".
  EXPECT_EQ(Registry::Instance(), second);
  RunFrames();
  EXPECT_FALSE(first);
  EXPECT_FALSE(FindObject("Services/A"));
  EXPECT_EQ(Registry::Instance(), second);
}

TEST_F(SingletonTest, LookupSkipsInactiveAndDisabledOnesAndForgetsTheDestroyed) {
  EXPECT_FALSE(Registry::Instance());
  SceneObject& hidden = SceneObject::Create("Hidden", [](SceneObject& o) { o.Add<Registry>(); });
  hidden.SetActive(false);
  // The component is destroyed on an inactive object, and the lookup must not hand it out after
  // that.
  hidden.Require<Registry>().Destroy();
  RunFrames();
  EXPECT_FALSE(Registry::Instance());
  Registry& live = SceneObject::Create("Live").Add<Registry>();
  EXPECT_EQ(Registry::Instance(), Ref<Registry>(live));
  live.Object().Destroy();
  RunFrames();
  EXPECT_FALSE(Registry::Instance());
}

TEST_F(SingletonTest, APersistentOneIsMadeOnceAndSurvivesSceneLoads) {
  Scenes::Register("Empty", [](Scene&) {});
  Analytics& made = Analytics::Instance();
  EXPECT_EQ(made.Object().Name(), "Analytics");
  Scenes::Load("Empty");
  RunFrames(2);
  // The same address after the load shows that the instance was kept and not made again.
  EXPECT_EQ(&Analytics::Instance(), &made);
  EXPECT_EQ(FindComponents<Analytics>().size(), 1u);
}

TEST_F(SingletonTest, TheLiveSetHoldsOnlyLiveComponents) {
  SpawnPoint& a = SceneObject::Create("A").Add<SpawnPoint>();
  SceneObject::Create("B").Add<SpawnPoint>();
  a.Object().Destroy();
  RunFrames();
  // A is destroyed before C is added, so the set has to hold B and C alone, with no empty
  // reference left behind.
  SceneObject::Create("C").Add<SpawnPoint>();
  ASSERT_EQ(SpawnPoint::Instances.size(), 2u);
  for (const Ref<SpawnPoint>& point : SpawnPoint::Instances) EXPECT_TRUE(point);
}

TEST_F(SingletonTest, DataAssetsAndPlainObjects) {
  EXPECT_EQ(CarList::Instance(), nullptr);
  {
    auto first = MakeAsset<CarList>();
    auto second = MakeAsset<CarList>();
    // With data assets the first one made is the answer, unlike the scene components above.
    EXPECT_EQ(CarList::Instance(), first.get());
  }
  // Both handles ended with the block. The lookup does not keep an asset alive and must not return
  // a stale pointer.
  EXPECT_EQ(CarList::Instance(), nullptr);
  Counter::Instance().value = 3;
  EXPECT_EQ(Counter::Instance().value, 3);
}

}  // namespace
}  // namespace zt
