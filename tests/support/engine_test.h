#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/base/ref.h"

namespace zt {

class Engine;
class KVD_CarControllerV3;
enum class Key;
class TutorialManager;

/// A headless engine with an empty scene, a simulated clock and preferences in memory. A failure that the engine
/// catches fails the test, unless the test takes it with `Failures::Take`. The fixture can own listeners.
class EngineTest : public testing::Test, public Tracked {
 protected:
  EngineTest();
  ~EngineTest() override;

  void RunFrames(int count = 1);
  void RunSeconds(float seconds);
  /// Holds the key down for one frame, then lets it go for one.
  void PressKey(Key key);
  /// False when the condition still does not hold after `timeout` seconds.
  bool RunUntil(const std::function<bool()>& condition, float timeout = 10);

 private:
  // Made before, and ended after, everything the test sets up.
  std::unique_ptr<Engine> ownedEngine_;

 protected:
  Engine& engine;
  double frameSeconds = 1.0 / 60;
};

/// The same with all content registered, but with no servers and no scene loaded. For the whole game, see `GameTest`.
class ContentTest : public EngineTest {
 protected:
  ContentTest();

  /// Opens the driving lesson over the big city without town cars, at its first step, with its car left to the
  /// test's own keys; empty when the lesson or its car does not come.
  Ref<TutorialManager> StartTutorial();
  /// False when the lesson's narration screen is still up after a minute.
  bool AwaitNarration(const TutorialManager& tutorial);
  /// Opens the test street and gives the player's car once it has been spawned and settled; the test fails when
  /// no car came.
  KVD_CarControllerV3& StartTestStreet();
};

}  // namespace zt
