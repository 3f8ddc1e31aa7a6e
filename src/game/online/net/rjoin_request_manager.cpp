/*
 * Receives friends' invitations from the backend, queues them by kind and shows them in one shared
 * popup. `lastInvitePopupType` records which queue the popup is showing, and `OnClick_Reply` uses
 * it to decide whose invitation is being answered. Accepting a city room runs `CheckRelay`, which
 * gets the connection ready, and then `AcceptDuel`, which replies and joins. Accepting a party
 * hands the invitation to the matchmaking system. Declining removes the front entry and moves on
 * to the next.
 */
#include "game/online/net/rjoin_request_manager.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/render/sprite.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "game/backend/api.h"
#include "game/core/resource_handler.h"
#include "game/data/orvane_prefs.h"
#include "game/data/player_level.h"
#include "game/garage/car_ui.h"
#include "game/online/net/authentication_relay.h"
#include "game/online/net/lobby.h"
#include "game/online/net/mode_switcher.h"
#include "game/online/net/relay_client.h"
#include "game/ui/widgets/shown.h"
#include "game/core/language_handler.h"

namespace zt {

void RJoinRequestManager::OnWake() {
  SingletonBehaviour::OnWake();
  // A duplicate stops before subscribing; otherwise one push would be handled twice.
  if (IsDuplicate()) return;
  API::CbFreeRoom.Add(this, [this](const FreeRoomScktResponse& push) { PopUpRequest(push.data); });
  API::OnOnlineBattleRoyaleRequest.Add(this, [this](const OnlineBattleRoyaleInviteResponse& invitation) {
    PopUpObrRequest(ObrRequestInfo(invitation.sender, invitation.region));
  });
  if (!matchmakingSystem) matchmakingSystem = MatchmakingSystem::Instance();
  if (!carUI) {
    const std::vector<Ref<CarUI>> lists = FindComponents<CarUI>(Inactive::Include);
    if (!lists.empty()) carUI = lists.front();
  }
}

void RJoinRequestManager::OnDisable() {
  if (playerIcon) playerIcon->sprite = {};
}

bool RJoinRequestManager::PopupShown() const { return panel && panel->ActiveSelf(); }

// An invitation that arrives while the player is in a room is dropped, not queued. Each inviter
// waits once, by `idnumber`, so a second invitation from the same friend keeps the first entry.
// That also lets `OnClick_Reply` pass in the queue's own front without doubling it. While the
// popup is open the newcomer just waits.
void RJoinRequestManager::PopUpRequest(const GameRequestInfo& invitation) {
  if (RelayClient::InRoom()) return;
  const bool queued = std::any_of(FrQue.begin(), FrQue.end(),
                                  [&](const GameRequestInfo& waiting) { return waiting.idnumber == invitation.idnumber; });
  if (!queued) FrQue.push_back(invitation);
  if (PopupShown()) return;
  Show(panel, true);
  lastInvitePopupType = OnlineRoomType::FreeRoam;
  Parse(FrQue.front(), false);
}

void RJoinRequestManager::PopUpObrRequest(const ObrRequestInfo& invitation) {
  // Without a car list the player counts as being in the menu. Anywhere but the menu or garage the
  // invitation is declined at once with a reason, and is not queued.
  const CarPlatformType platform = carUI ? carUI->carType : CarPlatformType::Menu;
  if (platform != CarPlatformType::Garage && platform != CarPlatformType::Menu) {
    API::ReplyOnlineBattleRoyaleInvite(ReplyOnlineBattleRoyaleInviteRequest(false, invitation.sender.idnumber, "notInMenu"))
        .Catch([](const std::exception&) {});
    return;
  }
  const bool queued = std::any_of(ObrQue.begin(), ObrQue.end(), [&](const ObrRequestInfo& waiting) {
    return waiting.sender.idnumber == invitation.sender.idnumber;
  });
  if (!queued) ObrQue.push_back(invitation);
  if (PopupShown()) return;
  lastInvitePopupType = OnlineRoomType::OnlineBattleRoyale;
  Show(panel, true);
  Parse(invitation.sender, true);
}

// Fills the popup from the inviter's record. Without a level table the level shown is 1, an empty
// icon name becomes "0", and the picture is hidden when no sprite is found.
void RJoinRequestManager::Parse(const FriendReqInfo& from, bool forObr) {
  if (infoTxt) infoTxt->text = forObr ? obrInfo : freeDriveInfo;
  if (lvlTxt) {
    Ref<PlayerLevel> levels = PlayerLevel::Instance();
    lvlTxt->text = LanguageHandler::LevelText(levels ? levels->CalculateLevel(from.Xp) : 1);
  }
  if (nameTxt) nameTxt->text = from.username;
  if (playerIcon) {
    playerIcon->sprite = ResourceHandler::Get<Sprite>(RT::IconSpr, from.icon.empty() ? "0" : from.icon);
    playerIcon->Object().SetActive(static_cast<bool>(playerIcon->sprite));
  }
}

void RJoinRequestManager::OnClick_Reply(bool accept) {
  if (lastInvitePopupType == OnlineRoomType::FreeRoam) {
    if (FrQue.empty()) {
      Show(panel, false);
      return;
    }
    // A copy is taken because the queue is changed while the invitation is still in use.
    const GameRequestInfo invitation = FrQue.front();
    if (accept) {
      if (RelayClient::InRoom()) RelayClient::Client().LeaveRoom();
      // The entry stays in the queue on acceptance; `AcceptDuel` clears the queue once the
      // connection is ready.
      StartRoutine(CheckRelay(true, invitation.room, invitation.username, invitation.idnumber), "CheckRelay");
      return;
    }
    FrQue.pop_front();
    if (FrQue.empty()) {
      Show(panel, false);
    } else {
      Parse(FrQue.front(), false);
    }
    // In the menu or garage this opens the party popup only if the city queue has just run out and
    // closed the panel. While another city invitation is showing, the call changes nothing.
    if (!ObrQue.empty()) PopUpObrRequest(ObrQue.front());
    return;
  }
  if (ObrQue.empty()) {
    Show(panel, false);
    return;
  }
  const ObrRequestInfo invitation = ObrQue.front();
  if (accept) {
    FrQue.clear();
    ObrQue.clear();
    Show(panel, false);
    if (matchmakingSystem) {
      // The system is enabled before the routine starts on it, so the routine belongs to the
      // matchmaking object and not to this popup.
      matchmakingSystem->SetEnabled(true);
      matchmakingSystem->StartRoutine(matchmakingSystem->GetObrReady(invitation), "GetObrReady");
    }
    return;
  }
  API::ReplyOnlineBattleRoyaleInvite(ReplyOnlineBattleRoyaleInviteRequest(false, invitation.sender.idnumber, ""))
      .Catch([](const std::exception&) {});
  ObrQue.pop_front();
  if (ObrQue.empty()) {
    Show(panel, false);
  } else {
    Parse(ObrQue.front().sender, true);
  }
  if (!FrQue.empty()) PopUpRequest(FrQue.front());
}

// The strings are taken by value because the routine outlives the click that started it;
// references to the caller's local invitation would dangle after the first wait.
Routine RJoinRequestManager::CheckRelay(bool accept, std::string roomName, std::string username, std::string idnumber) {
  Show(waiting, true);
  if (!RelayClient::IsConnected()) {
    if (!RelayClient::Connect(std::string(AuthenticationRelay::VERSION))) co_return;
    co_await Until([] { return RelayClient::IsConnected() && RelayClient::Client().InLobby(); });
    if (Ref<ModeSwitcher> switcher = ModeSwitcher::Instance()) switcher->SwitchMode(PlayMode::Realtime);
  }
  // This wait also covers a player who was already connected and has just left a room: the block
  // above is skipped, and joining must hold until the client is out of that room.
  co_await Until([] { return RelayClient::IsConnectedAndReady(); });
  Show(waiting, false);
  AcceptDuel(accept, roomName, username, idnumber);
}

// Expects a connected client that is in no room, which `CheckRelay` has waited for. The inviter is
// answered before the join starts. Other city invitations are discarded, while party invitations
// stay queued.
void RJoinRequestManager::AcceptDuel(bool accept, const std::string& roomName, const std::string& username,
                                     const std::string& idnumber) {
  API::Emit("FREEROAM_REPLY", Json::Object{{"idnumber", idnumber}, {"reply", accept}, {"sender", username}});
  Show(waiting, false);
  FrQue.clear();
  OVLobbyHandler::Select(OVLobbyType::Realtime);
  if (Ref<ModeSwitcher> switcher = ModeSwitcher::Instance()) switcher->SwitchMode(PlayMode::Realtime);
  Log::Info("Joining the city room of {}", username);
  RelayClient::Client().JoinRoom(roomName);
  Show(panel, false);
}

}  // namespace zt
