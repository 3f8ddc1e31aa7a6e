// The servers' stores under damage: at the opening, after a kill, inside a row, and changing under a running server.
#include "server/sql.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/base/log.h"
#include "server/backend/player_store.h"
#include "tools/temporary_folder.h"

namespace zt::server {
namespace {

namespace fs = std::filesystem;

/// The log's errors while it lives.
class LoggedErrors {
 public:
  LoggedErrors()
      : id_(Log::AddListener([this](LogLevel level, std::string_view message) {
          if (level == LogLevel::Error) lines_.emplace_back(message);
        })) {}
  ~LoggedErrors() { Log::RemoveListener(id_); }
  int Count(std::string_view part) const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                          [&](const std::string& line) { return line.find(part) != line.npos; }));
  }
  std::string All() const {
    std::string all;
    for (const std::string& line : lines_) all += line + "\n";
    return all;
  }

 private:
  std::vector<std::string> lines_;
  int id_;
};

std::string OrvaneId(int player) { return fmt::format("orvane-id-of-player-{:02}", player); }
std::string Profile(int player) {
  return fmt::format(R"({{"Cash":{},"marker":"profile-of-player-{:02}"}})", player, player);
}

/// Players 0 to `count` - 1, each saved once with a profile, a name and a state that can be told apart.
void Fill(PlayerStore& store, int count) {
  for (int player = 0; player < count; ++player) {
    store.Create(OrvaneId(player), fmt::format("name-of-player-{:02}", player));
    ASSERT_EQ(store.Save(OrvaneId(player), 1, Profile(player), fmt::format("name-of-player-{:02}", player)),
              PlayerStore::SaveResult::Saved);
    store.SetState(OrvaneId(player), Json::Object{{"marker", fmt::format("state-of-player-{:02}", player)}});
  }
}

