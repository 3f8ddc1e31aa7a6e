#include "tests/support/engine_test.h"

#include <algorithm>
#include <chrono>

#include "content/content.h"
#include "engine/application.h"
#include "engine/base/clock.h"
#include "engine/base/geometry.h"
#include "engine/base/date_time.h"
#include "engine/base/failure.h"
#include "engine/base/math.h"
#include "engine/base/random.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/widgets/rect_transform.h"
#include "game/data/orvane_prefs.h"
#include "game/levels/level_loader.h"
#include "game/levels/start_point_script.h"
#include "game/traffic/tutorial/tutorial_manager.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_car_spawner.h"
#include "platform/traffic/traffic_spawner.h"

namespace zt {

bool Apart(const Rect& a, const Rect& b) {
  constexpr float kSlack = 0.5f;
  return a.x + a.width <= b.x + kSlack || b.x + b.width <= a.x + kSlack || a.y + a.height <= b.y + kSlack ||
         b.y + b.height <= a.y + kSlack;
}

bool Apart(const ScreenBox& a, const ScreenBox& b) {
  constexpr float kSlack = 0.5f;
  return a.right <= b.left + kSlack || b.right <= a.left + kSlack || a.top <= b.bottom + kSlack ||
         b.top <= a.bottom + kSlack;
}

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
  const auto start = std::chrono::steady_clock::now();
  for (double waited = 0; !condition(); waited += frameSeconds) {
    const double realWaited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (waited >= timeout && realWaited >= leastRealWait) return false;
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

Ref<StartPointScript> ContentTest::StartOfflineLevel(const std::string& id, const char* city) {
  OrvanePrefs::SetString("currentMode", "offlineGameplay");
  OrvanePrefs::SetString("loadingLevel", id);
  OrvanePrefs::SetString(LevelLoader::loadingLevel, id);
  OrvanePrefs::SetString("levelHeader", id.substr(0, 2));
  OrvanePrefs::SetString("levelCount", id.substr(2));
  // Each level draws its traffic from the same seed, whichever levels ran before it.
  Rng() = Random(7);
  StartPointScript::activeScript = {};
  Scenes::Load(city);
  frameSeconds = 0.02;
  const bool came = RunUntil([] { return StartPointScript::activeScript && StartPointScript::activeScript->bus; }, 15);
  EXPECT_TRUE(came) << "level " << id << " never started";
  return came ? StartPointScript::activeScript : Ref<StartPointScript>{};
}

void ContentTest::OpenOnlineCity() {
  Screen::SetSize(1280, 720);
  OrvanePrefs::SetString("currentMode", "onlineGameplay");
  Scenes::Load("OnlineGameplay");
  RunFrames(2);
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
