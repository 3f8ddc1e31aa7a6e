#include "tests/support/engine_test.h"

#include "content/content.h"
#include "engine/base/clock.h"
#include "engine/base/failure.h"
#include "engine/base/random.h"
#include "engine/prefs/prefs.h"

namespace zt {

EngineTest::EngineTest() {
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

void EngineTest::RunSeconds(float seconds) { RunFrames(RoundToInt(seconds / frameSeconds)); }

bool EngineTest::RunUntil(const std::function<bool()>& condition, float timeout) {
  for (double waited = 0; !condition(); waited += frameSeconds) {
    if (waited >= timeout) return false;
    RunFrames();
  }
  return true;
}

ContentTest::ContentTest() { RegisterContent(); }

}  // namespace zt
