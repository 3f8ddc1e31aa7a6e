/*
 * Lets the members of a room choose its name, password, map, police option and player limit. The
 * choices are held in currentWeather, isPolice and the input fields, and a save writes them
 * together into the room properties and then raises an event without content. DropDownMapSelects
 * turns the chosen option's text into a map, passes it to SelectMap and refits the list of player
 * limits. A change made by another member comes the other way through OnChangesMap, which updates
 * the picture without saving again.
 */
#include "game/online/net/room_settings.h"

#include <algorithm>
#include <charconv>

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/dropdown.h"
#include "engine/widgets/image.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/text.h"
#include "engine/widgets/toggle.h"
#include "game/data/database.h"
#include "game/online/net/city_lobbies.h"
#include "game/online/net/network_manager.h"
#include "game/online/net/relay_client.h"
#include "game/online/net/room_properties.h"
#include "game/ui/widgets/shown.h"

namespace zt {

namespace {

// Only these two maps offer the police option; the answer decides both whether the row is shown
// and what Save writes.
bool IsDayOrNight(int map) { return map == static_cast<int>(Weather::Day) || map == static_cast<int>(Weather::Night); }


/// The number written on a dropdown's chosen option; nothing when it is no number.
std::optional<int> ChosenNumber(const Dropdown& dropdown) {
  // The chosen index is tested against the options, as it may point at none, for instance when the
  // list is empty. The option must be a number throughout: "6" gives 6, "6 max" gives nothing.
  const int index = dropdown.Value();
  if (index < 0 || index >= static_cast<int>(dropdown.Options().size())) return std::nullopt;
  const std::string& text = dropdown.Options()[index].text;
  int number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

void SetRoomMax(int maxPlayers) {
  if (!RelayClient::InRoom()) return;
  RelayClient::Client().SetRoomFlags(true, true, maxPlayers);
  Log::Error("ROOM MAX COUNT: {}", maxPlayers);
}

}  // namespace

// ---- RLobbyGameSettings

void RLobbyGameSettings::OnEnable() {
  Database& db = Database::Instance();
  const int ban = db.BanType();
  // The same ban types that close the chat hide the name field here. Its text is still what
  // CheckedName reads when another setting is saved.
  if (roomNameInputTxt && (ban == 1 || ban == 2)) {
    roomNameInputTxt->Object().SetActive(false);
    roomNameInputTxt->interactable = false;
  }
  // The panel starts from what the room holds, so that a later edit of the name or the password keeps the map and
  // the police option chosen before. A map without police (the big city, where every room starts) holds no choice:
  // the switch then starts on, as it does outside a room, for the map that the player picks next.
  currentWeather = static_cast<int>(Weather::BigCity);
  isPolice = true;
  if (RelayClient::InRoom()) {
    const realtime::ValueTable& room = RelayClient::Client().RoomProperties();
    currentWeather = room_properties::IntOf(room, room_keys::Map, currentWeather);
    const realtime::Value* police = room_properties::Find(room, room_keys::IsPolice);
    // Save stores false for a map without the option. Taking that over would turn the switch off
    // for the next map although nobody chose so, hence the test of the map first.
    if (IsDayOrNight(currentWeather) && police && police->Is<bool>()) isPolice = police->As<bool>();
    // Filled without a notification, since one could run OnRoomNameChange and save while the panel
    // is still being set up.
    if (roomNameInputTxt) roomNameInputTxt->SetTextWithoutNotify(room_properties::TextOf(room, room_keys::DName));
  }
  if (policeToggle) policeToggle->SetIsOnWithoutNotify(isPolice);
  Show(PoliceRow(), IsDayOrNight(currentWeather));
  try {
    if (playerName) playerName->text = db.Username();
    if (playerLevel && currentLevel) playerLevel->text = currentLevel->text;
  } catch (const std::exception& error) {
    Log::Error("{}", error.what());
  }
}

bool RLobbyGameSettings::CheckedName(std::string& name) const {
  const std::string typed = roomNameInputTxt ? roomNameInputTxt->GetText() : std::string();
  return RealtimeLobbyView::ValidateRoomNameForSettings(name, typed);
}

// Besides reading, this empties the field when it holds only blanks. Any other password is
// returned as typed, with its outer spaces.
std::string RLobbyGameSettings::PasswordText() const {
  if (!passwordInputTxt) return {};
  // A password of blanks is none.
  if (Trim(passwordInputTxt->GetText()).empty()) passwordInputTxt->SetTextWithoutNotify("");
  return passwordInputTxt->GetText();
}

// The event carries no values; the settings themselves lie in the room properties, so the callers
// write those first.
void RLobbyGameSettings::Announce() const {
  if (!RelayClient::InRoom()) return;
  RelayClient::Client().RaiseEvent(static_cast<uint8_t>(EEventType::R_RoomSettings), {}, {});
}

// A name that fails the check is replaced by a generated one, so the map and password are written
// all the same. IsPolice is not among these keys; in this class only Save sets it.
void RLobbyGameSettings::SaveSettings() {
  std::string name;
  if (!CheckedName(name)) {
    Log::Info("RoomName Exists");
    name = RealtimeLobbyView::GiveRoomName();
  }
  const std::string password = PasswordText();
  if (RelayClient::InRoom()) {
    RelayClient::Client().SetRoomProperties({{room_keys::Map, static_cast<int32_t>(currentWeather)},
                                             {room_keys::Scene, static_cast<int32_t>(SceneType::CITY)},
                                             {room_keys::Password, password},
                                             {room_keys::DName, name}});
  }
  Announce();
}

// Stricter than SaveSettings: when the name fails the check, none of the properties is written.
void RLobbyGameSettings::Save() {
  std::string name;
  if (!CheckedName(name)) {
    Log::Info("RoomName Exists");
  } else {
    const std::string password = PasswordText();
    if (!RelayClient::InRoom()) {
      Log::Error("We are NOT in the room");
    } else {
      // The police value is masked for the map, while the member stays as chosen. With isPolice
      // on, the big city stores false, and a later change to Day stores true again.
      RelayClient::Client().SetRoomProperties({{room_keys::Map, static_cast<int32_t>(currentWeather)},
                                               {room_keys::Scene, static_cast<int32_t>(SceneType::CITY)},
                                               {room_keys::Password, password},
                                               {room_keys::DName, name},
                                               {room_keys::IsPolice, IsDayOrNight(currentWeather) && isPolice}});
    }
  }
  Announce();
}

void RLobbyGameSettings::OnRoomNameChange(const std::string& room) {
  Log::Info("Room name --> {}", room);
  SaveSettings();
}

void RLobbyGameSettings::OnPassChange(const std::string&) { SaveSettings(); }

// Without an assigned row, the row is taken to be the tick's grandparent; the result is empty when
// there is no tick or no such ancestor.
Ref<SceneObject> RLobbyGameSettings::PoliceRow() const {
  if (policeRow) return policeRow;
  if (cPoliceTick && cPoliceTick->Parent()) return cPoliceTick->Parent()->Parent();
  return {};
}

// Save must come after SelectMapAndScene, which sets the currentWeather that Save writes.
void RLobbyGameSettings::SelectMap(int wt) {
  Show(PoliceRow(), IsDayOrNight(wt));
  SelectMapAndScene(wt);
  Save();
}

void RLobbyGameSettings::SelectMapAndScene(int wt) {
  SaveSettings();
  currentWeather = wt;
  if (wt != static_cast<int>(Weather::Day)) {
    Show(cNightTick, true);
  } else {
    Show(cDayTick, true);
  }
}

void RLobbyGameSettings::SelectMapFromDropDown() {
  if (!maplist) return;
  // The index equals the map number up to 1; from there it is one behind, so index 2 means map 3.
  const int index = maplist->Value();
  // The list leaves out the big city's number.
  SelectMap(index > 1 ? index + 1 : index);
}

// Flips the member and does not read the switch, so it must run exactly once for each click.
void RLobbyGameSettings::SelectPolice() {
  isPolice = !isPolice;
  Show(cPoliceTick, isPolice);
  Save();
}

void RLobbyGameSettings::OnChangesMap() {
  if (!RelayClient::InRoom()) return;
  const realtime::ValueTable& properties = RelayClient::Client().RoomProperties();
  const int map = room_properties::IntOf(properties, room_keys::Map, 0);
  Log::Error("The room's settings changed: Map {}, DName \"{}\"", map,
             room_properties::TextOf(properties, room_keys::DName));
  if (!maplist) return;
  if (Ref<DropDownMapSelects> selects = maplist->Object().Get<DropDownMapSelects>()) selects->ChangeMapOtherPlayer(map);
}

void RLobbyGameSettings::CheckMaxPlayerAndSet() {
  if (!maxPlayerDD) return;
  const std::optional<int> chosen = ChosenNumber(*maxPlayerDD);
  if (!chosen) return;
  // From kAdvisedMaxPlayers upwards nothing is set yet: the popup opens, and the limit changes
  // when SetMaxPlayerCount is called, which reads the dropdown afresh.
  if (*chosen < kAdvisedMaxPlayers) {
    SetMaxPlayerCount();
  } else {
    Show(maxPlayerAdvicePopup, true);
  }
}

void RLobbyGameSettings::SetMaxPlayerCount() {
  if (!maxPlayerDD) return;
  if (const std::optional<int> chosen = ChosenNumber(*maxPlayerDD)) SetRoomMax(*chosen);
}

void RLobbyGameSettings::ResetMaxPlayers() {
  SetRoomMax(6);
  // The options count from 1, so the limit 6 stands at index 5.
  if (maxPlayerDD) maxPlayerDD->SetValueWithoutNotify(5);
}

void RLobbyGameSettings::TestSetMaxPlayerCount(int maxNumber) { SetRoomMax(maxNumber); }

void RLobbyGameSettings::PrintRoomOpt() const {
  if (!RelayClient::InRoom()) return;
  realtime::RealtimeClient& client = RelayClient::Client();
  Log::Error("ROOM: {} ({} of {} players, map {})", client.RoomName(), client.Players().size(), client.RoomMaxPlayers(),
             room_properties::IntOf(client.RoomProperties(), room_keys::Map, 0));
}

// ---- DropDownMapSelects

void DropDownMapSelects::ChangeDropDown() {
  if (!maplist) return;
  // Hidden first, so that the mark of an earlier choice does not stay on a map that is not in
  // newsMaps.
  Show(isNewObj, false);
  const int index = maplist->Value();
  const std::string text =
      index >= 0 && index < static_cast<int>(maplist->Options().size()) ? maplist->Options()[index].text : "";
  if (std::find(newsMaps.begin(), newsMaps.end(), text) != newsMaps.end()) Show(isNewObj, true);
  // The map is found by the option's text and not by its index, so options may be reordered, but a
  // renamed one must be renamed in maps too. An unknown text falls back to map 0.
  const auto map = maps.find(text);
  currentMap = map != maps.end() ? static_cast<int>(map->second) : 0;
  ChangeBackgorundforMap();
  if (LobbyGameSettings) LobbyGameSettings->SelectMap(currentMap);
  const auto limit = mapPaxPlayersDict.find(static_cast<Weather>(currentMap));
  // A map without an entry, or with a limit of 0, takes maxPlayerDefault.
  maxPlayerVal = limit != mapPaxPlayersDict.end() && limit->second != 0 ? limit->second : maxPlayerDefault;
  SetMaxPLayer();
}

void DropDownMapSelects::ChangeBackgorundforMap() {
  const auto picture = mapBgs.find(static_cast<Weather>(currentMap));
  if (bgSp && picture != mapBgs.end() && picture->second) bgSp->sprite = picture->second;
}

void DropDownMapSelects::SetMaxPLayer() {
  // The options are the numbers from 1 to the limit, so an equal count means an equal list;
  // leaving it alone keeps the number already chosen.
  if (!maxPlayerDD || static_cast<int>(maxPlayerDD->Options().size()) == maxPlayerVal) return;
  Log::Error("Re Create max player dd");
  maxPlayerDD->ClearOptions();
  for (int count = 1; count <= maxPlayerVal; ++count) {
    maxPlayerDD->AddOptions(std::vector<std::string>{std::to_string(count)});
    // Index 5 can be chosen once the sixth option has been added. A limit of 10 thus starts at 6,
    // while with a limit below 6 no choice is made here.
    if (count == 6) maxPlayerDD->SetValueWithoutNotify(5);
  }
}

// Does not go through SelectMap: that would write the map back to the room and announce a change
// that came from there.
void DropDownMapSelects::ChangeMapOtherPlayer(int index) {
  currentMap = index;
  ChangeBackgorundforMap();
}

}  // namespace zt
