#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/event.h"
#include "engine/base/json_fields.h"
#include "engine/base/log.h"
#include "game/backend/clan_records.h"
#include "game/backend/emit_queue_element.h"
#include "game/backend/leaderboard_records.h"
#include "game/backend/records.h"
#include "game/backend/request.h"
#include "game/backend/response.h"
#include "game/backend/room_records.h"
#include "game/backend/social_records.h"
#include "game/data/get_data_response.h"
#include "game/progression/gifts/restore_records.h"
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
  static Promise<Response> EmitDataRestore(Request request);
  static Promise<RedeemCodeResponse> EmitRedeemCode(RedeemCodeRequest request);
  static Promise<Response> EmitDailyRewardsReset(DailyRewardResetBackupRequest request);
  static Promise<Response> EmitUpdateVariables(Request request);
  static Promise<Response> UpdateRedeemedGameVersions(RedeemedUpdateRewardsRequest request);
  static Promise<Response> EmitCarCustomizationInfo(WorkshopSaveStacktraceRequest request);
  static Promise<Response> EmitStacktraceEmitterException(StacktraceEmitterExceptionRequest request);
  static Promise<GetSocialRewardsResponse> EmitGetSocialRewards(Request request);
  static Promise<GetDQRefreshResponse> EmitGetDQRefreshTime(Request request);
  static Promise<ChangeUsernameResponse> EmitChangeUsername(ChangeUsernameRequest request);
  /// The admission ticket for the relay, which lets the player on under the username that the backend holds.
  static Promise<RelayTicketResponse> EmitRelayTicket(RelayTicketRequest request);
  static Promise<TrafficResultResponse> EmitOTDResult(OTDResultRequest request);

  // Leaderboards and ranked play.
  static Promise<GetLeaderboardResponse> EmitGetLederboard();
  static Promise<GetMyPositionResponse> EmitGetMyPosition(Request request);
  static Promise<Response> EmitClaimReward(Request request);
  static Promise<MatchResultResponse> EmitMatchResult(MatchResultRequest request);
  static Promise<GetLeaugePlayersResponse> EmitGetLeaugePlayer(Request request);
  static Promise<GetLastMatchesResponse> EmitGetLastMatches(Request request);

  // Season pass and the online car sale.
  static Promise<GetPassInfoResponse> GetPassInfo(Request request);
  static Promise<Response> EmitActivateGoldPass(Request request);
  static Promise<Response> EmitRedeemPassGift(RedeemPassGiftRequest request);
  static Promise<Response> EmitPassCompleteMission(PassCompleteMissionRequest request);
  static Promise<Response> EmitCarSalePoint(CarSalePointRequest request);

  // Friends and invitations.
  static Promise<SearchPlayerResponse> EmitSearchPlayer(SearchPlayerRequest request);
  static Promise<GetFriendResponse> EmitGetFriends(GetFriendsRequest request);
  static Promise<GetFriendRequestsResponse> EmitGetFriendRequests(GetFriendsRequest request);
  static Promise<CheckInvIdResponse> EmitCheckInvite(Request request);
  static Promise<Response> EmitSendInvite(SendInvIdRequest request);
  static Promise<InviteStatsResponse> EmitGetInviteStats(Request request);
  static Promise<WhoIsThisPersonResponse> EmitWhoIsThisPerson(WhoIsThisPersonRequest request);
  static Promise<OnlineFriendsSocketResponse> EmitOnlineFriends(Request request);
  static Promise<SendChatReportResponse> EmitSendChatReport(SendChatReportRequest request);

  // Matchmaking rooms.
  static Promise<GenericRoomResponse> EmitFindRoom(GenericRoomRequest request);
  static Promise<GenericRoomResponse> EmitHeartbeat(GenericRoomRequest request);
  static Promise<GenericRoomResponse> EmitLeaveRoom(GenericRoomRequest request);
  static Promise<GenericRoomResponse> JoinToFriendsRoom(GenericRoomRequest request);
  static Promise<GenericRoomResponse> UnlockRoom(GenericRoomRequest request);
  static Promise<GenericRoomResponse> ReplyOnlineBattleRoyaleInvite(ReplyOnlineBattleRoyaleInviteRequest request);

  // Clans.
  static Promise<CreateClanResponse> EmitCreateClan(CreateClanRequest request);
  static Promise<GetRandomClansResponse> EmitGetRandomCLans(Request request);
  static Promise<GetFindClansResponse> EmitFindCLans(GetFindClanRequest request);
  static Promise<Response> EmitApplyJoinClan(ApplyToJoinClan request);
  static Promise<GetMyClanInvitesResponse> EmitGetMyClanInvites(Request request);
  static Promise<Response> EmitReplyClanInvite(ReplyClanInviteRequest request);
  static Promise<GetClanInfoResponse> EmitGetClanInfo(GetClanInfoRequest request);
  static Promise<Response> EmitLeaveClan(Request request);
  static Promise<OnlinePlayersOfClanSocketResponse> EmitOnlineClanPlayers(OnlineMembersOfClanSocketRequest request);
  static Promise<GetClanMessagesResponse> EmitGetClanMessages(Request request);
  static Promise<Response> EmitSendMessage(SendClanMessageRequest request);
  static Promise<GetClanRequestsResponse> EmitGetClanRequests(GetClanInfoRequest request);
  static Promise<Response> EmitReplyClanRequest(ReplyClanRequest request);
  static Promise<Response> EmitChangeClanIcon(ChangeClanProfileIcon request);
  static Promise<Response> EmitChangeClanName(ChangeClanName request);
  static Promise<Response> EmitKickMemberfromClan(KickOutMemberRequest request);
  static Promise<Response> EmitChangeMemberRank(ChangeMemberRankRequest request);
  static Promise<Response> EmitInviteClanRequest(InviteClanRequest request);
  static Promise<GetClanLeaderboardResponse> EmitGetClanLeaderboard(Request request);
  static Promise<GetClanLeaderboardResponse> EmitGetCountryBasedClanLeaderboard(GetCountryBasedClanLeaderboard request);
  static Promise<GetFindClansResponse> EmitShowOtherClans(Request request);
  static Promise<Response> EmitSaveClanSettings(ChangeClanProperty request);
  static Promise<Response> EmitPinMessage(PinMessageRequest request);
  static Promise<Response> EmitBoostClan(BoostClanRequest request);
  static Promise<Response> EmitClanClaimReward(Request request);

  /// Sends any acknowledged event with the player's identity keys and `fields`, as a changed client could: for the
  /// tools that test what the backend refuses.
  static Promise<Json> EmitWithIdentity(const std::string& eventname, const Json& fields);

  /// Reads an answer: an array gives its first element. Nothing when it does not read as the record.
  template <class T>
  static std::optional<T> Parse(const Json& answer);

  /// Set by the map-change gate before it joins or makes a room of another city; the city's mode loader lets the
  /// held room messages flow again and clears it.
  static inline bool CameFromMapChangerBoolean = false;

  // Pushed events.
  static inline Event<const TestEmitResponse&> CbTest;  ///< After the handshake has been answered.
  static inline Event<const AnotherDeviceConnect&> OnAnotherDeviceConnect;
  static inline Event<> CbDisconnected;
  static inline Event<const FriendshipScktResponse&> CbFriendshipRequest;
  static inline Event<const ReplyFreScktResponse&> CbReplyFre;
  static inline Event<const RmoveFreScktResponse&> CbRemoveFre;
  static inline Event<const QuizDuelScktResponse&> CbQuizDuelRequest;
  /// A friend's answer to this player's duel: {"data": {"username", "reply"}}.
  static inline Event<const Json&> CbDuelReply;
  static inline Event<const OnlineFriendsSocketResponse&> CbOnlineFriends;
  static inline Event<const FreeRoomScktResponse&> CbFreeRoom;
  static inline Event<const FreeRoomReplyScktResponse&> CbFreeRoomReply;
  static inline Event<const GenericRoomResponse&> CbInitGame;
  static inline Event<const NewClanMessageResponse&> NewClanMessage;
  static inline Event<const OnKickOutClanResponse&> OnKickOutClan;
  static inline Event<const OnClanIconModifiedResponse&> OnClanIconModified;
  static inline Event<const OnClanNameModifiedResponse&> OnClanNameModified;
  static inline Event<const OnChangeMyClanRankRespnse&> OnChangeMyClanRank;
  static inline Event<const OnReplyClanApplicationResponse&> OnReplyClanApplication;
  static inline Event<> OnNewMemberInClan;  ///< The payload is not read.
  static inline Event<const NewClanMessageResponse&> OnUpdatePinMessage;
  static inline Event<const zt::OnClanSettingsChanged&> OnClanSettingsChanged;
  static inline Event<const OnlineBattleRoyaleInviteResponse&> OnOnlineBattleRoyaleRequest;
  static inline Event<const OnlineBattleRoyaleInviteReplyResponse&> OnOnlineBattleRoyaleInviteReply;
  static inline Event<const zt::OnRoomMsg&> OnRoomMsg;

  /// The request's JSON as the emit log line shows it: nulls and the handshake token left out.
  static std::string LoggedJson(const Json& request);

  /// Sends again, with their own ids, the results whose answer the connection lost; called once it has proved
  /// itself again.
  static void ResendKeptResults();
  /// Results waiting for the connection.
  static size_t KeptResults() { return kept_.size(); }
  /// Results that the backend has not answered yet: waiting for the connection, or sent and on their way.
  static size_t UnansweredResults() { return kept_.size() + sending_; }

 private:
  template <class T>
  static Promise<T> EmitAsync(const std::string& eventname, std::optional<Json> request, bool silent);
  template <class T>
  static Promise<T> Parsed(const std::string& eventname, Promise<Json> reply);
  static Promise<Json> EmitRaw(const std::string& eventname, std::optional<Json> request, bool silent);
  /// A result that pays the player: it gets an id of its own ("result_id"), and when the connection is not there or
  /// drops before the answer it is kept and sent again, so that the backend counts it once, whichever way it went.
  static Promise<Json> EmitResult(const std::string& eventname, Json request);
  struct KeptResult {
    std::string event;
    Json request;
    Promise<Json> answer;
  };
  static void SendKept(KeptResult kept);
  static inline std::vector<KeptResult> kept_;
  static inline size_t sending_ = 0;  ///< Results sent whose answer has not come.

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
  return Parsed<T>(eventname, EmitRaw(eventname, std::move(request), silent));
}

template <class T>
Promise<T> API::Parsed(const std::string& eventname, Promise<Json> reply) {
  Promise<T> result;
  reply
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
