#include <map>

#include "engine/base/clock.h"
#include "engine/base/math.h"
#include "engine/scene/scene_object.h"
#include "game/vehicle/kvd_relay_network.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "tests/game/vehicle/car_fixture.h"

namespace zt {
namespace {

class RelayNetworkTest : public CarTest {
 protected:
  RelayNetworkTest() {
    SceneObject::Create("Registry").Add<KVD_SceneManager>();
    AddGround();
  }
};

// The owner's car and its copy on another player's screen, with the packets handed over ten times a second: at once,
// or a slow line's third of a second after they were sent, which the copy learns from their stamp and predicts over.
// The copy is shown a lane to the side, so that the two never touch.
class RemoteCopyTest : public RelayNetworkTest, public testing::WithParamInterface<int> {};

TEST_P(RemoteCopyTest, ARemoteCopyFollowsWithinACarsLengthAtCitySpeed) {
  const int lateFrames = GetParam();
  const Vec3 lane{4, 0, 0};
  KVD_CarControllerV3& own = AddCar("m1", {0, 0.05f, 0});
  // Out of a room the car ships its stream switched off; in a room it runs.
  KVD_RelayNetwork& ownStream = own.Object().Require<KVD_RelayNetwork>();
  ownStream.SetEnabled(true);
  KVD_CarControllerV3* copy = nullptr;
  const cars::CarSpec& spec = cars::CarSpecOf("m1");
  SceneObject::Create("m1 copy", [&](SceneObject& root) {
    root.SetPosition(Vec3{0, 0.05f, 0} + lane);
    copy = &cars::BuildCarRig(root, spec);
    root.Require<KVD_RelayNetwork>().isMine = false;
  });
  KVD_RelayNetwork& copyStream = copy->Object().Require<KVD_RelayNetwork>();
  copyStream.SetEnabled(true);
  RunFrames(2);
  EXPECT_TRUE(copy->Enabled()) << "every copy's controller runs";
  EXPECT_TRUE(copy->externalController);
  EXPECT_EQ(KVD_SceneManager::Instance()->activePlayerVehicle.Get(), &own) << "a copy never takes the player's car";
  std::map<int, CarStreamState> onTheirWay;  // By the frame of their arrival.
  float worst = 0;
  for (int i = 0; i < 600; ++i) {
    own.gasInput = own.speed < 50 ? 1.0f : 0.3f;
    own.steerInput = i > 300 && i < 360 ? 0.5f : 0;
    RunFrames();
    if (i % 6 == 0) {
      CarStreamState sent = ownStream.GetValues();
      sent.position += lane;
      onTheirWay[i + lateFrames] = sent;
    }
    if (auto arrived = onTheirWay.find(i); arrived != onTheirWay.end()) {
      copyStream.Read(arrived->second, lateFrames * Clock::kFixedDeltaTime);
      onTheirWay.erase(arrived);
    }
    if (i > 120) worst = std::max(worst, Distance(own.Object().Position() + lane, copy->Object().Position()));
  }
  EXPECT_GT(own.speed, 40);
  EXPECT_LT(worst, 4.0f);
}

INSTANTIATE_TEST_SUITE_P(PacketsFramesOnTheirWay, RemoteCopyTest, testing::Values(0, 15));

// The owner's game stands for two seconds, in which his car goes on by a third of a second (the longest frame), and
// sends nothing; a slow line brings each state a sixth of a second late. The copy waits once a second has passed
// without news instead of driving on, and comes back to the car without a jump.
TEST_F(RelayNetworkTest, ACopyWaitsThroughItsOwnersSilenceAndComesBackWithoutAJump) {
  KVD_CarControllerV3& source = AddCar("m1", {-8, 0.05f, 0});
  KVD_RelayNetwork& sourceStream = source.Object().Require<KVD_RelayNetwork>();
  sourceStream.SetEnabled(true);
  KVD_CarControllerV3* copy = nullptr;
  SceneObject::Create("m1 copy", [&](SceneObject& root) {
    root.SetPosition({0, 0.05f, 0});
    copy = &cars::BuildCarRig(root, cars::CarSpecOf("m1"));
    root.Require<KVD_RelayNetwork>().isMine = false;
  });
  KVD_RelayNetwork& copyStream = copy->Object().Require<KVD_RelayNetwork>();
  copyStream.SetEnabled(true);
  RunFrames(2);
  const CarStreamState standing = sourceStream.GetValues();
  const float speed = 14;  // m/s, about 50 km/h
  const float age = 10 * Clock::kFixedDeltaTime;
  const float start = Clock::Time();
  const float silentFrom = start + 4, silentTo = silentFrom + 2;
  // Where the owner has his car: it stands still for all but the last third of a second of his silence.
  const auto ownerAt = [&](float time) {
    const float driven = time < silentFrom  ? time - start
                         : time < silentTo ? silentFrom - start + std::max(time - silentTo + 1.0f / 3, 0.0f)
                                           : time - start - 2 + 1.0f / 3;
    return Vec3{0, standing.position.y, speed * driven};
  };
  float largestStep = 0, farthestAhead = 0;
  Vec3 last = copy->Object().Position();
  for (int frame = 0; Clock::Time() < silentTo + 3; ++frame) {
    const float now = Clock::Time();
    if (frame % 6 == 0 && (now < silentFrom || now >= silentTo)) {
      CarStreamState state = standing;
      state.position = ownerAt(now - age);
      state.velocity = {0, 0, speed};
      ASSERT_TRUE(copyStream.Read(state, age));
    }
    RunFrames();
    const Vec3 at = copy->Object().Position();
    if (Clock::Time() > start + 2) {
      largestStep = std::max(largestStep, Distance(at, last));
      farthestAhead = std::max(farthestAhead, at.z - ownerAt(Clock::Time()).z);
    }
    last = at;
  }
  EXPECT_LT(farthestAhead, speed * 0.8f) << "a second's prediction at most, less what the owner drove";
  EXPECT_LT(largestStep, 1.0f) << "a frame at 50 km/h moves the car a quarter of a metre";
  EXPECT_LT(Distance(copy->Object().Position(), ownerAt(Clock::Time())), 1.5f);
}

TEST_F(RelayNetworkTest, PacketsWithValuesOutOfRangeAreDropped) {
  KVD_CarControllerV3& own = AddCar("m1", {0, 0.05f, 0});
  KVD_RelayNetwork& stream = own.Object().Require<KVD_RelayNetwork>();
  stream.SetEnabled(true);
  RunFrames();
  const CarStreamState good = stream.GetValues();
  ASSERT_TRUE(good.IsValid());
  struct Case {
    const char* what;
    void (*spoil)(CarStreamState&);
  };
  const Case cases[] = {
      {"gear past the box", [](CarStreamState& s) { s.currentGear = s.totalGears; }},
      {"negative gear", [](CarStreamState& s) { s.currentGear = -1; }},
      {"no gears", [](CarStreamState& s) { s.totalGears = 0; }},
      {"huge box", [](CarStreamState& s) { s.totalGears = 100000; }},
      {"direction", [](CarStreamState& s) { s.direction = 0; }},
      {"indicator", [](CarStreamState& s) { s.indicatorsOn = 7; }},
      {"NaN input", [](CarStreamState& s) { s.gasInput = std::nanf(""); }},
      {"infinite position", [](CarStreamState& s) { s.position.x = kInfinity; }},
  };
  for (const Case& c : cases) {
    CarStreamState bad = good;
    c.spoil(bad);
    EXPECT_FALSE(stream.Read(bad)) << c.what;
  }
  EXPECT_TRUE(stream.Read(good));
}

// An AI car's copy follows its owner's stream but keeps the control flags that its AI driver gave it.
TEST_F(RelayNetworkTest, AnAiCarsCopyFollowsAndKeepsItsControlFlags) {
  KVD_CarControllerV3& own = AddCar("m1", {0, 0.05f, 0});
  KVD_RelayAINetwork& ownStream = own.Object().Add<KVD_RelayAINetwork>();
  KVD_CarControllerV3* copy = nullptr;
  SceneObject::Create("m1 copy", [&](SceneObject& root) {
    root.SetPosition({6, 0.05f, 0});
    copy = &cars::BuildCarRig(root, cars::CarSpecOf("m1"));
    root.Add<KVD_RelayAINetwork>().isMine = false;
    root.Add<KVD_Relay_AIController>();
  });
  copy->externalController = true;
  copy->canControl = true;
  copy->SetEnabled(true);
  KVD_RelayAINetwork& copyStream = copy->Object().Require<KVD_RelayAINetwork>();
  RunFrames(2);
  ASSERT_TRUE(copyStream.Enabled());
  own.aPark = true;
  for (int i = 0; i < 300; ++i) {
    own.gasInput = 1;
    RunFrames();
    if (i % 6 == 0) {
      ASSERT_TRUE(copyStream.Read(ownStream.GetValues()));
    }
  }
  EXPECT_LT(Distance(own.Object().Position(), copy->Object().Position()), 4.0f);
  EXPECT_TRUE(copy->externalController);
  EXPECT_TRUE(copy->canControl);
  EXPECT_FALSE(copy->aPark) << "the parking value is no part of an AI stream";

  CarStreamState sixWheels = ownStream.GetValues();
  sixWheels.cambers.resize(6, 0);
  EXPECT_FALSE(copyStream.Read(sixWheels));
}

}  // namespace
}  // namespace zt
