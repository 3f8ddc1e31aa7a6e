/*
 * Feeds hand-built server replies to PlayerManager::HandleUserData and checks which profile
 * survives, the local or the cloud one. The call changes Database itself and returns what is left
 * to do, such as an upload, a backup or missions to reset. The outcome rests on the save numbers,
 * the new-account flag and whether the cloud text can be read, while a ban or an ordered reset
 * wipes the local profile. PlayerManager's state is static, so the fixture resets it before each
 * test.
 */
#include "game/data/player_manager.h"

#include "engine/base/json_fields.h"
#include "engine/prefs/prefs.h"
#include "game/backend/response.h"
#include "game/core/game_manager.h"
#include "game/data/database.h"
#include "game/data/external_database.h"
#include "game/data/get_data_response.h"
#include "game/progression/game_mission_save.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class PlayerManagerTest : public EngineTest {
 protected:
  PlayerManagerTest() {
    PlayerManager::ResetRunState();
    GameManager::AppStarted = true;
    // The two counters tell which event a reply raised: a ban or reset counts as failed, a usable
    // reply or an unknown user as received.
    PlayerManager::UserDataReceived.Add(this, [this] { ++received; });
    PlayerManager::UserDataReceiveFailed.Add(this, [this] { ++failed; });
  }
  ~PlayerManagerTest() override { GameManager::AppStarted = false; }

  /// A cloud copy: the local profile as it would be after these changes, without touching the local one.
  std::string CloudCopy(int cash, int saveNumber) {
    // Only the JSON value is edited, so db keeps its own cash and number. Fields not named here
    // match the local profile at the time of the call.
    Json profile = db.ToJsonValue();
    profile.Set("Cash", cash);
    profile.Set("LocalKayitVersiyon", saveNumber);
    return profile.Dump();
  }

  GetDataResponse Success(int saveNumber, std::optional<std::string> gameData) {
    GetDataResponse reply;
    reply.status = 1;
    reply.LastSaveNo = saveNumber;
    reply.Data = std::move(gameData);
    reply.infos = {{"current_version", "7"}};
    reply.clanId = "c1";
    // Three wins and two losses add up to the five ranked matches checked later.
    reply.rankWinCount = 3;
    reply.rankLoseCount = 2;
    return reply;
  }

  Database& db = Database::Instance();
  // HandleUserData can clear this flag, so tests pass the member and look at it afterwards.
  bool newAccount = false;
  int received = 0;
  int failed = 0;
};

TEST_F(PlayerManagerTest, ANewerCloudCopyIsTaken) {
  db.SetLocalKayitVersiyon(12);
  // The server's 15 beats the local 12, so the cloud profile replaces the local one. The number
  // then ends one higher, at 16, and no upload is asked for.
  const auto next = PlayerManager::HandleUserData(Success(15, CloudCopy(9000, 15)), newAccount);
  EXPECT_EQ(db.Cash(), 9000);
  EXPECT_EQ(db.LocalKayitVersiyon(), 16);
  EXPECT_TRUE(Database::Conflict);
  EXPECT_TRUE(PlayerManager::isCloud);
  EXPECT_TRUE(PlayerManager::savedInThisSession);
  EXPECT_FALSE(next.upload);
  EXPECT_FALSE(next.dataBackup);
  EXPECT_EQ(next.clanToFetch, "c1");
  EXPECT_EQ(ExternalDatabase::Instance().infosFromServer().at("current_version"), "7");
  EXPECT_EQ(received, 1);
}

TEST_F(PlayerManagerTest, ATakeThatReachesFiftyOneKeepsABackup) {
  db.SetLocalKayitVersiyon(12);
  const auto next = PlayerManager::HandleUserData(Success(60, CloudCopy(9000, 60)), newAccount);
  ASSERT_TRUE(next.dataBackup);
  // The backup is made after the number has moved on, so it holds 61 and not the server's 60.
  EXPECT_EQ(Json::Parse(*next.dataBackup)["LocalKayitVersiyon"].AsInt(), 61);
}

