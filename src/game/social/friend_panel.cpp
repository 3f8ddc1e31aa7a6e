/*
 * Fills the rows that show one player and turns presses on a friend's row into backend requests
 * and events. Initialize stores the player's record and id number, and the button handlers read
 * them later, so a row has to be filled before its buttons name the right player. Presence arrives
 * separately: the online setters change the row's look, while UpdatePlayerState sets the status
 * text and rebinds the join button. A free-ride invitation first gets the player into a room,
 * because the message carries the room's name.
 */
#include "game/social/friend_panel.h"

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/render/sprite.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "game/backend/api.h"
#include "game/backend/clan_records.h"
#include "game/backend/room_records.h"
#include "game/backend/social_records.h"
#include "game/core/language_handler.h"
#include "game/core/resource_handler.h"
#include "game/data/database.h"
#include "game/data/external_database.h"
#include "game/data/player_level.h"
#include "game/online/net/city_lobbies.h"
#include "game/online/net/city_room_entry.h"
#include "game/online/net/relay_client.h"
#include "game/online/waiting_panels.h"
#include "game/social/friend_profile_panel.h"
#include "game/social/friends_panel_grid.h"
#include "game/social/player_state_system.h"
#include "platform/realtime/realtime_client.h"

namespace zt {

namespace {

void Shown(const Ref<Button>& button, bool shown) {
  if (button) button->Object().SetActive(shown);
}

}  // namespace

// A lookup that throws becomes an empty sprite, which the rows test to switch the image off.
Asset<Sprite> ProfileIcon(const std::string& icon) {
  try {
    return ResourceHandler::Get<Sprite>(RT::IconSpr, icon);
  } catch (const std::exception&) {
    return {};  // an icon that names no picture shows none
  }
}

// ---- FriendPanelBase

void FriendPanelBase::Initialize(const OVFriendPlayerData& data, int index) {
  // A failure ends the filling of this row alone: it is logged, and a caller looping over players
  // carries on.
  try {
    PlayerData = data;
    index_ = index;
    if (levelTxt) levelTxt->text = LanguageHandler::LevelText(PlayerLevel().CalculateLevel(data.Xp));
    if (nameTxt) {
      // Markup is off before the name goes in, so tags typed into a name show as plain characters.
      nameTxt->richText = false;
      nameTxt->text = data.username;
    }
    cachedIdNumber = data.idnumber;
    // Named by its player, so that a row and its buttons can be told apart by path.
    Object().SetName("Friend_" + data.username);
    if (playerIcon) {
      playerIcon->sprite = ProfileIcon(data.icon);
      // Set both ways, because a reused row may have been left with its image off by a player
      // without a picture.
      playerIcon->SetEnabled(static_cast<bool>(playerIcon->sprite));
    }
    if (clan) {
      // Initialize can run again on a reused row; without the removal one press would send two
      // invitations.
      clan->onClick.RemoveAll(this);
      clan->onClick.Add(this, &FriendPanelBase::InviteToClan);
      // A clan id of blanks alone trims to empty and counts as no clan, so the button can't be
      // pressed.
      clan->interactable = !Trim(ExternalDatabase::Instance().clanId()).empty();
    }
  } catch (const std::exception& failure) {
    Log::Error("The row of {} was not filled: {}", data.username, failure.what());
  }
}

// The clan id is read at the press, so it may be newer than the one that enabled the button. A
// failed request is dropped silently.
void FriendPanelBase::InviteToClan() {
  InviteClanRequest request;
  request.clanId = ExternalDatabase::Instance().clanId();
  request.invitedId = cachedIdNumber;
  API::EmitInviteClanRequest(std::move(request)).Catch([](const std::exception_ptr&) {});
}

void FriendPanelBase::OpenCloseRightSection() {
  if (rightSection) rightSection->SetActive(!rightSection->ActiveSelf());
}

void FriendPanelBase::OnDisable() {
  if (playerIcon) playerIcon->sprite = {};
}

// ---- FriendPanel

void FriendPanel::OnEnable() {
  // Added on enable and removed on disable, so reopening the list doesn't stack handlers. The join
  // button is left out because UpdatePlayerState binds it to a presence.
  if (viewProfileButton) viewProfileButton->onClick.Add(this, &FriendPanel::OnClick_ViewProfile);
  if (deleteButton) deleteButton->onClick.Add(this, &FriendPanel::OnClick_DeleteFriend);
  if (freeRoamInviteButton) freeRoamInviteButton->onClick.Add(this, &FriendPanel::OnClick_InviteFreeroam);
  ShowWaiting(false);
}

// Replaces the base step without calling it, so a hidden friend row keeps its icon.
void FriendPanel::OnDisable() {
  for (const Ref<Button>& button : {viewProfileButton, deleteButton, freeRoamInviteButton, joinBut}) {
    if (button) button->onClick.RemoveAll(this);
  }
}

// The animation and the invite button take turns, so a second invitation can't be pressed while
// one waits for its answer.
void FriendPanel::ShowWaiting(bool waiting) {
  if (_waitingAnim) _waitingAnim->Object().SetActive(waiting);
  Shown(freeRoamInviteButton, !waiting);
}

void FriendPanel::OnClick_ViewProfile() { FriendProfilePanel::ShowProfile(cachedIdNumber); }

void FriendPanel::OnClick_DeleteFriend() {
  // The event carries the name alone; the id goes into the shared field first, so it is there when
  // the listeners run.
  FriendsPanelGrid::idNumberForInvite = cachedIdNumber;
  FriendsPanelGrid::RemoveFriend.Raise(nameTxt ? nameTxt->text : PlayerData.username);
  Log::Info("delete");
}

void FriendPanel::OnClick_InviteFreeroam() {
  if (forMatchmakingSystem) {
    SendMatchmakingInvite();
  } else {
    StartRoutine(SendDuelByCheck(), "SendDuelByCheck");
  }
}

void FriendPanel::SendMatchmakingInvite() {
  InviteToObrRequest request;
  request.friendId = cachedIdNumber;
  API::Emit("INVITE_TO_OBR", request.ToJson());
  ShowWaiting(true);
}

void FriendPanel::OnInviteAnswerCameBack() { ShowWaiting(false); }

Routine FriendPanel::SendDuelByCheck() {
  if (!RelayClient::InRoom()) {
    // The invitation needs a room to name: the player's own city room, waiting in its lobby, connected first.
    Ref<CityRoomEntry> entry = FindComponent<CityRoomEntry>();
    if (!entry) co_return;
    RealtimeLobby::clickedFromInvite = true;
    entry->Create();
    // The room's name can be read only after this wait, which has no time limit; the invitation
    // goes out when it ends.
    co_await Until([] { return RelayClient::InRoom(); });
  }
  SendFreeRideInvitation(nameTxt ? nameTxt->text : PlayerData.username, cachedIdNumber);
}

// Needs a current room. The name and id are the friend's, the icon and experience the player's
// own.
void SendFreeRideInvitation(const std::string& username, const std::string& idnumber) {
  const Database& profile = Database::Instance();
  GameRequestInfo invitation(RelayClient::Client().RoomName(), username, idnumber, profile.CurrentIcon(), profile.Xp(),
                             false);
  API::Emit("FREEROAM", Json::Object{{"data", ToJson(invitation)}});
  Log::Error("Sending FREEROOM Request");
  Log::Info("Invited {} into the room", username);
}

void FriendPanel::RefreshRelayInfo(bool isOnline, bool /*isInRoom*/) {
  // The icon's colour doubles as the record of what the row last showed, so only a change is
  // logged; a row without an icon logs on each call.
  if (!onlineIcon || onlineIcon->color != (isOnline ? onlineColor : offlineColor)) {
    Log::Info("The row of {} shows {}", PlayerData.username, isOnline ? "online" : "offline");
  }
  if (isOnline) {
    UpdateOnlinePartsOfUI(onlineCanvasAlpha, onlineColor);
    return;
  }
  UpdateOnlinePartsOfUI(offlineCanvasAlpha, offlineColor);
  if (statusTxt) statusTxt->text.clear();
}

void FriendPanel::UpdateOnlinePartsOfUI(float alpha, Color colour) {
  if (cg) cg->alpha = alpha;
  if (onlineIcon) onlineIcon->color = colour;
}

void FriendPanel::setOnlineStatus(bool status) {
  if (status) {
    SetOnline();
  } else {
    SetOffline();
  }
}

void FriendPanel::SetOnline() {
  // Repeated calls stop here once the icon has the online colour, which works only while the
  // online and offline colours differ.
  if (!onlineIcon || onlineIcon->color != onlineColor) RefreshRelayInfo(true, true);
}

void FriendPanel::SetOffline() {
  if (!onlineIcon || onlineIcon->color != offlineColor) RefreshRelayInfo(false, false);
}

void FriendPanel::UpdatePlayerState(const PlayerStatus& status) {
  // A row without a join button gets no status text either.
  if (!joinBut) return;
  std::string text;
  const bool joinable = PlayerStateSystem::ProcessState(status, text);
  if (statusTxt) {
    statusTxt->richText = false;
    // The fixed texts are the game's own and read in the player's language; a room's is the friend's room name.
    const bool room = status.playerState && (*status.playerState == static_cast<int>(PlayerState::OnlineGameplay) ||
                                             *status.playerState == static_cast<int>(PlayerState::OnlineGameplayLobby) ||
                                             *status.playerState == static_cast<int>(PlayerState::CareerMode));
    // A room state can still yield the main-menu text, which is then translated like the other
    // fixed ones.
    statusTxt->text = room && text != PlayerStateSystem::kInMainMenu ? text : LanguageHandler::GetString(text);
  }
  // Cleared before the early return, so a friend who can't be joined leaves no older presence
  // bound.
  joinBut->onClick.RemoveAll(this);
  joinBut->Object().SetActive(joinable);
  if (!joinable) return;
  // Each refresh binds the latest presence, so that one press runs the checks once with it.
  joinBut->onClick.Add(this, [status] {
    // The lambda holds its own copy of the status, because the reference passed in may be gone by
    // the time of the press.
    if (Ref<PlayerStateSystem> presence = PlayerStateSystem::Instance()) presence->JoinFriendRoomChecks(status);
  });
}

}  // namespace zt
