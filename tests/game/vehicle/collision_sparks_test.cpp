/*
 * Drives a car into a wall and checks the pool of contact sparks that the hit creates. The fixture
 * puts its own particle templates into the settings before a car is added, and the tests then
 * drive until the car's spark list fills, which marks the first contact. The end of the nitro
 * serves as the sign of a later contact.
 */
#include "engine/base/math.h"
#include "engine/physics/collider.h"
#include "engine/render/particles.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "game/vehicle/kvd_settings.h"
#include "tests/game/vehicle/car_fixture.h"

namespace zt {
namespace {

/// A car with spark and scratch templates in its settings, and a wall across the road ahead.
class CollisionSparksTest : public CarTest {
 protected:
  CollisionSparksTest() {
    const auto spark = [](bool loop) {
      return [loop](SceneObject& root) {
        // The particles do not start by themselves, so a playing one was started by a hit or by
        // the test.
        root.Add<ParticleSystem>(ParticleSettings{.loop = loop, .duration = 0.5f, .playOnEnable = false});
      };
    };
    Resources::RegisterTemplate("Test/Spark", spark(false));
    Resources::RegisterTemplate("Test/Scratch", spark(true));
    Asset<KVD_Settings> settings = KVD_Settings::Instance();
    settings->contactParticles = Resources::Load<Template>("Test/Spark");
    settings->stratchParticles = Resources::Load<Template>("Test/Scratch");
    SceneObject::Create("Registry").Add<KVD_SceneManager>();
    AddGround();
    SceneObject& wall = SceneObject::Create("Wall");
    wall.SetPosition({0, 1, 30});
    // The wall is 1 deep around z = 30, so the car meets its near face at 29.5.
    wall.Add<BoxCollider>(Vec3(20, 2, 1));
  }

  static int Playing(const std::vector<Ref<ParticleSystem>>& pool) {
    return static_cast<int>(std::count_if(pool.begin(), pool.end(), [](const auto& p) { return p && p->IsPlaying(); }));
  }
};

TEST_F(CollisionSparksTest, AHitThrowsOneSparkFromAPoolOfFiveAndEndsTheNitro) {
  KVD_CarControllerV3& car = AddCar();
  car.useNos = true;
  car.nosAmount = car.maxNosSize;
  // The list stays empty until the first contact, which ends the loop; the bound of 600 steps, ten
  // seconds of driving, keeps a car that never arrives from hanging the test.
  for (int i = 0; i < 600 && car.contactSparkeList.empty(); ++i) Drive(car, 1, 0, 0, 1 / 60.0f);
  ASSERT_EQ(car.contactSparkeList.size(), 5u);
  EXPECT_FALSE(car.useNos) << "a contact ends the nitro";
  EXPECT_GE(Playing(car.contactSparkeList), 1);
  // The search result is used without a check against the end, which relies on the count above
  // having found at least one playing spark.
  const Ref<ParticleSystem>& first = *std::find_if(car.contactSparkeList.begin(), car.contactSparkeList.end(),
                                                   [](const auto& p) { return p->IsPlaying(); });
  EXPECT_NEAR(first->Object().Position().z, 29.5f, 0.6f) << "thrown where the car struck the wall";
}

TEST_F(CollisionSparksTest, WithEveryPoolSparkFlyingAFurtherHitShowsNone) {
  KVD_CarControllerV3& car = AddCar();
  for (int i = 0; i < 600 && car.contactSparkeList.empty(); ++i) Drive(car, 1, 0, 0, 1 / 60.0f);
  ASSERT_EQ(car.contactSparkeList.size(), 5u);
  // Starts the whole pool by hand, so that the next hit finds no free spark.
  for (const Ref<ParticleSystem>& spark : car.contactSparkeList) spark->Play();
  const std::vector<Vec3> before = [&] {
    std::vector<Vec3> at;
    for (const auto& spark : car.contactSparkeList) at.push_back(spark->Object().Position());
    return at;
  }();
  Drive(car, 0, 0, 0, 0.3f);
  // Switched on as a detector: a contact clears it, so the loop below ends at the moment of the
  // second hit.
  car.useNos = true;
  for (int i = 0; i < 20 && car.useNos; ++i) Drive(car, 1, 0, 0, 1 / 60.0f);  // back into the wall
  ASSERT_FALSE(car.useNos) << "the car struck the wall again";
  // If a spark had run out by now, the hit could have taken it fairly, and the positions below
  // would prove nothing.
  ASSERT_EQ(Playing(car.contactSparkeList), 5);
  for (size_t i = 0; i < before.size(); ++i) {
    EXPECT_LT(Distance(car.contactSparkeList[i]->Object().Position(), before[i]), 0.2f) << "spark " << i << " moved";
  }
}

}  // namespace
}  // namespace zt
