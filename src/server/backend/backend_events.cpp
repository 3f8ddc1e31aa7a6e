// The backend's rules in one place: every event that it answers, who may send it, how often, and its handler. An event
// that is not here is refused ("not_verified" before the connection has proved itself, "not_available" after).
// docs/servers.md tells the rules in words; the caps of what one request may carry are the handlers' own, beside them.
#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "server/backend/backend_server.h"
#include "server/backend/clan_service.h"
#include "server/backend/friends_service.h"
#include "server/backend/invite_service.h"
#include "server/backend/leaderboard_service.h"
#include "server/backend/ranked_ledger.h"

namespace zt::server {

namespace {

Json Ok() { return Json::Object{{"status", 1}}; }

}  // namespace

const std::vector<BackendServer::Event>& BackendServer::Events() {
  using enum Sender;
  using B = BackendServer&;
  using C = Call&;
  // How often a player may send: a burst at once, then one every so many seconds.
  constexpr Rate kFree{};               // what the socket's own keep-alive answers
  constexpr Rate kHandshake{5, 10};     // a challenge signed back, a token renewed
  constexpr Rate kOften{30, 0.2};       // the keep-alive, the queue's heartbeat and the game's small bookkeeping
  constexpr Rate kProfile{20, 1};       // loads and uploads of the profile
  constexpr Rate kRead{10, 1};          // lists that the store has to search or sort
  constexpr Rate kSocial{10, 6};        // asking, inviting, answering, tickets for the relay: ten a minute
  constexpr Rate kChat{5, 2};           // a line every two seconds, as fast as anyone types
  constexpr Rate kGuess{5, 20};         // codes and prizes, which a guesser would try by the thousand
  constexpr Rate kName{10, 30};         // a name tried, which may be taken
  constexpr Rate kRare{3, 60};          // deletions, boosts
  constexpr Rate kArchive{5, 300};      // a copy of the whole profile kept for good
  constexpr Rate kReport{3, 60};        // reports of other players, which somebody reads
  constexpr Rate kLevel{5, 30};         // a level or a race, which takes longer than half a minute
  constexpr Rate kMatch{10, 15};        // the generic result of a match, a mission or a parking level
  constexpr Rate kMission{5, 60};       // pass points: a mission takes minutes
  constexpr Rate kRanked{20, 5};        // a race's report, and the kept reports of earlier bot races one a second
  static const std::vector<Event> events = {
      // The handshake, and what the game sends before it or whatever its outcome.
      {"VERIFICATION", Anyone, kHandshake, [](B s, C c) { return s.Verify(c.client, c.connection, c.request); }},
      {"NEW_TOKEN", Anyone, kHandshake,
       [](B s, C c) {
         s.Challenge(c.client, "VERIFYNEWTOKEN");
         return Ok();
       }},
      {"HEALTH_PONG", Anyone, kFree, [](B, C) { return Ok(); }},
      {"TEST", Anyone, kFree, [](B, C) { return Ok(); }},

      // The profile, the clock and the server's information.
      {"GET_USER", Verified, kProfile, [](B s, C c) { return s.GetUser(c.client, c.connection, c.request); }},
      {"SET_USER", Verified, kProfile, [](B s, C c) { return s.SetUser(c.client, c.connection, c.request); }},
      {"CHECK_CONNECTION", Verified, kOften, [](B, C) { return Ok(); }},
      {"GET_SERVER_TIME", Verified, kOften, [](B s, C c) { return s.KeepAlive(c); }},
      {"REDIS_EXPIRE", Verified, kOften, [](B s, C c) { return s.KeepAlive(c); }},
      {"GET_INFOS", Verified, kOften,
       [](B s, C) {
         Json answer = Ok();
         answer.Set("infos", s.Infos());
         return answer;
       }},
      {"WORKSHOP_SAVE_STACKTRACE", Verified, kRare, [](B, C) { return Ok(); }},
      {"STACKTRACE_EXCEPTION", Verified, kRare, [](B, C) { return Ok(); }},
      {"SESSION_CHECK", Player, kOften, [](B, C) { return Ok(); }},
      {"UPDATE_VARIABLES", Player, kOften, [](B, C) { return Ok(); }},
      {"DELETE_USER", Player, kRare, [](B s, C c) { return s.DeleteUser(c); }},
      {"RESET_DATABASE", Player, kArchive, [](B s, C c) { return s.ArchiveProfile(c); }},
      {"DATA_BACKUP", Unbanned, kArchive, [](B s, C c) { return s.ArchiveProfile(c); }},
      {"DATA_RESTORE", Player, kOften, [](B s, C c) { return s.DataRestore(c); }},
      {"RELAY_TICKET", Unbanned, kSocial, [](B s, C c) { return s.RelayTicket(*c.player, c.request); }},
      {"CHANGE_USERNAME", Unbanned, kName, [](B s, C c) { return s.ChangeUsername(*c.player, c.request); }},
      {"REPORT_PLAYER", Unbanned, kReport, [](B s, C c) { return s.ReportPlayer(*c.player, c.request); }},

      // Results and rewards.
      {"TRAFFIC_RESULT", Unbanned, kLevel, [](B s, C c) { return s.PaidResult(c); }},
      {"OTD_RESULT", Unbanned, kLevel, [](B s, C c) { return s.PaidResult(c); }},
      {"TIME_ATTACK_RESULT", Unbanned, kLevel, [](B s, C c) { return s.PaidResult(c); }},
      {"RACE_RESULT", Unbanned, kLevel, [](B s, C c) { return s.PaidResult(c); }},
      {"QUIZ_RESULT", Unbanned, kMatch, [](B s, C c) { return s.PaidResult(c); }},
      {"REDEEM_CODE", Unbanned, kGuess, [](B s, C c) { return s.RedeemCode(c); }},
      {"EMIT_GET_DAILYQUEST_REFRESH_TIME", Player, kOften,
       [](B s, C) {
         Json answer = Ok();
         answer.Set("daily_mission_finish", (s.Now().Date().AddDays(1) - s.Now()).TotalSeconds());
         return answer;
       }},
      {"DAILY_REWARDS_RESET", Player, kOften, [](B s, C c) { return s.DailyRewardsReset(c); }},
      {"EMIT_GET_SOCIAL_REWARDS", Player, kOften, [](B s, C c) { return s.SocialRewards(c); }},
      {"UPDATE_REDEEMED_REWARDS", Player, kOften, [](B s, C c) { return s.RedeemedRewards(c); }},
      {"UPDATE_MISSIONS", Player, kOften, [](B s, C c) { return s.Missions(c); }},
      {"RESET_MISSIONS", Player, kOften, [](B s, C c) { return s.Missions(c); }},
      {"CAR_SALES_POINT", Player, kOften, [](B s, C c) { return s.CarSale(c); }},

      // The season pass.
      {"GET_PASS_INFO", Player, kOften, [](B s, C c) { return s.PassEvent(c); }},
      {"ACTIVATE_GOLD_PASS", Unbanned, kGuess, [](B s, C c) { return s.PassEvent(c); }},
      {"PASS_COMPLETE_MISSION", Unbanned, kMission, [](B s, C c) { return s.PassEvent(c); }},
      {"REDEEM_PASS_GIFT", Unbanned, kSocial, [](B s, C c) { return s.PassEvent(c); }},

      // The matchmaking queue and its chat, and the ranked races.
      {"FIND_ROOM", Unbanned, kOften, [](B s, C c) { return s.Queue(c.client, c.event, *c.player, c.request); }},
      {"HEARTBEAT", Player, kOften, [](B s, C c) { return s.Queue(c.client, c.event, *c.player, c.request); }},
      {"LEAVE_ROOM", Player, kOften, [](B s, C c) { return s.Queue(c.client, c.event, *c.player, c.request); }},
      {"INVITE_TO_OBR", Unbanned, kSocial, [](B s, C c) { return s.Queue(c.client, c.event, *c.player, c.request); }},
      {"REPLY_OBR_INVITE", Unbanned, kSocial, [](B s, C c) { return s.Queue(c.client, c.event, *c.player, c.request); }},
      {"JOIN_TO_FRIENDS_ROOM", Unbanned, kOften,
       [](B s, C c) { return s.Queue(c.client, c.event, *c.player, c.request); }},
      {"UNLOCK_ROOM", Unbanned, kOften, [](B s, C c) { return s.Queue(c.client, c.event, *c.player, c.request); }},
      {"OBR_SEND_MESSAGE", Unbanned, kChat, [](B s, C c) { return s.Queue(c.client, c.event, *c.player, c.request); }},
      {"MATCH_RESULT", Unbanned, kRanked, [](B s, C c) { return s.MatchResult(c); }},
      {"GET_MY_LAST_10_MATCHES", Player, kOften, [](B s, C c) { return s.ranked_->LastMatches(*c.player); }},
      {"GET_CLOSE_PLAYERS", Player, kRead, [](B s, C c) { return s.ranked_->ClosePlayers(*c.player); }},

      // Friends and presence.
      {"GET_FRIENDS", Player, kOften, [](B s, C c) { return s.friends_->Friends(*c.player); }},
      {"GET_FRIEND_REQUESTS", Player, kOften, [](B s, C c) { return s.friends_->Requests(*c.player); }},
      {"ONLINE_FRIENDS", Player, kOften, [](B s, C c) { return s.friends_->OnlineList(*c.player); }},
      {"SEARCH_PLAYER", Player, kRead, [](B s, C c) { return s.friends_->Search(*c.player, c.request); }},
      {"WHO_IS_THIS", Player, kOften, [](B s, C c) { return s.friends_->WhoIsThis(c.request); }},
      {"FRE", Unbanned, kSocial,
       [](B s, C c) {
         s.friends_->AskFriend(*c.player, c.request);
         return Ok();
       }},
      {"REPLY_FRE", Player, kSocial,
       [](B s, C c) {
         s.friends_->ReplyFriend(*c.player, c.request);
         return Ok();
       }},
      {"REMOVE_FRE", Player, kSocial,
       [](B s, C c) {
         s.friends_->RemoveFriend(*c.player, c.request);
         return Ok();
       }},
      {"REFRESH_FRE", Player, kOften,
       [](B s, C c) {
         s.friends_->PushOnlineFriends(*c.player);
         return Ok();
       }},
      {"FREEROAM", Unbanned, kSocial,
       [](B s, C c) {
         s.friends_->Invite(*c.player, c.event, c.request);
         return Ok();
       }},
      {"QUIZ_DUEL", Unbanned, kSocial,
       [](B s, C c) {
         s.friends_->Invite(*c.player, c.event, c.request);
         return Ok();
       }},
      {"FREEROAM_REPLY", Unbanned, kSocial,
       [](B s, C c) {
         s.friends_->ReplyInvitation(*c.player, c.event, c.request);
         return Ok();
       }},
      {"REPLY_DUEL_ROOM", Unbanned, kSocial,
       [](B s, C c) {
         s.friends_->ReplyInvitation(*c.player, c.event, c.request);
         return Ok();
       }},

      // Invite codes.
      {"NEW_INVITE_CODE", Player, kOften, [](B s, C c) { return s.invites_->Code(*c.player); }},
      {"CONFIRM_INVITE", Unbanned, kGuess, [](B s, C c) { return s.invites_->Confirm(*c.player, c.request); }},
      {"INVITE_STAT", Player, kOften, [](B s, C c) { return s.invites_->Stat(*c.player); }},

      // The players' weekly board.
      {"LEADERBOARD", Player, kRead, [](B s, C) { return s.Board().Board(); }},
      {"GET_MY_POS", Player, kRead, [](B s, C c) { return s.Board().Position(*c.player); }},
      {"CLAIM_REWARD", Unbanned, kGuess, [](B s, C c) { return s.Board().Claim(*c.player); }},

      // Clans.
      {"GET_THIS_CLAN", Player, kOften, [](B s, C c) { return s.Clans().GetClan(*c.player, c.request); }},
      {"GET_CLAN_APPLICATIONS", Player, kOften, [](B s, C c) { return s.Clans().Applications(*c.player, c.request); }},
      {"REPLY_CLAN_APPLICATION", Player, kSocial,
       [](B s, C c) { return s.Clans().ReplyApplication(*c.player, c.request); }},
      {"KICK_MEMBER_FROM_CLAN", Player, kSocial, [](B s, C c) { return s.Clans().Kick(*c.player, c.request); }},
      {"CHANGE_RANK_OF_MEMBER", Player, kSocial, [](B s, C c) { return s.Clans().ChangeRank(*c.player, c.request); }},
      {"LEAVE_CLAN", Player, kSocial, [](B s, C c) { return s.Clans().Leave(*c.player); }},
      {"CREATE_CLAN", Unbanned, kName, [](B s, C c) { return s.Clans().Create(*c.player, c.request); }},
      {"CHANGE_CLAN_NAME", Unbanned, kName, [](B s, C c) { return s.Clans().Rename(*c.player, c.request); }},
      {"CHANGE_CLAN_PROPERTY", Unbanned, kSocial, [](B s, C c) { return s.Clans().ChangeProperty(*c.player, c.request); }},
      {"BOOST_MY_CLAN", Player, kRare, [](B s, C c) { return s.Clans().Boost(*c.player, c.request); }},
      {"MODIFY_CLAN_ICON", Unbanned, kSocial, [](B s, C c) { return s.Clans().ModifyIcon(*c.player, c.request); }},
      {"GET_MESSAGES", Player, kOften, [](B s, C c) { return s.Clans().Messages(*c.player); }},
      {"SEND_MESSAGE", Unbanned, kChat, [](B s, C c) { return s.Clans().Send(*c.player, c.request); }},
      {"PIN_MESSAGE", Unbanned, kSocial, [](B s, C c) { return s.Clans().Pin(*c.player, c.request); }},
      {"GET_RANDOM_CLANS", Player, kRead, [](B s, C c) { return s.Clans().List(*c.player, c.event, c.request); }},
      {"SEARCH_CLAN", Player, kRead, [](B s, C c) { return s.Clans().List(*c.player, c.event, c.request); }},
      {"SHOW_OTHER_CLANS", Player, kRead, [](B s, C c) { return s.Clans().List(*c.player, c.event, c.request); }},
      {"APPLY_TO_JOIN_CLAN", Unbanned, kSocial, [](B s, C c) { return s.Clans().Apply(*c.player, c.request); }},
      {"MY_CLAN_INVITES", Player, kOften, [](B s, C c) { return s.Clans().Invites(*c.player); }},
      {"REPLY_CLAN_INVITE", Player, kSocial, [](B s, C c) { return s.Clans().ReplyInvite(*c.player, c.request); }},
      {"INVITE_USER_TO_CLAN", Unbanned, kSocial, [](B s, C c) { return s.Clans().Invite(*c.player, c.request); }},
      {"GET_CLAN_LEADERBOARD", Player, kRead, [](B s, C) { return s.Clans().Leaderboard(); }},
      {"CLAN_CLAIM_REWARD", Unbanned, kGuess, [](B s, C c) { return s.Clans().Claim(*c.player); }},
  };
  return events;
}

const BackendServer::Event* BackendServer::FindEvent(const std::string& name) {
  static const std::unordered_map<std::string_view, const Event*> byName = [] {
    std::unordered_map<std::string_view, const Event*> rows;
    for (const Event& event : Events()) rows.emplace(event.name, &event);
    return rows;
  }();
  const auto found = byName.find(name);
  return found == byName.end() ? nullptr : found->second;
}

}  // namespace zt::server
