/*
 * Keeps the cards, slots and garage cars of the other members of a waiting room in step with the
 * relay's notifications. Joining a room, or being enabled while already in one, leads through
 * CreateRoomUI and CreateSlots to CreatePlayerCard, which also puts up the member's car; arrivals
 * and departures later add or remove both. Cards and cars sit in two maps keyed by player name,
 * and PlaceCars must run after a change to the cars so that places and the invite button close up.
 * Car changes travel as raised events, which ChangedCar sends and OnEvent checks and applies.
 * Friend requests share the list SearchAddPlayer::sendeds between the slots and OnReply.
 */
#include "game/online/net/realtime_lobby_handler.h"

#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "game/backend/api.h"
#include "game/backend/social_records.h"
#include "game/core/resource_handler.h"
#include "game/data/database.h"
#include "game/data/external_database.h"
#include "game/data/game_configs.h"
#include "game/data/player_level.h"
#include "game/garage/garage_manager.h"
#include "game/online/net/city_lobbies.h"
#include "game/online/net/menu_garage_canvases.h"
#include "game/online/net/message_sender.h"
#include "game/online/net/mode_switcher.h"
#include "game/online/net/network_manager.h"
#include "game/online/net/relay_client.h"
#include "game/online/net/room_properties.h"
#include "game/social/search_add_player.h"
#include "game/ui/menu/menu_showcase.h"
#include "game/ui/widgets/script_manager.h"
#include "game/ui/widgets/shown.h"
#include "game/core/language_handler.h"
#include "platform/tween/ui_tween.h"

