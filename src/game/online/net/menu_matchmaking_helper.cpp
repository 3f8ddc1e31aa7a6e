/*
 * Runs the menu's queue screen from choosing a mode to leaving the queue. GetInQueue swaps the
 * mode buttons for the queue view, connects to the relay when needed, then hands the mode to the
 * matchmaking system and starts its search. While queued, UpdateRoomUI, ShowSearching and
 * ShowPartyWaiting redraw the screen. LeaveQueue undoes the entry. The flag onQueue ties these
 * together: it blocks a second entry and tells OnEnable whether to offer the modes again.
 */
#include "game/online/net/menu_matchmaking_helper.h"

#include "engine/base/log.h"
#include "engine/render/sprite.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "engine/widgets/toggle.h"
#include "game/core/resource_handler.h"
#include "game/online/battleroyale/obr_menu_lobby_ui.h"
#include "game/data/database.h"
#include "game/online/net/authentication_relay.h"
#include "game/online/net/matched_modes.h"
#include "game/online/net/matchmaking_system.h"
#include "game/online/net/relay_client.h"
#include "game/ui/widgets/lang_text.h"
#include "game/ui/widgets/shown.h"

namespace zt {

namespace {

constexpr std::string_view kTitle = "MATCHMAKING";

}  // namespace

// The English text is written first and then translated in place; a title without a LangText keeps
// the English.
void MenuMatchmakingHelper::ShowTitle(std::string_view english) {
  if (!title) return;
  title->text = std::string(english);
  if (Ref<LangText> language = title->Object().Get<LangText>()) language->Translate();
}

void MenuMatchmakingHelper::OnEnable() {
  const Database& db = Database::Instance();
  if (ownerName) ownerName->text = db.Username();
  if (ownerProfil) ownerProfil->sprite = ResourceHandler::Get<Sprite>(RT::IconSpr, db.CurrentIcon());
  // Back from a queue that was left, the modes are offered again.
  if (!onQueue) {
    for (const Ref<SceneObject>& button : buttonObjects) Show(button, true);
    Show(startAlone, true);
    ShowTitle(kTitle);
  }
}

// Does nothing while a queue is already held, so the first mode stays. Without a connection it
// leaves before onQueue is set, which lets QueueWhenConnected call it again and run it to the end.
void MenuMatchmakingHelper::GetInQueue(const std::string& queuedMode, bool onlyUI) {
  if (onQueue) return;
  // Raised before anything is hidden: if the screen opens at once, OnEnable still finds onQueue
  // false and shows the mode buttons, which the lines below then hide.
  if (!Object().ActiveInHierarchy()) viewWanted.Raise();
  mode = queuedMode;
  const MatchedMode* queued = matched_modes::OfRoomType(mode);
  ShowTitle(queued ? queued->label : kTitle);
  for (const Ref<SceneObject>& button : buttonObjects) Show(button, false);
  // START ALONE chooses how a search begins: once it has begun there is nothing left for it to change.
  if (OBRSingleToggle && mode != "OBR") OBRSingleToggle->SetIsOn(false);
  // START ALONE chooses how a search begins: once one has begun it has nothing left to change.
  Show(startAlone, false);
  if (matchmakingSystem) matchmakingSystem->SetEnabled(true);
  if (!RelayClient::IsConnected()) {
    if (authScript) authScript->LoginToRelayIfNetworkAvailable();
    if (!onlyUI) StartRoutine(QueueWhenConnected(mode), "QueueWhenConnected");
    return;
  }
  for (const Ref<SceneObject>& hidden : willBeDisabledObjects) Show(hidden, false);
  onQueue = true;
  const bool party = mode == "OBR_2V2";
  Show(searchingMatch, !party);
  Show(searchingMatchChild, !party);
  if (matchmakingSystem) {
    // The type has to be set before the player properties and the search, since SearchRoom is
    // given no mode of its own.
    matchmakingSystem->SetModeType(mode);
    matchmakingSystem->SetPlayerPropsFromMenu();
  }
  // A party stops at its own screen whatever onlyUI says; no search begins from here.
  if (party) {
    Show(obr2V2MainObject, true);
    return;
  }
  if (!onlyUI && matchmakingSystem) matchmakingSystem->SearchRoom();
}

// The mode is taken by value because the routine outlives the call that started it, and the member
// could change during the wait.
Routine MenuMatchmakingHelper::QueueWhenConnected(std::string queuedMode) {
  co_await Until([] { return RelayClient::IsConnected(); });
  GetInQueue(queuedMode, false);
}

void MenuMatchmakingHelper::LeaveQueue() {
  // The queue place is given up first, while the relay is still connected and the system still
  // enabled.
  if (matchmakingSystem) matchmakingSystem->LeaveMatchmakingQueue();
  onQueue = false;
  Show(searchingMatch, false);
  if (RelayClient::Exists()) RelayClient::Client().Disconnect();
  Show(obr2V2MainObject, false);
  if (matchmakingSystem) matchmakingSystem->SetEnabled(false);
  Show(startButt, true);
  for (const Ref<SceneObject>& hidden : willBeDisabledObjects) Show(hidden, true);
  ShowTitle(kTitle);
  // The mode buttons stay hidden: the screen closes with the queue.
}

// Finds the player by id number, then the first other player of the same team as partner. The
// texts stay as they were when the room is empty or does not list the player.
void MenuMatchmakingHelper::UpdateRoomUI(const GenericRoomResponse::Room& room) {
  if (room.players.empty()) return;
  const std::string own = Database::Instance().IdNumber();
  const auto self = std::find_if(room.players.begin(), room.players.end(),
                                 [&](const auto& player) { return player.idnumber == own; });
  if (self == room.players.end()) {
    Log::Error("The queue room {} does not list the player", room.name);
    return;
  }
  const auto partner = std::find_if(room.players.begin(), room.players.end(), [&](const auto& player) {
    return player.team == self->team && player.idnumber != own;
  });
  // A party counts its team; any other queue counts its room against the room's size, which is what it waits for.
  const bool party = room.type == "OBR_2V2" || (room.type.empty() && mode == "OBR_2V2");
  const int size = matchmakingSystem ? matchmakingSystem->roomCapacity : 0;
  // With three players in a room of four, a search shows "3/4". A party, or a queue whose capacity
  // is unknown, shows "1/2" or "2/2" by whether a partner was found.
  const auto count = [&](bool withPartner) {
    if (!party && size > 0) return fmt::format("{}/{}", room.players.size(), size);
    return std::string(withPartner ? "2/2" : "1/2");
  };
  if (partner == room.players.end()) {
    if (playerCount) playerCount->text = count(false);
    Show(otherObj, false);
    return;
  }
  Show(otherObj, true);
  if (otherName) otherName->text = partner->username;
  if (otherProfil) otherProfil->sprite = ResourceHandler::Get<Sprite>(RT::IconSpr, partner->icon);
  if (playerCount) playerCount->text = count(true);
}

void MenuMatchmakingHelper::PrepareForSearch() {
  if (matchmakingSystem) matchmakingSystem->SetEnabled(true);
  GetInQueue("OBR_2V2", true);
}

void MenuMatchmakingHelper::ShowStartButton() { Show(startButt, true); }
void MenuMatchmakingHelper::HideStartButton() { Show(startButt, false); }

void MenuMatchmakingHelper::ShowSearching() {
  // A clock that is already searching is left alone, so this can be called repeatedly during one
  // search.
  if (lobbyClock && !lobbyClock->Searching()) lobbyClock->StartSearchingUI();
  Show(searchingMatch, true);
  Show(searchingMatchChild, true);
  Show(searchingTitle, true);
  Show(partyReadyTitle, false);
  Show(leaderAwaitedTitle, false);
}

void MenuMatchmakingHelper::ShowPartyWaiting(bool leader) {
  if (lobbyClock) lobbyClock->StopSearchingUI();
  Show(searchingMatch, true);
  Show(searchingMatchChild, false);
  Show(searchingTitle, false);
  Show(partyReadyTitle, leader);
  Show(leaderAwaitedTitle, !leader);
}

}  // namespace zt
