/*
 * Works out what the player is doing, puts a friend's status into words and takes the player into
 * a friend's room. GetPlayerStatus refreshes the stored state from the active scene, the open
 * level and the relay, and ProcessState turns such a status into a line of text.
 * JoinFriendRoomChecks tests version, region and free places, opening a popup for the test that
 * fails, and then asks for a password if the room has one. Joins end in the JoinFriendsRoom
 * routine, which connects if needed, finds the room in the lobby's list and waits to be let in.
 */
#include "game/social/player_state_system.h"

#include <cctype>

#include "engine/application.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/text.h"
#include "game/core/language_handler.h"
#include "game/data/constants.h"
#include "game/data/database.h"
#include "game/levels/open_level.h"
#include "game/online/net/authentication_relay.h"
#include "game/online/net/lobby.h"
#include "game/online/net/mode_switcher.h"
#include "game/online/net/relay_client.h"
#include "platform/realtime/realtime_client.h"
#include "platform/realtime/realtime_protocol.h"

namespace zt {

namespace {

constexpr const char* kMainMenu = "0-ASIL MENU";

// Null means either no relay client or no room of that name in the list. Look the room up again
// after a wait instead of keeping the pointer, as the list can change meanwhile.
const realtime::RoomInfo* Listed(const std::string& roomName) {
  if (!RelayClient::Exists()) return nullptr;
  for (const realtime::RoomInfo& room : RelayClient::Client().RoomList()) {
    if (room.name == roomName) return &room;
  }
  return nullptr;
}

// The search goes on behind the inserted value, so a value that contains the placeholder is not
// replaced again: "a" to "aa" in "a-a" gives "aa-a", searches on from 2 and ends as "aa-aa". The
// placeholder must not be empty.
void Replace(std::string& text, std::string_view placeholder, std::string_view value) {
  for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size())) {
    text.replace(at, placeholder.size(), value);
  }
}

void Open(const Ref<SceneObject>& popup) {
  if (popup) popup->SetActive(true);
}

}  // namespace

void PlayerStateSystem::OnWake() {
  SingletonBehaviour::OnWake();
  if (IsDuplicate()) return;
  if (joinWithPassword) joinWithPassword->onClick.RemoveAll(this);
}

void PlayerStateSystem::OnDestroy() {
  // A join may still be waiting with its handler registered, and that handler points to this
  // object.
  if (RelayClient::Exists()) RelayClient::Client().joinRoomFailed.RemoveAll(this);
  SingletonBehaviour::OnDestroy();
}

PlayerStatus PlayerStateSystem::GetPlayerStatus() {
  UpdateInfos();
  // UpdateInfos sets just the fields that fit the state, so the room or level may be left from
  // earlier; go by the state first.
  return PlayerStatus(state_, roomInfoForFriends_, currLevel_, Database::Instance().Username());
}

void PlayerStateSystem::UpdateInfos() {
  const bool inMenu = Scenes::Active().Name() == kMainMenu;
  const bool inRoom = RelayClient::InRoom();
  // The first test that fits wins, so an open level hides ranked racing, and both hide a room.
  if (inMenu && !inRoom) {
    state_ = PlayerState::MainMenu;
    return;
  }
  if (openLevel) {
    currLevel_ = openLevel->level;
    state_ = PlayerState::CareerMode;
    return;
  }
  if (rankedRacingObject && rankedRacingObject->ActiveInHierarchy()) {
    state_ = PlayerState::RankedRacing;
    return;
  }
  if (!inRoom) return;  // elsewhere, with nothing to tell, the presence stays as it was
  if (inMenu) state_ = PlayerState::OnlineGameplayLobby;
  const realtime::RealtimeClient& client = RelayClient::Client();
  const int mode = room_properties::IntOf(client.RoomProperties(), room_keys::Mode, -1);
  if (mode != static_cast<int>(PlayMode::Realtime)) {
    Log::Error("NASIL BAŞARDIK OLM BUNU, NEYSE");
    Log::Error("Mode: {}", mode);
    return;
  }
  if (!inMenu) state_ = PlayerState::OnlineGameplay;
  const Weather map = room_properties::MapOf(client.RoomProperties()).value_or(Weather::Day);
  roomInfoForFriends_ = RoomInfoForFriends(client.RoomName(), static_cast<int>(client.Players().size()),
                                           client.RoomMaxPlayers(), map, RelayClient::Region(),
                                           std::string(Application::Version()));
}