namespace zt {

// Two outcomes differ here: a summary that is not a JSON object gives nothing, while an object
// whose "icon" is not a string gives "0". CreateSlots skips a member on the first, but
// OnPlayerJoined falls back to "0" and still makes the card.
std::optional<std::string> IconOf(const realtime::Player& player) {
  const std::string text = room_properties::TextOf(player.properties, player_keys::Data);
  const std::optional<Json> data = Json::TryParse(text);
  if (!data || !data->IsObject()) return std::nullopt;
  const Json& icon = (*data)["icon"];
  return icon.IsString() ? icon.AsString() : std::string("0");
}

namespace {

/// Whether the client waits in the lobby of a player-made city room, the only room this lobby looks after.
bool InRoomLobby() {
  if (!RelayClient::InRoom()) return false;
  const realtime::ValueTable& properties = RelayClient::Client().RoomProperties();
  // A room without a DName entry fails the test whatever its status, and a missing status is read
  // as -1.
  return room_properties::Find(properties, room_keys::DName) &&
         room_properties::IntOf(properties, room_keys::Status, -1) == static_cast<int>(GameStatus::Lobby);
}

/// The room player of that name, if he is in the room.
std::optional<realtime::Player> PlayerNamed(const std::string& name) {
  if (!RelayClient::InRoom()) return std::nullopt;
  for (const realtime::Player& player : RelayClient::Client().Players()) {
    // The result is a copy, so callers can go on using it after the client's player list has
    // changed.
    if (player.userId == name) return player;
  }
  return std::nullopt;
}

// Looks the name up at the moment of the click, because Kick needs an actor number and the cards
// keep just the name. A player who has already gone is passed over silently.
void KickPlayerNamed(const std::string& name) {
  const std::optional<realtime::Player> player = PlayerNamed(name);
  if (!player) return;
  Log::Info("Kicking {} from the room", name);
  // The relay lets only the master do this.
  RelayClient::Client().Kick(player->actor);
}

constexpr float kInviteHeight = 2.6f;  ///< Metres over the free place: the card clears the roof of a car before it.

}  // namespace

// ---- RLobbySlot

void RLobbySlot::Initialize(const realtime::Player& player) {
  // An error while filling one slot ends here with a log line, so the loop in CreateSlots goes on
  // to the next member.
  try {
    playerData = room_properties::TextOf(player.properties, player_keys::Data);
    idnumber = room_properties::TextOf(player.properties, player_keys::IdNumber);
    const std::optional<ZtPlayerData> data = TryFromJsonText<ZtPlayerData>(playerData);
    if (expTxt) {
      // Both a summary that does not read and an xp that is no number end in an empty level text,
      // not in a level of zero.
      const std::optional<int> xp = data ? ParseInt(data->xp) : std::nullopt;
      expTxt->text = xp ? LanguageHandler::LevelText(PlayerLevel::LevelOf(PlayerLevelThresholds(), *xp)) : std::string();
    }
    // The name must be written before InitializeButton runs below, since that method takes the
    // player's name from this text.
    Write(nameTxt, player.userId);
    Show(vardclub, room_properties::BoolOf(player.properties, player_keys::IsSub));
    if (playerIcon) {
      Asset<Sprite> icon;
      // This inner try keeps a failed icon look-up from skipping the friend check and the button
      // set-up that follow.
      try {
        if (data && !data->icon.empty()) icon = ResourceHandler::Get<Sprite>(RT::IconSpr, data->icon);
      } catch (const std::exception&) {
        // An icon that names no picture shows the default one.
      }
      playerIcon->sprite = icon ? icon : defaultIcon;
    }
    const std::vector<std::string> friends = ExternalDatabase::Instance().OVFriends();
    InitializeButton(std::ranges::find(friends, player.userId) != friends.end());
  } catch (const std::exception& error) {
    Log::Error("The slot of {} was not filled: {}", player.userId, error.what());
  }
}

// Sets both buttons from the name in nameTxt, and can be called again on the same slot, as OnReply
// does after a refusal. RemoveAll before each Add keeps a repeated call from making one click act
// twice.
void RLobbySlot::InitializeButton(bool isFriended) {
  const std::string name = nameTxt ? nameTxt->text : std::string();
  const bool own = name == RelayClient::PlayerName();
  if (kickButton) {
    kickButton->Object().SetActive(RelayClient::IsMasterClient() && !own);
    kickButton->onClick.RemoveAll(this);
    kickButton->onClick.Add(this, &RLobbySlot::OnClick_Kick);
  }
  if (!inviteButton) return;
  inviteButton->Object().SetActive(!own && !isFriended);
  if (own || isFriended) return;
  // A request already sent in this run waits for its answer.
  const bool sent = std::ranges::find(SearchAddPlayer::sendeds, name) != SearchAddPlayer::sendeds.end();
  inviteButton->interactable = !sent;
  // The click handler is not attached on this path. Once the name has left sendeds,
  // InitializeButton has to run again to attach it.
  if (sent) return;
  inviteButton->onClick.RemoveAll(this);
  inviteButton->onClick.Add(this, &RLobbySlot::SendInvite);
}

void RLobbySlot::SendInvite() {
  if (!nameTxt) return;
  // The button is locked before the request goes out, so a second click cannot send another. The
  // name in sendeds keeps it locked if the slot is built anew while the answer is awaited.
  if (inviteButton) inviteButton->interactable = false;
  SearchAddPlayer::sendeds.push_back(nameTxt->text);
  SearchAddPlayer::SendFriendRequest(nameTxt->text, "-1");
  Log::Info("Asked {} to be friends from the room lobby", nameTxt->text);
}

void RLobbySlot::OnClick_Kick() {
  if (nameTxt) KickPlayerNamed(nameTxt->text);
}

// ---- RLobbyPlayerInRoom

void RLobbyPlayerInRoom::CreateCard(const std::string& name, const std::string& iconName, bool isMaster) {
  if (playerName) playerName->text = name;
  if (icon) {
    // Without a picture the figure under it shows.
    icon->sprite = ResourceHandler::Get<Sprite>(RT::IconSpr, iconName);
    icon->Object().SetActive(static_cast<bool>(icon->sprite));
  }
  if (remove) {
    // The name is bound to the click, so the kick does not depend on what the card's text shows
    // later.
    remove->onClick.Add(this, &RLobbyPlayerInRoom::OnClick_Kick, name);
    remove->interactable = isMaster;
    remove->Object().SetActive(isMaster);
  }
}

// Takes the card away at once, without waiting for the relay. The handler's map entry for it stays
// until the player is reported gone and RemoveCard erases it.
void RLobbyPlayerInRoom::OnClick_Kick(const std::string& kickName) {
  Object().Destroy();
  KickPlayerNamed(kickName);
}

// Shows or hides the kick button on a card that already exists; the click handler from CreateCard
// stays attached either way.
void RLobbyPlayerInRoom::ChangeMaster(bool isMaster) {
  if (!remove) return;
  remove->interactable = isMaster;
  remove->Object().SetActive(isMaster);
}

// ---- RealtimeLobbyHandler

void RealtimeLobbyHandler::OnWake() {
  // The first handler to wake holds the shared instance. OnDestroy clears it only for that same
  // handler, so destroying a second one leaves the first in place.
  if (!instance_) instance_ = this;
  if (!starter) starter = Object().Get<RStartGame>();
  // Place 0 belongs to the player's own car, so the button starts over place 1, which needs at
  // least two places in the list.
  if (inviteFriendButton && spawnTransforms.size() > 1) {
    const Vec3 place = spawnTransforms[1].position + Vec3(0, kInviteHeight, 0);
    inviteFriendButton->Initialize(place.x, place.y, place.z);
  }
}

void RealtimeLobbyHandler::OnDestroy() {
  if (instance_.Get() == this) instance_ = nullptr;
}

void RealtimeLobbyHandler::OnEnable() {
  RelayCallbacks::OnEnable();
  // The base class delivers raised events only while this is on; without it OnEvent would never
  // see the members' car changes.
  ListenToEvents(true);
  if (const Ref<GarageManager> garage = GarageManager::Instance()) {
    garage->carChanged.Add(this, &RealtimeLobbyHandler::OnGarageCarChanged);
  }
  LobbyHandler::OnReplyArrived.Add(this, &RealtimeLobbyHandler::OnReply);
  // The room may have been joined while this component was disabled, in which case OnJoinedRoom
  // did not reach it. If both start the routine, CreatePlayerCard ignores names that already have
  // a card.
  if (InRoomLobby()) StartRoutine(CreateRoomUI(), "CreateRoomUI");
}

void RealtimeLobbyHandler::OnDisable() {
  if (const Ref<GarageManager> garage = GarageManager::Instance()) garage->carChanged.RemoveAll(this);
  LobbyHandler::OnReplyArrived.RemoveAll(this);
  RelayCallbacks::OnDisable();
}

void RealtimeLobbyHandler::OnJoinedRoom() {
  if (InRoomLobby()) StartRoutine(CreateRoomUI(), "CreateRoomUI");
}

// Waits one frame before building the cards. The room can be left in that time, which is why
// CreateSlots asks again whether the client is in one.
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

// Builds the card, fills its slot and then shows the car. A name already in activePlayers is
// ignored, so repeated calls are harmless. A name that is not in the room, such as the one from
// EditorPlayerJoined, gets a card but neither a filled slot nor a car.
void RealtimeLobbyHandler::CreatePlayerCard(const std::string& playerName, const std::string& icon) {
  if (!playercanvasPrefab) playercanvasPrefab = ResourceHandler::Get<Template>(RT::UIPrefabs, kCardTemplate);
  if (!playercanvasPrefab || !playersHolder || activePlayers.contains(playerName)) return;
  Ref<SceneObject> card = &playercanvasPrefab->Instantiate(*playersHolder);
  card->SetName("Member_" + playerName);
  if (Ref<RLobbyPlayerInRoom> member = card->Get<RLobbyPlayerInRoom>()) {
    member->CreateCard(playerName, icon, RelayClient::IsMasterClient());
  }
  const std::optional<realtime::Player> player = PlayerNamed(playerName);
  if (const Ref<RLobbySlot> slot = card->Get<RLobbySlot>(); slot && player) {
    slot->Initialize(*player);
    slots.push_back(slot);
  }
  activePlayers[playerName] = card;
  Log::Info("{} waits in the room lobby", playerName);
  // His own car, as he published it, beside the player's.
  if (player) {
    const realtime::Value* car = room_properties::Find(player->properties, player_keys::CarName);
    // Index 0 is the own car, hence the + 1: with two cars shown, the new one starts at place 3.
    // PlaceCars, called from CreatePlayerCar, then settles the final order.
    CreatePlayerCar(playerName, PlaceOf(activeCars.size() + 1), car ? room_properties::CarIdOf(*car) : std::string(), 0);
  }
}

// Indexes past the end share the last place: with four places, index 6 gives place 3. An empty
// list gives a default pose, which also keeps size() - 1 from wrapping round.
Pose RealtimeLobbyHandler::PlaceOf(size_t index) const {
  if (spawnTransforms.empty()) return {};
  return spawnTransforms[std::min(index, spawnTransforms.size() - 1)];
}

void RealtimeLobbyHandler::CreatePlayerCar(const std::string& playerName, const Pose& trans, const std::string& carName,
                                           int /*matInd*/) {
  if (!plateTemplate) plateTemplate = Resources::Load<Template>(kPlateTemplate);
  SceneObject& holder = carsHolder ? *carsHolder : Object();
  // The old car goes first, so a name never has two cars. If no new one can be made, the member is
  // left without an entry in activeCars, and later calls of Car for him do nothing.
  RemoveCar(playerName);
  const Ref<SceneObject> car = InstantiateStillCar(carName, holder);
  if (!car) {
    Log::Warning("No car to show for {} ({})", playerName, carName);
    return;
  }
  car->SetName("LobbyCar_" + playerName);
  car->SetPosition(trans.position);
  car->SetRotation(trans.rotation);
  if (plateTemplate) {
    SceneObject& plate = plateTemplate->Instantiate(*car);
    if (const Ref<MenuGaragePlayerCanvas> canvas = plate.Get<MenuGaragePlayerCanvas>()) canvas->Initialize(playerName);
  }
  activeCars[playerName] = car;
  Log::Info("A car stands in the garage, driven by {}:{}", playerName, carName);
  // This gives each car its place again, so `trans` holds just until here.
  PlaceCars();
}

// Leaves the remaining cars where they stand; a caller that wants the gap closed calls PlaceCars
// afterwards.
void RealtimeLobbyHandler::RemoveCar(const std::string& playerName) {
  const auto found = activeCars.find(playerName);
  if (found == activeCars.end()) return;
  if (found->second) found->second->Destroy();
  activeCars.erase(found);
  Log::Info("The car of {} leaves the garage", playerName);
}

// Numbers the cars from 1 in the map's order, passing over empty references without using up a
// place. With two cars they take places 1 and 2, and the invite button goes over place 3.
void RealtimeLobbyHandler::PlaceCars() {
  size_t index = 1;
  for (auto& [name, car] : activeCars) {
    if (!car) continue;
    const Pose place = PlaceOf(index++);
    car->SetPosition(place.position);
    car->SetRotation(place.rotation);
  }
  if (!inviteFriendButton) return;
  // Over the next free place; a full room keeps it over the last.
  const int most = RelayClient::InRoom() ? RelayClient::Client().RoomMaxPlayers() : 0;
  const bool full = most > 0 && static_cast<int>(RelayClient::Client().Players().size()) >= most;
  inviteFriendButton->Object().SetActive(!full);
  // It floats at a car's height over the free place.
  inviteFriendButton->UpdateButton(PlaceOf(index).position + Vec3(0, kInviteHeight, 0));
}

void RealtimeLobbyHandler::RemoveCard(const std::string& playerName) {
  const auto found = activePlayers.find(playerName);
  if (found == activePlayers.end()) return;
  if (found->second) {
    // The slot is found through its card, so it has to leave `slots` before the card is destroyed.
    // OnReply walks that list.
    if (const Ref<RLobbySlot> slot = found->second->Get<RLobbySlot>()) std::erase(slots, slot);
  }
  if (found->second) found->second->Destroy();
  activePlayers.erase(found);
}

void RealtimeLobbyHandler::OnPlayerEnteredRoom(const realtime::Player& player) {
  if (InRoomLobby()) StartRoutine(OnPlayerJoined(player));
}

// Unlike an arrival, a departure is handled whatever the room's status, so no card or car is left
// behind once the room has moved on from the lobby.
void RealtimeLobbyHandler::OnPlayerLeftRoom(const realtime::Player& player) { StartRoutine(OnPlayerLeft(player)); }

// The player is taken by value because a coroutine keeps its parameters in its frame; a reference
// could outlive the notification that supplied it.
Routine RealtimeLobbyHandler::OnPlayerJoined(realtime::Player player) {
  const std::optional<std::string> icon = IconOf(player);
  const realtime::RealtimeClient& client = RelayClient::Client();
  const int count = static_cast<int>(client.Players().size());
  if (count < client.RoomMaxPlayers()) Log::Info("ONPLAYEr JOINED PC : {}MPC : {}", count, client.RoomMaxPlayers());
  CreatePlayerCard(player.userId, icon.value_or("0"));
  // CreatePlayerCar places the cars only when it could make one. This call updates the invite
  // button in the other cases too, as the new member may have filled the room.
  PlaceCars();
  co_await NextFrame();
}

Routine RealtimeLobbyHandler::OnPlayerLeft(realtime::Player player) {
  RemoveCard(player.userId);
  RemoveCar(player.userId);
  PlaceCars();
  co_await NextFrame();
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
    slots.clear();
    for (auto& [name, car] : activeCars) {
      if (car) car->Destroy();
    }
    activeCars.clear();
    // With the map now empty, this brings the invite button back over place 1.
    PlaceCars();
    Show(LobbyPanel, false);
    Log::Info("Left the room lobby");
    Show(friendsPanel, false);
  } catch (const std::exception& error) {
    Log::Error("{}", error.what());
  }
}

