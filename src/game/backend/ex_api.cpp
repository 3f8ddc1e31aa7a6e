/*
 * Talks to the backend over one socket.io client, with requests that wait for an answer, one-way
 * emits, and pushes that are turned into events. The scene's `SocketIOComponent` owns the client
 * from `OnStart` to `OnDestroy`, and `Ex_API` finds that component and remembers it.
 * `ListenEvents` puts the handlers on the client, so it has to run after `OnStart`. The "TEST"
 * push brings the challenge that goes to `OVSocketManager::Login`, and an answer with status 3
 * makes the game ask for a new token.
 */
#include "game/backend/ex_api.h"

#include "engine/base/clock.h"
#include "engine/base/event.h"
#include "engine/base/json_fields.h"
#include "engine/base/log.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/text.h"
#include "game/backend/network_connection_status.h"
#include "game/backend/socket_manager.h"
#include "platform/net/socket_io_client.h"

namespace zt {

namespace {

// Of this, `OnStart` keeps the path and drops the query, which the client supplies itself.
constexpr const char* kSocketPath = "/socket.io/?EIO=4&transport=websocket";

/// A push read as its record, handed on only while the machine has a network.
template <class T>
void Push(const std::string& eventname, const Event<const T&>& callback) {
  // `callback` is kept by reference and must outlive the handler, while the name is copied because
  // the caller's string is a temporary. Socket and client are used unchecked, since `ListenEvents`
  // has tested both before it calls `Push`. A push that comes while there is no network is
  // dropped, not kept for later.
  Ex_API::Socket()->Client()->On(eventname, [eventname, &callback](const Json& argument) {
    if (!NetworkLostManager::internetConnection()) return;
    if (const std::optional<T> record = API::Parse<T>(argument)) {
      callback.Raise(*record);
    } else {
      Log::Error("FromJson Error: {} does not read", eventname);
    }
  });
}

}  // namespace

// False as well before `OnStart` and after `OnDestroy`, when there is no client.
bool SocketIOComponent::IsConnected() const { return client_ && client_->IsConnected(); }

void SocketIOComponent::SetScoketServerUrl(const std::string& address) {
  Prefs::SetString("socketServerUrl", "ws://" + address + kSocketPath);
}

// A second start keeps the client, and with it the handlers that `ListenEvents` registered. The id
// number is read once, so the query holds the one the database had at this moment. A `url` without
// a '?' is used whole.
void SocketIOComponent::OnStart() {
  if (client_) return;
  // The handshake carries the player's id number; the client adds the transport part itself.
  const std::string base = url.substr(0, url.find('?'));
  client_ = std::make_unique<net::SocketIoClient>(
      net::SocketIoClient::Settings{.url = base, .query = "id=" + Database::Instance().IdNumber()});
}

// The handlers go with the client, so a new client needs `ListenEvents` again.
void SocketIOComponent::OnDestroy() { client_.reset(); }

// Searches the scene only while no component is held, inactive objects included. The result can be
// null, so callers test it first.
SocketIOComponent* Ex_API::Socket() {
  if (!socket_) {
    Log::Info("[API] Finding Socket Object");
    socket_ = FindComponent<SocketIOComponent>(Inactive::Include);
  }
  return socket_.Get();
}

// One-way: no answer is awaited, and without a client the event is dropped silently.
void Ex_API::Emit(const std::string& eventname, Json data) {
  if (SocketIOComponent* socket = Socket(); socket && socket->Client())
    socket->Client()->Emit(eventname, std::move(data));
}

// A missing connection becomes a rejected promise instead of a thrown exception, so callers handle
// it where they handle other failures of the request.
Promise<Json> Ex_API::EmitRaw(const std::string& eventname, std::optional<Json> request) {
  SocketIOComponent* socket = Socket();
  if (!socket || !socket->IsConnected()) {
    Log::Error("Socket is not Available for {}", eventname);
    return Promise<Json>::Rejected(
        std::make_exception_ptr(APIException(false, APIException::RequestMethod::Socket, "Socket is not Available")));
  }
  // An absent request goes out as an empty object, not as null.
  Json payload = request ? std::move(*request) : Json(Json::Object{});
  // The handshake token never reaches the log.
  Log::Info("<color=cyan> Emiting: </color> {}", API::LoggedJson(payload));
  sendTime = Clock::UtcNow().ticks;
  return socket->Client()->EmitWithAck(eventname, std::move(payload)).Then([eventname](const Json& reply) -> Json {
    Log::Info("<color=green> Emit Callback {} : </color> {}", eventname, reply.Dump());
    callbackTime = Clock::UtcNow().ticks;
    // A tick is 100 nanoseconds, so 10,000 make a millisecond: a difference of 1,250,000 ticks
    // prints 125ms.
    Log::Info("<color=red> TIME DIFFERENCE <color=cyan>{}</color> :</color> {}ms", eventname,
              (callbackTime - sendTime) / 10'000);
    const std::optional<Response> read = API::Parse<Response>(reply);
    // With status 3 the connection no longer counts as verified; the "VERIFYNEWTOKEN" handler
    // passes the next challenge to `OVSocketManager::Verify`. The request is not repeated here,
    // and the reply is still handed on, so the caller sees the status itself.
    if (read && read->status == 3) {
      Log::Info("<color=cyan> New_token request emit </color> ");
      Emit("NEW_TOKEN", nullptr);
      OVSocketManager::verified = false;
    }
    return reply;
  });
}

void Ex_API::ListenEvents() {
  SocketIOComponent* socket = Socket();
  if (!socket || !socket->Client()) return;
  net::SocketIoClient& client = *socket->Client();
  // The log line appears even when the challenge does not read, but then no login starts.
  client.On("TEST", [](const Json& argument) {
    Log::Info("<color=green>SOCKET CONNECTED</color>");
    if (const std::optional<TestEmitResponse> challenge = API::Parse<TestEmitResponse>(argument)) {
      OVSocketManager::Login(*challenge);
    }
  });
  client.On("VERIFYNEWTOKEN", [](const Json& argument) {
    if (const std::optional<TestEmitResponse> challenge = API::Parse<TestEmitResponse>(argument)) {
      OVSocketManager::Verify(*challenge);
    }
  });
  // Without this the flags would still claim a verified connection after the socket has gone.
  client.On("CLOSE", [](const Json&) {
    OVSocketManager::alreadyConnected = false;
    OVSocketManager::verified = false;
    Log::Info("<color=red>SOCKET DISCONNECTED</color>");
  });
  client.On("DELETESESSION", [](const Json&) { Log::Info("<color=red> DELETE YOUR SESSION SUCCESSFULY </color>"); });
  Push("FRE", CbFriendshipRequest);
  Push("REPLY_FRE", CbReplyFre);
  Push("REMOVE_FRE", CbRemoveFre);
  Push("QUIZ_DUEL", CbQuizDuelRequest);
  Push("FREEROAM", CbFreeRoom);
  // Written out because `Push` would raise the whole record it has read. Unlike `Push`, this
  // handler does not ask for the network, and it skips an unreadable answer without a log line.
  client.On("FREEROAM_REPLY", [](const Json& argument) {
    // The answer is the object under "data", not the whole push.
    if (const std::optional<FreeRoomReplyScktResponse> reply = API::Parse<FreeRoomReplyScktResponse>(argument)) {
      CbFreeRoomReply.Raise(reply->data);
    }
  });
  // The answer is a plain `Request` built anew for each ping, sent one-way.
  client.On("HEALTH_PING", [](const Json&) { Emit("HEALTH_PONG", Request().ToJson()); });
}

// The functions from here on pair an event name with a request and an answer type. The compiler
// cannot check that pairing against the server, so keep the three in step. Requests are taken by
// value and turned into JSON before the call returns, so the caller may go on using its own.
Promise<Response> Ex_API::EmitSetUserData(SetDataRequest request) {
  return EmitAsync<Response>("SET_USER", request.ToJson());
}
Promise<GetDataResponse> Ex_API::EmitGetUserData(Request request) {
  return EmitAsync<GetDataResponse>("GET_USER", request.ToJson());
}
Promise<GetLeaderboardResponse> Ex_API::EmitGetLederboard() {
  return EmitAsync<GetLeaderboardResponse>("LEADERBOARD", std::nullopt);
}
Promise<GetMyPositionResponse> Ex_API::EmitGetMyPosition(Request request) {
  return EmitAsync<GetMyPositionResponse>("GET_MY_POS", request.ToJson());
}
Promise<QuizResultResponse> Ex_API::EmitQuizResult(QuizResultRequest request) {
  return EmitAsync<QuizResultResponse>("QUIZ_RESULT", request.ToJson());
}
Promise<Response> Ex_API::EmitClaimReward(Request request) {
  return EmitAsync<Response>("CLAIM_REWARD", request.ToJson());
}
Promise<SearchPlayerResponse> Ex_API::EmitSearchPlayer(SearchPlayerRequest request) {
  return EmitAsync<SearchPlayerResponse>("SEARCH_PLAYER", request.ToJson());
}
// Takes the same request type as `EmitGetFriendRequests`; the event name decides which list is
// asked for.
Promise<GetFriendResponse> Ex_API::EmitGetFriends(GetFriendsRequest request) {
  return EmitAsync<GetFriendResponse>("GET_FRIENDS", request.ToJson());
}
Promise<GetFriendRequestsResponse> Ex_API::EmitGetFriendRequests(GetFriendsRequest request) {
  return EmitAsync<GetFriendRequestsResponse>("GET_FRIEND_REQUESTS", request.ToJson());
}
Promise<CNPlayResponse> Ex_API::EmitCNPlayCount(Request request) {
  return EmitAsync<CNPlayResponse>("GET_CN_PLAY_COUNT", request.ToJson());
}
Promise<Response> Ex_API::EmitIncrementCNPlayCount(SendCNPlayCount request) {
  return EmitAsync<Response>("INC_CN_PLAY_COUNT", request.ToJson());
}
Promise<Response> Ex_API::EmitIncrementYetiCount(Request /*request*/) {
  return EmitAsync<Response>("BOSS_COUNT", std::nullopt);  // The argument is not sent.
}
Promise<Response> Ex_API::EmitSendInvite(SendInvIdRequest request) {
  return EmitAsync<Response>("CONFIRM_INVITE", request.ToJson());
}
Promise<InviteStatsResponse> Ex_API::EmitGetInviteStats(Request request) {
  return EmitAsync<InviteStatsResponse>("INVITE_STAT", request.ToJson());
}
Promise<GetServerTimeResponse> Ex_API::EmitGetServerTime() {
  return EmitAsync<GetServerTimeResponse>("GET_SERVER_TIME", std::nullopt);
}
Promise<WhoIsThisPersonResponse> Ex_API::EmitWhoIsThisPerson(WhoIsThisPersonRequest request) {
  return EmitAsync<WhoIsThisPersonResponse>("WHO_IS_THIS", request.ToJson());
}
Promise<Response> Ex_API::EmitCheckConnectivity() { return EmitAsync<Response>("CHECK_CONNECTION", std::nullopt); }
Promise<Response> Ex_API::EmitDatabaseReset(DatabaseReset request) {
  return EmitAsync<Response>("RESET_DATABASE", request.ToJson());
}
Promise<OnlineFriendsSocketResponse> Ex_API::EmitOnlineFriends(Request request) {
  return EmitAsync<OnlineFriendsSocketResponse>("ONLINE_FRIENDS", request.ToJson());
}
Promise<Response> Ex_API::EmitVerification(VerificationRequest request) {
  return EmitAsync<Response>("VERIFICATION", request.ToJson());
}
// Reads into the same record as `EmitGetLederboard`, so a change to that record touches both.
Promise<GetLeaderboardResponse> Ex_API::EmitLastWeek100() {
  return EmitAsync<GetLeaderboardResponse>("LAST_WEEK", std::nullopt);
}
// Gives the caller an answer to wait for, unlike the one-way "NEW_TOKEN" that `EmitRaw` sends on
// status 3.
Promise<Response> Ex_API::EmitNewToken() { return EmitAsync<Response>("NEW_TOKEN", std::nullopt); }

// Shows the component's own `url`, which need not be the address that `SetServerUrl` stored last.
void RemoteSocketEditing::OnEnable() {
  if (text && socketComponet) text->text = socketComponet->url;
}

// Leaves the shown text as it was, for only the preference is written.
void RemoteSocketEditing::SetServerUrl() {
  if (input) SocketIOComponent::SetScoketServerUrl(input->GetText());
}

}  // namespace zt
