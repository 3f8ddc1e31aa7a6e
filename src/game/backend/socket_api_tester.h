#pragma once

#include <string>

#include "engine/scene/component.h"

namespace zt {

/// Developer aid: each operation sends one backend event with a fixed or given request, for trying the backend by
/// hand from the developer panel. A few log their answer.
class Socket_API_TESTER : public Component {
 public:
  /// The room number of the last "FIND_ROOM" answer.
  static inline int roomName = -1;

  void REDISEXPIRE();
  void DeleteSession();
  void TestEmitGetUserData();
  void TestEmitSetUserData();
  void TestEmitGetLederboard();
  void TestEmitGetMyPosition();
  void TestEmitQuizResult(int xp, int pearl);
  void TestEmitGetInfos();
  void TestEmitClaimReward();
  void TestEmitSearchPlayer(const std::string& name);
  void TestEmitFindRoom();
  void TestEmitHeartBeat();
  /// "0" stands for the player's own id number.
  void TestEmitGetFriends(const std::string& idnumber);
  void TestEmitGetFriendRequests(const std::string& idnumber);
  void TestEmitOnlineFriends();
  void TestEmitGetInviteStats();
  void TestEmitGetServerTime();
  void TestEmitWhoIsThisPerson(const std::string& idnumber);
  void TestEmitGetSocialRewards();
  void TestEmitCheckConnectivity();
  void TestEmitDatabaseReset();
  void TestEmitHealthPong();
  void TestEmitCreateClan(const std::string& clanName);
  void TestEmitRandomClans();
  void MyClanInvites();
  void ClansLeaderboard();
  /// An empty match id becomes a new one.
  void MatchResult(const std::string& oppID, bool iWon, const std::string& matchID);
  void GetLeaugePlayers();
  void GetLastMatches();
  void EmitCarSalePoint(const std::string& carname);
  void UpdateVariables();

  /// The text the developer typed, for the operations that take one.
  std::string argument;
  void SearchPlayerWithArgument() { TestEmitSearchPlayer(argument); }
  void GetFriendsWithArgument() { TestEmitGetFriends(argument.empty() ? "0" : argument); }
  void GetFriendRequestsWithArgument() { TestEmitGetFriendRequests(argument.empty() ? "0" : argument); }
  void WhoIsThisWithArgument() { TestEmitWhoIsThisPerson(argument.empty() ? "0" : argument); }
  void CreateClanWithArgument() { TestEmitCreateClan(argument); }
  void CarSalePointWithArgument() { EmitCarSalePoint(argument.empty() ? std::string("m1") : argument); }
  void QuizResultOfTen() { TestEmitQuizResult(10, 1); }
  void MatchWonAgainstArgument() { MatchResult(argument, true, {}); }
};

}  // namespace zt
