#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/base/ref.h"
#include "engine/widgets/rect_transform.h"

namespace zt {

class Engine;
class KVD_CarControllerV3;
enum class Key;
struct Rect;
class SceneObject;
class StartPointScript;
class TutorialManager;

/// Whether two rectangles on the screen stand clear of each other; edges that touch, within half a pixel, do.
bool Apart(const Rect& a, const Rect& b);
bool Apart(const ScreenBox& a, const ScreenBox& b);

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
  /// False when the condition still does not hold after `timeout` game seconds and `leastRealWait` real ones.
  bool RunUntil(const std::function<bool()>& condition, float timeout = 10);

 private:
  // Made before, and ended after, everything the test sets up.
  std::unique_ptr<Engine> ownedEngine_;

 protected:
  Engine& engine;
  double frameSeconds = 1.0 / 60;
  /// Real seconds that `RunUntil` waits at least before it gives up, so that what answers on threads of its own
  /// (the game's sockets) has had its time however fast the frames run.
  double leastRealWait = 0;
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
  /// Opens the offline level `id` (such as "cd1") in `city`, as its family's screen does, with frames of 0.02 s,
  /// and gives the level's start once its bus is there; the test fails, and it is empty, when none came.
  Ref<StartPointScript> StartOfflineLevel(const std::string& id, const char* city = "BigCityMeshCombine");
  /// Opens the online city's scene, on a screen of 1280 by 720, with no room joined: its screens and panels as they
  /// stand before the game puts the player in a room.
  void OpenOnlineCity();
};

}  // namespace zt
