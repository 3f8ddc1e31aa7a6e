/*
 * Carries the game's requests to the backend over one socket and turns pushes from the backend
 * into events. A typed request becomes JSON, passes through EmitRaw, which sends it only while
 * IsOpen holds, and comes back through Parsed as a record. Game results take a longer way:
 * EmitResult gives them an id and SendKept holds them in kept_ until ResendKeptResults sends them
 * again. The socket must be set before ListenEvents, and acknowledged requests are rejected until
 * the TEST push has set the challenged flag. The handshake flags live in OVSocketManager and are
 * changed from here on a challenge, on status 3 and on a disconnect.
 */
#include "game/backend/api.h"

#include <memory>
#include <random>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "engine/base/clock.h"
#include "engine/base/event.h"
#include "engine/base/json_fields.h"
#include "engine/base/log.h"
#include "game/backend/socket_manager.h"
#include "platform/net/socket_io_client.h"

namespace zt {

namespace {

/// Status of an answer, whatever its shape.
int StatusOf(const Json& answer) {
  // An answer may come as an object, as an array whose first element counts, or as a string
  // holding either. The string [{"status":3}] is parsed, its first element taken, and 3 returned.
  // Text that does not parse, an empty array or a status that is no integer gives -1, which the
  // callers treat like any status other than 3.
  const Json* record = &answer;
  // Declared outside the branch because record points into it until the function returns.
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

/// Whether the backend refused a request because its sender sent too many of its kind of late.
bool TooMany(const Json& answer) {
  // Unwraps the answer as StatusOf does, and must stay declared here because record may point into
  // it. The description has to equal too_many exactly; an answer that does not read counts as not
  // refused, so SendKept then resolves it instead of keeping the result.
  std::optional<Json> parsed;
  const Json* record = &answer;
  if (answer.IsString()) {
    parsed = Json::TryParse(answer.AsString());
    if (!parsed) return false;
    record = &*parsed;
  }
  if (record->IsArray() && !record->Items().empty()) record = &record->Items().front();
  return record->IsObject() && (*record)["description"].IsString() && (*record)["description"].AsString() == "too_many";
}

int64_t sendTime = 0;
constexpr size_t kMostKeptResults = 100;

/// 128 random bits in hexadecimal: a result's own id, which no other result of any game shares.
std::string NewResultId() {
  std::random_device source;
  std::string id;
  // Each part is padded to eight digits, so 0x1f becomes 0000001f and the id is 32 characters long
  // whatever the numbers are.
  for (int part = 0; part < 4; ++part) id += fmt::format("{:08x}", static_cast<uint32_t>(source()));
  return id;
}

/// A push read as its record and handed to its callback; one that does not read is dropped after a log line.
template <class T>
void Listen(const std::string& eventname, const Event<const T&>& callback) {
  // The name is copied because the handler runs long after this call, while the callback is held
  // by reference and must outlive the handler; the events passed in are static members of API.
  // Socket() is not tested here, so ListenEvents has to do that first.
  API::Socket()->On(eventname, [eventname, &callback](const Json& argument) {
    const std::optional<T> record = API::Parse<T>(argument);
    if (!record) {
      Log::Error("FromJson Error: {} does not read", eventname);
      return;
    }
    callback.Raise(*record);
  });
}

// Hands the payload on as it came, string or array wrapping included, so the event's own listeners
// have to unwrap it. The callback must outlive the handler, as in Listen.
void ListenRaw(const std::string& eventname, const Event<const Json&>& callback) {
  API::Socket()->On(eventname, [&callback](const Json& argument) { callback.Raise(argument); });
}

}  // namespace

// Only stores the pointer, without taking ownership. The pushes stay unheard until ListenEvents is
// called, and results already kept wait for ResendKeptResults.
void API::SetSocket(net::SocketIoClient* socket) { socket_ = socket; }

// The verified flag is left out on purpose of use: EmitVerification itself goes through EmitRaw
// and could not be sent if this asked for it. The null test comes first because the next one
// dereferences the socket.
bool API::IsOpen() { return socket_ && socket_->IsConnected() && OVSocketManager::challenged; }

std::string API::LoggedJson(const Json& request) {
  // A null request shows as {} and any other value that is not an object is dumped whole, since it
  // has no keys to filter.
  if (!request.IsObject()) return request.IsNull() ? "{}" : request.Dump(Nulls::Omit);
  Json shown = Json::Object{};
  // Keys are compared by name at the top level, so a new credential needs its own entry in the
  // test below. A request with orvane_id, a score of 5 and a null note is logged as {"score":5}.
  for (const auto& [key, value] : request.Members()) {
    // The signed handshake and the player's id are credentials.
    if (key != "encrypted" && key != "orvane_id") shown.Set(key, value);
  }
  return shown.Dump(Nulls::Omit);
}

Promise<Json> API::EmitResult(const std::string& eventname, Json request) {
  // The id is set once, before the first send, and stays in the kept request. A result sent three
  // times therefore carries the same id three times, which is what lets the backend tell a repeat
  // from a new result.
  request.Set("result_id", NewResultId());
  KeptResult kept{eventname, std::move(request), Promise<Json>()};
  // Taken before kept is moved away. Both copies stand for the same promise, so resolving the one
  // inside kept settles the one that the caller holds.
  Promise<Json> answer = kept.answer;
  SendKept(std::move(kept));
  return answer;
}

// One attempt at sending a result. It ends either with the answer resolved or with the result back
// in kept_ and its promise still pending, so the caller sees a delay and not a failure. Nothing
// here starts the next attempt; that is left to ResendKeptResults.
void API::SendKept(KeptResult kept) {
  const auto keep = [kept](std::string_view why) {
    Log::Info("[API] {} {} waits for the connection ({})", kept.event, kept.request["result_id"].AsString(), why);
    // A game that stays offline for long keeps its latest results.
    if (kept_.size() >= kMostKeptResults) kept_.erase(kept_.begin());
    kept_.push_back(kept);
  };
  // Counted before the emit, because a closed socket gives back a promise that is already rejected
  // and its handler must find the count raised.
  ++sending_;
  // Both handlers below hold a copy of this, and the shared flag lets only the first call lower
  // the count. A second decrement would spoil UnansweredResults, and from 0 the unsigned count
  // would wrap to a huge number.
  const auto settled = [counted = std::make_shared<bool>(true)] {
    if (std::exchange(*counted, false)) --sending_;
  };
  // The request is passed as a copy, since keep needs the whole result again if this attempt does
  // not get through.
  EmitRaw(kept.event, kept.request, false)
      .Then([kept, keep, settled](const Json& reply) {
        // Leaves the sending count before keep can add the result to kept_, so UnansweredResults
        // does not count it twice.
        settled();
        // A token to renew: the handshake runs again, and the result goes with the next verification.
        if (StatusOf(reply) == 3) return keep("the token is renewed");
        // The backend takes a few results at once and then one at a time: the rest go with a later keep-alive.
        if (TooMany(reply)) return keep("the backend takes it later");
        // Any other answer is final, a failure status included: the caller gets it and the result
        // is not sent again.
        kept.answer.Resolve(reply);
      })
      .Catch([keep, settled](const std::exception_ptr& error) {
        settled();
        // An exception_ptr can only be read by throwing it again. The second catch takes what does
        // not derive from std::exception, so the result is kept whatever the error was.
        try {
          std::rethrow_exception(error);
        } catch (const std::exception& failure) {
          keep(failure.what());
        } catch (...) {
          keep("no answer");
        }
      });
}

void API::ResendKeptResults() {
  if (kept_.empty()) return;
  Log::Info("[API] sending {} kept results again", kept_.size());
  // The list is emptied before the first send, because an attempt that fails puts its result back
  // into kept_, and growing the vector while looping over it would invalidate the loop. Results
  // that fail again simply wait for the next call.
  for (KeptResult& kept : std::exchange(kept_, {})) SendKept(std::move(kept));
}

// Asks only for a socket, not for IsOpen, so the health reply and the token request can go out
// before the challenge has come.
void API::Emit(const std::string& eventname, Json data) {
  if (socket_) socket_->Emit(eventname, std::move(data));
}

// The common way of the acknowledged requests, typed ones and results alike. It returns the answer
// as raw JSON; what a status means to the caller is decided later, in Parsed or SendKept, apart
// from status 3, which is acted on here.
Promise<Json> API::EmitRaw(const std::string& eventname, std::optional<Json> request, bool silent) {
  if (!IsOpen()) {
    Log::Error("Socket is not Available for {}", eventname);
    // The failure comes as a rejected promise and not as a throw, so callers handle it in the same
    // Catch as an error from the socket. The log line above is written for silent requests too.
    return Promise<Json>::Rejected(
        std::make_exception_ptr(APIException(false, APIException::RequestMethod::Socket, "Socket is not Available")));
  }
  // Logged before the request is moved into the emit, which leaves it without its content.
  if (!silent) Log::Info("Emiting: {}", request ? LoggedJson(*request) : std::string("{}"));
  sendTime = Clock::UtcNow().ticks;
  Promise<Json> answer = socket_->EmitWithAck(eventname, request ? std::move(*request) : Json(nullptr));
  return answer.Then([eventname, silent](const Json& reply) -> Json {
    if (!silent) {
      // The division by 10,000 turns ticks into milliseconds, so a difference of 1,250,000 ticks
      // is shown as 125 ms.
      const double milliseconds = double(Clock::UtcNow().ticks - sendTime) / 10'000;
      Log::Info("Emit Callback {} : {}", eventname, reply.Dump());
      Log::Info("TIME DIFFERENCE {} : {}ms", eventname, milliseconds);
    }
    // Checked for silent requests as well. The reply is still passed on: Parsed then leaves its
    // promise pending, while SendKept keeps the result for another attempt.
    if (StatusOf(reply) == 3) {
      Log::Info("New_token request emit");
      // A plain emit, because EmitNewToken would come back through this method and an answer with
      // status 3 would ask for a token yet again.
      Emit("NEW_TOKEN");
      OVSocketManager::verified = false;
    }
    return reply;
  });
}

Promise<Json> API::EmitWithIdentity(const std::string& eventname, const Json& fields) {
  Json request = Request().ToJson();
  // Set after the identity keys, so a field with the same name replaces the player's own value.
  // The answer does not pass through Parsed, so here status 3 resolves like any other.
  for (const auto& [key, value] : fields.Members()) request.Set(key, value);
  return EmitRaw(eventname, std::move(request), false);
}

// Needs SetSocket first and does nothing without a socket. The handlers for the handshake and the
// health ping act at once, and the others raise the static events that the rest of the game binds
// to.
void API::ListenEvents() {
  if (!socket_) return;
  socket_->On("TEST", [](const Json& argument) {
    const std::optional<TestEmitResponse> challenge = Parse<TestEmitResponse>(argument);
    if (!challenge) {
      Log::Error("FromJson Error: the challenge does not read");
      return;
    }
    // Set before Login, because IsOpen depends on it and an acknowledged request made during the
    // login would otherwise be rejected.
    OVSocketManager::challenged = true;
    Log::Info("SOCKET CONNECTED");
    OVSocketManager::Login(*challenge);
  });
  // Goes to Verify and not to Login, and leaves the challenged flag as it is. A challenge that
  // does not read is dropped without a log line.
  socket_->On("VERIFYNEWTOKEN", [](const Json& argument) {
    if (const std::optional<TestEmitResponse> challenge = Parse<TestEmitResponse>(argument)) {
      OVSocketManager::Verify(*challenge);
    }
  });
  socket_->On("DELETESESSION", [](const Json&) { Log::Info("DELETED YOUR SESSION SUCCESSFULY"); });
  // The identity is built anew for each ping, so the reply carries the values of that moment.
  socket_->On("HEALTH_PING", [](const Json&) { Emit("HEALTH_PONG", Request().ToJson()); });
  // The record type of each push below is deduced from its event's parameter, so changing an
  // event's type in the class also changes how the payload is parsed.
  Listen("ANOTHER_DEVICE_CONNECT", OnAnotherDeviceConnect);
  Listen("FRE", CbFriendshipRequest);
  Listen("REPLY_FRE", CbReplyFre);
  Listen("REMOVE_FRE", CbRemoveFre);
  Listen("QUIZ_DUEL", CbQuizDuelRequest);
  // Raw, because the listeners of CbDuelReply read the JSON themselves.
  ListenRaw("REPLY_DUEL_ROOM", CbDuelReply);
  Listen("ONLINE_FRIENDS", CbOnlineFriends);
  Listen("FREEROAM", CbFreeRoom);
  Listen("FREEROAM_REPLY", CbFreeRoomReply);
  Listen("INITIATE_GAME", CbInitGame);
  Listen("NEW_CLAN_MESSAGE", NewClanMessage);
  Listen("ON_MEMBER_LEFT_CLAN", OnKickOutClan);
  Listen("CLAN_ICON_MODIFICATION", OnClanIconModified);
  Listen("CLAN_NAME_MODIFICATION", OnClanNameModified);
  Listen("GOT_RANK_CHANGED", OnChangeMyClanRank);
  Listen("REPLY_APPLICATION", OnReplyClanApplication);
  Listen("UPDATE_PINNED_MESSAGE", OnUpdatePinMessage);
  Listen("CHANGED_CLAN_PROPERTY", OnClanSettingsChanged);
  Listen("INVITATION_TO_OBR", OnOnlineBattleRoyaleRequest);
  Listen("REPLY_INVITATION_FOR_OBR", OnOnlineBattleRoyaleInviteReply);
  Listen("ROOM_MSG", OnRoomMsg);
  // Does not go through Listen, so the event is raised even when the payload would not read.
  socket_->On("NEW_MEMBER_IN_CLAN", [](const Json&) { OnNewMemberInClan.Raise(); });
  socket_->disconnected.Bind([](const std::string&) {
    // The flags are cleared before CbDisconnected is raised, so a listener that asks IsOpen
    // already gets false. It stays false until the next TEST push. Kept results are left in place
    // for the new connection.
    OVSocketManager::alreadyConnected = false;
    OVSocketManager::verified = false;
    OVSocketManager::challenged = false;
    Log::Info("SOCKET DISCONNECTED");
    CbDisconnected.Raise();
  });
}

// The pattern of most methods below: the request's JSON goes through EmitRaw and the answer is
// read as the type named in EmitAsync. An answer that does not read rejects the promise. The last
// argument is the silent flag, which drops the request, answer and timing lines from the log.
Promise<Response> API::EmitSetUserData(SetDataRequest request) {
  return EmitAsync<Response>("SET_USER", request.ToJson(), false);
}
Promise<GetDataResponse> API::EmitGetUserData(Request request) {
  return EmitAsync<GetDataResponse>("GET_USER", request.ToJson(), false);
}
Promise<Response> API::EmitDeleteUserAccount(Request request) {
  return EmitAsync<Response>("DELETE_USER", request.ToJson(), false);
}
// No request is asked of the caller; a default Request supplies the identity.
Promise<GetServerTimeResponse> API::EmitGetServerTime() {
  return EmitAsync<GetServerTimeResponse>("GET_SERVER_TIME", Request().ToJson(), true);
}
Promise<GetServerTimeResponse> API::EmitRedisExpire(RedisExpireRequest request) {
  return EmitAsync<GetServerTimeResponse>("REDIS_EXPIRE", request.ToJson(), true);
}
// A result goes through EmitResult instead of EmitAsync, so when the connection is down the
// promise stays pending and settles after a later send. The event name appears twice: the first
// only labels the log line of an unreadable answer, the second is what is sent, and both have to
// agree.
Promise<TrafficResultResponse> API::EmitTrafficResult(TrafficResultRequest request) {
  return Parsed<TrafficResultResponse>("TRAFFIC_RESULT", EmitResult("TRAFFIC_RESULT", request.ToJson()));
}
Promise<TrafficResultResponse> API::EmitTimeAttackResult(TimeAttackResultRequest request) {
  return Parsed<TrafficResultResponse>("TIME_ATTACK_RESULT", EmitResult("TIME_ATTACK_RESULT", request.ToJson()));
}
// Shares its request and answer types with the time attack result, so the event name alone tells
// the backend which of the two it is.
Promise<TrafficResultResponse> API::EmitRaceResult(TimeAttackResultRequest request) {
  return Parsed<TrafficResultResponse>("RACE_RESULT", EmitResult("RACE_RESULT", request.ToJson()));
}
Promise<QuizResultResponse> API::EmitQuizResult(QuizResultRequest request) {
  return Parsed<QuizResultResponse>("QUIZ_RESULT", EmitResult("QUIZ_RESULT", request.ToJson()));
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
// Sends a null payload without identity keys, unlike the calls that pass a Request.
Promise<Response> API::EmitCheckConnectivity() { return EmitAsync<Response>("CHECK_CONNECTION", std::nullopt, false); }
Promise<Response> API::EmitCheckSession(Request request) {
  return EmitAsync<Response>("SESSION_CHECK", request.ToJson(), false);
}
Promise<InfosResponse> API::EmitGetInfos() { return EmitAsync<InfosResponse>("GET_INFOS", std::nullopt, false); }
// Unlike the plain NEW_TOKEN emit in EmitRaw, this one waits for an acknowledgement and is
// rejected while the socket is not open.
Promise<Response> API::EmitNewToken() { return EmitAsync<Response>("NEW_TOKEN", std::nullopt, false); }

Promise<Response> API::EmitDataRestore(Request request) {
  return EmitAsync<Response>("DATA_RESTORE", request.ToJson(), false);
}
Promise<RedeemCodeResponse> API::EmitRedeemCode(RedeemCodeRequest request) {
  // The code itself stays out of the log.
  return EmitAsync<RedeemCodeResponse>("REDEEM_CODE", request.ToJson(), true);
}
Promise<Response> API::EmitDailyRewardsReset(DailyRewardResetBackupRequest request) {
  return EmitAsync<Response>("DAILY_REWARDS_RESET", request.ToJson(), false);
}
Promise<Response> API::EmitUpdateVariables(Request request) {
  return EmitAsync<Response>("UPDATE_VARIABLES", request.ToJson(), false);
}
Promise<Response> API::UpdateRedeemedGameVersions(RedeemedUpdateRewardsRequest request) {
  return EmitAsync<Response>("UPDATE_REDEEMED_REWARDS", request.ToJson(), false);
}
// Silent covers only the lines of a normal exchange; a closed socket or an answer that does not
// read is still logged.
Promise<Response> API::EmitCarCustomizationInfo(WorkshopSaveStacktraceRequest request) {
  return EmitAsync<Response>("WORKSHOP_SAVE_STACKTRACE", request.ToJson(), true);
}
Promise<Response> API::EmitStacktraceEmitterException(StacktraceEmitterExceptionRequest request) {
  return EmitAsync<Response>("STACKTRACE_EXCEPTION", request.ToJson(), true);
}
Promise<GetSocialRewardsResponse> API::EmitGetSocialRewards(Request request) {
  return EmitAsync<GetSocialRewardsResponse>("EMIT_GET_SOCIAL_REWARDS", request.ToJson(), false);
}
Promise<GetDQRefreshResponse> API::EmitGetDQRefreshTime(Request request) {
  return EmitAsync<GetDQRefreshResponse>("EMIT_GET_DAILYQUEST_REFRESH_TIME", request.ToJson(), false);
}
Promise<ChangeUsernameResponse> API::EmitChangeUsername(ChangeUsernameRequest request) {
  return EmitAsync<ChangeUsernameResponse>("CHANGE_USERNAME", request.ToJson(), false);
}
Promise<RelayTicketResponse> API::EmitRelayTicket(RelayTicketRequest request) {
  return EmitAsync<RelayTicketResponse>("RELAY_TICKET", request.ToJson(), false);
}
// Kept and sent again like the traffic, race and quiz results.
Promise<TrafficResultResponse> API::EmitOTDResult(OTDResultRequest request) {
  return Parsed<TrafficResultResponse>("OTD_RESULT", EmitResult("OTD_RESULT", request.ToJson()));
}
Promise<GetMyPositionResponse> API::EmitGetMyPosition(Request request) {
  return EmitAsync<GetMyPositionResponse>("GET_MY_POS", request.ToJson(), false);
}
Promise<Response> API::EmitClaimReward(Request request) {
  return EmitAsync<Response>("CLAIM_REWARD", request.ToJson(), false);
}
// Sent once through EmitAsync: it gets no result id and is not kept, so a closed socket rejects it
// at once and the caller has to deal with that.
Promise<MatchResultResponse> API::EmitMatchResult(MatchResultRequest request) {
  return EmitAsync<MatchResultResponse>("MATCH_RESULT", request.ToJson(), false);
}
Promise<GetLeaugePlayersResponse> API::EmitGetLeaugePlayer(Request request) {
  return EmitAsync<GetLeaugePlayersResponse>("GET_CLOSE_PLAYERS", request.ToJson(), false);
}
Promise<GetLastMatchesResponse> API::EmitGetLastMatches(Request request) {
  return EmitAsync<GetLastMatchesResponse>("GET_MY_LAST_10_MATCHES", request.ToJson(), false);
}
Promise<GetPassInfoResponse> API::GetPassInfo(Request request) {
  return EmitAsync<GetPassInfoResponse>("GET_PASS_INFO", request.ToJson(), false);
}
Promise<Response> API::EmitActivateGoldPass(Request request) {
  return EmitAsync<Response>("ACTIVATE_GOLD_PASS", request.ToJson(), false);
}
Promise<Response> API::EmitRedeemPassGift(RedeemPassGiftRequest request) {
  return EmitAsync<Response>("REDEEM_PASS_GIFT", request.ToJson(), false);
}
Promise<Response> API::EmitPassCompleteMission(PassCompleteMissionRequest request) {
  return EmitAsync<Response>("PASS_COMPLETE_MISSION", request.ToJson(), false);
}
Promise<Response> API::EmitCarSalePoint(CarSalePointRequest request) {
  return EmitAsync<Response>("CAR_SALES_POINT", request.ToJson(), false);
}
Promise<SearchPlayerResponse> API::EmitSearchPlayer(SearchPlayerRequest request) {
  return EmitAsync<SearchPlayerResponse>("SEARCH_PLAYER", request.ToJson(), false);
}
Promise<GetFriendResponse> API::EmitGetFriends(GetFriendsRequest request) {
  return EmitAsync<GetFriendResponse>("GET_FRIENDS", request.ToJson(), false);
}
Promise<GetFriendRequestsResponse> API::EmitGetFriendRequests(GetFriendsRequest request) {
  return EmitAsync<GetFriendRequestsResponse>("GET_FRIEND_REQUESTS", request.ToJson(), false);
}
// The event name differs from the method's here and in EmitSendInvite, so search for
// NEW_INVITE_CODE and CONFIRM_INVITE when following these calls in a log.
Promise<CheckInvIdResponse> API::EmitCheckInvite(Request request) {
  return EmitAsync<CheckInvIdResponse>("NEW_INVITE_CODE", request.ToJson(), false);
}
Promise<Response> API::EmitSendInvite(SendInvIdRequest request) {
  return EmitAsync<Response>("CONFIRM_INVITE", request.ToJson(), false);
}
Promise<InviteStatsResponse> API::EmitGetInviteStats(Request request) {
  return EmitAsync<InviteStatsResponse>("INVITE_STAT", request.ToJson(), false);
}
Promise<WhoIsThisPersonResponse> API::EmitWhoIsThisPerson(WhoIsThisPersonRequest request) {
  return EmitAsync<WhoIsThisPersonResponse>("WHO_IS_THIS", request.ToJson(), false);
}
// ONLINE_FRIENDS is also a push. The answer to this request settles the promise, while a push of
// that name raises CbOnlineFriends; both are read as the same record.
Promise<OnlineFriendsSocketResponse> API::EmitOnlineFriends(Request request) {
  return EmitAsync<OnlineFriendsSocketResponse>("ONLINE_FRIENDS", request.ToJson(), true);
}
Promise<SendChatReportResponse> API::EmitSendChatReport(SendChatReportRequest request) {
  return EmitAsync<SendChatReportResponse>("REPORT_PLAYER", request.ToJson(), false);
}
// The matchmaking calls from here to UnlockRoom share one request and one answer type, and only
// the event name sets them apart.
Promise<GenericRoomResponse> API::EmitFindRoom(GenericRoomRequest request) {
  return EmitAsync<GenericRoomResponse>("FIND_ROOM", request.ToJson(), false);
}
Promise<GenericRoomResponse> API::EmitHeartbeat(GenericRoomRequest request) {
  return EmitAsync<GenericRoomResponse>("HEARTBEAT", request.ToJson(), false);
}
Promise<GenericRoomResponse> API::EmitLeaveRoom(GenericRoomRequest request) {
  return EmitAsync<GenericRoomResponse>("LEAVE_ROOM", request.ToJson(), false);
}
Promise<GenericRoomResponse> API::JoinToFriendsRoom(GenericRoomRequest request) {
  return EmitAsync<GenericRoomResponse>("JOIN_TO_FRIENDS_ROOM", request.ToJson(), false);
}
Promise<GenericRoomResponse> API::UnlockRoom(GenericRoomRequest request) {
  return EmitAsync<GenericRoomResponse>("UNLOCK_ROOM", request.ToJson(), false);
}
Promise<GenericRoomResponse> API::ReplyOnlineBattleRoyaleInvite(ReplyOnlineBattleRoyaleInviteRequest request) {
  return EmitAsync<GenericRoomResponse>("REPLY_OBR_INVITE", request.ToJson(), false);
}
Promise<CreateClanResponse> API::EmitCreateClan(CreateClanRequest request) {
  return EmitAsync<CreateClanResponse>("CREATE_CLAN", request.ToJson(), false);
}
Promise<GetRandomClansResponse> API::EmitGetRandomCLans(Request request) {
  return EmitAsync<GetRandomClansResponse>("GET_RANDOM_CLANS", request.ToJson(), false);
}
Promise<GetFindClansResponse> API::EmitFindCLans(GetFindClanRequest request) {
  return EmitAsync<GetFindClansResponse>("SEARCH_CLAN", request.ToJson(), false);
}
Promise<Response> API::EmitApplyJoinClan(ApplyToJoinClan request) {
  return EmitAsync<Response>("APPLY_TO_JOIN_CLAN", request.ToJson(), false);
}
Promise<GetMyClanInvitesResponse> API::EmitGetMyClanInvites(Request request) {
  return EmitAsync<GetMyClanInvitesResponse>("MY_CLAN_INVITES", request.ToJson(), false);
}
Promise<Response> API::EmitReplyClanInvite(ReplyClanInviteRequest request) {
  return EmitAsync<Response>("REPLY_CLAN_INVITE", request.ToJson(), false);
}
Promise<GetClanInfoResponse> API::EmitGetClanInfo(GetClanInfoRequest request) {
  return EmitAsync<GetClanInfoResponse>("GET_THIS_CLAN", request.ToJson(), false);
}
Promise<Response> API::EmitLeaveClan(Request request) {
  return EmitAsync<Response>("LEAVE_CLAN", request.ToJson(), false);
}
Promise<OnlinePlayersOfClanSocketResponse> API::EmitOnlineClanPlayers(OnlineMembersOfClanSocketRequest request) {
  return EmitAsync<OnlinePlayersOfClanSocketResponse>("ONLINE_CLAN_MEMBERS", request.ToJson(), true);
}
Promise<GetClanMessagesResponse> API::EmitGetClanMessages(Request request) {
  return EmitAsync<GetClanMessagesResponse>("GET_MESSAGES", request.ToJson(), false);
}
Promise<Response> API::EmitSendMessage(SendClanMessageRequest request) {
  return EmitAsync<Response>("SEND_MESSAGE", request.ToJson(), false);
}
Promise<GetClanRequestsResponse> API::EmitGetClanRequests(GetClanInfoRequest request) {
  return EmitAsync<GetClanRequestsResponse>("GET_CLAN_APPLICATIONS", request.ToJson(), false);
}
// REPLY_CLAN_APPLICATION is the request sent from here; the push REPLY_APPLICATION, which raises
// OnReplyClanApplication, is a different event.
Promise<Response> API::EmitReplyClanRequest(ReplyClanRequest request) {
  return EmitAsync<Response>("REPLY_CLAN_APPLICATION", request.ToJson(), false);
}
Promise<Response> API::EmitChangeClanIcon(ChangeClanProfileIcon request) {
  return EmitAsync<Response>("MODIFY_CLAN_ICON", request.ToJson(), false);
}
Promise<Response> API::EmitChangeClanName(ChangeClanName request) {
  return EmitAsync<Response>("CHANGE_CLAN_NAME", request.ToJson(), false);
}
Promise<Response> API::EmitKickMemberfromClan(KickOutMemberRequest request) {
  return EmitAsync<Response>("KICK_MEMBER_FROM_CLAN", request.ToJson(), false);
}
Promise<Response> API::EmitChangeMemberRank(ChangeMemberRankRequest request) {
  return EmitAsync<Response>("CHANGE_RANK_OF_MEMBER", request.ToJson(), false);
}
Promise<Response> API::EmitInviteClanRequest(InviteClanRequest request) {
  return EmitAsync<Response>("INVITE_USER_TO_CLAN", request.ToJson(), false);
}
Promise<GetClanLeaderboardResponse> API::EmitGetClanLeaderboard(Request request) {
  return EmitAsync<GetClanLeaderboardResponse>("GET_CLAN_LEADERBOARD", request.ToJson(), false);
}
Promise<GetClanLeaderboardResponse> API::EmitGetCountryBasedClanLeaderboard(GetCountryBasedClanLeaderboard request) {
  return EmitAsync<GetClanLeaderboardResponse>("GET_COUNTRY_CLAN_LEADERBOARD", request.ToJson(), false);
}
Promise<GetFindClansResponse> API::EmitShowOtherClans(Request request) {
  return EmitAsync<GetFindClansResponse>("SHOW_OTHER_CLANS", request.ToJson(), false);
}
// One letter apart from the push CHANGED_CLAN_PROPERTY, which raises OnClanSettingsChanged; mixing
// up the two names would still compile.
Promise<Response> API::EmitSaveClanSettings(ChangeClanProperty request) {
  return EmitAsync<Response>("CHANGE_CLAN_PROPERTY", request.ToJson(), false);
}
Promise<Response> API::EmitPinMessage(PinMessageRequest request) {
  return EmitAsync<Response>("PIN_MESSAGE", request.ToJson(), false);
}
Promise<Response> API::EmitBoostClan(BoostClanRequest request) {
  return EmitAsync<Response>("BOOST_MY_CLAN", request.ToJson(), false);
}
Promise<Response> API::EmitClanClaimReward(Request request) {
  return EmitAsync<Response>("CLAN_CLAIM_REWARD", request.ToJson(), false);
}
// Carries no identity, so the request itself does not tell the backend which player asks;
// EmitGetMyPosition is the call that sends a Request.
Promise<GetLeaderboardResponse> API::EmitGetLederboard() {
  return EmitAsync<GetLeaderboardResponse>("LEADERBOARD", std::nullopt, false);
}

}  // namespace zt
