#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/base/event.h"
#include "engine/base/json_fields.h"
#include "game/backend/records.h"
#include "game/backend/request.h"
#include "game/backend/response.h"
#include "game/data/get_data_response.h"
#include "platform/promise.h"

namespace zt {

namespace net {
class SocketIoClient;
}

/// The game's backend client. Every acknowledged event is one method returning a promise of its answer; a failure
/// status resolves too (callers test `Success()`), a missing socket rejects with `APIException`, and an answer with
/// status 3 never settles: the client asks for a new handshake instead.
class API {
 public:
  /// The connection that events go through; set by the socket manager, cleared when it goes.
  static void SetSocket(net::SocketIoClient* socket);
  static net::SocketIoClient* Socket() { return socket_; }
  /// The socket is connected and the backend has challenged it.
  static bool IsOpen();
  /// Registers the listeners of the pushed events on the socket.
  static void ListenEvents();

  /// Plain emit: no answer, no log line; dropped without a socket.
  static void Emit(const std::string& eventname, Json data = nullptr);

  static Promise<Response> EmitSetUserData(SetDataRequest request);
  static Promise<GetDataResponse> EmitGetUserData(Request request);
  static Promise<Response> EmitDeleteUserAccount(Request request);
  static Promise<GetServerTimeResponse> EmitGetServerTime();
  static Promise<GetServerTimeResponse> EmitRedisExpire(RedisExpireRequest request);
  static Promise<TrafficResultResponse> EmitTrafficResult(TrafficResultRequest request);
  static Promise<TrafficResultResponse> EmitTimeAttackResult(TimeAttackResultRequest request);
  static Promise<TrafficResultResponse> EmitRaceResult(TimeAttackResultRequest request);
  static Promise<QuizResultResponse> EmitQuizResult(QuizResultRequest request);
  static Promise<Response> EmitDataBackup(DataBackupRequest request);
  static Promise<Response> EmitDatabaseReset(DatabaseReset request);
  static Promise<Response> EmitVerification(VerificationRequest request);
  static Promise<Response> EmitCheckConnectivity();
  static Promise<Response> EmitCheckSession(Request request);
  static Promise<InfosResponse> EmitGetInfos();
  static Promise<Response> EmitNewToken();
  // TODO(online): the social, clan, leaderboard, matchmaking, pass and ranked events come with their screens.

  /// Reads an answer: an array gives its first element. Nothing when it does not read as the record.
  template <class T>
  static std::optional<T> Parse(const Json& answer);

  // Pushed events.
  static inline Event<const TestEmitResponse&> CbTest;             ///< After the handshake has been answered.
  static inline Event<const std::string&> OnAnotherDeviceConnect;  ///< With the other device's id.
  static inline Event<> CbDisconnected;

  /// The request's JSON as the emit log line shows it: nulls and the handshake token left out.
  static std::string LoggedJson(const Json& request);

 private:
  template <class T>
  static Promise<T> EmitAsync(const std::string& eventname, std::optional<Json> request, bool silent);
  static Promise<Json> EmitRaw(const std::string& eventname, std::optional<Json> request, bool silent);

  static inline net::SocketIoClient* socket_ = nullptr;
};

template <class T>
std::optional<T> API::Parse(const Json& answer) {
  const Json* record = &answer;
  std::optional<Json> parsed;
  if (answer.IsString()) {
    parsed = Json::TryParse(answer.AsString());
    if (!parsed) return std::nullopt;
    record = &*parsed;
  }
  if (record->IsArray()) {
    if (record->Items().empty()) return std::nullopt;
    record = &record->Items().front();
  }
  if (!record->IsObject()) return std::nullopt;
  try {
    return FromJson<T>(*record);
  } catch (const JsonError&) {
    return std::nullopt;
  }
}

template <class T>
Promise<T> API::EmitAsync(const std::string& eventname, std::optional<Json> request, bool silent) {
  Promise<T> result;
  EmitRaw(eventname, std::move(request), silent)
      .Then([result, eventname](const Json& answer) {
        const std::optional<T> record = Parse<T>(answer);
        if (!record) {
          Log::Error("[API] The answer to {} does not read: {}", eventname, answer.Dump());
          result.Reject(std::make_exception_ptr(
              APIException(true, APIException::RequestMethod::Socket, "The answer does not read")));
          return;
        }
        if (record->status == 3) return;  // Settled never: the handshake runs again.
        result.Resolve(*record);
      })
      .Catch([result](const std::exception_ptr& error) { result.Reject(error); });
  return result;
}

}  // namespace zt
