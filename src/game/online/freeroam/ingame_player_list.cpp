/*
 * Builds the rows of the player list from the room's players and carries out what their buttons
 * ask. The list takes its rows from an object pool, keeps them in a map by nickname and returns
 * them when a player leaves or the list is opened again. Filling a row copies the player's name
 * and id number into it, and the button handlers work from those copies. A row reaches the chat
 * through its mute event and asks for a drag race through a static event of the list. Answers to
 * friend requests come back through another static event and are matched to a row by name.
 */
#include "game/online/freeroam/ingame_player_list.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "game/backend/api.h"
#include "game/backend/clan_records.h"
#include "game/backend/social_records.h"
#include "game/core/object_pooler.h"
#include "game/core/resource_handler.h"
#include "game/data/database.h"
#include "game/data/external_database.h"
#include "game/data/player_level.h"
#include "game/data/player_manager.h"
#include "game/online/freeroam/drag_race_test.h"
#include "game/online/net/network_manager.h"
#include "game/online/net/ov_realtime_chat_manager.h"
#include "game/online/net/player_reports.h"
#include "game/online/net/relay_client.h"
#include "game/online/net/room_properties.h"
#include "game/social/search_add_player.h"
#include "game/ui/widgets/shown.h"
#include "game/vehicle/collision_preventer.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "game/core/language_handler.h"
#include "platform/realtime/network_views.h"
#include "platform/realtime/realtime_client.h"