// The result says whether the friend is in a room with a free place: 3 of 8 players gives "name -
// 3/8" and true, 8 of 8 gives false.
bool PlayerStateSystem::ProcessState(const PlayerStatus& status, std::string& text) {
  text = kInMainMenu;
  if (!status.playerState) return false;
  // A status may lack its room or level: value() then throws, as ProcessLevelTxt does for a short
  // name, and the line falls back to the main menu.
  try {
    const auto room = [&](const std::string& prefix) {
      const RoomInfoForFriends& info = status.roomInfo.value();
      return prefix + info.roomName + " - " + std::to_string(info.numberOfPeople) + "/" +
             std::to_string(info.numberOfMaxPeople);
    };
    switch (static_cast<PlayerState>(*status.playerState)) {
      case PlayerState::MainMenu: text = kInMainMenu; break;
      case PlayerState::OnlineGameplay: text = room(""); break;
      case PlayerState::OnlineTrafficDriving: text = "Playing Online Traffic Driving."; break;
      case PlayerState::Quiz: text = "Playing Quiz."; break;
      case PlayerState::ParkingRace: text = "Playing Parking Race."; break;
      case PlayerState::OnlineGameplayLobby: text = room(LanguageHandler::GetString("[LOBBY]") + " "); break;
      case PlayerState::CareerMode: text = ProcessLevelTxt(status.levelName.value()); break;
      case PlayerState::RankedRacing: text = "Playing Ranked Race."; break;
      case PlayerState::OnlineBattleRoyale: text = "Playing Online Battle Royale."; break;
      default: text = kInMainMenu; return false;
    }
  } catch (const std::exception&) {
    text = kInMainMenu;
    return false;
  }
  const auto state = static_cast<PlayerState>(*status.playerState);
  // `roomInfo` is present here, since for both of these states the text above was built from it.
  return (state == PlayerState::OnlineGameplay || state == PlayerState::OnlineGameplayLobby) &&
         status.roomInfo->numberOfMaxPeople != status.roomInfo->numberOfPeople;
}

// "cn12" gives "City Night 12": the prefix "cn" picks the family, and the first run of digits is
// read as 1, then 1 * 10 + 2. Without digits the number is 0, and an unknown prefix leaves the
// family empty.
std::string PlayerStateSystem::ProcessLevelTxt(const std::string& levelName) {
  if (levelName.size() < 2) throw std::out_of_range("a level name of fewer than two characters");
  int number = 0;
  const auto digit = std::find_if(levelName.begin(), levelName.end(), [](unsigned char c) { return std::isdigit(c); });
  for (auto it = digit; it != levelName.end() && std::isdigit(static_cast<unsigned char>(*it)); ++it) {
    number = number * 10 + (*it - '0');
  }
  static const std::pair<std::string_view, std::string_view> kFamilies[] = {
      {"pa", "Parking"}, {"cn", "City Night"}, {"cd", "City Day"}, {"ta", "Time Attack"}, {"rl", "Racing"}};
  std::string_view family;
  for (const auto& [prefix, name] : kFamilies) {
    if (levelName.starts_with(prefix)) family = name;
  }
  return std::string(family) + " " + std::to_string(number);
}

// The result is the listed room's present player count. An unlisted room gives -1, which is below
// the room's limit, so the test for a free place in JoinFriendRoomChecks lets it through.
int PlayerStateSystem::GetRoomMaxLimit(const std::string& roomName) const {
  const realtime::RoomInfo* room = Listed(roomName);
  return room ? room->playerCount : -1;
}

