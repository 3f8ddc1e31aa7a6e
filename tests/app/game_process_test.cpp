// The game's program as the player starts it, in a process of its own.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/game.h"
#include "tools/temporary_folder.h"

extern char** environ;

namespace zt {
namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream file(path);
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

/// The game, with no display, its standard error going to a file.
class GameProcess {
 public:
  GameProcess(const std::string& dataFolder, const std::string& errors) {
    const std::string program = (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "zentaro").string();
    std::vector<std::string> arguments = {program, "--data", dataFolder};
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~GameProcess() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      Wait();
    }
  }

  bool Started() const { return pid_ > 0; }
  void Signal(int signal) const { kill(pid_, signal); }
  /// The exit status, or 128 + the signal that ended it.
  int Wait() {
    int status = 0;
    waitpid(std::exchange(pid_, -1), &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

 private:
  pid_t pid_ = -1;
};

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
  GameProcess first(data, folder.Path() + "/first.txt");
  ASSERT_TRUE(first.Started());
  // The window is up once the renderer has said what it draws with.
  ASSERT_TRUE(WaitFor([&] { return ReadAll(log).find("drawing with") != std::string::npos; }))
      << ReadAll(folder.Path() + "/first.txt");

  GameProcess second(data, folder.Path() + "/second.txt");
  EXPECT_EQ(second.Wait(), 1);
  const std::string refusal = ReadAll(folder.Path() + "/second.txt");
  EXPECT_NE(refusal.find("already running"), std::string::npos) << refusal;
  EXPECT_NE(refusal.find("--data DIR"), std::string::npos) << refusal;

  first.Signal(SIGTERM);
  EXPECT_EQ(first.Wait(), 0) << ReadAll(folder.Path() + "/first.txt");
  EXPECT_NE(ReadAll(log).find("Zentaro ends"), std::string::npos) << ReadAll(log);
  EXPECT_EQ(ReadAll(log).find("FAILURE"), std::string::npos) << ReadAll(log);
}

}  // namespace
}  // namespace zt
