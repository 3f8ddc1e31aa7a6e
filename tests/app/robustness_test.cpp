// The game killed outright in the middle of its work, and its saved progress damaged or lost between two starts.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/game.h"
#include "engine/base/random.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/routine.h"
#include "platform/security/protected_store.h"
#include "server/backend/player_store.h"
#include "tests/support/child_process.h"
#include "tools/temporary_folder.h"

namespace zt {
namespace {

constexpr const char* kSignInAsGuest = R"(until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 20
tap "PLAY AS GUEST"
wait 2
)";

// Buys the golf in the showroom for 22,000, leaving 8,000 of 30,000.
constexpr const char* kBuyTheGolf = R"(tap "/MenuCanvas/Home/SideButtons/GarageButton"
until-text "SHOWROOM"
wait 2
tap "/MenuCanvas/Screens/Garage/Panels/Header/ShowroomButton"
until-text "ALL CARS"
wait 2
tap "/MenuCanvas/Screens/Garage/Panels/Categories/Category_HATCHBACK"
wait 1
tap "/MenuCanvas/Screens/Garage/Panels/CarList/Cars/Content/golf"
wait 1
tap "/MenuCanvas/Screens/Garage/Panels/CarInfo/Buttons/BuyButton"
until-text "BUY CAR"
tap "/MenuCanvas/Screens/CarPurchasePanel/Panel/Body/Answers/Yes"
expect-pref "Cash" 8000
)";

// A guest buys a car for 22,000 of its 30,000 and then skips the first time-attack level for 15 of its 100 gold,
// which counts as a win.
const std::string kPurchaseAndWin = std::string(kSignInAsGuest) + R"(set-pref "Cash" 30000
set-pref "Gold" 100
)" + kBuyTheGolf + R"(wait 5
tap "BACK"
wait 1
tap "PLAY"
wait 0.5
tap "/MenuCanvas/Screens/LevelMenu/Panel/Body/Families/Family_ta"
wait 0.5
tap "1"
until-scene "BigCityMeshCombine" 60
wait 3
key-down Escape
wait 0.2
key-up Escape
until-text "SKIP LEVEL"
tap "SKIP LEVEL"
expect-pref "Gold" 85
until-scene "BigCityMeshCombine" 60
wait 3
)";

// Starting again reaches the menu and signs in by itself.
constexpr const char* kStartAgain = R"(until-scene "0-ASIL MENU" 60
wait 5
)";

void Write(const std::string& path, std::string_view text) { std::ofstream(path) << text; }

/// What the saved progress holds of the script's purchase and win.
struct Progress {
  int cash = 0;
  int gold = 0;
  bool ownsGolf = false;
  std::string openLevels;

  static Progress Read(const std::string& dataFolder) {
    Prefs::Open(Game::PrefsPath(dataFolder));
    Progress progress{Prefs::GetInt("Cash", 2000), Prefs::GetInt("Gold", 50), false, Prefs::GetString("openLevels")};
    progress.ownsGolf = Prefs::GetString("Cars").find("\"golf\"") != std::string::npos;
    Prefs::Close();
    return progress;
  }
  std::string Describe() const {
    return fmt::format("cash {}, gold {}, golf {}, open levels {}", cash, gold, ownsGolf ? "owned" : "not owned",
                       openLevels);
  }
};

class KilledGame : public testing::Test {
 protected:
  /// Plays `script` on `data` to its end; the exit status.
  int PlayToTheEnd(const std::string& data, const std::string& script, const std::string& output) {
    ChildProcess player("zentaro-script", {script, "--data", data}, output);
    return player.Wait();
  }

  TemporaryFolder folder;
};

