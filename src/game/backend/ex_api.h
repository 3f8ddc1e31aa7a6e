#pragma once

#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/base/clock.h"
#include "engine/base/date_time.h"
#include "engine/base/event.h"
#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/scene/component.h"
#include "game/backend/api.h"
#include "game/backend/servis_kontrol.h"
#include "game/data/database.h"
#include "platform/net/http_client.h"

namespace zt {

class InputField;
class Text;

namespace net {
class SocketIoClient;
}

/// The older socket.io client component: a connection to the backend of its own, with the player's id number in the
/// handshake. Pushes and answers reach the game only while the machine has a network.
class SocketIOComponent : public Component {
 public:
  /// The backend host is a setting; the address takes this form.
  std::string url = "ws://127.0.0.1:1111/socket.io/?EIO=4&transport=websocket";

  net::SocketIoClient* Client() const { return client_.get(); }
  bool IsConnected() const;
  /// Stores "ws://" + address + the socket path under "socketServerUrl"; nothing reads it back yet.
  static void SetScoketServerUrl(const std::string& address);

  /// Connects once the scene has set the address.
  void OnStart() override;
  void OnDestroy() override;

 private:
  std::unique_ptr<net::SocketIoClient> client_;
};

/// A smaller, self-contained form of the backend client over the older component, with two REST calls. Nothing in
/// the game uses it: the game's traffic goes through `API`.
class Ex_API {
 public:
  static SocketIOComponent* Socket();
  static void ListenEvents();
  static void Emit(const std::string& eventname, Json data);
  template <class T>
  static Promise<T> EmitAsync(const std::string& eventname, std::optional<Json> request);
  /// Always resolves: a failure gives an empty record (status 0).
  template <class T>
  static Promise<T> Get(const std::string& url);
  /// Nothing (no promise) without a sign-in, but for the profile itself.
  template <class T>
  static std::optional<Promise<T>> Post(const std::string& url, Json request);

  static Promise<Response> EmitSetUserData(SetDataRequest request);
  static Promise<GetDataResponse> EmitGetUserData(Request request);
  static Promise<GetLeaderboardResponse> EmitGetLederboard();
  static Promise<GetMyPositionResponse> EmitGetMyPosition(Request request);
  static Promise<QuizResultResponse> EmitQuizResult(QuizResultRequest request);
  static Promise<Response> EmitClaimReward(Request request);
  static Promise<SearchPlayerResponse> EmitSearchPlayer(SearchPlayerRequest request);
  static Promise<GetFriendResponse> EmitGetFriends(GetFriendsRequest request);
  static Promise<GetFriendRequestsResponse> EmitGetFriendRequests(GetFriendsRequest request);
  static Promise<CNPlayResponse> EmitCNPlayCount(Request request);
  static Promise<Response> EmitIncrementCNPlayCount(SendCNPlayCount request);
  static Promise<Response> EmitIncrementYetiCount(Request request);
  static Promise<Response> EmitSendInvite(SendInvIdRequest request);
  static Promise<InviteStatsResponse> EmitGetInviteStats(Request request);
  static Promise<GetServerTimeResponse> EmitGetServerTime();
  static Promise<WhoIsThisPersonResponse> EmitWhoIsThisPerson(WhoIsThisPersonRequest request);
  static Promise<Response> EmitCheckConnectivity();
  static Promise<Response> EmitDatabaseReset(DatabaseReset request);
  static Promise<OnlineFriendsSocketResponse> EmitOnlineFriends(Request request);
  static Promise<Response> EmitVerification(VerificationRequest request);
  static Promise<GetLeaderboardResponse> EmitLastWeek100();
  static Promise<Response> EmitNewToken();

