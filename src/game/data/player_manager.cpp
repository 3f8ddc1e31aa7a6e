/*
 * Moves the player's profile between the device and the backend. `LoadUserData` asks for the cloud
 * copy, `HandleUserData` merges the reply into `Database` and `ExternalDatabase` and returns the
 * follow-up requests, and `LoadUserData` then sends those. The copies are compared by save number.
 * `SaveUserData` sends the profile only when `UploadRefusal` finds the player signed in and both
 * `ServerDataParsed` and `savedInThisSession` set, which a handled load does; this keeps an
 * unmerged profile from overwriting the cloud. `ListenToBackend` ties loads to connection and
 * sign-in, and uploads to balance changes by way of `OnUpdate`.
 */
#include "game/data/player_manager.h"
#include "game/social/friend_requests.h"

#include "game/missions/shops/earning_money_system.h"

#include "engine/base/clock.h"
#include "engine/base/json_fields.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "game/backend/api.h"
#include "game/backend/network_connection_status.h"
#include "game/backend/safe_date_time.h"
#include "game/backend/servis_kontrol.h"
#include "game/backend/socket_manager.h"
#include "game/core/game_manager.h"
#include "game/core/language_handler.h"
#include "game/data/database.h"
#include "game/data/db_manager.h"
#include "game/data/external_database.h"
#include "game/data/orvane_prefs.h"
#include "game/data/player_level.h"
#include "game/garage/car_ui.h"
#include "game/missions/shops/earning_money_system.h"
#include "game/progression/daily_reward.h"
#include "game/progression/game_mission_save.h"
#include "game/progression/gifts/data_restore.h"
#include "game/progression/pass/pass_base_infos.h"
#include "game/social/clan_leaderboard.h"
#include "game/social/leaderboard_reward_popup.h"
#include "game/social/profile_icon_manager.h"