TEST_F(KilledGame, StartsAgainWithTheProgressOfBeforeOrAfterEachPurchaseAndWin) {
  const std::string script = folder.Path() + "/purchase.zs", again = folder.Path() + "/again.zs";
  Write(script, kPurchaseAndWin);
  Write(again, kStartAgain);

  // A whole run gives the state after, and how long a run takes.
  const std::string whole = folder.Path() + "/whole";
  const auto started = std::chrono::steady_clock::now();
  ASSERT_EQ(PlayToTheEnd(whole, script, folder.Path() + "/whole.txt"), 0) << ReadAll(folder.Path() + "/whole.txt");
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  const Progress after = Progress::Read(whole);
  ASSERT_TRUE(after.ownsGolf && after.cash == 8000 && after.gold == 85) << after.Describe();

  // Each kill at a random moment of its own twelfth of the run, so that some fall around the purchase and the win.
  Random random(20261228);
  constexpr int kKills = 12;
  std::vector<double> moments;
  for (int i = 0; i < kKills; ++i) moments.push_back(seconds * (i + random.Value()) / kKills);
  for (size_t kill = 0; kill < moments.size(); ++kill) {
    const double at = std::max(0.0, moments[kill]);
    const std::string data = folder.Path() + "/killed" + std::to_string(kill);
    const std::string output = data + ".txt";
    {
      ChildProcess player("zentaro-script", {script, "--data", data}, output);
      std::this_thread::sleep_for(std::chrono::duration<double>(at));
      player.Signal(SIGKILL);
      player.Wait();
    }
    if (!std::filesystem::exists(Game::PrefsPath(data))) continue;  // Killed before the game opened its folder.
    const Progress killed = Progress::Read(data);
    const std::string where = fmt::format("killed after {:.2f} of {:.2f} s: {}", at, seconds, killed.Describe());
    EXPECT_EQ(killed.ownsGolf, killed.cash == after.cash) << where;
    EXPECT_EQ(killed.gold == after.gold, killed.openLevels == after.openLevels) << where;

    ASSERT_EQ(PlayToTheEnd(data, again, output), 0) << where << "\n" << ReadAll(output);
    const Progress restarted = Progress::Read(data);
    EXPECT_EQ(restarted.ownsGolf, restarted.cash == after.cash) << where << "; started again: " << restarted.Describe();
    EXPECT_EQ(restarted.gold == after.gold, restarted.openLevels == after.openLevels)
        << where << "; started again: " << restarted.Describe();
  }
}

// The first run buys a car, which uploads the profile; between the runs the saved progress is damaged or deleted. The
// backend answers on a thread of its own, in real time, which the game's frames outrun under load: the run ends only
// once the backend holds the profile with the car.
const std::string kBuyAndUpload = std::string(kSignInAsGuest) + R"(set-pref "Cash" 30000
)" + kBuyTheGolf + R"(upload-profile 60
)";

constexpr const char* kComeBack = R"(until-scene "0-ASIL MENU" 60
until-text "SAVED PROGRESS" 20
until-text "Your profile came back from the cloud." 60
expect-pref "Cash" 8000
expect-pref "CurrentCar" "golf"
)";

TEST_F(KilledGame, DamagedOrDeletedProgressIsToldAndComesBackFromTheCloud) {
  const std::string buy = folder.Path() + "/buy.zs", back = folder.Path() + "/back.zs";
  Write(buy, kBuyAndUpload);
  Write(back, kComeBack);
  for (const bool damaged : {true, false}) {
    const std::string data = folder.Path() + (damaged ? "/damaged" : "/deleted");
    const std::string output = data + ".txt";
    ASSERT_EQ(PlayToTheEnd(data, buy, output), 0) << ReadAll(output);
    const std::string prefs = Game::PrefsPath(data);
    if (damaged) {
      std::fstream file(prefs, std::ios::in | std::ios::out | std::ios::binary);
      file.seekp(0);
      file << std::string(4096, '\x5a');
    } else {
      std::filesystem::remove(prefs);
    }
    EXPECT_EQ(PlayToTheEnd(data, back, output), 0) << (damaged ? "damaged" : "deleted") << "\n" << ReadAll(output);
  }
}

// A lost or damaged sign-in makes a new guest, who keeps the progress on this device and uploads it: the run waits
// for the backend's answer, not for a time.
constexpr const char* kKeepsTheProgress = R"(until-scene "0-ASIL MENU" 60
until-log "--- User Saved To Server ---" 60
expect-pref "Cash" 8000
expect-pref "CurrentCar" "golf"
)";

const std::string kToldOfTheSignIn = std::string(R"(until-scene "0-ASIL MENU" 60
until-text ")") + ProtectedStore::kSignInLost +
                                     R"(" 20
tap "/MenuCanvas/Screens/SavedProgressNotice/Panel/Header/CloseSlot/Close"
until-no-text ")" + ProtectedStore::kSignInLost + R"(" 20
until-text "PLAY AS GUEST" 20
tap "PLAY AS GUEST"
)" + kKeepsTheProgress;

void ChangePrefs(const std::string& data, const std::function<void()>& change) {
  Prefs::Open(Game::PrefsPath(data));
  change();
  Prefs::Commit();
  Prefs::Close();
}