void RealtimeLobbyHandler::OnModeSwitch() {
  if (ModeButtonUI* buttons = ScriptManager::GetObject<ModeButtonUI>("ModeButtonUI")) {
    buttons->ChangeModeUI(OVLobbyHandler::GetPlayMode());
  }
}

void RealtimeLobbyHandler::EditorPlayerJoined() { CreatePlayerCard("PlayerUnkkkkkkknown", "1"); }

// Opens the panel without waiting for the room: the routine switches the mode and asks for a room
// if there is none, while the panel comes up straight away.
void RealtimeLobbyHandler::OpenRoomByFriends() {
  Log::Info("Button OpenRoomByFriends clicked");
  StartRoutine(OpenRoomAndCheckRelay(), "OpenRoomAndCheckRelay");
  // Over the room's panel, which may have come up after it.
  if (friendsPanel) friendsPanel->MoveToLastSibling();
  Show(friendsPanel, true);
  if (friendTw) {
    friendTw->SetOpenNow(false);
    friendTw->Open();
  }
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
    // Set before the room is asked for, so it already holds while CreateRoom runs. HandleLeftRoom
    // resets it.
    RealtimeLobby::clickedFromInvite = true;
    lobby->CreateRoom();
  }
  co_await NextFrame();
}

// Changes the room's flags while passing its present player limit back unchanged, then tells all
// members to leave. This client does not leave here itself; it sends the event to everyone, itself
// included.
void RealtimeLobbyHandler::OnClick_YesBreakRoom() {
  if (!RelayClient::InRoom()) return;
  realtime::RealtimeClient& client = RelayClient::Client();
  client.SetRoomFlags(false, false, client.RoomMaxPlayers(), 0, 0);
  client.RaiseEvent(static_cast<uint8_t>(EEventType::R_LeaveRoom), {}, {.target = realtime::Target::All});
}

