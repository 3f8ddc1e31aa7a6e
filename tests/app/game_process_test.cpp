// The game's program as the player starts it, in a process of its own.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <functional>
#include <thread>

#include "app/game.h"
#include "engine/scene/routine.h"
#include "tests/support/child_process.h"
#include "tools/temporary_folder.h"

namespace zt {
namespace {

// Looks up to 600 times with 50 ms between, so it gives up after about 30 seconds plus the time
// the looks take; it returns as soon as the condition holds.
bool WaitFor(const std::function<bool()>& condition) {
  for (int tries = 0; tries < 600; ++tries) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

TEST(GameProcess, RefusesASecondGameOnItsDataFolderAndEndsCleanlyOnSigterm) {
  TemporaryFolder folder;
  const std::string data = folder.Path() + "/data";
  const std::string log = Game::LogPath(data);
  ChildProcess first("zentaro", {"--data", data}, folder.Path() + "/first.txt");
  ASSERT_TRUE(first.Started());
  // The window is up once the renderer has said what it draws with.
  ASSERT_TRUE(WaitFor([&] { return ReadAll(log).find("drawing with") != std::string::npos; }))
      << ReadAll(folder.Path() + "/first.txt");

  ChildProcess second("zentaro", {"--data", data}, folder.Path() + "/second.txt");
  // The first game still holds the folder, so the second has to end by itself; nothing signals it.
  EXPECT_EQ(second.Wait(), 1);
  const std::string refusal = ReadAll(folder.Path() + "/second.txt");
  EXPECT_NE(refusal.find("already running"), std::string::npos) << refusal;
  EXPECT_NE(refusal.find("--data DIR"), std::string::npos) << refusal;

  // Left to its default action, SIGTERM would end the process without an exit status of its own;
  // status 0 and the closing log line show an orderly end. The log is read after the wait, when
  // nothing more is written to it.
  first.Signal(SIGTERM);
  EXPECT_EQ(first.Wait(), 0) << ReadAll(folder.Path() + "/first.txt");
  EXPECT_NE(ReadAll(log).find("Zentaro ends"), std::string::npos) << ReadAll(log);
  EXPECT_EQ(ReadAll(log).find("FAILURE"), std::string::npos) << ReadAll(log);
}

}  // namespace
}  // namespace zt
