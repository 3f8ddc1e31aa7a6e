#include "game/backend/api.h"

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "game/backend/socket_manager.h"
#include "platform/net/socket_io_client.h"

namespace zt {

namespace {

/// Status of an answer, whatever its shape.
int StatusOf(const Json& answer) {
  const Json* record = &answer;
  std::optional<Json> parsed;
  if (answer.IsString()) {
    parsed = Json::TryParse(answer.AsString());
    if (!parsed) return -1;
    record = &*parsed;
  }
  if (record->IsArray() && !record->Items().empty()) record = &record->Items().front();
  if (!record->IsObject() || !(*record)["status"].IsInteger()) return -1;
  return (*record)["status"].AsInt();
}

int64_t sendTime = 0;

}  // namespace

void API::SetSocket(net::SocketIoClient* socket) { socket_ = socket; }

bool API::IsOpen() { return socket_ && socket_->IsConnected() && OVSocketManager::challenged; }

std::string API::LoggedJson(const Json& request) {
  if (!request.IsObject()) return request.IsNull() ? "{}" : request.Dump(Nulls::Omit);
  Json shown = Json::Object{};
  for (const auto& [key, value] : request.Members()) {
    if (key != "encrypted") shown.Set(key, value);
  }
  return shown.Dump(Nulls::Omit);
}

void API::Emit(const std::string& eventname, Json data) {
  if (socket_) socket_->Emit(eventname, std::move(data));
}

Promise<Json> API::EmitRaw(const std::string& eventname, std::optional<Json> request, bool silent) {
  if (!IsOpen()) {
    Log::Error("Socket is not Available");
    return Promise<Json>::Rejected(
        std::make_exception_ptr(APIException(false, APIException::RequestMethod::Socket, "Socket is not Available")));
  }
  if (!silent) Log::Info("Emiting: {}", request ? LoggedJson(*request) : std::string("{}"));
  sendTime = Clock::UtcNow().ticks;
  Promise<Json> answer = socket_->EmitWithAck(eventname, request ? std::move(*request) : Json(nullptr));
  return answer.Then([eventname, silent](const Json& reply) -> Json {
    if (!silent) {
      const double milliseconds = double(Clock::UtcNow().ticks - sendTime) / 10'000;
      Log::Info("Emit Callback {} : {}", eventname, reply.Dump());
      Log::Info("TIME DIFFERENCE {} : {}ms", eventname, milliseconds);
    }
    if (StatusOf(reply) == 3) {
      Log::Info("New_token request emit");
      Emit("NEW_TOKEN");
      OVSocketManager::verified = false;
    }
    return reply;
  });
}

void API::ListenEvents() {
  if (!socket_) return;
  socket_->On("TEST", [](const Json& argument) {
    const std::optional<TestEmitResponse> challenge = Parse<TestEmitResponse>(argument);
    if (!challenge) {
      Log::Error("FromJson Error: the challenge does not read");
      return;
    }
    OVSocketManager::challenged = true;
    Log::Info("SOCKET CONNECTED");
    OVSocketManager::Login(*challenge);
  });
  socket_->On("VERIFYNEWTOKEN", [](const Json& argument) {
    if (const std::optional<TestEmitResponse> challenge = Parse<TestEmitResponse>(argument)) {
      OVSocketManager::Verify(*challenge);
    }
  });
  socket_->On("DELETESESSION", [](const Json&) { Log::Info("DELETED YOUR SESSION SUCCESSFULY"); });
  socket_->On("HEALTH_PING", [](const Json&) { Emit("HEALTH_PONG", Request().ToJson()); });
  socket_->On("ANOTHER_DEVICE_CONNECT", [](const Json& argument) {
    const Json* record = &argument;
    std::optional<Json> parsed;
    if (argument.IsString()) {
      parsed = Json::TryParse(argument.AsString());
      if (!parsed) return;
      record = &*parsed;
    }
    if (!record->IsObject() || !(*record)["cihaz_id"].IsString()) {
      Log::Error("FromJson Error: ANOTHER_DEVICE_CONNECT does not read");
      return;
    }
    OnAnotherDeviceConnect.Raise((*record)["cihaz_id"].AsString());
  });
  socket_->disconnected.Bind([](const std::string&) {
    OVSocketManager::alreadyConnected = false;
    OVSocketManager::verified = false;
    OVSocketManager::challenged = false;
    Log::Info("SOCKET DISCONNECTED");
    CbDisconnected.Raise();
  });
}

Promise<Response> API::EmitSetUserData(SetDataRequest request) {
  return EmitAsync<Response>("SET_USER", request.ToJson(), false);
}
Promise<GetDataResponse> API::EmitGetUserData(Request request) {
  return EmitAsync<GetDataResponse>("GET_USER", request.ToJson(), false);
}
Promise<Response> API::EmitDeleteUserAccount(Request request) {
  return EmitAsync<Response>("DELETE_USER", request.ToJson(), false);
}
Promise<GetServerTimeResponse> API::EmitGetServerTime() {
  return EmitAsync<GetServerTimeResponse>("GET_SERVER_TIME", Request().ToJson(), true);
}
Promise<GetServerTimeResponse> API::EmitRedisExpire(RedisExpireRequest request) {
  return EmitAsync<GetServerTimeResponse>("REDIS_EXPIRE", request.ToJson(), true);
}
Promise<TrafficResultResponse> API::EmitTrafficResult(TrafficResultRequest request) {
  return EmitAsync<TrafficResultResponse>("TRAFFIC_RESULT", request.ToJson(), false);
}
Promise<TrafficResultResponse> API::EmitTimeAttackResult(TimeAttackResultRequest request) {
  return EmitAsync<TrafficResultResponse>("TIME_ATTACK_RESULT", request.ToJson(), false);
}
Promise<TrafficResultResponse> API::EmitRaceResult(TimeAttackResultRequest request) {
  return EmitAsync<TrafficResultResponse>("RACE_RESULT", request.ToJson(), false);
}
Promise<QuizResultResponse> API::EmitQuizResult(QuizResultRequest request) {
  return EmitAsync<QuizResultResponse>("QUIZ_RESULT", request.ToJson(), false);
}
Promise<Response> API::EmitDataBackup(DataBackupRequest request) {
  return EmitAsync<Response>("DATA_BACKUP", request.ToJson(), false);
}
Promise<Response> API::EmitDatabaseReset(DatabaseReset request) {
  return EmitAsync<Response>("RESET_DATABASE", request.ToJson(), false);
}
Promise<Response> API::EmitVerification(VerificationRequest request) {
  return EmitAsync<Response>("VERIFICATION", request.ToJson(), false);
}
Promise<Response> API::EmitCheckConnectivity() { return EmitAsync<Response>("CHECK_CONNECTION", std::nullopt, false); }
Promise<Response> API::EmitCheckSession(Request request) {
  return EmitAsync<Response>("SESSION_CHECK", request.ToJson(), false);
}
Promise<InfosResponse> API::EmitGetInfos() { return EmitAsync<InfosResponse>("GET_INFOS", std::nullopt, false); }
Promise<Response> API::EmitNewToken() { return EmitAsync<Response>("NEW_TOKEN", std::nullopt, false); }

}  // namespace zt
