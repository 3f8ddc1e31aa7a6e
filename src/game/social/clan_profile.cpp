/*
 * Drives the page of the player's own clan and the rows it lists for members and applicants. A
 * fetch first stores the clan and the player's rank in ExternalDatabase, then redraws the page,
 * because rows and management controls read the rank back from there. Pushes change one part in
 * place, start a new fetch, or, when the player is the one removed, clear the stored clan. Rows
 * come from named pools and are built over several frames by named routines, so a new listing
 * stops the one still running. Row buttons for ranks, removal and applications send a request,
 * then alter or remove their row or have the page fetch again.
 */
#include "game/social/clan_profile.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "game/backend/api.h"
#include "game/core/object_pooler.h"
#include "game/data/database.h"
#include "game/data/external_database.h"
#include "game/data/player_manager.h"
#include "game/social/clan_chat.h"
#include "game/social/clan_system_controller.h"
#include "game/social/friend_panel.h"
#include "game/social/search_add_player.h"
#include "game/ui/widgets/lang_text.h"

namespace zt {

namespace {

constexpr int kSpacers = 4;
// Caps the number drawn, not the count kept: with 1200 applicants the label reads 999 while
// clanApplicantCount holds 1200.
constexpr int kMostShownApplicants = 999;

// Switches the button's whole object, so a hidden button takes its graphics with it; an unassigned
// button is ignored.
void Show(const Ref<Button>& button, bool shown) {
  if (button) button->Object().SetActive(shown);
}

/// A row back to its pool, or destroyed when there is no pooler.
void ReturnRow(const std::string& pool, const Ref<SceneObject>& row) {
  if (!row) return;
  if (Ref<ObjectPooler> pooler = ObjectPooler::Instance()) {
    pooler->RemoveToPool(pool, *row);
  } else {
    row->Destroy();
  }
}

// Gives an empty reference when there is no pooler or it yields no row, so callers must test the
// result. The scale is set back to 1 whatever the row brought with it from earlier use or from its
// new parent.
Ref<SceneObject> TakeRow(const std::string& pool, const Ref<SceneObject>& parent) {
  Ref<ObjectPooler> pooler = ObjectPooler::Instance();
  Ref<SceneObject> row = pooler ? pooler->Instantiate(pool, parent) : Ref<SceneObject>();
  if (row) row->SetLocalScale({1, 1, 1});
  return row;
}

/// The parts that member and applicant rows share: place, name as written, experience and profile icon.
void FillPlayer(const Ref<Text>& order, const Ref<Text>& name, const Ref<Text>& exp, const Ref<Image>& icon, int index,
                const PlayerOfClan& player) {
  if (order) order->text = "#" + std::to_string(index);
  ShowLiteral(name, player.username);
  if (exp) exp->text = std::to_string(player.xp);
  if (icon) {
    icon->sprite = ProfileIcon(player.icon);
    // With no sprite for the icon number the image is disabled, and a reused row gets it enabled
    // again once a sprite is found.
    icon->SetEnabled(static_cast<bool>(icon->sprite));
  }
}

}  // namespace

// Any rank other than the two leading ones reads as MEMBER, unknown numbers included.
const char* ClanRankLabel(int rank) {
  if (rank == clan_rank::kLeader) return "LEADER";
  if (rank == clan_rank::kCoLeader) return "CO-LEADER";
  return "MEMBER";
}

// Rank outweighs experience: a co-leader with 50 xp stands above a member with 900. The sort is
// stable, so members equal in both keep the order they came in. Works on its own copy, leaving the
// caller's list untouched.
std::vector<PlayerOfClan> OrderedMembers(std::vector<PlayerOfClan> members) {
  std::stable_sort(members.begin(), members.end(), [](const PlayerOfClan& a, const PlayerOfClan& b) {
    return a.rank != b.rank ? a.rank > b.rank : a.xp > b.xp;
  });
  return members;
}

// ---- ClanProfile

void ClanProfile::OnEnable() {
  // Without a clan there is nothing to fetch, and the page keeps what it last showed.
  if (!ExternalDatabase::Instance().clanId().empty()) ShowClanProfile();
}

void ClanProfile::ShowClanProfile() {
  if (!Object().ActiveSelf()) {
    Object().SetActive(true);
    // Its enabling fetched the clan already: a second fetch's answer would build the rows again, closing a row's
    // menu that the player opened in between.
    if (IsActiveAndEnabled()) return;
  }
  // Reached when the object was already switched on, or when switching it on did not make it
  // active and enabled, in which case no fetch has started yet.
  GetClanInfoRequest request;
  request.clanId = ExternalDatabase::Instance().clanId();
  if (request.clanId.empty()) return;
  API::EmitGetClanInfo(request)
      .Then(this,
            [this](const GetClanInfoResponse& answer) {
              // An unsuccessful answer leaves the page and the stored clan as they were.
              if (!answer.Success()) return;
              Listeners();
              ExternalDatabase& mirror = ExternalDatabase::Instance();
              // Both are stored before the redraw: UpdateClanUI puts the stored rank into its
              // comparison text, the rows choose their buttons by it, and UpdateAccessibility
              // reads it as well.
              mirror.SetClanInfos(answer.clan);
              mirror.SetClanRank(answer.myClanRank);
              UpdateClanUI(answer.clan, answer.applicantCount);
              UpdateAccessibility();
            })
      .Catch([](const std::exception& error) { Log::Info("The clan was not fetched: {}", error.what()); });
}

// Runs after every successful fetch, so each event first drops this page's handler and then adds
// it. Without the removal, three refreshes would make one push run its handler three times.
void ClanProfile::Listeners() {
  // Bound to this screen: they go with it, so that no push ever reaches a screen that is gone.
  API::OnKickOutClan.RemoveAll(this);
  API::OnKickOutClan.Add(this, &ClanProfile::OnKickOutFromClan);
  API::OnClanIconModified.RemoveAll(this);
  API::OnClanIconModified.Add(this, &ClanProfile::OnClanIconModified);
  API::OnClanNameModified.RemoveAll(this);
  API::OnClanNameModified.Add(this, &ClanProfile::OnClanNameModified);
  API::OnChangeMyClanRank.RemoveAll(this);
  API::OnChangeMyClanRank.Add(this, &ClanProfile::OnChangeMyClanRank);
  API::OnNewMemberInClan.RemoveAll(this);
  API::OnNewMemberInClan.Add(this, &ClanProfile::OnNewMemberInClan);
  API::OnClanSettingsChanged.RemoveAll(this);
  API::OnClanSettingsChanged.Add(this, &ClanProfile::OnClanSettingsChanged);
}

// Expects the player's rank to be stored already. Emblem, texts, chat and applicant count are
// redrawn on each call, the member rows only when their data differ from what they were built
// from.
void ClanProfile::UpdateClanUI(const Clan& clan, int applicants) {
  curretClanIcon = clan.icon;
  oldColor = clan.color;
  ShowClanEmblem(clanIcon, clan.icon, clan.color);
  ShowLiteral(clanName, clan.clanName);
  ShowLiteral(description, clan.clanDescription);
  ShowCountry(location, clan.clanLocation);
  // A refresh that lists the members as the rows show them, as a push and the page's own opening fetch at once,
  // leaves the rows, and a menu that the player opened on one, as they are.
  std::string listed = fmt::format("{} {}", ExternalDatabase::Instance().clanRank(), clan.weeklyXp);
  // Weekly experience belongs to the compared text because its label is written by PlayerListing,
  // and the own rank because it decides which controls a row offers. A change in either must
  // rebuild the rows.
  std::vector<std::string> shown;
  for (const PlayerOfClan& member : OrderedMembers(clan.players)) {
    listed += fmt::format("\n{}\t{}\t{}\t{}\t{}", member.idnumber, member.username, member.icon, member.xp,
                          member.rank);
    shown.push_back(member.username + " " + ClanRankLabel(member.rank));
  }
  // An empty row list forces a build even for unchanged data, so a listing that obtained no rows
  // is tried again at the next refresh.
  if (listed != listed_ || memberRows_.empty()) {
    listed_ = listed;
    // A listing may be waiting between frames. Left running, it would go on adding its old rows
    // after the new one had emptied the grid.
    StopRoutine("PlayerListing");
    StartRoutine(PlayerListing(clan), "PlayerListing");
  } else {
    Log::Info("The clan members show: {}", Join(shown, ", "));
  }
  if (chat) chat->ShowMessages();
  clanApplicantCount = applicants;
  if (applicantCount) {
    applicantCount->text = std::to_string(std::min(applicants, kMostShownApplicants));
    // Shown whenever applications wait, also when they arrive after a refresh that had none.
    applicantCount->Object().Parent()->SetActive(applicants >= 1);
  }
}

// The leader gets both sets of controls, a co-leader only the middle set, and anyone else neither.
// Controls are switched off as well as on, so a demotion takes them away again.
void ClanProfile::UpdateAccessibility() {
  const int rank = ExternalDatabase::Instance().clanRank();
  for (const Ref<SceneObject>& control : midleLeadAccess) {
    if (control) control->SetActive(rank == clan_rank::kCoLeader || rank == clan_rank::kLeader);
  }
  for (const Ref<SceneObject>& control : onlyLeaderAccess) {
    if (control) control->SetActive(rank == clan_rank::kLeader);
  }
}

// The id map is cleared along with the rows, since a pooled row may next stand for another member.
// Spacers are plain copies outside the pools and are therefore destroyed.
void ClanProfile::EmptyMembers() {
  for (const Ref<SceneObject>& row : memberRows_) ReturnRow(prefab, row);
  memberRows_.clear();
  for (const Ref<SceneObject>& spacer : spacers_) {
    if (spacer) spacer->Destroy();
  }
  spacers_.clear();
  clanPlayers.clear();
}

// Takes the clan by value because the routine outlives the call that starts it: a reference into
// the backend's answer could dangle after the first wait.
Routine ClanProfile::PlayerListing(Clan clan) {
  const std::vector<PlayerOfClan> members = OrderedMembers(clan.players);
  if (totalClanExp) totalClanExp->text = std::to_string(clan.weeklyXp);
  EmptyMembers();
  std::vector<std::string> shown;
  for (size_t i = 0; i < members.size(); ++i) {
    const int number = static_cast<int>(i) + 1;
    // Spreads the work over frames by waiting before every third row. With seven members, rows 1
    // and 2 come before the first wait, 3 to 5 after it, and 6 and 7 after the second.
    if (number % 3 == 0) co_await EndOfFrame();
    const PlayerOfClan& member = members[i];
    Ref<SceneObject> row = TakeRow(prefab, grid);
    // A row that could not be had is left out, but its number is still used up, so the others keep
    // their true places.
    if (!row) continue;
    memberRows_.push_back(row);
    // With a repeated id both rows stay in memberRows_ and are returned later, but the map finds
    // only the last one.
    if (clanPlayers.contains(member.idnumber)) Log::Error("Test log {} consists in dict", member.username);
    clanPlayers[member.idnumber] = row;
    row->SetName("Member_" + member.idnumber);
    if (Ref<PlayerInCLan> filled = row->Get<PlayerInCLan>()) filled->Initialize(number, member);
    shown.push_back(member.username + " " + ClanRankLabel(member.rank));
  }
  if (emptySpace && grid) {
    for (int i = 0; i < kSpacers; ++i) {
      SceneObject& spacer = emptySpace->Copy(grid);
      // Switched on explicitly, so the original may stay inactive as a mere template.
      spacer.SetActive(true);
      spacers_.push_back(Ref<SceneObject>(&spacer));
    }
  }
  Log::Info("The clan members show: {}", Join(shown, ", "));
}

void ClanProfile::EmptyApplicants() {
  for (const Ref<SceneObject>& row : applicantRows_) ReturnRow(clanReqPrefab, row);
  applicantRows_.clear();
}

// Fetches the applicants themselves; the number on the page comes separately, with the clan fetch.
// As with the members, a listing still under way is stopped before the new one starts.
void ClanProfile::ShowClanRequest() {
  GetClanInfoRequest request;
  request.clanId = ExternalDatabase::Instance().clanId();
  API::EmitGetClanRequests(request)
      .Then(this,
            [this](const GetClanRequestsResponse& answer) {
              if (!answer.Success()) return;
              StopRoutine("PlayerRequestListing");
              StartRoutine(PlayerRequestListing(answer.players), "PlayerRequestListing");
            })
      .Catch([](const std::exception& error) { Log::Info("The applications were not fetched: {}", error.what()); });
}

// Keeps the applicants in the order of the answer, unlike members, and owns its copy of the list
// for the same reason as PlayerListing. It too waits before every third row.
Routine ClanProfile::PlayerRequestListing(std::vector<PlayerOfClan> applicants) {
  EmptyApplicants();
  std::vector<std::string> shown;
  for (size_t i = 0; i < applicants.size(); ++i) {
    const int number = static_cast<int>(i) + 1;
    if (number % 3 == 0) co_await EndOfFrame();
    Ref<SceneObject> row = TakeRow(clanReqPrefab, clanReqGrid);
    if (!row) continue;
    applicantRows_.push_back(row);
    row->SetName("Applicant_" + applicants[i].idnumber);
    if (Ref<PlayerInReqClan> filled = row->Get<PlayerInReqClan>()) filled->Initialize(number, applicants[i]);
    shown.push_back(applicants[i].username);
  }
  Log::Info("The clan's applicants show: {}", Join(shown, ", "));
}

void ClanProfile::LeaveClan() {
  API::EmitLeaveClan(Request())
      .Then(this,
            [this](const Response& answer) {
              // Status 2 is a refusal with a reason for the player, shown in a popup; other
              // failures end silently on the next line.
              if (answer.status == 2) return ClanPopupManager::Show(answer.description);
              if (!answer.Success()) return;
              Log::Info("Left the clan: {}", answer.description);
              // Must precede ChagePanel, which reads the stored clan id and would otherwise still
              // treat the player as being in the clan.
              ExternalDatabase::Instance().ResetClanInfos();
              if (chat) chat->DeleleAllMessages();
              if (Ref<ClanSystemController> controller = ClanSystemController::Instance()) controller->ChagePanel(0);
            })
      .Catch([](const std::exception& error) { Log::Info("The clan was not left: {}", error.what()); });
}

// Changes one row without a fetch; an id with no row is ignored.
void ClanProfile::ChangePLayerUIRank(const std::string& playerId, int rank) {
  const auto found = clanPlayers.find(playerId);
  if (found == clanPlayers.end() || !found->second) return;
  if (Ref<PlayerInCLan> row = found->second->Get<PlayerInCLan>()) row->ChangeRank(rank);
}

// Handles two cases. If the player is the one removed, the stored clan is reset before RefeshUI,
// which picks what to load by the clan id. For anyone else only that member's messages and row go.
void ClanProfile::OnKickOutFromClan(const OnKickOutClanResponse& reply) {
  if (reply.memberId == Database::Instance().IdNumber()) {
    Log::Info("Out of the clan {}", reply.clanId);
    ExternalDatabase::Instance().ResetClanInfos();
    // The chat of a clan the player is no longer in goes with it, so that the next clan's loads afresh.
    if (chat) chat->DeleleAllMessages();
    if (Ref<ClanSystemController> controller = ClanSystemController::Instance()) controller->RefeshUI();
    PlayerManager::SaveUserData();
    return;
  }
  if (chat) chat->RemoveMessagesOf(reply.memberId);
  const auto found = clanPlayers.find(reply.memberId);
  if (found == clanPlayers.end()) return;
  if (found->second) found->second->Destroy();
  // The other rows keep their numbers, so losing #2 leaves #1 and #3. The comparison text still
  // names the member, so the next fetch without them rebuilds and renumbers the list.
  clanPlayers.erase(found);
  Log::Info("A member left the clan: {}", reply.memberId);
}

void ClanProfile::OnClanIconModified(const OnClanIconModifiedResponse& reply) {
  Log::Error("New clan icon : {}", reply.icon);
  ShowClanEmblem(clanIcon, reply.icon, reply.color);
}

void ClanProfile::OnClanNameModified(const OnClanNameModifiedResponse& reply) {
  Log::Error("New clan name : {}", reply.clanName);
  ShowLiteral(clanName, reply.clanName);
}

// The parameter type needs its namespace, because inside the class the bare name finds this method
// instead.
void ClanProfile::OnClanSettingsChanged(const zt::OnClanSettingsChanged& reply) {
  Log::Error("Changed Clan Settings :{}", ToJson(reply).Dump());
  ShowLiteral(description, reply.clanDescription);
  ShowCountry(location, reply.clanLocation);
}

void ClanProfile::OnChangeMyClanRank(const OnChangeMyClanRankRespnse& reply) {
  Log::Error("Your new clan rank : {}", reply.rank);
  // Stored ahead of the fetch; since the rank is part of the comparison text, the answer then
  // rebuilds the rows with the controls that fit it.
  ExternalDatabase::Instance().SetClanRank(reply.rank);
  ShowClanProfile();
  PlayerManager::SaveUserData();
}

void ClanProfile::OnNewMemberInClan() {
  Log::Error("New member join clan");
  ShowClanProfile();
}

// ---- PlayerInCLan

void PlayerInCLan::Initialize(int index, const PlayerOfClan& player, bool editable) {
  // Rows are reused, so everything a previous player left behind is set anew here, including the
  // button handlers.
  playerId = player.idnumber;
  username_ = player.username;
  FillPlayer(order, playerName, exp, playerIcon, index, player);
  if (statusLabel) {
    statusLabel->text = ClanRankLabel(player.rank);
    if (Ref<LangText> lang = statusLabel->Object().Get<LangText>()) lang->Test();
  }
  if (addFriend) {
    const std::vector<std::string> friends = ExternalDatabase::Instance().OVFriendIds();
    // The button is hidden for existing friends and on the player's own row.
    const bool known =
        std::ranges::find(friends, player.idnumber) != friends.end() || player.idnumber == Database::Instance().IdNumber();
    addFriend->Object().SetActive(!known);
    // InviteFriend disables the button, and a reused row would otherwise carry that over to the
    // next player.
    addFriend->interactable = true;
    addFriend->onClick.RemoveAll(this);
    addFriend->onClick.Add(this, &PlayerInCLan::InviteFriend);
  }
  if (!playerEdit) return;
  // A reused row starts closed; only the viewer's rank opens it again.
  playerEdit->Object().SetActive(false);
  // When not editable, as for another clan's members, the edit button stays closed and no
  // management handlers are bound.
  if (editable) {
    PlayerEditpermissions(player.rank);
  }
}

void PlayerInCLan::PlayerEditpermissions(int rank) {
  // Old handlers are removed first, so a reused row does not send the same request twice for one
  // click.
  const auto bind = [this](const Ref<Button>& button, void (PlayerInCLan::*action)()) {
    if (!button) return;
    button->onClick.RemoveAll(this);
    button->onClick.Add(this, action);
  };
  bind(kick, &PlayerInCLan::Kick);
  if (promoteToCoLead) {
    promoteToCoLead->onClick.RemoveAll(this);
    promoteToCoLead->onClick.Add(this, [this] { SetRank(clan_rank::kCoLeader); });
  }
  if (promoteToLead) {
    promoteToLead->onClick.RemoveAll(this);
    promoteToLead->onClick.Add(this, [this] { SetRank(clan_rank::kLeader); });
  }
  if (demoteToMember) {
    demoteToMember->onClick.RemoveAll(this);
    demoteToMember->onClick.Add(this, [this] { SetRank(clan_rank::kMember); });
  }
  ShowRankButtons(rank);
}

// A co-leader gets no rank buttons. A leader sees promotion to co-leader on a member's row, and
// promotion to leader and demotion on a co-leader's. The edit button opens only for ranks strictly
// below the viewer's, so a co-leader cannot open a fellow co-leader's row or their own.
void PlayerInCLan::ShowRankButtons(int rank) {
  const int viewer = ExternalDatabase::Instance().clanRank();
  if (viewer == clan_rank::kCoLeader) {
    Show(promoteToCoLead, false);
    Show(promoteToLead, false);
    Show(demoteToMember, false);
  } else if (viewer == clan_rank::kLeader) {
    Show(promoteToCoLead, rank == clan_rank::kMember);
    Show(promoteToLead, rank == clan_rank::kCoLeader);
    Show(demoteToMember, rank == clan_rank::kCoLeader);
  }
  if (playerEdit && rank < viewer) playerEdit->Object().SetActive(true);
}

void PlayerInCLan::ChangeRank(int rankInt) {
  if (statusLabel) {
    statusLabel->text = ClanRankLabel(rankInt);
    if (Ref<LangText> lang = statusLabel->Object().Get<LangText>()) lang->Test();
  }
  ShowRankButtons(rankInt);
  Log::Info("The row of {} reads {}", username_, ClanRankLabel(rankInt));
}

void PlayerInCLan::Kick() {
  KickOutMemberRequest request;
  request.clanId = ExternalDatabase::Instance().clanId();
  request.userId = playerId;
  API::EmitKickMemberfromClan(request)
      .Then(this,
            [this](const Response& answer) {
              if (!answer.Success()) return;
              Object().Destroy();
              // Fetches the clan again, so that the remaining rows are rebuilt and renumbered.
              if (Ref<ClanProfile> profile = ClanProfile::Instance()) profile->ShowClanProfile();
            })
      .Catch([](const std::exception& error) { Log::Info("The member was not removed: {}", error.what()); });
}

void PlayerInCLan::SetRank(int rank) {
  ChangeMemberRankRequest request;
  request.clanId = ExternalDatabase::Instance().clanId();
  request.userId = playerId;
  request.rank = rank;
  API::EmitChangeMemberRank(request)
      .Then(this,
            [this, rank](const Response& answer) {
              if (!answer.Success()) return;
              // Naming a new leader can change the player's own rank too, so the whole page is
              // fetched and the stored rank renewed. Other changes touch this row alone.
              if (rank == clan_rank::kLeader) {
                if (Ref<ClanProfile> profile = ClanProfile::Instance()) profile->ShowClanProfile();
                return;
              }
              ChangeRank(rank);
            })
      .Catch([](const std::exception& error) { Log::Info("The rank was not changed: {}", error.what()); });
}

void PlayerInCLan::InviteFriend() {
  SearchAddPlayer::sendeds.push_back(username_);
  SearchAddPlayer::SendFriendRequest(username_, playerId);
  // Disabled at once, without waiting for an answer, so that a second click sends no second
  // request.
  if (addFriend) addFriend->interactable = false;
}

// ---- PlayerInReqClan

void PlayerInReqClan::Initialize(int index, const PlayerOfClan& player) {
  playerId = player.idnumber;
  FillPlayer(order, playerName, exp, playerIcon, index, player);
  if (accept) {
    accept->onClick.RemoveAll(this);
    accept->onClick.Add(this, &PlayerInReqClan::Accept);
  }
  if (decline) {
    decline->onClick.RemoveAll(this);
    decline->onClick.Add(this, &PlayerInReqClan::Decline);
  }
}

void PlayerInReqClan::Accept() {
  ReplyClanRequest request;
  request.idnumber = playerId;
  request.clanId = ExternalDatabase::Instance().clanId();
  request.reply = true;
  API::EmitReplyClanRequest(request)
      .Then(this,
            [this](const Response& answer) {
              if (!answer.Success()) return;
              // Code 0 removes the row and refreshes the members. Code 1 removes it too, since the
              // applicant already has a clan. Code 2 means the clan is full, and the row stays so
              // that it can be accepted later. Any other code changes nothing.
              if (answer.code == 0) {
                Object().Destroy();
                if (Ref<ClanProfile> profile = ClanProfile::Instance()) profile->ShowClanProfile();
              } else if (answer.code == 1) {
                Object().Destroy();
                ClanPopupManager::Show("This member is already in a clan!");
              } else if (answer.code == 2) {
                ClanPopupManager::Show(
                    "Your clan is completely full. You must increase the maximum number of members in the clan "
                    "settings.");
              }
            })
      .Catch([](const std::exception& error) { Log::Info("The application was not answered: {}", error.what()); });
}

void PlayerInReqClan::Decline() {
  ReplyClanRequest request;
  request.idnumber = playerId;
  request.clanId = ExternalDatabase::Instance().clanId();
  request.reply = false;
  API::EmitReplyClanRequest(request).Catch([](const std::exception&) {});
  // Unlike Accept, the row goes at once, whatever the backend answers.
  Object().Destroy();
  if (Ref<ClanProfile> profile = ClanProfile::Instance()) profile->ShowClanProfile();
}

}  // namespace zt