// Leaves for this client alone. When the master does so, the next master's OnMasterClientSwitched
// breaks up the room for the rest.
void RealtimeLobbyHandler::OnClick_BreakRoom() {
  if (RelayClient::InRoom()) RelayClient::Client().LeaveRoom();
}

void RealtimeLobbyHandler::OnClick_NoBreakRoom() { Show(dialogBox, false); }

// Looks for child objects named by the constants `max` and `current`; a missing child or text is
// skipped, and outside a room the old numbers stay.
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

// The payload is the own name and one integer. OnEvent checks exactly this shape, so a change here
// needs the same change there.
void RealtimeLobbyHandler::ChangeMaterial(int index) {
  if (!RelayClient::InRoom()) return;
  if (lobby) lobby->SetPlayerProperties();
  RelayClient::Client().RaiseEvent(
      static_cast<uint8_t>(CarChanged::Material),
      realtime::Value(realtime::ValueArray{realtime::Value(RelayClient::PlayerName()), realtime::Value(index)}),
      {.target = realtime::Target::All});
}

// Sends three parts, name, car index and material index, in the order in which OnEvent reads them.
void RealtimeLobbyHandler::ChangedCar(int index, int currentMatIndex) {
  if (!RelayClient::InRoom()) return;
  if (lobby) lobby->SetPlayerProperties();
  RelayClient::Client().RaiseEvent(static_cast<uint8_t>(CarChanged::Car),
                                   realtime::Value(realtime::ValueArray{realtime::Value(RelayClient::PlayerName()),
                                                                        realtime::Value(index),
                                                                        realtime::Value(currentMatIndex)}),
                                   {.target = realtime::Target::All});
}

