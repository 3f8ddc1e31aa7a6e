/*
 * Follows queued messages from insertion to sending, dropping or staying put, first without a
 * socket and then against the backend. The queue is keyed by timestamp and stored in the
 * preferences, next to a list of elements to delete that a worker clears. A new manager purges the
 * stored queue shortly after it starts, so the tests that insert elements first run 1.5 seconds to
 * get past that.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/base/clock.h"
#include "engine/base/json_fields.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/backend/emit_queue_manager.h"
#include "game/backend/login_system.h"
#include "game/backend/socket_manager.h"
#include "game/data/player_manager.h"
#include "tests/support/engine_test.h"
#include "tests/support/game_test.h"

namespace zt {
namespace {

// Builds a real backup request, then overrides type and timestamp so that a test can choose the
// kind of message and the key it is queued under.
EmitQueueElement Element(int type, int64_t timestamp) {
  DataBackupRequest backup;
  backup.gameData = R"({"cash":5})";
  EmitQueueElement element(EmitType::DatabaseBackupRequest, backup.ToJson(), Clock::UtcNow());
  element.Type = type;
  element.Timestamp = timestamp;
  return element;
}

class EmitQueueOffline : public EngineTest {
 protected:
  EmitQueueManager& Manager() { return Scenes::Active().Add("EmitQueue").Add<EmitQueueManager>(); }
  /// The compaction runs on a worker, so this waits on the wall clock as well as on frames.
  bool FramesUntil(const std::function<bool()>& condition) {
    // A real-time limit of 10 seconds ends the wait even if the worker never finishes, and the
    // short sleep gives it time to run between frames.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
      if (std::chrono::steady_clock::now() > end) return false;
      RunFrames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
};

TEST_F(EmitQueueOffline, WithoutASocketTheElementStaysQueuedAndTheRunStops) {
  EmitQueueManager& manager = Manager();
  RunSeconds(1.5f);  // Past the start-up purge.
  EmitQueueManager::Insert(Element(3, 1001));
  EmitQueueManager::Insert(Element(3, 1001));  // The same timestamp is queued once.
  RunSeconds(2.5f);
  EXPECT_FALSE(manager.IsRunning());
  ASSERT_EQ(EmitQueueManager::dataToEmit().size(), 1u);
  // An element listed here would be on its way out, so the refused one must not appear.
  EXPECT_TRUE(ExternalDatabase::Instance().elemsToDelete().empty()) << "nothing was lost unsent";
}

TEST_F(EmitQueueOffline, AKindWithoutASenderIsDroppedUnsent) {
  Manager();
  RunSeconds(1.5f);
  // No sender handles type 7, so the element leaves the queue even without a socket.
  EmitQueueManager::Insert(Element(7, 2002));
  ASSERT_TRUE(FramesUntil([] { return EmitQueueManager::dataToEmit().empty(); }));
  EXPECT_TRUE(ExternalDatabase::Instance().elemsToDelete().empty());
  RunSeconds(11);                              // A new run may start.
  EmitQueueManager::Insert(Element(3, 2003));  // Sent, and refused: no socket.
  RunSeconds(3);
  ASSERT_TRUE(FramesUntil([] { return ExternalDatabase::Instance().elemsToDelete().empty(); }));
  // 2002 was dropped and stays gone, while 2003 had a sender but no socket and is kept for another
  // try.
  const ExternalDatabase::EmitQueue left = EmitQueueManager::dataToEmit();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_TRUE(left.contains(2003));
}

TEST_F(EmitQueueOffline, TheStartupPurgeEmptiesAStoredQueueButLeavesAnEmptyOne) {
  ExternalDatabase::EmitQueue stored;
  stored[3003] = Element(3, 3003);
  // Stored before the manager is made, so that its purge finds something. The queue is still whole
  // after 0.5 seconds and empty after 1.5.
  EmitQueueManager::SetDataToEmit(stored);
  Manager();
  RunSeconds(0.5f);
  EXPECT_EQ(EmitQueueManager::dataToEmit().size(), 1u);
  RunSeconds(1);
  EXPECT_EQ(Prefs::GetString("emitQueue"), "{}");
}

class EmitQueueOnline : public GameTest {};

TEST_F(EmitQueueOnline, TheBackendTakesAQueuedBackupAndTheQueueEmpties) {
  ASSERT_TRUE(RunUntil(
      [] {
        const Ref<LoginSystem> login = LoginSystem::Instance();
        return login && login->loginPanel && login->loginPanel->ActiveSelf();
      },
      60));
  LoginSystem::Instance()->GuestLogin();
  ASSERT_TRUE(RunUntil([] { return OVSocketManager::alreadyConnected && EmitQueueManager::Instance(); }, 120));
  RunSeconds(1.5f);  // Past the start-up purge.
  EmitQueueManager::Insert(Element(3, Clock::UtcNow().FileTime()));
  ASSERT_TRUE(RunUntil([] { return Prefs::GetString("emitQueue") == "{}"; }, 30));
  // The sent element has also been cleared from the delete list, so nothing is left over in either
  // key.
  EXPECT_EQ(Prefs::GetString("elemsToDelete"), "[]");
}

}  // namespace
}  // namespace zt
