// What becomes of committed preferences when the process dies or the disk fills up.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "engine/prefs/prefs.h"
#include "tools/temporary_folder.h"

namespace zt {
namespace {

constexpr int kKeysPerCommit = 64;

/// Every key of commit `number` carries that number, so that a torn commit shows as a mix.
void StageCommit(int number) {
  Prefs::SetInt("commit", number);
  for (int key = 0; key < kKeysPerCommit; ++key) {
    Prefs::SetString(fmt::format("key{}", key), fmt::format("{}:{}", number, std::string(512 + key, 'x')));
  }
  // Keys come and go too.
  Prefs::DeleteKey(fmt::format("gone{}", number - 1));
  Prefs::SetInt(fmt::format("gone{}", number), number);
}

/// The number of the commit in the file, or a description of what is wrong with it.
std::variant<int, std::string> ReadCommit(const std::string& path) {
  Prefs::Open(path);
  if (!Prefs::OpeningNotice().empty()) return Prefs::OpeningNotice();
  const int number = Prefs::GetInt("commit", -1);
  for (int key = 0; key < kKeysPerCommit; ++key) {
    const std::string value = Prefs::GetString(fmt::format("key{}", key));
    if (value.substr(0, value.find(':')) != std::to_string(number)) {
      return fmt::format("key{} holds {} in commit {}", key, value.substr(0, 12), number);
    }
  }
  if (Prefs::HasKey(fmt::format("gone{}", number - 1)) || Prefs::GetInt(fmt::format("gone{}", number)) != number) {
    return fmt::format("the keys that come and go are wrong in commit {}", number);
  }
  Prefs::Close();
  return number;
}

/// A page shared with forked children.
template <class T>
T& SharedPage() {
  void* page = mmap(nullptr, sizeof(T), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (page == MAP_FAILED) throw std::runtime_error("mmap failed");
  return *new (page) T();
}

/// Runs `child` in a forked process and returns its exit status.
int InChild(const std::function<int()>& child) {
  const pid_t pid = fork();
  if (pid == 0) _exit(child());
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(PrefsCommit, AKilledProcessLeavesTheLastOrThePreviousCommitWhole) {
  TemporaryFolder folder;
  const std::string path = folder.Path() + "/prefs.sqlite";
  std::atomic<int>& committed = SharedPage<std::atomic<int>>();
  std::mt19937 random(7);
  int next = 1;
  for (int round = 0; round < 40; ++round) {
    committed = next - 1;
    const pid_t pid = fork();
    if (pid == 0) {
      Prefs::Open(path);
      for (int number = next;; ++number) {
        StageCommit(number);
        if (!Prefs::Commit()) _exit(3);
        committed = number;
      }
    }
    // Let it commit a few times, then kill it at some moment of a commit.
    int status = 0;
    while (committed < next + 2) {
      ASSERT_EQ(waitpid(pid, &status, WNOHANG), 0) << "the child stopped before it committed, with " << status;
      std::this_thread::yield();
    }
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself with " << status;

    const int last = committed;
    const auto found = ReadCommit(path);
    ASSERT_TRUE(std::holds_alternative<int>(found)) << "round " << round << ": " << std::get<std::string>(found);
    const int number = std::get<int>(found);
    // The commit under way when the process died may have landed whole.
    EXPECT_TRUE(number == last || number == last + 1) << "round " << round << ": " << number << " after " << last;
    next = number + 1;
  }
  munmap(&committed, sizeof(committed));
}

TEST(PrefsCommit, AFullDiskIsReportedAndLosesNothing) {
  TemporaryFolder folder;
  const std::string path = folder.Path() + "/prefs.sqlite";
  Prefs::Open(path);
  StageCommit(1);
  ASSERT_TRUE(Prefs::Commit());
  Prefs::Close();

  // A file-size limit is what a full disk looks like to the writer; it is set in a child, which alone it binds.
  const int status = InChild([&] {
    signal(SIGXFSZ, SIG_IGN);
    Prefs::Open(path);
    std::string report;
    Prefs::commitFailed.Bind([&](const std::string& message) { report = message; });
    const rlimit unlimited = {RLIM_INFINITY, RLIM_INFINITY};
    const rlimit full = {static_cast<rlim_t>(std::filesystem::file_size(path)), RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &full);
    Prefs::SetString("big", std::string(1 << 20, 'b'));
    StageCommit(2);
    if (Prefs::Commit()) return 10;
    if (report.find("could not be saved") == std::string::npos) return 11;
    // What failed to go out stays pending, and goes out once there is room.
    if (Prefs::GetInt("commit") != 2) return 12;
    setrlimit(RLIMIT_FSIZE, &unlimited);
    return Prefs::Commit() ? 0 : 13;
  });
  ASSERT_EQ(status, 0) << "10: no failure reported, 11: no message, 12: changes lost, 13: no retry";

  const auto found = ReadCommit(path);
  ASSERT_TRUE(std::holds_alternative<int>(found)) << std::get<std::string>(found);
  EXPECT_EQ(std::get<int>(found), 2);
}

TEST(PrefsCommit, AFailedCommitLeavesTheFileAsItWas) {
  TemporaryFolder folder;
  const std::string path = folder.Path() + "/prefs.sqlite";
  Prefs::Open(path);
  StageCommit(1);
  ASSERT_TRUE(Prefs::Commit());
  Prefs::Close();

  const int status = InChild([&] {
    signal(SIGXFSZ, SIG_IGN);
    Prefs::Open(path);
    const rlimit full = {static_cast<rlim_t>(std::filesystem::file_size(path)), RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &full);
    Prefs::SetString("big", std::string(1 << 20, 'b'));
    StageCommit(2);
    return Prefs::Commit() ? 1 : 0;
  });
  ASSERT_EQ(status, 0) << "the commit did not fail";
  const auto found = ReadCommit(path);
  ASSERT_TRUE(std::holds_alternative<int>(found)) << std::get<std::string>(found);
  EXPECT_EQ(std::get<int>(found), 1);
}

}  // namespace
}  // namespace zt
