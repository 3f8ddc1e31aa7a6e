#include "game/online/net/realtime_lobby_handler.h"

#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/render/texture.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "game/core/resource_handler.h"
#include "game/online/net/city_lobbies.h"
#include "game/online/net/mode_switcher.h"
#include "game/online/net/network_manager.h"
#include "game/online/net/relay_client.h"
#include "game/online/net/room_properties.h"
#include "game/ui/widgets/shown.h"

namespace zt {

namespace {


/// The icon that a player's summary names, or nothing when the summary does not read.
std::optional<std::string> IconOf(const realtime::Player& player) {
  const std::string text = room_properties::TextOf(player.properties, player_keys::Data);
  const std::optional<Json> data = Json::TryParse(text);
  if (!data || !data->IsObject()) return std::nullopt;
  const Json& icon = (*data)["icon"];
  return icon.IsString() ? icon.AsString() : std::string("0");
}

/// Whether the client waits in the lobby of a player-made city room, the only room this lobby looks after.
bool InRoomLobby() {
  if (!RelayClient::InRoom()) return false;
  const realtime::ValueTable& properties = RelayClient::Client().RoomProperties();
  return room_properties::Find(properties, room_keys::DName) &&
         room_properties::IntOf(properties, room_keys::Status, -1) == static_cast<int>(GameStatus::Lobby);
}

}  // namespace

// ---- RLobbyPlayerInRoom

void RLobbyPlayerInRoom::CreateCard(const std::string& name, const std::string& iconName, bool isMaster) {
  if (playerName) playerName->text = name;
  if (icon) {
    // Without a picture the figure under it shows.
    icon->sprite = ResourceHandler::Get<Sprite>(RT::IconSpr, iconName);
    icon->Object().SetActive(static_cast<bool>(icon->sprite));
  }
  if (remove) {
    remove->onClick.Add(this, &RLobbyPlayerInRoom::OnClick_Kick, name);
    remove->interactable = isMaster;
    remove->Object().SetActive(isMaster);
  }
}

void RLobbyPlayerInRoom::OnClick_Kick(const std::string& kickName) {
  Object().Destroy();
  if (!RelayClient::InRoom()) return;
  for (const realtime::Player& player : RelayClient::Client().Players()) {
    if (player.userId != kickName) continue;
    Log::Info("Kicking {} from the room", kickName);
    // The relay lets only the master do this.
    RelayClient::Client().Kick(player.actor);
    return;
  }
}

void RLobbyPlayerInRoom::ChangeMaster(bool isMaster) {
  if (!remove) return;
  remove->interactable = isMaster;
  remove->Object().SetActive(isMaster);
}

// ---- RealtimeLobbyHandler

void RealtimeLobbyHandler::OnWake() {
  if (!instance_) instance_ = this;
  if (!starter) starter = Object().Get<RStartGame>();
}

void RealtimeLobbyHandler::OnDestroy() {
  if (instance_.Get() == this) instance_ = nullptr;
}

void RealtimeLobbyHandler::OnEnable() {
  RelayCallbacks::OnEnable();
  if (InRoomLobby()) StartRoutine(CreateRoomUI(), "CreateRoomUI");
}

void RealtimeLobbyHandler::OnJoinedRoom() {
  if (InRoomLobby()) StartRoutine(CreateRoomUI(), "CreateRoomUI");
}

Routine RealtimeLobbyHandler::CreateRoomUI() {
  co_await NextFrame();
  CreateSlots();
}

void RealtimeLobbyHandler::CreateSlots() {
  if (!RelayClient::InRoom()) return;
  realtime::RealtimeClient& client = RelayClient::Client();
  for (const realtime::Player& player : client.Players()) {
    if (player.actor == client.ActorNumber()) continue;
    const std::optional<std::string> icon = IconOf(player);
    if (!icon) {
      Log::Error("{} has no readable summary; no card for him", player.userId);
      continue;
    }
    CreatePlayerCard(player.userId, *icon);
  }
}

void RealtimeLobbyHandler::CreatePlayerCard(const std::string& playerName, const std::string& icon) {
  if (!playercanvasPrefab) playercanvasPrefab = ResourceHandler::Get<Template>(RT::UIPrefabs, kCardTemplate);
  if (!playercanvasPrefab || !playersHolder || activePlayers.contains(playerName)) return;
  Ref<SceneObject> card = &playercanvasPrefab->Instantiate(*playersHolder);
  card->SetName("Member_" + playerName);
  if (Ref<RLobbyPlayerInRoom> member = card->Get<RLobbyPlayerInRoom>()) {
    member->CreateCard(playerName, icon, RelayClient::IsMasterClient());
  }
  activePlayers[playerName] = card;
  Log::Info("{} waits in the room lobby", playerName);
}

void RealtimeLobbyHandler::RemoveCard(const std::string& playerName) {
  const auto found = activePlayers.find(playerName);
  if (found == activePlayers.end()) return;
  if (found->second) found->second->Destroy();
  activePlayers.erase(found);
}

void RealtimeLobbyHandler::OnPlayerEnteredRoom(const realtime::Player& player) {
  if (!InRoomLobby()) return;
  const std::optional<std::string> icon = IconOf(player);
  CreatePlayerCard(player.userId, icon.value_or("0"));
  if (inviteFriendButton) UpdateButtonTexts(*inviteFriendButton);
}

void RealtimeLobbyHandler::OnPlayerLeftRoom(const realtime::Player& player) {
  RemoveCard(player.userId);
  if (inviteFriendButton) UpdateButtonTexts(*inviteFriendButton);
}

void RealtimeLobbyHandler::OnMasterClientSwitched(int actor) {
  // A room whose master left is always broken up, by the next master.
  if (InRoomLobby() && actor == RelayClient::Client().ActorNumber()) OnClick_YesBreakRoom();
}

void RealtimeLobbyHandler::HandleLeftRoom() {
  try {
    RealtimeLobby::clickedFromInvite = false;
    for (auto& [name, card] : activePlayers) {
      if (card) card->Destroy();
    }
    activePlayers.clear();
    Show(LobbyPanel, false);
    Log::Info("Left the room lobby");
    Show(friendsPanel, false);
  } catch (const std::exception& error) {
    Log::Error("{}", error.what());
  }
}

void RealtimeLobbyHandler::OpenRoomByFriends() {
  Log::Info("Button OpenRoomByFriends clicked");
  StartRoutine(OpenRoomAndCheckRelay(), "OpenRoomAndCheckRelay");
  Show(friendsPanel, true);
  Show(openFrPanelButton, false);
  Show(closeFrPanelButton, true);
}

void RealtimeLobbyHandler::CloseFriends() {
  Show(friendsPanel, false);
  Show(openFrPanelButton, true);
  Show(closeFrPanelButton, false);
}

Routine RealtimeLobbyHandler::OpenRoomAndCheckRelay() {
  if (Ref<ModeSwitcher> switcher = ModeSwitcher::Instance()) switcher->SwitchMode(PlayMode::Realtime);
  if (!RelayClient::InRoom() && lobby) {
    RealtimeLobby::clickedFromInvite = true;
    lobby->CreateRoom();
  }
  co_await NextFrame();
}

void RealtimeLobbyHandler::OnClick_YesBreakRoom() {
  if (!RelayClient::InRoom()) return;
  realtime::RealtimeClient& client = RelayClient::Client();
  client.SetRoomFlags(false, false, client.RoomMaxPlayers(), 0, 0);
  client.RaiseEvent(static_cast<uint8_t>(EEventType::R_LeaveRoom), {}, {.target = realtime::Target::All});
}

void RealtimeLobbyHandler::OnClick_BreakRoom() {
  if (RelayClient::InRoom()) RelayClient::Client().LeaveRoom();
}

void RealtimeLobbyHandler::OnClick_NoBreakRoom() { Show(dialogBox, false); }

void RealtimeLobbyHandler::UpdateButtonTexts(SceneObject& buttonInv) const {
  if (!RelayClient::InRoom()) return;
  const realtime::RealtimeClient& client = RelayClient::Client();
  if (Ref<SceneObject> most = buttonInv.Find(max)) {
    if (Ref<Text> text = most->Get<Text>()) text->text = std::to_string(client.RoomMaxPlayers());
  }
  if (Ref<SceneObject> now = buttonInv.Find(current)) {
    if (Ref<Text> text = now->Get<Text>()) text->text = std::to_string(client.Players().size());
  }
}

void RealtimeLobbyHandler::OnFriendListUpdate(const std::vector<realtime::RealtimeClient::FriendInfo>& friends) {
  currentFriends = friends;
}

}  // namespace zt