TEST_F(PlayerManagerTest, ANewerLocalCopyStaysAndMayBeUploaded) {
  db.SetLocalKayitVersiyon(20);
  db.SetCash(4000);
  // Local 20 beats 15: the cash stays and the number rises to 21. Uploading is now permitted, but
  // the reply does not ask for it.
  const auto next = PlayerManager::HandleUserData(Success(15, CloudCopy(9000, 15)), newAccount);
  EXPECT_EQ(db.Cash(), 4000);
  EXPECT_EQ(db.LocalKayitVersiyon(), 21);
  EXPECT_FALSE(Database::Conflict);
  EXPECT_TRUE(Database::ServerDataParsed);
  EXPECT_EQ(PlayerManager::UploadRefusal(true), std::nullopt);
  EXPECT_FALSE(next.upload);
  // Match counts come from the reply even when the local profile is kept: 3 + 2 = 5.
  EXPECT_EQ(db.PlayerRankedMatches(), 5);
  EXPECT_EQ(received, 1);
}

// An unreadable or missing cloud copy never replaces the local profile; the local copy is numbered past it and sent.
TEST_F(PlayerManagerTest, AnUnreadableCloudCopyLeavesTheLocalProfile) {
  struct Case {
    std::optional<std::string> cloud;
    int local;
    int server;
    int numberAfter;  ///< The server's number and a lead of five.
    bool backup;      ///< Only a local number of 51 or more keeps a backup.
  };
  // Broken JSON, JSON with text where a number belongs, and no copy at all are treated alike. The
  // new number is counted from the server's, so 15 gives 20 and 0 gives 5, even when the local
  // number was 60. The backup goes by the local number before that change, which is why only the
  // last case has one.
  for (const Case& c : std::vector<Case>{{std::string("{not json"), 12, 15, 20, false},
                                         {std::string(R"({"Cash":1,"Gold":"many"})"), 12, 15, 20, false},
                                         {std::nullopt, 60, 0, 5, true}}) {
    PlayerManager::ResetRunState();
    db.SetLocalKayitVersiyon(c.local);
    db.SetCash(4000);
    auto missions = db.GameMissionInfos();
    // Of these two, only mission 3 comes back in resetMissions.
    missions["3"] = GameMissionSave{"3", 10, true};
    missions["4"] = GameMissionSave{"4", 1, false};
    db.SetGameMissionInfos(missions);
    const auto next = PlayerManager::HandleUserData(Success(c.server, c.cloud), newAccount);
    EXPECT_EQ(db.Cash(), 4000);
    EXPECT_EQ(db.LocalKayitVersiyon(), c.numberAfter);
    EXPECT_FALSE(PlayerManager::isCloud);
    EXPECT_TRUE(next.upload);
    EXPECT_EQ(next.resetMissions, std::vector<std::string>{"3"});
    EXPECT_EQ(next.dataBackup.has_value(), c.backup);
    EXPECT_EQ(PlayerManager::UploadRefusal(true), std::nullopt);
  }
}

TEST_F(PlayerManagerTest, ANewUserUploadsFirst) {
  GetDataResponse reply;
  reply.status = 0;
  reply.description = "no_user";
  // Before any reply has been handled an upload is refused, so a profile cannot go up ahead of the
  // server's answer. The no_user reply lifts this, as there is no cloud copy to overwrite.
  EXPECT_EQ(PlayerManager::UploadRefusal(true), "SaveUserData() ServerDataParsed false");
  const auto next = PlayerManager::HandleUserData(reply, newAccount);
  EXPECT_TRUE(next.upload);
  EXPECT_EQ(PlayerManager::UploadRefusal(true), std::nullopt);
  EXPECT_EQ(PlayerManager::UploadRefusal(false), "SaveUserData() SignedInAnyNetwork false");
  // The last argument becomes LastUserSavedTime when the save succeeds.
  PlayerManager::HandleSaveReply(Response{1, "new_user"}, std::nullopt, 42);
  EXPECT_EQ(PlayerManager::LastUserSavedTime, 42);
  EXPECT_EQ(received, 1);
}

TEST_F(PlayerManagerTest, ABanWipesTheProfileButTheIdNumber) {
  db.SetIdNumber("123456");
  db.SetCash(99999);
  // A preference outside the profile, to show that the wipe covers those as well.
  Prefs::SetString("currentMode", "onlineGameplay");
  GetDataResponse reply;
  reply.status = 0;
  reply.code = 2;
  reply.description = "banned";
  const auto next = PlayerManager::HandleUserData(reply, newAccount);
  EXPECT_EQ(db.IdNumber(), "123456");
  EXPECT_TRUE(db.Banned());
  // Cash is back at its starting 2000, yet an upload is requested, so the wiped profile goes to
  // the server.
  EXPECT_EQ(db.Cash(), 2000);
  EXPECT_FALSE(Prefs::HasKey("currentMode"));
  EXPECT_TRUE(next.upload);
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(received, 0);
}