namespace zt {

GetDataResponse PlayerManager::lastReply_;

namespace {

constexpr int kBackupFrom = 51;  ///< Local save numbers from which a take of the cloud copy keeps a backup.
constexpr int kUnreadableLead =
    5;  ///< How far an unreadable cloud copy's number is overtaken, so the next merge keeps the local one.

std::vector<std::string> CompletedMissions() {
  std::vector<std::string> keys;
  for (const auto& [key, mission] : Database::Instance().GameMissionInfos()) {
    if (mission.missionIsCompleted) keys.push_back(key);
  }
  return keys;
}

}  // namespace

// This state is static and outlives any one scene object. Clearing `ServerDataParsed` and
// `savedInThisSession` makes `UploadRefusal` refuse uploads until another load has been handled.
void PlayerManager::ResetRunState() {
  isCloud = false;
  savedInThisSession = false;
  LastUserSavedTime = 0;
  infos.clear();
  Database::ServerDataParsed = false;
  Database::Conflict = false;
  lastReply_ = {};
  DataRestore::dataToRestore.reset();
  PassBaseInfos::latest.reset();
}

// Takes a pointer to member so that callers can name the object before a manager is known to
// exist. Without a manager in the scene, or with the member unset, nothing happens.
void PlayerManager::ShowInScene(Ref<SceneObject> PlayerManager::*object) {
  const Ref<PlayerManager> manager = FindComponent<PlayerManager>();
  if (manager && (*manager).*object) ((*manager).*object)->SetActive(true);
}

void PlayerManager::WipeStore() { Prefs::DeleteAll(); }

// Sends none of the upload, backup, mission or clan requests itself; it reports them in
// `FollowUps` and the caller decides their order. `newAccountLogin` is both read and cleared here.
// The reset and ban blocks do not return, so the success test below still runs after them.
PlayerManager::FollowUps PlayerManager::HandleUserData(const GetDataResponse& reply, bool& newAccountLogin) {
  Database& db = Database::Instance();
  db.SetUserId(reply.user_id);
  db.SetIdNumber(reply.idnumber);
  FollowUps next;

  if (reply.ResetOrdered()) {
    Log::Info("Response Reset");
    db.Reset("LoadUserData");
    OrvanePrefs::Save();
    db.Save(true);
    // The wipe empties the whole key/value store, so the reset profile has to be saved again after
    // it.
    WipeStore();
    db.Save(true);
    ShowInScene(&PlayerManager::betaTestPopup);
  }
  if (reply.Banned()) {
    Log::Info("Response Banned");
    // Read before `Reset` and set again after the wipe, so the banned profile keeps its number
    // whatever those steps clear.
    const std::string idNumber = db.IdNumber();
    db.Reset("LoadUserData");
    OrvanePrefs::Save();
    db.Save(true);
    WipeStore();
    db.SetIdNumber(idNumber);
    db.SetBanned(true);
    db.Save(true);
    ShowInScene(&PlayerManager::banlandinPaneli);
    // This is only a request: `SaveUserData` still applies `UploadRefusal` to it.
    next.upload = true;
  }

  if (reply.Success()) {
    lastReply_ = reply;
    db.SetBanned(false);
    db.SetBanType(reply.banType);
    ApplyBanEnd(reply);
    if (!(reply.LastSaveNo == 0 && db.LocalKayitVersiyon() < 0)) savedInThisSession = true;
    infos = reply.infos;
    if (const auto version = reply.infos.find("current_version"); version != reply.infos.end()) {
      NetworkConnectionStatus::ApplyServerVersion(version->second);
    }
    if (reply.inviteRedeemed) db.SetIsInvitedByFriend(true);

    ExternalDatabase& mirror = ExternalDatabase::Instance();
    mirror.SetInviteCompleteFriendCount(reply.inviteCompleteFriendCount);
    mirror.SetInfosFromServer(reply.infos);
    // A player taken out of his clan while away comes back to an empty clan card.
    if (reply.clanId.empty() && !mirror.clanId().empty()) mirror.ResetClanInfos();
    mirror.SetClanId(reply.clanId);
    mirror.SetWinCount(reply.rankWinCount);
    mirror.SetLoseCount(reply.rankLoseCount);

    if (reply.updateRewardRedeemedVersions) {
      // The result is a union, so a version redeemed here that the backend does not list yet is
      // kept. Local a, b with a reply of b, c gives a, b, c.
      Database::Strings versions = db.RedeemedUpdateRewardVersions();
      for (const std::string& version : *reply.updateRewardRedeemedVersions) {
        if (std::find(versions.begin(), versions.end(), version) == versions.end()) versions.push_back(version);
      }
      db.SetRedeemedUpdateRewardVersions(versions);
    }
    db.SetSocialRewards(reply.social_rewards);
    CarUI::leaderboardCarName = reply.this_weeks_car;
    // The daily rewards count their days on the backend's clock.
    if (reply.time) {
      if (const std::optional<DateTime> serverNow = DateTime::Parse(*reply.time)) DailyReward::now = *serverNow;
    }
    // Cleared first, so a restore from an earlier reply does not linger when this one has none or
    // it does not read. A bad restore is logged and the rest of the load goes on.
    DataRestore::dataToRestore.reset();
    if (reply.dataToRestore && reply.dataToRestore->IsObject()) {
      try {
        DataRestore::dataToRestore = FromJson<DataToRestore>(*reply.dataToRestore);
      } catch (const JsonError& error) {
        Log::Error("The restore does not read: {}", error.what());
      }
    }
    // -1 is a marker and not a score, so it must not reach `SetRankPoint`.
    if (reply.rankedPoints == -1) {
      db.SetPlayerPlacementDone(0);
    } else {
      db.SetRankPoint(reply.rankedPoints);
    }
    // Each ranked match is a win or a loss here, so 1 win and 1 loss show as "2/3" while placement
    // is open.
    db.SetPlayerRankedMatches(reply.rankWinCount + reply.rankLoseCount);
    if (const Ref<PlayerLevel> levels = PlayerLevel::Instance()) levels->ReflectUI();
    next.clanToFetch = reply.clanId;
    if (reply.canReceiveSonata) {
      Log::Error("Can receive sonata!");
      if (DBManager::instance) DBManager::instance->FreeGiftCar(true);
    }
    if (reply.canReceiveXtrail && DBManager::instance) DBManager::instance->FreeGiftCar2021(true);
    // A blank name from the backend leaves the local one in place.
    if (!Trim(reply.username).empty()) db.SetUsername(reply.username);

    const int local = db.LocalKayitVersiyon();
    Log::Warning("{} :ServerNo   -   {} :LocalNo", reply.LastSaveNo, local);
    // The cloud copy is tried when its number is higher, when it is 0, or after a new account
    // login. Local 12 against server 15 takes the cloud; 15 against 15 keeps the local profile. A
    // reply of 0 without data makes `SyncWithCloud` return false, so the local profile is uploaded
    // instead.
    if (local < reply.LastSaveNo || reply.LastSaveNo == 0 || newAccountLogin) {
      Database::Conflict = true;
      // The caller passes the shared sign-in flag by reference, so clearing it forces the cloud
      // copy once. Later loads compare save numbers again.
      newAccountLogin = false;
      Log::Warning("--- There is a Conflict between Local and Cloud Save !!!--- ");
      const bool ok = SyncWithCloud(reply.Data);
      if (db.LocalKayitVersiyon() >= kBackupFrom) next.dataBackup = db.ToJson();
      isCloud = ok;
      if (const Ref<LanguageHandler> languages = LanguageHandler::Instance()) {
        // The merge may have brought another language with it, so the display is switched to what
        // the profile now says.
        languages->ChangeLanguage(static_cast<Language>(db.Lang()), true);
      }
      if (!ok) {
        // With an unreadable cloud copy numbered 40 the local number becomes 45. On the next load
        // 45 < 40 is false, so the local profile is kept even if the upload below did not get
        // through.
        db.SetLocalKayitVersiyon(reply.LastSaveNo + kUnreadableLead);
        next.upload = true;
        next.resetMissions = CompletedMissions();
      }
    } else {
      // The local profile is as new or newer and stays. No upload is requested here; the two flags
      // set in this branch let later saves carry it to the backend.
      isCloud = true;
      savedInThisSession = true;
      ShowInScene(&PlayerManager::DataRestoreObject);
      ShowInScene(&PlayerManager::RewardManager);
      db.Save(true);
      Log::Warning("--- Server Data Dismissed (Local kayit daha guncel) ---");
      Database::ServerDataParsed = true;
    }
    ExternalDatabase::Instance().SetDailyQuestCounter(reply.dailyQuestCounter);
    // The claimed days travel inside the profile, so the merged profile holds the backend's copy as well as any day
    // claimed here since the last upload; the reply's own list is only as fresh as that upload.
    DailyReward::onUserConnect.Raise(db.DailyRewardCounter());
    if (const Ref<EarningMoneySystem> shops = EarningMoneySystem::Instance()) shops->LoadEarningMoney();
    if (const Ref<FriendRequestsManager> requests = FriendRequestsManager::Menu()) requests->senderInfos = reply.friendInfos;
    // Raised after the merge, so listeners read the merged profile and not the one from before the
    // load.
    UserDataReceived.Raise();
    if (const Ref<PlayerManager> manager = FindComponent<PlayerManager>(); manager && manager->onUserDataReceived) {
      manager->onUserDataReceived->Raise();
    }
  } else if (reply.description == "no_user") {
    // The backend has no record of this player, so there is nothing to merge. Both upload flags
    // are opened and the local profile is sent as the first copy; a "new_user" answer to that
    // upload then raises `UserDataReceived`.
    Log::Info("Response no_user");
    Database::ServerDataParsed = true;
    savedInThisSession = true;
    next.upload = true;
  } else {
    // The upload flags are left as they were: a session that has not had a handled load yet still
    // cannot upload.
    UserDataReceiveFailed.Raise();
    Log::Info("Response UserDataReceiveFailed");
  }
  return next;
}

void PlayerManager::ApplyBanEnd(const GetDataResponse& reply) {
  if (reply.banType == -1) return;
  // A ban without an end date gets the largest tick count and so does not run out. A date that
  // does not parse, or parses to zero ticks, is dropped below and changes nothing.
  const std::optional<DateTime> end =
      reply.banEndDate ? DateTime::Parse(*reply.banEndDate) : std::optional<DateTime>(DateTime{INT64_MAX});
  if (!end || end->ticks == 0) return;
  Log::Error("BanType: {}", reply.banType);
  Log::Error("banenddate: {}", end->ToString());
  ExternalDatabase::Instance().SetBanEndDate(end->Format("yyyy-MM-dd HH:mm:ss"));
  if (const Ref<BannedPanel> notice = BannedPanel::Instance()) notice->SetBanEndDate(*end);
}

bool PlayerManager::SyncWithCloud(const std::optional<std::string>& serverDataJson) {
  // Both flags are set before the data is looked at. The caller answers a false result by
  // uploading the local profile, and that upload would be refused if they were still closed.
  savedInThisSession = true;
  Database::ServerDataParsed = true;
  if (!serverDataJson) return false;
  Database& db = Database::Instance();
  const std::optional<Json> cloud = Json::TryParse(*serverDataJson);
  // Text that is not JSON, JSON that is not an object and a profile that `Apply` rejects all end
  // the same way: the local profile is saved and the caller is told the cloud copy was not used.
  if (!cloud || !cloud->IsObject() || !db.Apply(*cloud)) {
    Log::Warning("--- Server Data Dismissed JSONParseError ---");
    db.Save(true);
    return false;
  }
  // `LoadUserData` wrote this entry before the request, but applying the cloud copy may have
  // replaced the log, so it is written again.
  db.SetDailyQuestLog({{"LoadUserData", "false"}});
  Log::Warning("--- Server Data Choosed --- ");
  db.Save(true);
  isCloud = true;
  if (DBManager::instance) DBManager::instance->RewardCheck();
  if (const Ref<PlayerLevel> levels = PlayerLevel::Instance()) levels->DoStuff();
  if (const Ref<ProfileIconManager> icons = ProfileIconManager::Instance()) icons->CurrentIconControl();
  return true;
}

// Returns the reason an upload may not be sent, or nothing when it may. The sign-in state is
// passed in, so the rule itself does not ask the sign-in service.
std::optional<std::string> PlayerManager::UploadRefusal(bool signedIn) {
  if (!signedIn) return "SaveUserData() SignedInAnyNetwork false";
  if (!Database::ServerDataParsed) return "SaveUserData() ServerDataParsed false";
  if (!savedInThisSession) return "[REQUIRED] Get Data Required";
  return std::nullopt;
}

void PlayerManager::HandleSaveReply(const Response& reply, const std::optional<std::string>& gameData,
                                    int64_t nowTicks) {
  Database& db = Database::Instance();
  if (!reply.Success()) {
    db.Save(true);
    Log::Error("--- User Couldnt Saved To the Server ---\n{}", reply.description);
    return;
  }
  // The cloud copy is applied only for a caller that hands it over in `gameData`; `SaveUserData`
  // passes none.
  if (reply.description == "found" && gameData) {
    if (const std::optional<Json> cloud = Json::TryParse(*gameData); cloud && db.Apply(*cloud)) {
      Log::Warning("--- Server Data Choosed (User Selected) --- ");
      db.Save(true);
    }
  }
  // Moved only by a successful save. `OnApplicationPause` measures from it, so a failed upload
  // does not hold back the next one.
  LastUserSavedTime = nowTicks;
  Log::Warning("--- User Saved To Server --- ");
  if (reply.description == "new_user") {
    Log::Warning("New User Created ");
    UserDataReceived.Raise();
  }
}

void PlayerManager::RefreshClanCard(const std::string& clanId) {
  GetClanInfoRequest request;
  request.clanId = clanId;
  API::EmitGetClanInfo(request)
      .Then([clanId](const GetClanInfoResponse& answer) {
        ExternalDatabase& mirror = ExternalDatabase::Instance();
        // The player may have changed or left his clan while the request was under way; an answer
        // for the old clan must not fill the new card.
        if (!answer.Success() || mirror.clanId() != clanId) return;
        mirror.SetClanInfos(answer.clan);
        mirror.SetClanRank(answer.myClanRank);
      })
      .Catch([](const std::exception& error) { Log::Info("The clan card was not refreshed: {}", error.what()); });
}

bool PlayerManager::SceneLoadUploads(std::string_view scene, float secondsPlayed) {
  if (scene == "LoadingScreen") {
    Log::Info("LAODINGSCREEN NOT SAVING DATAs");
    return false;
  }
  Log::Info("NOT LOADINGSCREEN SAVING DATA");
  // Strictly more than 20: a load at exactly 20 seconds does not upload.
  if (secondsPlayed > 20) return true;
  Log::Warning("SaveUserData sceneLoaded: Not Passed 20 Seconds");
  return false;
}

void PlayerManager::LoadUserData() {
  Database& db = Database::Instance();
  db.SetDailyQuestLog({{"LoadUserData", "false"}});
  if (!ServisKontrol::SignedInAnyNetwork()) {
    Log::Warning("LoadUserData() SignedInAnyNetwork false");
    return;
  }
  // Captured by value in the handler below, to be compared with the account that is current when
  // the reply lands.
  const std::string askedFor = db.OrvaneId();
  API::EmitGetUserData(Request())
      .Then([askedFor](const GetDataResponse& reply) {
        // A reply that lands after a log-out, or for another account, must not fill the new profile.
        if (!ServisKontrol::SignedInAnyNetwork() || Database::Instance().OrvaneId() != askedFor) {
          Log::Warning("LoadUserData: a reply for a profile no longer signed in is dropped");
          return;
        }
        if (reply.Success()) OVSocketManager::alreadyConnected = true;
        const FollowUps next = HandleUserData(reply, ServisKontrol::newAccountLogin);
        if (next.dataBackup) {
          DataBackupRequest backup;
          backup.gameData = *next.dataBackup;
          // The backup is best effort: a failure is swallowed and the upload below goes on.
          API::EmitDataBackup(backup).Catch([](const std::exception&) {});
        }
        // The upload goes first: the missions' reset follows the profile it belongs to.
        if (next.upload) SaveUserData();
        if (next.resetMissions) {
          Json keys = Json::Array{};
          for (const std::string& key : *next.resetMissions) keys.Append(key);
          Json request = Request().ToJson();
          request.Set("completed_mission_keys", keys);
          API::Emit("RESET_MISSIONS", request);
        }
        if (!next.clanToFetch.empty()) RefreshClanCard(next.clanToFetch);
        // Each prize has its own `try`, so one that does not read does not cost the player the
        // other or stop the time update.
        if (reply.gift && reply.gift->IsObject()) {
          try {
            LeaderboardRewardPopup::Offer(FromJson<Gift>(*reply.gift));
          } catch (const JsonError& error) {
            Log::Error("The weekly prize does not read: {}", error.what());
          }
        }
        if (reply.clanGift && reply.clanGift->IsObject()) {
          try {
            ClanLeaderboardRewardPopup::Offer(FromJson<Gift>(*reply.clanGift));
          } catch (const JsonError& error) {
            Log::Error("The clan prize does not read: {}", error.what());
          }
        }
        if (reply.Success()) SafeDateTime::UpdateTime();
      })
      .Catch([](const std::exception& error) {
        // After a failed load uploads are refused again, until a later load is handled.
        savedInThisSession = false;
        Log::Warning("LoadUserData failed: {}", error.what());
      });
}

Promise<Response> PlayerManager::SaveUserData() {
  if (const std::optional<std::string> refusal = UploadRefusal(ServisKontrol::SignedInAnyNetwork())) {
    Log::Warning("{}", *refusal);
    // A refusal comes back as a rejected promise, so callers can treat it like a request that
    // failed, though nothing was sent.
    return Promise<Response>::Rejected(std::make_exception_ptr(std::runtime_error(*refusal)));
  }
  const Promise<Response> answer = API::EmitSetUserData(SetDataRequest());
  answer.Then([](const Response& reply) { HandleSaveReply(reply, std::nullopt, Clock::UtcNow().ticks); })
      .Catch([](const std::exception& error) { Log::Warning("SaveUserData not sent: {}", error.what()); });
  // Callers get the original promise and not the chain above, so they still see a failure that the
  // chain has already logged.
  return answer;
}

void PlayerManager::ListenToBackend() {
  static bool listening = false;
  // A second binding would run every handler twice and load the profile twice for each connection.
  if (listening) return;
  listening = true;
  OVSocketManager::connectedToSocketServer.Bind([] { LoadUserData(); });
  ServisKontrol::SignIn.Bind([] {
    if (const Ref<PlayerManager> manager = FindComponent<PlayerManager>(); manager && manager->onConnectedToWebServer) {
      manager->onConnectedToWebServer->Raise();
    }
    // Sign-in may finish after the connection was verified: then this is the load that counts.
    if (OVSocketManager::alreadyConnected || OVSocketManager::verified) LoadUserData();
  });
  // Purchases and rewards move the balances: the cloud copy follows soon after, once things settle.
  Database::CashChanged.Bind([] { balanceChangedAt_ = Clock::PreciseRealTime(); });
  Database::GoldChanged.Bind([] { balanceChangedAt_ = Clock::PreciseRealTime(); });
}

void PlayerManager::OnUpdate() {
  // Every balance change restarts the wait, so a burst of purchases ends in one upload. A negative
  // time means that none is pending.
  if (balanceChangedAt_ < 0 || Clock::PreciseRealTime() - balanceChangedAt_ < kBalanceUploadDelay) return;
  // Cleared before the upload, so a refused or failed one is not repeated each frame; the next
  // balance change starts a new wait.
  balanceChangedAt_ = -1;
  if (ServisKontrol::SignedInAnyNetwork()) SaveUserData();
}

void PlayerManager::OnApplicationQuit() {
  if (!ServisKontrol::SignedInAnyNetwork()) {
    Log::Warning("OnApplicationQuit SaveUserData False: NotLoggedIn ");
    return;
  }
  SaveUserData();
}

void PlayerManager::OnApplicationPause(bool paused) {
  if (!ServisKontrol::SignedInAnyNetwork()) {
    Log::Warning("OnApplicationPause SaveUserData False: NotLoggedIn ");
    return;
  }
  // The callback also comes on resume, when `paused` is false; only going to the background
  // uploads, and not before the game has started.
  if (!GameManager::AppStarted || !paused) return;
  // Ticks are subtracted as integers and only then turned into seconds. After `ResetRunState` the
  // last save time is 0, so the elapsed time is huge.
  if (PauseUploads(double(Clock::UtcNow().ticks - LastUserSavedTime) / TimeSpan::kTicksPerSecond)) {
    SaveUserData();
  } else {
    Log::Info("10 saniye gecmediginden kayit yapilmadi");
  }
}

}  // namespace zt