  static inline Event<const FriendshipScktResponse&> CbFriendshipRequest;
  static inline Event<const ReplyFreScktResponse&> CbReplyFre;
  static inline Event<const RmoveFreScktResponse&> CbRemoveFre;
  static inline Event<const QuizDuelScktResponse&> CbQuizDuelRequest;
  static inline Event<const FreeRoomScktResponse&> CbFreeRoom;
  static inline Event<const ReplyInfo&> CbFreeRoomReply;
  /// Declared for callers; never raised.
  static inline Event<const Response&> Test;
  static inline Event<const Response&> CbClose;
  static inline Event<const OnlineFriendsSocketResponse&> CbOnlineFriends;

 private:
  static Promise<Json> EmitRaw(const std::string& eventname, std::optional<Json> request);
  static inline Ref<SocketIOComponent> socket_;
  static inline int64_t sendTime = 0;
  static inline int64_t callbackTime = 0;
};

/// Developer aid: shows and changes the older component's server address.
class RemoteSocketEditing : public Component {
 public:
  Ref<InputField> input;
  Ref<Text> text;
  Ref<SocketIOComponent> socketComponet;

  void SetServerUrl();
  void OnEnable() override;
};

template <class T>
Promise<T> Ex_API::EmitAsync(const std::string& eventname, std::optional<Json> request) {
  Promise<T> result;
  EmitRaw(eventname, std::move(request))
      .Then([result](const Json& answer) {
        const std::optional<T> record = API::Parse<T>(answer);
        if (!record) {
          result.Reject(std::make_exception_ptr(
              APIException(true, APIException::RequestMethod::Socket, "The answer does not read")));
          return;
        }
        if (record->status == 3) return;  // A new token is asked for; this never settles.
        result.Resolve(*record);
      })
      .Catch([result](const std::exception_ptr& error) { result.Reject(error); });
  return result;
}

template <class T>
Promise<T> Ex_API::Get(const std::string& url) {
  Promise<T> result;
  if (Database::Instance().OpenCh()) Log::Info("GETTING: {}", url);
  net::HttpGet(url, 20)
      .Then([result, url](const net::HttpResponse& reply) {
        if (Database::Instance().OpenCh()) Log::Info("GET:{}\n{}", url, reply.body);
        const std::optional<Json> parsed = Json::TryParse(reply.body);
        const std::optional<T> record = parsed ? API::Parse<T>(*parsed) : std::nullopt;
        if (!record) Log::Error("GET ERROR(Catch): {}\n{}", url, reply.body);
        result.Resolve(record.value_or(T{}));
      })
      .Catch([result, url](const std::exception& error) {
        Log::Error("GET ERROR(Then): {}\n{}", url, error.what());
        result.Resolve(T{});
      });
  return result;
}

template <class T>
std::optional<Promise<T>> Ex_API::Post(const std::string& url, Json request) {
  if (!std::is_same_v<T, GetDataResponse> && !ServisKontrol::SignedInAnyNetwork()) return std::nullopt;
  Promise<T> result;
  const std::string body = request.Dump(Nulls::Omit);
  if (Database::Instance().OpenCh()) Log::Info("Posting: {}\n{}", url, API::LoggedJson(request));
  const int64_t postTime = Clock::UtcNow().ticks;
  net::HttpPost(url, body, "application/json", 20)
      .Then([result, url, postTime](const net::HttpResponse& reply) {
        if (Database::Instance().OpenCh()) Log::Info("POST:{}\n{}", url, reply.body);
        Log::Info("Post returned {} <color=cyan>{}ms</color>", url, (Clock::UtcNow().ticks - postTime) / 10'000);
        const std::optional<Json> parsed = Json::TryParse(reply.body);
        const std::optional<T> record = parsed ? API::Parse<T>(*parsed) : std::nullopt;
        if (!record) Log::Error("POST ERROR(Catch): {}\n{}", url, reply.body);
        result.Resolve(record.value_or(T{}));
      })
      .Catch([result, url](const std::exception& error) {
        Log::Error("POST ERROR(Then): {}\n{}", url, error.what());
        result.Resolve(T{});
      });
  return result;
}

}  // namespace zt