void RealtimeLobbyHandler::ChangedMaterial(const std::string& playerName, int matIndex) {
  Log::Info("ActiveCars Count : {}  {} {}", activeCars.size(), playerName, matIndex);
}

void RealtimeLobbyHandler::Car(const std::string& playerName, int currentIndex, int /*currentMatIndex*/) {
  if (currentIndex < 0 || currentIndex >= static_cast<int>(GameConfigs::Cars.size())) return;
  const auto found = activeCars.find(playerName);
  if (found == activeCars.end()) return;
  // The pose is copied out before CreatePlayerCar, which destroys the old car before it makes the
  // new one.
  const Pose place = found->second ? Pose{found->second->Position(), found->second->Rotation()} : Pose{};
  CreatePlayerCar(playerName, place, GameConfigs::Cars.at(currentIndex), 0);
}

// Passes on the garage's "Car" changes alone, and only in the room lobby. The index sent is looked
// up afresh from the database's current car, not taken from the argument.
void RealtimeLobbyHandler::OnGarageCarChanged(const std::string& what, int /*index*/) {
  if (what != "Car" || !InRoomLobby()) return;
  ChangedCar(GameConfigs::GetCarID(Database::Instance().CurrentCar()), 0);
}

void RealtimeLobbyHandler::OnEvent(uint8_t code, const realtime::Value& content, int sender) {
  if (code != static_cast<uint8_t>(CarChanged::Material) && code != static_cast<uint8_t>(CarChanged::Car)) return;
  if (!content.Is<realtime::ValueArray>()) return;
  const realtime::ValueArray& parts = content.As<realtime::ValueArray>();
  // A car event has three parts and a material event two. For example, {"Ann", 5, 0} sent as Car
  // passes the checks below and ends in Car("Ann", 5, 0), provided the sender is Ann.
  const size_t size = code == static_cast<uint8_t>(CarChanged::Car) ? 3 : 2;
  if (parts.size() != size || !parts[0].Is<std::string>()) return;
  for (size_t i = 1; i < size; ++i) {
    if (!parts[i].Is<int32_t>()) return;
  }
  // A member changes only his own car.
  const std::optional<MessageSender> from = MessageSender::Of(RelayClient::Client(), sender);
  const std::string& name = parts[0].As<std::string>();
  if (!from || !from->Is(name)) return;
  if (code == static_cast<uint8_t>(CarChanged::Material)) {
    // A material event is passed on for the own name as well, whereas a car event is not, since
    // activeCars holds the other members' cars.
    ChangedMaterial(name, parts[1].As<int32_t>());
  } else if (name != RelayClient::PlayerName()) {
    Car(name, parts[1].As<int32_t>(), parts[2].As<int32_t>());
  }
}

void RealtimeLobbyHandler::OnReply(const ReplyInfo& reply) {
  for (const Ref<RLobbySlot>& slot : slots) {
    if (!slot || !slot->nameTxt || slot->nameTxt->text != reply.username || !slot->inviteButton) continue;
    Log::Info("INVITE BUTTON FOUND FOR {}", reply.username);
    if (reply.reply) {
      slot->inviteButton->Object().SetActive(false);
    } else {
      slot->inviteButton->interactable = true;
      // The name must leave sendeds before InitializeButton runs, or that method would take the
      // request as still open and lock the button again.
      std::erase(SearchAddPlayer::sendeds, reply.username);
      slot->InitializeButton(false);
    }
    return;
  }
}

// Replaces the whole shared list, so friends absent from the newest look-up drop out.
void RealtimeLobbyHandler::OnFriendListUpdate(const std::vector<realtime::RealtimeClient::FriendInfo>& friends) {
  currentFriends = friends;
}

}  // namespace zt
