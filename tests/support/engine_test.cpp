#include "tests/support/engine_test.h"

#include "content/content.h"
#include "engine/base/clock.h"
#include "engine/base/date_time.h"
#include "engine/base/failure.h"
#include "engine/base/math.h"
#include "engine/base/random.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene.h"
#include "engine/scene/search.h"
#include "game/data/orvane_prefs.h"
#include "game/traffic/tutorial/tutorial_manager.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_car_spawner.h"
#include "platform/traffic/traffic_spawner.h"

namespace zt {

EngineTest::EngineTest() : ownedEngine_(std::make_unique<Engine>()), engine(*ownedEngine_) {
  Clock::Simulate(DateTime::FromDate(2026, 3, 4, 12));
  Rng() = Random(1);
  Prefs::Close();
  Failures::Take();
}

EngineTest::~EngineTest() {
  engine.Quit();
  for (const std::string& failure : Failures::Take()) ADD_FAILURE() << failure;
}

void EngineTest::RunFrames(int count) {
  for (int i = 0; i < count; ++i) engine.Frame(frameSeconds);
}

void EngineTest::PressKey(Key key) {
  Input::FeedKey(key, true);
  RunFrames();
  Input::FeedKey(key, false);
  RunFrames();
}

void EngineTest::RunSeconds(float seconds) { RunFrames(RoundToInt(seconds / frameSeconds)); }

bool EngineTest::RunUntil(const std::function<bool()>& condition, float timeout) {
  for (double waited = 0; !condition(); waited += frameSeconds) {
    if (waited >= timeout) return false;
    RunFrames();
  }
  return true;
}

ContentTest::ContentTest() { RegisterContent(); }

KVD_CarControllerV3& ContentTest::StartTestStreet() {
  Scenes::Load("TestStreet");
  RunSeconds(3);
  Ref<KVD_CarSpawner> spawner = FindComponent<KVD_CarSpawner>();
  EXPECT_TRUE(spawner && spawner->car);
  return *spawner->car;
}

Ref<TutorialManager> ContentTest::StartTutorial() {
  frameSeconds = 0.02;
  OrvanePrefs::SetString("currentMode", "Tutorial");
  Scenes::Load("BigCityMeshCombine");
  if (!RunUntil([] { return static_cast<bool>(TutorialManager::Instance()); }, 30)) return {};
  if (Ref<TrafficSpawner> spawner = FindComponent<TrafficSpawner>()) spawner->amount = 0;
  Ref<TutorialManager> tutorial = TutorialManager::Instance();
  RunFrames(2);
  if (!tutorial || !tutorial->carControl) return {};
  tutorial->carControl->externalController = true;
  return tutorial;
}

bool ContentTest::AwaitNarration(const TutorialManager& tutorial) {
  return RunUntil([&] { return !tutorial.tutorialCanvas->ActiveSelf(); }, 60);
}

}  // namespace zt