void ZeroPage2(const std::string& path) {
  std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
  file.seekp(4096);
  file << std::string(4096, '\0');
}

// Between two starts after an upload, each case damages one store of the data folder: the game starts, says so, and
// loses nothing that the cloud or the device still holds.
TEST_F(KilledGame, DamageToAnyStoreIsToldAndLosesNothing) {
  namespace fs = std::filesystem;
  const std::string buy = folder.Path() + "/buy.zs", first = folder.Path() + "/first";
  Write(buy, kBuyAndUpload);
  ASSERT_EQ(PlayToTheEnd(first, buy, first + ".txt"), 0) << ReadAll(first + ".txt");

  // The player's id is the backend's only credential: it is never logged, and every file is the owner's alone.
  Prefs::Open(Game::PrefsPath(first));
  const std::string orvaneId = Prefs::GetString("OrvaneId");
  Prefs::Close();
  ASSERT_GE(orvaneId.size(), 16u);
  EXPECT_EQ(ReadAll(first + "/zentaro.log").find(orvaneId), std::string::npos);
  EXPECT_EQ(fs::status(first).permissions() & fs::perms::all, fs::perms::owner_all);
  for (const fs::directory_entry& file : fs::directory_iterator(first)) {
    EXPECT_EQ(file.status().permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none)
        << file.path();
  }

  const struct {
    const char* name;
    std::function<void(const std::string& data)> damage;
    const std::string& script;
    bool sameAccount;  ///< Whether the device keeps its account, or signs in as a new guest.
  } cases[] = {
      {"cars",
       [](const std::string& data) {
         ChangePrefs(data, [] {
           std::string cars = Prefs::GetString("Cars");
           cars[cars.rfind('"')] = '}';  // one byte
           Prefs::SetString("Cars", cars);
         });
       },
       kComeBack, true},
      {"cash unreadable", [](const std::string& data) { ChangePrefs(data, [] { Prefs::SetString("Cash", "8000"); }); },
       kComeBack, true},
      {"cash negative", [](const std::string& data) { ChangePrefs(data, [] { Prefs::SetInt("Cash", -8000); }); },
       kComeBack, true},
      {"prefs a folder",
       [](const std::string& data) {
         fs::remove(Game::PrefsPath(data));
         fs::create_directory(Game::PrefsPath(data));
       },
       kComeBack, true},
      {"sign-in removed", [](const std::string& data) { fs::remove(data + "/sign_in.sqlite"); }, kKeepsTheProgress,
       false},
      {"sign-in page 2", [](const std::string& data) { ZeroPage2(data + "/sign_in.sqlite"); }, kKeepsTheProgress,
       false},
      {"server page 2", [](const std::string& data) { ZeroPage2(data + "/server.sqlite"); }, kKeepsTheProgress, true},
      {"secrets", [](const std::string& data) { Write(data + "/secrets.json", "{\"store_key\":"); }, kToldOfTheSignIn,
       false},
      {"protected store", [](const std::string& data) { Write(data + "/protected.bin", "noise"); }, kToldOfTheSignIn,
       false},
  };
  std::vector<std::unique_ptr<ChildProcess>> players;
  for (const auto& c : cases) {
    const std::string data = folder.Path() + "/" + c.name;
    fs::copy(first, data, fs::copy_options::recursive);
    fs::remove(data + "/zentaro.lock");
    c.damage(data);
    Write(data + ".zs", c.script);
    players.push_back(std::make_unique<ChildProcess>(
        "zentaro-script", std::vector<std::string>{data + ".zs", "--data", data}, data + ".txt"));
  }
  for (size_t i = 0; i < std::size(cases); ++i) {
    const std::string data = folder.Path() + "/" + cases[i].name;
    EXPECT_EQ(players[i]->Wait(), 0) << cases[i].name << "\n" << ReadAll(data + ".txt");
    Prefs::Open(Game::PrefsPath(data));
    const std::string account = Prefs::GetString("OrvaneId");
    Prefs::Close();
    EXPECT_EQ(account == orvaneId, cases[i].sameAccount) << cases[i].name;
    // The cloud holds the device's progress under the account that the device now uses.
    server::PlayerStore cloud(data + "/server.sqlite");
    const std::optional<server::PlayerRecord> uploaded = cloud.Find(account);
    ASSERT_TRUE(uploaded) << cases[i].name;
    EXPECT_NE(uploaded->gameData.find("golf"), std::string::npos) << cases[i].name;
  }
}

}  // namespace
}  // namespace zt