bool PlayerStateSystem::CheckRoomPasssword(const std::string& roomName) const {
  const realtime::RoomInfo* room = Listed(roomName);
  if (!room) {
    Log::Error("CheckRoomPasssword() -> Room is nulllll  !!!!!!!!!!!!!!");
    // An unlisted room counts as having no password; JoinFriendsRoom looks again once it is in the
    // lobby and asks for one then.
    return false;
  }
  return room->hasPassword;
}

void PlayerStateSystem::JoinFriendRoomChecks(const PlayerStatus& status) {
  Log::Error("pressed on join room button");
  if (!status.roomInfo) return;
  const RoomInfoForFriends& room = *status.roomInfo;
  if (room.gameVersion != Application::Version()) {
    DifferentGameVersion(status.username);
    return;
  }
  if (room.region != RelayClient::Region()) {
    DifferentRegion(status.username, room.region);
    return;
  }
  // The status can be older than the room list, so both counts must be below the limit. With a
  // limit of 8, a status of 5 and a list count of 8, the room is treated as full.
  if (room.numberOfPeople < room.numberOfMaxPeople && GetRoomMaxLimit(room.roomName) < room.numberOfMaxPeople) {
    if (CheckRoomPasssword(room.roomName)) {
      EnterRoomWithPassWord(status);
    } else {
      StartRoutine(JoinFriendsRoom(room, false, {}), "JoinFriendsRoom");
    }
    return;
  }
  MaxPlayerLimit();
}

// `english` is a member kept per popup, so the placeholders survive the first filling; without it
// the second opening would find the first player's name in their place. `text` must not be null.
std::string PlayerStateSystem::Filled(const Ref<Text>& text, std::string& english) {
  // The popup's own text is the English with its placeholders; each opening fills it anew in the player's language.
  if (english.empty()) english = text->text;
  return LanguageHandler::GetString(english);
}

void PlayerStateSystem::DifferentGameVersion(const std::string& playerName) {
  Log::Info("The room of {} is of another version", playerName);
  Open(differentGameVersionPopup);
  if (!differentGameVersionText) return;
  std::string text = Filled(differentGameVersionText, versionEnglish_);
  Replace(text, kPlayerName, playerName);
  differentGameVersionText->text = text;
}

void PlayerStateSystem::DifferentRegion(const std::string& playerName, const std::string& region) {
  Log::Info("The room of {} is in another region: {}", playerName, region);
  Open(differentRegionPopup);
  if (!differentRegionText) return;
  const auto known = Constants::RelayRegionNames.find(region);
  // A code that the table lacks is shown as it came.
  const std::string shown = known != Constants::RelayRegionNames.end() ? known->second : region;
  std::string text = Filled(differentRegionText, regionEnglish_);
  // The text reads markup for the region's highlight; a name is shown without any of its own.
  std::string name = playerName;
  std::erase_if(name, [](char c) { return c == '<' || c == '>'; });
  Replace(text, kPlayerName, name);
  Replace(text, kRegionName, "<b><color=#ff0066>" + shown + "</color></b>");
  differentRegionText->text = text;
}

void PlayerStateSystem::MaxPlayerLimit() {
  Log::Info("The friend's room is full");
  Open(MaxPlayerLimitPopup);
}

void PlayerStateSystem::EnterRoomWithPassWord(const PlayerStatus& status) {
  Log::Info(" sifreli giris yapmalisin");
  if (passwordInput) passwordInput->SetText("");
  if (wrongPasswordText) wrongPasswordText->SetActive(false);
  if (joinWithPassword) {
    // The button must hold one handler, bound to a copy of this friend's status; an earlier
    // friend's handler would otherwise run on the same press.
    joinWithPassword->onClick.RemoveAll(this);
    joinWithPassword->onClick.Add(this, [this, status] { JoinRoomWithPassword(status); });
  }
  Open(RoomWithPasswordPopup);
}

