/*
 * Sends backend events by hand, each method building its request and passing it to the API.
 * Answers go to Ignore, except for the few that are logged or, with TestEmitFindRoom, kept: the
 * room number it stores in the static roomName is what TestEmitHeartBeat sends later. The raw Emit
 * calls handle no answer here. In the friend and profile lookups an id of "0" is replaced by the
 * player's own through OwnOr.
 */
#include "game/backend/socket_api_tester.h"

#include <algorithm>
#include <cctype>
#include <random>

#include "engine/base/json_fields.h"
#include "engine/base/log.h"
#include "game/backend/api.h"
#include "game/data/database.h"

namespace zt {

namespace {

/// The answer is not used: the developer reads the log.
template <class T>
void Ignore(Promise<T> sent) {
  // The empty handler absorbs a failed send; the function is a template because the events have
  // different response types.
  sent.Catch([](const std::exception&) {});
}

std::string OwnOr(const std::string& idnumber) { return idnumber == "0" ? Database::Instance().IdNumber() : idnumber; }

std::string NewMatchId() {
  std::random_device seed;
  std::mt19937_64 random(seed());
  const uint64_t high = random(), low = random();
  // Laid out as 8-4-4-4-12 hex digits: high fills the first three groups (32, 16 and 16 bits) and
  // low the last two (16 and 48). A low of 0x0001000000000002 ends the id in "0001-000000000002".
  return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:012x}", high >> 32, (high >> 16) & 0xFFFF, high & 0xFFFF, low >> 48,
                     low & 0xFFFFFFFFFFFFull);
}

}  // namespace

void Socket_API_TESTER::REDISEXPIRE() { API::Emit("REDIS_EXPIRE", Json::Object{{"test", 5}}); }
void Socket_API_TESTER::DeleteSession() { API::Emit("DELETE_SESSION"); }
void Socket_API_TESTER::TestEmitGetUserData() { Ignore(API::EmitGetUserData(Request())); }
void Socket_API_TESTER::TestEmitSetUserData() { Ignore(API::EmitSetUserData(SetDataRequest())); }
void Socket_API_TESTER::TestEmitGetLederboard() { Ignore(API::EmitGetLederboard()); }
void Socket_API_TESTER::TestEmitGetMyPosition() { Ignore(API::EmitGetMyPosition(Request())); }

void Socket_API_TESTER::TestEmitQuizResult(int xp, int pearl) {
  QuizResultRequest request;
  request.xp = xp;
  // The pearl count travels in the request's gold field.
  request.gold = pearl;
  Ignore(API::EmitQuizResult(request));
}

void Socket_API_TESTER::TestEmitGetInfos() {
  API::EmitGetInfos()
      .Then([](const InfosResponse& answer) {
        for (const auto& [key, value] : answer.infos) Log::Error("Key: {} Value: {}", key, value);
      })
      .Catch([](const std::exception&) {});
}

void Socket_API_TESTER::TestEmitClaimReward() { Ignore(API::EmitClaimReward(Request())); }

void Socket_API_TESTER::TestEmitSearchPlayer(const std::string& name) {
  // all_of is true for an empty range, so an empty name is dropped like a blank one. The unsigned
  // char matters: isspace is undefined for negative values other than EOF, which bytes of
  // non-ASCII names can be.
  if (std::ranges::all_of(name, [](unsigned char c) { return std::isspace(c); })) return;
  Ignore(API::EmitSearchPlayer(SearchPlayerRequest(name)));
}

void Socket_API_TESTER::TestEmitFindRoom() {
  // The heartbeat is sent from inside the answer because the room's number is not known before it.
  API::EmitFindRoom(GenericRoomRequest("QUIZ", -1, false))
      .Then([](const GenericRoomResponse& answer) {
        roomName = answer.room.name;
        Ignore(API::EmitHeartbeat(GenericRoomRequest("QUIZ", roomName, false)));
      })
      .Catch([](const std::exception&) {});
}

// Before any room was found this sends the initial -1.
void Socket_API_TESTER::TestEmitHeartBeat() { Ignore(API::EmitHeartbeat(GenericRoomRequest("QUIZ", roomName, false))); }

void Socket_API_TESTER::TestEmitGetFriends(const std::string& idnumber) {
  Ignore(API::EmitGetFriends(GetFriendsRequest(OwnOr(idnumber))));
}

void Socket_API_TESTER::TestEmitGetFriendRequests(const std::string& idnumber) {
  Ignore(API::EmitGetFriendRequests(GetFriendsRequest(OwnOr(idnumber))));
}

void Socket_API_TESTER::TestEmitOnlineFriends() { Ignore(API::EmitOnlineFriends(Request())); }
void Socket_API_TESTER::TestEmitGetInviteStats() { Ignore(API::EmitGetInviteStats(Request())); }
void Socket_API_TESTER::TestEmitGetServerTime() { Ignore(API::EmitGetServerTime()); }

void Socket_API_TESTER::TestEmitWhoIsThisPerson(const std::string& idnumber) {
  Ignore(API::EmitWhoIsThisPerson(WhoIsThisPersonRequest(OwnOr(idnumber))));
}

void Socket_API_TESTER::TestEmitGetSocialRewards() { Ignore(API::EmitGetSocialRewards(Request())); }
void Socket_API_TESTER::TestEmitCheckConnectivity() { Ignore(API::EmitCheckConnectivity()); }

void Socket_API_TESTER::TestEmitDatabaseReset() {
  DatabaseReset request;
  // Names the sender in the place of a real stack trace, which marks the report as a test.
  request.StackTrace = "TestEmitDatabaseReset";
  Ignore(API::EmitDatabaseReset(request));
}

void Socket_API_TESTER::TestEmitHealthPong() { API::Emit("HEALTH_PONG", Request().ToJson()); }

void Socket_API_TESTER::TestEmitCreateClan(const std::string& clanName) {
  Ignore(API::EmitCreateClan(CreateClanRequest(clanName)));
}

void Socket_API_TESTER::TestEmitRandomClans() {
  API::EmitGetRandomCLans(Request())
      .Then([](const GetRandomClansResponse& answer) {
        // front() on an empty list is undefined, so an answer without clans logs nothing.
        if (!answer.clans.empty()) Log::Error("[TEST] {}", answer.clans.front().clanName);
      })
      .Catch([](const std::exception&) {});
}

void Socket_API_TESTER::MyClanInvites() { Ignore(API::EmitGetMyClanInvites(Request())); }
void Socket_API_TESTER::ClansLeaderboard() { Ignore(API::EmitGetClanLeaderboard(Request())); }

void Socket_API_TESTER::MatchResult(const std::string& oppID, bool iWon, const std::string& matchID) {
  // The winner is sent as an id, not a flag: with own id "17" and opponent "42", iWon false sends
  // "42".
  const std::string winner = iWon ? Database::Instance().IdNumber() : oppID;
  Ignore(API::EmitMatchResult(MatchResultRequest(matchID.empty() ? NewMatchId() : matchID, oppID, winner)));
}

void Socket_API_TESTER::GetLeaugePlayers() { Ignore(API::EmitGetLeaugePlayer(Request())); }
void Socket_API_TESTER::GetLastMatches() { Ignore(API::EmitGetLastMatches(Request())); }

void Socket_API_TESTER::EmitCarSalePoint(const std::string& carname) {
  Ignore(API::EmitCarSalePoint(CarSalePointRequest(carname)));
}

void Socket_API_TESTER::UpdateVariables() { Ignore(API::EmitUpdateVariables(Request())); }

}  // namespace zt
