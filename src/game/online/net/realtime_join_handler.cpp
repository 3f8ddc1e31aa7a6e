/*
 * Keeps one row per listed room in `rooms`, keyed by room name, in step with the relay's room
 * list. The first fill is spread over time by a routine; once a row exists, updates are applied at
 * once. Selecting a row stores its join actions in static functions, which the join buttons then
 * call. A locked room takes a detour through the password panel, and the join is sent from there
 * with the typed text.
 */
#include "game/online/net/realtime_join_handler.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/text.h"
#include "game/core/game_event.h"
#include "game/core/object_pooler.h"
#include "game/data/database.h"
#include "game/online/net/authentication_relay.h"
#include "game/online/net/city_lobbies.h"
#include "game/online/net/relay_client.h"
#include "game/online/net/room_properties.h"
#include "game/ui/widgets/shown.h"

namespace zt {

namespace {


void ReconnectIfNeeded() {
  // Only raises the request to connect; the caller goes on without waiting for a result.
  if (!RelayClient::IsConnectedAndReady()) AuthenticationRelay::tryToConnectRelay.Raise();
}

}  // namespace

// ---- RealtimeJoinHandler

void RealtimeJoinHandler::OnEnable() {
  RelayCallbacks::OnEnable();
  active_ = this;
  UpdateList();
  // Join actions left from an earlier selection must not be callable before a row is chosen again.
  JoinRoom = nullptr;
  GoToRoom = nullptr;
  if (RelayClient::IsConnected()) {
    // Others read the own car's look from the summary before the room is entered.
    ZtPlayerData data = ZtPlayerData::OfLocalPlayer(false);
    RelayClient::Client().SetPlayerProperties({{player_keys::Data, data.ToText()}});
  }
  // The function is static and can be called from any row, so it checks its handle to the handler
  // at the call.
  JoinRoomWithPass = [handler = Ref<RealtimeJoinHandler>(this)] {
    if (handler) handler->JoinRoomWithPassword();
  };
  Show(passwordPanel, false);
}

void RealtimeJoinHandler::OnDisable() {
  RelayCallbacks::OnDisable();
  // If another handler has been enabled meanwhile, its registration is left alone.
  if (active_ == this) active_ = nullptr;
  JoinRoomWithPass = nullptr;
}

void RealtimeJoinHandler::OnRoomListUpdate() { UpdateList(); }

void RealtimeJoinHandler::UpdateList() {
  if (!RelayClient::Exists()) return;
  if (rooms.empty()) {
    // Stops a fill still waiting for its first row, so that two never run side by side. An update
    // that comes after the first row takes the direct path below, and the running fill then only
    // refreshes the rows it finds.
    StopRoutine("GenerateRoomUI");
    StartRoutine(GenerateRoomUI(), "GenerateRoomUI");
    return;
  }
  CheckRoomInfos();
  for (size_t i = 0; i < rInfos.size(); ++i) CreateOrUpdateRoom(i);
}

void RealtimeJoinHandler::CheckRoomInfos() {
  // The list is fetched first, because the removal below compares the rows with it.
  rInfos = RelayClient::Client().RoomList();
  if (rInfos.empty() && !RelayClient::InRoom() && onTextFade) onTextFade->Raise();
  if (!rooms.empty()) RemoveUnnecessaryPanels();
}

Routine RealtimeJoinHandler::GenerateRoomUI() {
  CheckRoomInfos();
  OnChangedSearchFilter();
  for (size_t i = 0; i < rInfos.size(); ++i) {
    // Seven rooms take five pauses of 0.15 s and two of 0.5 s, 1.75 s in all.
    co_await Seconds(i < 5 ? kFirstRowsPause : kLaterRowsPause);
    // The list may have shrunk meanwhile.
    if (i >= rInfos.size()) break;
    CreateOrUpdateRoom(i);
  }
}

void RealtimeJoinHandler::Release(const std::string& name) {
  const auto found = rooms.find(name);
  if (found == rooms.end()) return;
  if (Ref<RJoinablePanel> row = found->second) {
    // Clears the highlight first, so that a pooled row doesn't come back looking selected.
    row->UnselectRoom();
    if (Ref<ObjectPooler> pooler = ObjectPooler::Instance()) {
      pooler->RemoveToPool(PanelPoolName, row->Object());
    } else {
      row->Object().Destroy();
    }
  }
  rooms.erase(name);
}

void RealtimeJoinHandler::CreateOrUpdateRoom(size_t index) {
  const realtime::RoomInfo& info = rInfos.at(index);
  if (room_properties::TextOf(info.properties, room_keys::Mode) == "5") {
    Log::Info("OTD Lobby found! Skipping...");
    return;
  }
  if (const auto found = rooms.find(info.name); found != rooms.end()) {
    // A room still listed but without players loses its row.
    if (info.playerCount < 1) {
      Release(info.name);
    } else if (found->second) {
      found->second->Initialize(info);
    }
  } else if (info.maxPlayers >= 3) {
    // Rooms of two are the quiz's and the ranked race's.
    Ref<ObjectPooler> pooler = ObjectPooler::Instance();
    Ref<SceneObject> made = pooler ? pooler->Instantiate(PanelPoolName, grid) : Ref<SceneObject>();
    Ref<RJoinablePanel> row = made ? made->Get<RJoinablePanel>() : Ref<RJoinablePanel>();
    if (row) {
      made->SetName("Room_" + info.name);
      made->SetLocalScale({1, 1, 1});
      row->Initialize(info);
      rooms[info.name] = row;
    }
  }
  // Run after each row, so that a new one obeys the current search text and the empty notice
  // follows the row count.
  OnChangedSearchFilter();
}

void RealtimeJoinHandler::RemoveUnnecessaryPanels() {
  // Names are collected first because `Release` erases from the map that the loop walks.
  std::vector<std::string> gone;
  for (const auto& [name, row] : rooms) {
    const bool listed = std::any_of(rInfos.begin(), rInfos.end(), [&](const auto& info) { return info.name == name; });
    if (!listed) gone.push_back(name);
  }
  for (const std::string& name : gone) Release(name);
}

void RealtimeJoinHandler::OnChangedSearchFilter() {
  // The notice depends on the rows that exist, not on the matches: a search without a hit hides
  // every row but doesn't show it.
  Show(emptyList, rooms.empty());
  const std::string text = ToLower(inputSearch ? inputSearch->GetText() : std::string());
  for (const auto& [name, row] : rooms) {
    if (row) row->Object().SetActive(text.empty() || row->ContainsSearchFilter(text));
  }
}

// Moves the selection: the old row loses its highlight and the join actions are rebound to the new
// one. A name without a row leaves both actions empty, so the join buttons do nothing.
void RealtimeJoinHandler::OnUnselectRoom(const std::string& newRoom) {
  if (!cachedRoomName.empty()) {
    if (const auto found = rooms.find(cachedRoomName); found != rooms.end() && found->second) {
      found->second->UnselectRoom();
    }
  }
  JoinRoom = nullptr;
  GoToRoom = nullptr;
  if (const auto found = rooms.find(newRoom); found != rooms.end() && found->second) {
    JoinRoom = [row = found->second] {
      if (row) row->JoinRoom();
    };
    GoToRoom = [row = found->second] {
      if (row) row->GoToRoom();
    };
  }
  cachedRoomName = newRoom;
}

void RealtimeJoinHandler::OnClick_JoinRoom() {
  ReconnectIfNeeded();
  if (!JoinRoom) return;
  rInfos = RelayClient::Client().RoomList();
  // With nothing listed any more, the click is dropped.
  if (!rInfos.empty()) JoinRoom();
}

void RealtimeJoinHandler::OnClick_GoToRoom() {
  ReconnectIfNeeded();
  if (!GoToRoom) return;
  rInfos = RelayClient::Client().RoomList();
  if (!rInfos.empty()) GoToRoom();
}

void RealtimeJoinHandler::JoinRoomWithPassword() {
  // Hides the refusal of an earlier attempt.
  if (passwordRefusal) passwordRefusal->Object().SetActive(false);
  Show(passwordPanel, true);
}

void RealtimeJoinHandler::OnClick_JoinWithPassword() {
  ReconnectIfNeeded();
  // Trimming only detects a blank entry; the password is sent exactly as typed, spaces included.
  if (!passwordText || Trim(passwordText->GetText()).empty() || cachedRoomName.empty()) return;
  // The relay compares the password; the client never learns the room's.
  const std::string typed = passwordText->GetText();
  passwordText->SetTextWithoutNotify("");
  if (passwordRefusal) passwordRefusal->Object().SetActive(false);
  OVLobbyHandler::Select(OVLobbyType::Realtime);
  RelayClient::Client().JoinRoom(cachedRoomName, typed);
}

void RealtimeJoinHandler::OnJoinRoomFailed(int code, const std::string& message) {
  // Other failures are not handled here. After a wrong password the cached name still points to
  // the room, so the player can type again.
  if (code != static_cast<int>(realtime::Refusal::WrongPassword)) return;
  Log::Info("The room {} refused the password: {}", cachedRoomName, message);
  if (passwordRefusal) passwordRefusal->Object().SetActive(true);
  Show(passwordPanel, true);
}

void RealtimeJoinHandler::MaxplayerChecking() { Show(maxPlayerPopup, true); }

void RealtimeJoinHandler::PrintRoomList() const {
  // A room's password never reaches the list; what it shows is only whether one is set.
  for (const realtime::RoomInfo& info : rInfos) {
    Log::Info("RoomList: {} ({} of {}){}", info.name, info.playerCount, info.maxPlayers,
              info.hasPassword ? ", locked" : "");
  }
}

// ---- RJoinablePanel

void RJoinablePanel::Initialize(const realtime::RoomInfo& shown) {
  room = shown;
  if (roomName) roomName->text = room_properties::TextOf(room.properties, room_keys::DName);
  if (playerCount) playerCount->text = std::to_string(room.playerCount);
  // The larger number is shown, so 5 players in a room for 4 read as 5 of 5.
  if (maxPlayerCountTxt) maxPlayerCountTxt->text = std::to_string(std::max(room.maxPlayers, room.playerCount));
  if (fullness) fullness->color = room.maxPlayers == room.playerCount ? fullColor : availableColor;
  if (daynNight) {
    // A missing map property reads as -1; a map without a picture hides the image.
    const auto picture = maps.find(static_cast<Weather>(room_properties::IntOf(room.properties, room_keys::Map, -1)));
    daynNight->Object().SetActive(picture != maps.end() && picture->second);
    if (picture != maps.end()) daynNight->sprite = picture->second;
  }
  if (policeImage) {
    const realtime::Value* police = room_properties::Find(room.properties, room_keys::IsPolice);
    // A room without the police property counts as having police, whereas one without the club
    // property below counts as not being a club room.
    policeImage->Object().SetActive(!police || (police->Is<bool>() && police->As<bool>()));
  }
  Select(false);
  if (lockImage) lockImage->Object().SetActive(room.hasPassword);
  if (button) {
    // Rows are initialized again on every update and when reused; without clearing, one click
    // would run the selection several times.
    button->onClick.Clear();
    button->onClick.Add(this, &RJoinablePanel::SelectRoom);
  }
  if (vipUIs) {
    const realtime::Value* vip = room_properties::Find(room.properties, room_keys::IsVipRoom);
    vipUIs->SetActive(vip && vip->Is<bool>() && vip->As<bool>());
  }
}

void RJoinablePanel::SelectRoom() {
  // The handler goes first, since it removes the highlight of the previous row, which may be this
  // same one.
  if (RealtimeJoinHandler* handler = RealtimeJoinHandler::Active()) handler->OnUnselectRoom(room.name);
  Select(true);
}

void RJoinablePanel::UnselectRoom() { Select(false); }

void RJoinablePanel::Select(bool open) {
  if (selected) selected->SetActive(open);
}

void RJoinablePanel::JoinRoom() {
  Log::Info("Joining the room {}", room.name);
  OVLobbyHandler::Select(OVLobbyType::Realtime);
  // A full room, such as 4 of 4, stops here; `GoToRoom` called directly has no such check.
  if (room.maxPlayers != room.playerCount) GoToRoom();
}

void RJoinablePanel::GoToRoom() {
  if (room.hasPassword) {
    // No join is sent yet: this only opens the password panel.
    if (RealtimeJoinHandler::JoinRoomWithPass) RealtimeJoinHandler::JoinRoomWithPass();
    return;
  }
  OVLobbyHandler::Select(OVLobbyType::Realtime);
  RelayClient::Client().JoinRoom(room.name);
}

bool RJoinablePanel::ContainsSearchFilter(const std::string& value) const {
  const std::string name = roomName ? roomName->text : room_properties::TextOf(room.properties, room_keys::DName);
  // Both sides are lowered, so "CI" finds "My City".
  return ToLower(name).find(ToLower(value)) != std::string::npos;
}

}  // namespace zt