void Overwrite(const std::string& path, std::streamoff at, const std::string& bytes) {
  std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
  file.seekp(at);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadAll(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

class StoreDamage : public testing::Test {
 protected:
  TemporaryFolder folder;
  const std::string path = folder.Path() + "/server.sqlite";
};

TEST_F(StoreDamage, ADamagedFileIsSetAsideOnceAndTheServerStarts) {
  const struct {
    const char* damage;
    std::function<void(const std::string&)> apply;
  } cases[] = {
      {"page 2 zeroed", [](const std::string& file) { Overwrite(file, 4096, std::string(4096, '\0')); }},
      {"a header of noise", [](const std::string& file) { Overwrite(file, 0, std::string(100, '\x5a')); }},
      {"cut to nothing", [](const std::string& file) { fs::resize_file(file, 0); }},
      {"cut to its first page", [](const std::string& file) { fs::resize_file(file, 4096); }},
  };
  for (const auto& c : cases) {
    fs::remove_all(folder.Path() + "/case");
    const std::string file = folder.Path() + "/case/server.sqlite";
    {
      PlayerStore store(file);
      Fill(store, 5);
    }
    c.apply(file);
    LoggedErrors errors;
    {
      PlayerStore store(file);
      EXPECT_EQ(store.PlayerCount(), 0) << c.damage;
      Fill(store, 1);
    }
    EXPECT_TRUE(fs::exists(file + ".damaged")) << c.damage;
    EXPECT_EQ(errors.Count("set aside"), 1) << c.damage << "\n" << errors.All();
    PlayerStore again(file);
    EXPECT_EQ(again.PlayerCount(), 1) << c.damage;
    EXPECT_EQ(errors.Count("set aside"), 1) << c.damage << ": a sound file is told of only once";
  }
}

// The write-ahead log of a killed server goes missing: every save that was acknowledged is already in the file.
TEST_F(StoreDamage, AKilledServerThatLosesItsLogKeepsEveryAcknowledgedSave) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    PlayerStore store(path);
    Fill(store, 40);
    ::kill(::getpid(), SIGKILL);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_TRUE(fs::exists(path + "-shm")) << "a killed server leaves its index";
  fs::remove(path + "-wal");
  LoggedErrors errors;
  PlayerStore store(path);
  ASSERT_EQ(store.PlayerCount(), 40);
  for (int player = 0; player < 40; ++player) EXPECT_EQ(store.Find(OrvaneId(player))->gameData, Profile(player));
  EXPECT_EQ(errors.Count("lost"), 0) << errors.All();
}

// Bytes changed inside a row pass SQLite's own check; the row's checks find them and name the column.
TEST_F(StoreDamage, DamageInsideARowIsFoundBeforeItIsServed) {
  const struct {
    const char* inside;
    const char* marker;
    bool served;
  } cases[] = {
      {"the profile", "profile-of-player-03", true},
      {"the state", "state-of-player-03", true},
      {"the name", "name-of-player-03", false},
  };
  for (const auto& c : cases) {
    fs::remove_all(folder.Path() + "/case");
    const std::string file = folder.Path() + "/case/server.sqlite";
    {
      PlayerStore store(file);
      Fill(store, 6);
    }
    // Every copy, as earlier versions of the row may linger in free space.
    const std::string bytes = ReadAll(file);
    ASSERT_NE(bytes.find(c.marker), std::string::npos) << c.inside;
    for (size_t at = bytes.find(c.marker); at != std::string::npos; at = bytes.find(c.marker, at + 1)) {
      Overwrite(file, static_cast<std::streamoff>(at), "P");
    }

    LoggedErrors errors;
    PlayerStore store(file);
    EXPECT_EQ(errors.Count("set aside"), 0) << c.inside << ": the file itself is sound";
    if (!c.served) {
      EXPECT_THROW(store.Find(OrvaneId(3)), std::runtime_error) << c.inside;
    } else {
      const std::optional<PlayerRecord> damaged = store.Find(OrvaneId(3));
      ASSERT_TRUE(damaged) << c.inside;
      EXPECT_EQ(damaged->gameData.empty(), std::string(c.inside) == "the profile") << c.inside;
      EXPECT_EQ(damaged->state.Has("marker"), std::string(c.inside) != "the state") << c.inside;
      EXPECT_EQ(errors.Count("player"), 1) << c.inside << "\n" << errors.All();
      // The next upload heals the row.
      EXPECT_EQ(store.Save(OrvaneId(3), 2, Profile(3), "name-of-player-03"), PlayerStore::SaveResult::Saved);
      EXPECT_EQ(store.Find(OrvaneId(3))->gameData, Profile(3)) << c.inside;
    }
    for (const int intact : {2, 4}) EXPECT_EQ(store.Find(OrvaneId(intact))->gameData, Profile(intact)) << c.inside;
  }
}

// The file shrinks, vanishes or is replaced while the server runs: nothing is acknowledged into the lost file, and
// what follows is kept in a new one.
TEST_F(StoreDamage, AFileChangedUnderTheServerIsNoticedAndANewOneKeepsWhatFollows) {
  const struct {
    const char* change;
    std::function<void(const std::string&)> apply;
    bool setAside;
  } cases[] = {
      {"truncated", [](const std::string& file) { fs::resize_file(file, 0); }, true},
      {"removed", [](const std::string& file) { fs::remove(file); }, false},
      {"replaced",
       [](const std::string& file) {
         std::ofstream(file + ".other") << "not a database";
         fs::rename(file + ".other", file);
       },
       true},
  };
  for (const auto& c : cases) {
    fs::remove_all(folder.Path() + "/case");
    const std::string file = folder.Path() + "/case/server.sqlite";
    LoggedErrors errors;
    {
      PlayerStore store(file);
      Fill(store, 20);
      c.apply(file);
      EXPECT_FALSE(store.Find(OrvaneId(0))) << c.change << ": the players of the lost file are gone from here on";
      EXPECT_EQ(store.Save(OrvaneId(1), 2, Profile(1), "name"), PlayerStore::SaveResult::Missing) << c.change;
      store.Create(OrvaneId(1), "name");
      EXPECT_EQ(store.Save(OrvaneId(1), 2, Profile(1), "name"), PlayerStore::SaveResult::Saved) << c.change;
    }
    EXPECT_EQ(errors.Count("while the server ran"), 1) << c.change << "\n" << errors.All();
    EXPECT_EQ(fs::exists(file + ".damaged"), c.setAside) << c.change;
    PlayerStore restarted(file);
    EXPECT_EQ(restarted.PlayerCount(), 1) << c.change;
    EXPECT_EQ(restarted.Find(OrvaneId(1))->gameData, Profile(1)) << c.change;
  }
}

TEST_F(StoreDamage, StoresAreTheOwnersAlone) {
  {
    PlayerStore store(path);
    Fill(store, 1);
    for (const std::string& name : {path, path + "-wal", path + "-shm"}) {
      EXPECT_EQ(fs::status(name).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write)
          << name;
    }
  }
}

}  // namespace
}  // namespace zt::server