TEST_F(PlayerManagerTest, AnOrderedResetWipesEverything) {
  db.SetXp(500);
  Prefs::SetString("PrivacyPolicy", "1");
  // Starts from a successful reply and turns it into a refusal; the fields that matter are status,
  // code and description.
  GetDataResponse reply = Success(0, std::nullopt);
  reply.status = 0;
  reply.code = 9;
  reply.description = "RESET USER";
  PlayerManager::HandleUserData(reply, newAccount);
  EXPECT_EQ(db.Xp(), 0);
  // This goes further than OrvanePrefs::ClearPrefs, which keeps PrivacyPolicy.
  EXPECT_FALSE(Prefs::HasKey("PrivacyPolicy"));
  EXPECT_EQ(db.LocalKayitVersiyon(), 1);
  EXPECT_EQ(failed, 1);
}

TEST_F(PlayerManagerTest, RankedPointsMinusOneMeansNoPlacementYet) {
  db.SetRankPoint(1800);
  db.SetPlayerPlacementDone(1);
  db.SetLocalKayitVersiyon(30);
  PlayerManager::HandleUserData(Success(15, CloudCopy(2000, 15)), newAccount);
  // The stored points stay at 1800; only the placement flag is taken back.
  EXPECT_EQ(db.RankPoint(), 1800);
  EXPECT_EQ(db.PlayerPlacementDone(), 0);
}

TEST_F(PlayerManagerTest, ANewAccountTakesTheCloudCopyWhateverTheNumbers) {
  const std::string cloud = CloudCopy(7000, 15);
  db.SetLocalKayitVersiyon(30);
  newAccount = true;
  // By the numbers, local 30 would win over 15. The new-account flag overrides that comparison and
  // is cleared once used.
  PlayerManager::HandleUserData(Success(15, cloud), newAccount);
  EXPECT_EQ(db.Cash(), 7000);
  EXPECT_TRUE(Database::Conflict);
  EXPECT_FALSE(newAccount);
}

// The backend's answer to "GET_USER", in the shape the local backend sends it, reads and merges.
TEST_F(PlayerManagerTest, TheBackendsReplyReadsAndMerges) {
  db.SetLocalKayitVersiyon(3);
  Json reply = Json::Parse(R"({"status":1,"description":"found","user_id":"u7","idnumber":"123456","username":"Ada",
      "save_number":9,"time":"2026-03-04T12:00:00Z","ban_type":-1,"ranked_points":-1,"clan_id":"","friend_infos":[],
      "success_count":0,"invite_redeemed":false,"can_receive_sonata":false,"can_receive_xtrail":false,
      "completed_mission_keys":[],"win_count":0,"lose_count":0,"zt_pass_infos":{},"social_rewards":["instagram"],
      "daily_mission_finish":3600.5,"daily_reward_counter":[1,2],"game_mission_infos":{},
      "update_reward_redeemed_versions":[],"this_weeks_car":"","code":0,"infos":{"current_version":"100"},
      "is_daily_mission_refreshed":true})");
  // The profile travels as JSON text inside the JSON reply, so it is parsed separately from the
  // fields around it. Its number 9 is above the local 3, so it is taken.
  reply.Set("game_data", CloudCopy(7777, 9));
  const GetDataResponse parsed = FromJson<GetDataResponse>(reply);
  EXPECT_TRUE(parsed.Success());
  PlayerManager::HandleUserData(parsed, newAccount);
  EXPECT_EQ(db.Cash(), 7777);
  EXPECT_EQ(db.UserId(), "u7");
  EXPECT_EQ(db.IdNumber(), "123456");
  EXPECT_FLOAT_EQ(ExternalDatabase::Instance().dailyQuestCounter(), 3600.5f);
  EXPECT_EQ(PlayerManager::infos.at("current_version"), "100");
}

TEST_F(PlayerManagerTest, UploadTriggers) {
  // The loading screen does not upload even at 100, while the menu does so somewhere between 15
  // and 25.
  EXPECT_FALSE(PlayerManager::SceneLoadUploads("LoadingScreen", 100));
  EXPECT_FALSE(PlayerManager::SceneLoadUploads("0-ASIL MENU", 15));
  EXPECT_TRUE(PlayerManager::SceneLoadUploads("0-ASIL MENU", 25));
  EXPECT_TRUE(PlayerManager::PauseUploads(65));
  EXPECT_FALSE(PlayerManager::PauseUploads(5));
}

}  // namespace
}  // namespace zt