void PlayerStateSystem::JoinRoomWithPassword(const PlayerStatus& status) {
  // The room is looked up again at the press, as it may have closed while the popup was open.
  if (!status.roomInfo || !Listed(status.roomInfo->roomName)) {
    Log::Error("JoinRoomWithPassword()  ROOM IS NULLL AGA !!!!!!");
    return;
  }
  // The relay keeps the password and answers a wrong one; the popup stays open until then.
  const std::string typed = passwordInput ? passwordInput->GetText() : std::string();
  // As in the room browser, the field empties once its text is sent: a refused password is typed afresh.
  if (passwordInput) passwordInput->SetTextWithoutNotify("");
  if (wrongPasswordText) wrongPasswordText->SetActive(false);
  StartRoutine(JoinFriendsRoom(*status.roomInfo, true, typed), "JoinFriendsRoom");
}

Routine PlayerStateSystem::JoinFriendsRoom(RoomInfoForFriends roomInfo, bool withPwd, std::string password) {
  if (RelayClient::Region() != roomInfo.region) {
    Log::Error("denk değiller.");
    co_return;
  }
  realtime::RealtimeClient& client = RelayClient::Client();
  if (!client.IsConnected()) {
    if (!RelayClient::Connect(std::string(AuthenticationRelay::VERSION))) co_return;
    co_await Until([] { return RelayClient::Client().IsConnected() && RelayClient::Client().InLobby(); });
    client.SetPlayerProperties(room_properties::CityPlayerProperties(true));
  }
  // The lobby's list comes a moment after the lobby itself.
  const float since = Clock::RealTime();
  const std::string& name = roomInfo.roomName;
  // Waits until the room is listed or the clock has gone on by more than 5. `name` refers to the
  // routine's own by-value parameter, so it stays valid between checks.
  co_await Until([&name, since] { return Listed(name) || Clock::RealTime() - since > 5; });
  const realtime::RoomInfo* room = Listed(roomInfo.roomName);
  if (!room) co_return;
  if (room->hasPassword && !withPwd) {
    // Out of the relay's lobby the lock could not be seen before connecting; now the password is asked for.
    PlayerStatus locked;
    locked.roomInfo = roomInfo;
    EnterRoomWithPassWord(locked);
    co_return;
  }
  // OnJoinFailed reads this flag, so it is set before the request goes out.
  waitingForPassword_ = withPwd;
  // An earlier refused try may still have its handler here, and two handlers would report one
  // failure twice.
  client.joinRoomFailed.RemoveAll(this);
  client.joinRoomFailed.Add(this, &PlayerStateSystem::OnJoinFailed);
  client.JoinRoom(roomInfo.roomName, withPwd ? password : std::string());
  if (Ref<ModeSwitcher> switcher = ModeSwitcher::Instance()) switcher->SwitchMode(PlayMode::Realtime);
  OVLobbyHandler::Select(OVLobbyType::Realtime);
  co_await Until([] { return RelayClient::InRoom() || !RelayClient::Client().IsConnected(); });
  client.joinRoomFailed.RemoveAll(this);
  // The relay, which alone knows the password, let the player in.
  if (RelayClient::InRoom() && withPwd) Log::Error("Sifre dogru");
  if (RelayClient::InRoom() && RoomWithPasswordPopup) RoomWithPasswordPopup->SetActive(false);
}

void PlayerStateSystem::OnJoinFailed(int code, const std::string& message) {
  // The popup's wrong-password text appears when this join sent a password; other refusals are
  // just logged.
  if (code == static_cast<int>(realtime::Refusal::WrongPassword) && waitingForPassword_) {
    Log::Error("sifre yalnis odaya giremezsin");
    if (wrongPasswordText) wrongPasswordText->SetActive(true);
    return;
  }
  Log::Info("The friend's room could not be joined: {} {}", code, message);
}

}  // namespace zt