namespace zt {

namespace {

// An empty or unknown colour name gives white, so a player without the property still gets a
// readable name.
Color ColourOf(const std::string& name) {
  const auto found = PlayerManager::pColors.find(name);
  return found == PlayerManager::pColors.end() ? colors::kWhite : found->second;
}

void ShowControl(const Ref<Button>& button, bool shown) {
  if (button) button->Object().SetActive(shown);
}

}  // namespace

// --- a row -----------------------------------------------------------------------------------------------------

void IngamePlayerListInfo::OnStart() {
  if (Ref<IngamePlayerList> list = IngamePlayerList::Instance(); list && list->GSChatM) {
    // The event keeps the row free of any direct call to the chat: the handler receives name, id
    // number and the new mute state.
    muteAction.Add(list->GSChatM, &OVRealtimeChatManager::MutePlayer);
  }
  if (inviteClan) inviteClan->onClick.Add(this, &IngamePlayerListInfo::InviteToClan);
}

void IngamePlayerListInfo::OpenClose(const Ref<SceneObject>& object, bool open) { Show(object, open); }

void IngamePlayerListInfo::Initialize(const realtime::Player& player) {
  // A bad property of one player must not end the loop that fills the list. What was set before
  // the failure stays, and AddRow still registers the row, so it can be removed later.
  try {
    Fill(player);
  } catch (const std::exception& failure) {
    Log::Error("The player list's row of {} was not filled: {}", player.nickname, failure.what());
  }
}

void IngamePlayerListInfo::ShowAsNotice(const std::string& name, const std::string& line) {
  // Stays null when nobody in the room bears the name; the row is then filled from the name alone.
  const realtime::Player* player = nullptr;
  if (RelayClient::Exists()) {
    for (const realtime::Player& inRoom : RelayClient::Client().Players()) {
      if (inRoom.nickname == name) player = &inRoom;
    }
  }
  if (player) {
    Initialize(*player);
  } else {
    playerName = name;
    Object().SetName("Player_" + name);
    if (nicknameText) {
      nicknameText->richText = false;
      nicknameText->text = name;
    }
    if (iconImg) {
      iconImg->sprite = defaultIcon;
      // With no default picture either, the image is switched off instead of keeping the picture
      // of an earlier use.
      iconImg->SetEnabled(static_cast<bool>(defaultIcon));
    }
    Show(vipUIs, false);
  }
  // This has to come after Initialize, which switches the buttons on for another player and writes
  // the level into the text that `line` replaces here.
  for (const Ref<Button>& action : {inviteBut, inviteClan, muteChat, reportPlayer}) ShowControl(action, false);
  if (ignoredImg) ignoredImg->Object().SetActive(false);
  Show(dragRaceButton, false);
  if (levelText) levelText->text = line;
  if (Ref<Image> background = Object().Get<Image>()) background->color = noticeColor;
}

void IngamePlayerListInfo::Fill(const realtime::Player& player) {
  // Empty when the property can't be parsed. The row then shows the default icon and no level,
  // while the name, id number and buttons are still filled from the other sources.
  const std::optional<ZtPlayerData> data =
      TryFromJsonText<ZtPlayerData>(room_properties::TextOf(player.properties, player_keys::Data));
  playerName = player.nickname;
  playerIdnumber = room_properties::TextOf(player.properties, player_keys::IdNumber);
  playeractorNumber = player.actor;
  // Named by its player, so that a row and its buttons can be told apart by path.
  Object().SetName("Player_" + playerName);

  if (iconImg) {
    Asset<Sprite> icon;
    // A blank name skips the lookup; a name that fails in it is caught below, so both end at the
    // default icon.
    if (data && !Trim(data->icon).empty()) {
      try {
        icon = ResourceHandler::Get<Sprite>(RT::IconSpr, data->icon);
      } catch (const std::exception&) {
        // An icon that names no picture shows the default one.
      }
    }
    iconImg->sprite = icon ? icon : defaultIcon;
    iconImg->SetEnabled(static_cast<bool>(iconImg->sprite));
  }
  if (nicknameText) {
    // Names are chosen by players, so markup inside one is shown as plain characters.
    nicknameText->richText = false;
    nicknameText->text = playerName;
  }
  // The popup is normally searched for while hidden, hence the inactive objects are included. It
  // gets its data now, before the player opens it.
  if (Ref<BanReportPopup> report = Object().GetInChildren<BanReportPopup>(Inactive::Include)) {
    report->SetDatas(playerName, playerIdnumber,
                     ColourOf(room_properties::TextOf(player.properties, player_keys::ColorInfo)));
  }
  // The mute state comes from the chat by id number, which also overwrites what a reused row kept
  // from its previous player. Only the look and `isMute_` change; the mute event is not raised.
  MutePlayerUI(OVRealtimeChatManager::IsMuted(playerIdnumber));
  if (levelText) {
    // The experience arrives as text. If it is missing or not a number, the level is left empty
    // instead of showing a level for 0.
    const std::optional<int> xp = data ? ParseInt(data->xp) : std::nullopt;
    levelText->text = xp ? LanguageHandler::LevelText(PlayerLevel().CalculateLevel(*xp)) : std::string();
  }

  thisIsMe = playerName == RelayClient::PlayerName();
  ShowControl(inviteBut, !thisIsMe);
  ShowControl(muteChat, !thisIsMe);
  ShowControl(reportPlayer, !thisIsMe);
  if (ignoredImg) ignoredImg->Object().SetActive(!thisIsMe);
  const std::string scene = Scenes::Active().Name();
  // The challenge is offered only for other players, and only while the active scene is among the
  // names in DragRaceSceneReferences.
  Show(dragRaceButton, !thisIsMe && std::ranges::find(DragRaceSceneReferences, scene) != DragRaceSceneReferences.end());

  const ExternalDatabase& external = ExternalDatabase::Instance();
  const int rank = external.clanRank();
  // The invitation needs a local player with a clan and rank 1 or 2, and another player without a
  // clan. With rank 3, for example, the button stays hidden. The own row is excluded by id number
  // here, not by nickname as above.
  ShowControl(inviteClan, !external.clanId().empty() && (rank == 1 || rank == 2) &&
                              room_properties::TextOf(player.properties, player_keys::ClanName).empty() &&
                              playerIdnumber != Database::Instance().IdNumber());

  const std::vector<std::string> friends = external.OVFriends();
  // The own row is passed as if it were a friend's, which hides the friend button, and this call
  // has the last word over the ShowControl for that button above.
  InitializeButton(thisIsMe || std::ranges::find(friends, playerName) != friends.end());
  if (!thisIsMe) UpdateIgnoreButton();
  Show(vipUIs, room_properties::BoolOf(player.properties, player_keys::IsSub));
}

void IngamePlayerListInfo::InitializeButton(bool isFriended) {
  if (!inviteBut) return;
  inviteBut->Object().SetActive(!isFriended);
  if (isFriended) return;
  // A request already sent in this run waits for its answer.
  inviteBut->interactable = std::ranges::find(SearchAddPlayer::sendeds, playerName) == SearchAddPlayer::sendeds.end();
  // Rows are filled again when they are reused. Removing the old handler first leaves one, so a
  // press sends one request.
  inviteBut->onClick.RemoveAll(this);
  inviteBut->onClick.Add(this, &IngamePlayerListInfo::InviteFriend);
}

void IngamePlayerListInfo::InviteFriend() {
  SearchAddPlayer::SendFriendRequest(playerName, "-1");
  // Remembered outside the row, so that a row built later for the same player finds the name and
  // keeps its button locked.
  SearchAddPlayer::sendeds.push_back(playerName);
  if (inviteBut) inviteBut->interactable = false;
  Log::Info("Asked {} to be friends", playerName);
}

void IngamePlayerListInfo::InviteToClan() {
  InviteClanRequest request;
  request.clanId = ExternalDatabase::Instance().clanId();
  request.invitedId = playerIdnumber;
  // The handler captures nothing of the row, so it may run after the row has gone back to the
  // pool. A failure is only logged and the button stays usable for another try.
  API::EmitInviteClanRequest(std::move(request)).Catch([](const std::exception_ptr&) {
    Log::Warning("The clan invitation was not sent");
  });
}

void IngamePlayerListInfo::MutePlayer() {
  // Flipped before the event is raised, because listeners are told the new state, not the old one.
  isMute_ = !isMute_;
  muteAction.Raise(playerName, playerIdnumber, isMute_);
  MutePlayerUI(isMute_);
}

void IngamePlayerListInfo::Mute() {
  // MutePlayer is a toggle, so without this check a report on a muted player would unmute him.
  if (!isMute_) MutePlayer();
}

void IngamePlayerListInfo::MutePlayerUI(bool muted) {
  // The state is stored even when the row has no mute button, because the next MutePlayer flips
  // this value.
  isMute_ = muted;
  if (muteChat) {
    if (Ref<Image> image = muteChat->Object().Get<Image>()) image->color = muted ? muteColor : UnMuteColor;
  }
  Show(muteLine, muted);
}

// Needs an active own car with a network view, since the call travels through that view; otherwise
// nothing is sent.
void IngamePlayerListInfo::IgnoreCollider() {
  Ref<KVD_SceneManager> scene = KVD_SceneManager::Instance();
  if (!scene || !scene->activePlayerVehicle) return;
  Ref<realtime::NetworkView> view = scene->activePlayerVehicle->Object().Get<realtime::NetworkView>();
  if (!view) return;
  // The arguments are the own name, this row's player and the wanted state, which is the opposite
  // of the present one: a player already ignored is sent with false.
  view->Call(CollisionPreventer::kIgnoreCall, realtime::CallTarget::All,
             {RelayClient::PlayerName(), playerName, !AlreadyIgnored()});
  UpdateIgnoreButton();
}

bool IngamePlayerListInfo::AlreadyIgnored() const {
  Ref<CollisionPreventionSystem> system = CollisionPreventionSystem::Instance();
  if (!system) return false;
  // The table is keyed by the player who ignores and holds the names he ignores. No entry for the
  // local player means that he ignores nobody.
  const auto own = system->PreventDict.find(RelayClient::PlayerName());
  return own != system->PreventDict.end() && std::ranges::find(own->second, playerName) != own->second.end();
}

void IngamePlayerListInfo::UpdateIgnoreButton() {
  if (ignoredImg) ignoredImg->color = AlreadyIgnored() ? UnMuteColor : muteColor;
}

void IngamePlayerListInfo::DragRace() {
  Ref<PlayerManagerInGame> state = PlayerManagerInGame::Instance();
  if (!state || !state->IsReadyForDragRace()) return;
  // Raised on the list's static event, so whoever sends the request needs no reference to single
  // rows.
  IngamePlayerList::OnDragRaceAsked.Raise(playerName, playerIdnumber);
}

// --- the list --------------------------------------------------------------------------------------------------

void IngamePlayerList::OnWake() {
  SingletonBehaviour::OnWake();
  // A second list must not subscribe below, or an answer would be handled by both.
  if (IsDuplicate()) return;
  if (RelayClient::InRoom()) {
    const realtime::RealtimeClient& client = RelayClient::Client();
    if (maxPlayerText) maxPlayerText->text = std::to_string(client.RoomMaxPlayers());
    if (roomNameText) {
      roomNameText->richText = false;
      roomNameText->text = room_properties::TextOf(client.RoomProperties(), "DName");
    }
  }
  // Subscribed from waking to destruction, not just while the list is open, so answers still reach
  // the rows it keeps while closed.
  OnReplyArrivedInCity.Add(this, &IngamePlayerList::OnReply);
  OVRealtimeChatManager::CheckForWrongfulBlock();
}

void IngamePlayerList::OnDestroy() {
  // The event is static and outlives this object, so a handler left behind would point to a
  // destroyed list.
  OnReplyArrivedInCity.RemoveAll(this);
  SingletonBehaviour::OnDestroy();
}

void IngamePlayerList::OnEnable() {
  // The names are copied first because RemoveRow erases from `players`, which must not happen
  // while that map is being walked.
  std::vector<std::string> names;
  for (const auto& [name, row] : players) names.push_back(name);
  for (const std::string& name : names) RemoveRow(name);
  CreatePlayers();
  // New rows show whether the own car has a drag race request out, and to whom.
  if (Ref<DragRaceTest> race = DragRaceTest::Instance()) race->DragRacePlayerListUpdate();
}

void IngamePlayerList::CreatePlayers() {
  if (RelayClient::InRoom()) {
    for (const realtime::Player& player : RelayClient::Client().Players()) {
      // Rows are keyed by nickname, so two players with the same nickname share one row, made for
      // the first of them.
      if (!players.contains(player.nickname)) AddRow(player);
    }
  }
  CountPlayers();
}

void IngamePlayerList::PlayerConnected(const realtime::Player& player) {
  if (!Object().ActiveInHierarchy() || players.contains(player.nickname)) return;
  AddRow(player);
  CountPlayers();
}

void IngamePlayerList::PlayerDisconnected(const std::string& playerName) {
  if (!Object().ActiveInHierarchy() || !players.contains(playerName)) return;
  RemoveRow(playerName);
  CountPlayers();
}

void IngamePlayerList::AddRow(const realtime::Player& player) {
  Ref<ObjectPooler> pooler = ObjectPooler::Instance();
  if (!pooler) return;
  Ref<SceneObject> row = pooler->Instantiate(panelPoolName, grid);
  if (!row) return;
  // The pool keeps the row where it stood in the world; in the list it takes the list's own scale.
  row->SetLocalScale({1, 1, 1});
  Ref<IngamePlayerListInfo> info = row->Get<IngamePlayerListInfo>();
  if (!info) return;
  // Filled before it is registered, so RowOf does not hand out a row that still carries another
  // player's id number.
  info->Initialize(player);
  players[player.nickname] = info;
}

void IngamePlayerList::RemoveRow(const std::string& playerName) {
  const auto found = players.find(playerName);
  if (found == players.end()) return;
  // Copied out before the erase, which ends the iterator.
  Ref<IngamePlayerListInfo> row = found->second;
  players.erase(playerName);
  // The entry is already erased here, so a row that was destroyed elsewhere leaves no dead
  // reference behind.
  if (!row) return;
  if (Ref<ObjectPooler> pooler = ObjectPooler::Instance()) {
    pooler->RemoveToPool(panelPoolName, row->Object());
  } else {
    // Without a pool nobody would take the row back, so it is destroyed instead.
    row->Object().Destroy();
  }
}

void IngamePlayerList::CountPlayers() {
  if (currentPlayersText && RelayClient::InRoom()) {
    // Counts the room's players, not the rows, so the number holds even when a row could not be
    // made. Outside a room the last text stays.
    currentPlayersText->text = std::to_string(RelayClient::Client().Players().size());
  }
}

void IngamePlayerList::OnReply(const ReplyInfo& reply) {
  Ref<IngamePlayerListInfo> row = RowOf(reply.username);
  if (!row) return;
  Log::Info("Reply processing for buttons");
  // A yes locks the button, as there is nothing left to ask; a no frees it for another request.
  if (row->inviteBut) row->inviteBut->interactable = !reply.reply;
}

Ref<IngamePlayerListInfo> IngamePlayerList::RowOf(const std::string& playerName) const {
  const auto found = players.find(playerName);
  return found == players.end() ? Ref<IngamePlayerListInfo>() : found->second;
}

void IngamePlayerList::MuteReported(const std::string& playerName, const std::string& idnumber) {
  if (Ref<IngamePlayerList> list = Instance()) {
    // The id number must match too, since a nickname alone could point to a different player's
    // row.
    if (Ref<IngamePlayerListInfo> row = list->RowOf(playerName); row && row->playerIdnumber == idnumber) {
      row->Mute();
      return;
    }
    if (list->GSChatM) {
      list->GSChatM->MutePlayer(playerName, idnumber, true);
      return;
    }
  }
  // The last resort when there is no list, or one without a chat: the scene is searched, inactive
  // objects included.
  if (Ref<OVRealtimeChatManager> chat = FindComponent<OVRealtimeChatManager>(Inactive::Include)) {
    chat->MutePlayer(playerName, idnumber, true);
  }
}

}  // namespace zt
