/*
 * Keeps the game connected to its backend and logged in. OnStart creates the socket client, hands
 * it to the API and subscribes to pushes, which are passed on to the friend, lobby and mission
 * code. Login answers the backend's signed challenge; a good reply sets verified. OnUpdate sends
 * keep-alives and saves the profile once alreadyConnected and verified both hold; until then it
 * only logs and, for a player in a room outside the menu, fetches the profile. A lost connection
 * moves to the next machine.
 */
#include "game/backend/socket_manager.h"
#include "game/online/net/relay_client.h"

#include "engine/base/clock.h"
#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/backend/api.h"
#include "game/backend/backend_address.h"
#include "game/backend/login_system.h"
#include "game/backend/safe_date_time.h"
#include "game/data/player_manager.h"
#include "game/online/freeroam/ingame_player_list.h"
#include "game/online/net/city_lobbies.h"
#include "game/online/net/lobby.h"
#include "game/online/net/rlobby_fr_panel_grid.h"
#include "game/progression/game_mission_manager.h"
#include "game/social/friend_requests.h"
#include "game/social/friends_panel_grid.h"
#include "game/social/player_state_system.h"
#include "game/backend/social_records.h"
#include "platform/net/socket_io_client.h"
#include "platform/security/signed_token.h"

namespace zt {

namespace {

constexpr const char* kMainMenu = "0-ASIL MENU";

RedisExpireRequest Presence(int seconds) {
  RedisExpireRequest request;
  request.time = seconds;
  // Without a presence system player_status keeps its default, and the keep-alive still goes out.
  if (Ref<PlayerStateSystem> presence = PlayerStateSystem::Instance()) {
    request.player_status = ToJson(presence->GetPlayerStatus());
  }
  return request;
}

}  // namespace

void MainSocketIOComponent::OnConnectButton() {
  if (manager_) return;
  const std::string url = address.empty() ? BackendAddress::Current().backendUrl : address;
  if (url.empty()) {
    Log::Warning("{}No backend address: the game plays offline", logAttribute);
    return;
  }
  Log::Info("{}Connecting...", logAttribute);
  Log::Info("Connecting to: {}", url);
  manager_ = std::make_unique<net::SocketIoClient>(net::SocketIoClient::Settings{.url = url});
  // The handlers capture this; the client that holds them is destroyed in OnDestroy, before the
  // component is gone.
  manager_->connected.Bind([this] { Log::Info("{}Connected!", logAttribute); });
  manager_->disconnected.Bind([this](const std::string&) {
    Log::Info("{}Disconnected!", logAttribute);
    MoveToNextServer();
  });
  manager_->connectError.Bind([this](const std::string& reason) {
    Log::Warning("Error: {}", reason);
    MoveToNextServer();
  });
}

void MainSocketIOComponent::MoveToNextServer() {
  // A connection of its own address stays there; the game's own follows the world's machines in turn. One closed
  // on purpose, by the game or at its quit, was not lost and tries nothing more.
  if (!address.empty() || !manager_ || manager_->GetState() == net::SocketIoClient::State::Closed) return;
  // Copied before MoveToNext changes what Current() returns, so the log can name both addresses.
  const std::string lost = BackendAddress::Current().backendUrl;
  if (!BackendAddress::MoveToNext()) return;
  Log::Info("{}The servers at {} are lost: moving to {}", logAttribute, lost, BackendAddress::Current().backendUrl);
  manager_->Retarget(BackendAddress::Current().backendUrl);
  LoginSystem::ResetClient();
}

void MainSocketIOComponent::OnCloseButton() {
  if (manager_) manager_->Close();
}

void MainSocketIOComponent::OnDestroy() {
  if (!manager_) return;
  // manager_ owns the client, so the API's pointer to it must be cleared first or it would dangle.
  // Another component's socket is left alone.
  if (API::Socket() == manager_.get()) API::SetSocket(nullptr);
  manager_->Close();
  manager_.reset();
}

bool OVSocketManager::Connected() { return API::Socket() != nullptr; }

void OVSocketManager::OnWake() {
  if (instance_ && instance_.Get() != this) {
    Object().Destroy();
    return;
  }
  instance_ = Ref<OVSocketManager>(this);
  Object().KeepAcrossScenes();
  expireTimer_ = setUserExpireTimer_ = Clock::UtcNow();
}

void OVSocketManager::OnStart() {
  // A duplicate that OnWake asked to destroy must not replace the API's socket or subscribe,
  // should it still be started.
  if (instance_.Get() != this) return;
  MainSocketIOComponent& connection = Object().GetOrAdd<MainSocketIOComponent>();
  connection.OnConnectButton();
  API::SetSocket(connection.GetSocketManager());
  API::ListenEvents();
  expireTimer_ = setUserExpireTimer_ = Clock::UtcNow();
  API::CbOnlineFriends.Add(this, &OVSocketManager::OnOnlineFriends);
  API::CbReplyFre.Add(this, &OVSocketManager::OnReplyFre);
  API::CbRemoveFre.Add(this, &OVSocketManager::OnRemoveFre);
  API::CbFreeRoomReply.Add(this, &OVSocketManager::OnFreeRoomReply);
}

void OVSocketManager::OnOnlineFriends(const OnlineFriendsSocketResponse& push) {
  OVClientCallbacks::onlineFriendsFromSocket = push.onlineFriends;
}

void OVSocketManager::OnReplyFre(const ReplyFreScktResponse& push) {
  API::Emit("REFRESH_FRE");
  FriendRequestGrid::onRepliedFreq.Raise(push.username, push.reply, push.friend_list_full_id);
  IngamePlayerList::OnReplyArrivedInCity.Raise(ReplyInfo{push.username, push.reply});
  LobbyHandler::OnReplyArrived.Raise(ReplyInfo{push.username, push.reply});
  // A refusal reaches the listeners above too, but changes neither the friends nor the mission
  // count.
  if (!push.reply) return;
  // The new friend counts as one everywhere at once, not only once the friends screen has fetched its list.
  IngameFriendRequestsManager::RefreshFriends();
  if (Ref<GameMissionManager> missions = GameMissionManager::Instance()) {
    missions->ChangeMissionCurrentValue(GameMissionKeyList::Add1Friend, 1, false);
    missions->SaveMission(false);
  }
}

void OVSocketManager::OnFreeRoomReply(const FreeRoomReplyScktResponse& push) {
  RLobbyFRPanelGrid::OnReplyArrived.Raise(push.data);
}

void OVSocketManager::OnRemoveFre(const RmoveFreScktResponse& push) {
  API::Emit("REFRESH_FRE");
  FriendsPanelGrid::onFriendRemoved.Raise(push.username);
}

void OVSocketManager::OnDestroy() {
  if (instance_.Get() != this) return;
  instance_ = {};
  // Login returns early while alreadyConnected is set, so a later manager could not log in with
  // the old value.
  alreadyConnected = verified = challenged = false;
}

void OVSocketManager::Login(const TestEmitResponse& challenge) {
  if (alreadyConnected) return;
  Verify(challenge);
}

std::optional<std::string> OVSocketManager::Answer(const std::string& jwt, const std::string& secret,
                                                   std::string& failure) {
  std::optional<Json> claims = SignedToken::Verify(jwt, secret, &failure);
  if (!claims) return std::nullopt;
  if (!claims->IsObject()) {
    failure = "the claims are not an object";
    return std::nullopt;
  }
  // The reply is signed with the same secret as the challenge, so this test also refuses a token
  // that this function made.
  if (!(*claims)["success"].IsNull()) {
    failure = "the claims already hold success";
    return std::nullopt;
  }
  // Claims of {"id": 7} are signed again as {"id": 7, "success": 1}.
  claims->Set("success", 1);
  return SignedToken::Sign(*claims, secret);
}

bool OVSocketManager::Verify(const TestEmitResponse& challenge) {
  std::string failure;
  const std::optional<std::string> token = Answer(challenge.jwt, BackendAddress::Current().backendSecret, failure);
  if (!token) {
    Log::Error("[JWT] {}", failure);
    return verified;
  }
  VerificationRequest request;
  request.encrypted = *token;
  API::EmitVerification(request)
      .Then([](const Response& answer) {
        if (!answer.Success()) return;
        verified = true;
        // A repeated verification does not announce the connection again, but does resend kept
        // results.
        if (!alreadyConnected) RaiseConnected();
        API::ResendKeptResults();
      })
      .Catch([](const std::exception& error) { Log::Warning("VERIFICATION failed: {}", error.what()); });
  // The flag as it stands now, which is the outcome of this request only if its answer has already
  // come.
  return verified;
}

void OVSocketManager::RaiseConnected() {
  connectedToSocketServer.Raise();
  if (instance_ && instance_->onConnectedToSocketServer) instance_->onConnectedToSocketServer->Raise();
}

void OVSocketManager::OnUpdate() {
  const DateTime now = Clock::UtcNow();
  if (alreadyConnected && verified) {
    // Measured once, before expireTimer_ is reset below, so the check for kept results still sees
    // the old gap.
    const double sinceExpire = (now - expireTimer_).TotalSeconds();
    const bool inMenu = Scenes::Active().Name() == kMainMenu;
    // Both expiries outlast the sending interval: in the menu a gap over 5 seconds sends 10,
    // elsewhere a gap over 10 sends 30. At 7 seconds the menu sends and another scene does not.
    if (sinceExpire > 5 && inMenu) {
      expireTimer_ = now;
      API::EmitRedisExpire(Presence(10))
          .Then([](const GetServerTimeResponse& answer) {
            if (!answer.Success()) return;
            // Code 1 leads to a save and another announcement of the connection; other successful
            // answers only bring the time.
            if (answer.code == 1) {
              PlayerManager::SaveUserData();
              RaiseConnected();
            }
            // The menu's keep-alive also refreshes the trusted time, with no request of its own.
            if (answer.time) SafeDateTime::Trust(*answer.time);
          })
          .Catch([](const std::exception&) {});
    } else if (sinceExpire > 10) {
      expireTimer_ = now;
      API::EmitRedisExpire(Presence(30)).Catch([](const std::exception&) {});
    }
    // Results that the backend could not take yet go again with the keep-alive, a few at a time.
    if (sinceExpire > 5 && API::KeptResults() > 0) API::ResendKeptResults();
    if ((now - setUserExpireTimer_).TotalSeconds() >= 300) {
      PlayerManager::SaveUserData();
      setUserExpireTimer_ = now;
    }
  } else if ((now - expireTimer_).TotalSeconds() > 4) {
    Log::Info("alreadyConnected: {} verified: {}", alreadyConnected ? "True" : "False", verified ? "True" : "False");
    // The keep-alive's timer also paces this branch, to one log line and at most one fetch in a
    // little over four seconds.
    expireTimer_ = now;
    // A room's player keeps playing outside the menu; his profile is fetched again until the backend answers.
    if (RelayClient::InRoom() && Scenes::Active().Name() != kMainMenu) {
      API::EmitGetUserData(Request())
          .Then([](const GetDataResponse& answer) {
            // verified is not touched here, so keep-alives still wait for the challenge to be
            // answered.
            if (answer.Success()) alreadyConnected = true;
          })
          .Catch([](const std::exception&) {});
    }
  }
}

}  // namespace zt
