#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/date_time.h"
#include "engine/base/event.h"
#include "engine/base/ordered_map.h"
#include "engine/scene/routine_handle.h"
#include "game/backend/room_records.h"
#include "game/backend/social_records.h"
#include "game/online/net/lobby.h"

namespace zt {

class Button;
class FriendsPanelGrid;
class MenuMatchmakingHelper;
class Routine;
class Text;
class Toggle;

/// A battle royale party invitation as the invitation manager queues it: who asks, from which region.
struct ObrRequestInfo : FriendReqInfo {
  FriendReqInfo sender;
  std::string region;

  ObrRequestInfo() = default;
  ObrRequestInfo(FriendReqInfo from, std::string inRegion) : sender(std::move(from)), region(std::move(inRegion)) {}
};

/// The backend's matchmaking queue from the player's side: asks for a room of one kind, keeps the place with
/// heartbeats, shows the search, and when the backend says the room is complete moves the matched players into the
/// realtime room that bears the backend's room number, where the mode's scene takes over. The first player of the
/// backend's room creates the realtime room, keeping places for the others, who join it by name.
///
/// It also carries the two-against-two battle royale's parties: the invitation's answer, the party room's place in
/// the queue and the leader's start.
class MatchmakingSystem : public Lobby {
 public:
  static constexpr float kHeartbeatInterval = 2.5f;  ///< Seconds between two heartbeats.

  int roomName = -1;  ///< The backend's room number of the queue place; -1 for none.
  Ref<MenuMatchmakingHelper> menuMatchmakingHelper;
  bool startedRoomSearch = false;
  std::string roomType;  ///< "ParkingRace", "OTD", "OBR" or "OBR_2V2".
  int roomCapacity = 2;
  Ref<SceneObject> searchingMatch;
  Ref<SceneObject> matchFound;
  Ref<SceneObject> roomTransition;
  Ref<SceneObject> modsPanel;
  /// Whether this client is the first player of the backend's room; worked out anew for every room.
  bool imMaster = false;
  Ref<Button> otdBut, prBut, obrBut;
  std::vector<std::string> foundPlayers = std::vector<std::string>(2);
  std::vector<std::string> foundPlayersOTD = std::vector<std::string>(4);
  Ref<Text> timeText;
  std::optional<GenericRoomResponse::Room> currentRoom;
  float heartbeatTimer = 3;  ///< Seconds to the next heartbeat.
  DateTime findStartTime;
  bool otdMode = false;
  bool alreadyRanInit = false;  ///< The room-complete push was handled for this search.
  Ref<Toggle> enterBattleRoyaleSingleToggle;
  OrderedMap<std::string, std::string> infos;  ///< The backend's switches.
  std::vector<int> safeZoneOrder;              ///< The battle royale's zones, drawn by the master.
  Ref<SceneObject> frRefusePanel;
  Ref<Text> frRefuseNameTxt, frRefuseReasonTxt;
  Ref<FriendsPanelGrid> FriendsPanelGrid_;  ///< The party's friends list, whose row of a refusing friend is reset.

  /// Raised with the room's type when the matched room could be neither joined nor made, so that the others of the
  /// match are not coming: a mode that has a stand-in for them, as the quiz's bot, plays it instead.
  static inline Event<const std::string&> matchedRoomLost;

  static Ref<MatchmakingSystem> Instance() { return instance_; }

  void SetModeType(std::string modType) { roomType = std::move(modType); }
  void SearchRoom();
  void Heartbeat();
  void LeaveMatchmakingQueue();
  void InitGame(const GenericRoomResponse& room);
  Routine PrepareRoomTransition(std::vector<GenericRoomResponse::Room::PlayerInfoInRoom> players);
  void SetPlayerProperties() override;
  void SetPlayerPropsFromMenu() { SetPlayerProperties(); }
  void Check();
  void Check(const std::string& modName, const Ref<Button>& button);
  void UpdateUITimer();
  void OpenCloseModsPanel();
  void ModsPanel();
  void SaveUserData();
  void HandleRoomJoined() override;
  void HandleCreateRoomFailed() override;
  void HandleJoinRoomFailed(int code, const std::string& message) override;

  // Parties of the two-against-two battle royale.
  Routine GetObrReady(ObrRequestInfo invitation);
  void OnOnlineBattleRoyaleInvite(const OnlineBattleRoyaleInviteResponse& invitation);
  void OnOnlineBattleRoyaleInviteReply(const OnlineBattleRoyaleInviteReplyResponse& reply);
  void ObrStuff(int number);
  void TakeToTheNextStep();
  Routine DisplayRoomRefuse(std::string friendName, std::string reason);

  /// Five zone indexes from 0 to 7, none equal to the one before it.
  static std::vector<int> DrawZoneOrder();
  /// The 1-based place of `username` among the team-1 players followed by the team-2 players; 0 when absent.
  static int TeamSpawnIndex(const std::vector<GenericRoomResponse::Room::PlayerInfoInRoom>& players,
                            const std::string& username);
  /// The user ids that a non-master names as expected when joining: the traffic race fills its empty last slots with
  /// the second player.
  std::vector<std::string> ExpectedPlayers() const;

 protected:
  void OnWake() override;
  void OnDestroy() override;
  void OnUpdate() override;
  void OnDisable() override;

 private:
  /// Stores the room's players in the found slots, as many as the slots and the room allow.
  void TakePlayers(const GenericRoomResponse::Room& room);
  void ShowFound();
  /// A two-against-two room's answer: the search, or the party that waits for its leader to start it.
  void ShowPartyState(const GenericRoomResponse::Room& room);
  /// Logs the queue room's number and player count when either changed.
  void NoteRoom(const GenericRoomResponse::Room& room);
  /// The matched room: the master makes it, the others join it; then the mode's scene is loaded.
  void EnterMatchedRoom();
  void EnterModeScene();
  /// The search's own picture and clock, and the icon that the others see; both a search and a party start it.
  void StartSearchView();
  Routine TimerText();
  Routine RetryJoin();

  static inline Ref<MatchmakingSystem> instance_;
  bool duplicate_ = false;
  /// Set from the transition until the matched room is entered.
  bool enteringMatch_ = false;
  double joinDeadline_ = 0;  ///< Real seconds until which a non-master keeps trying the room that is not made yet.
  RoutineHandle refusal_;
  std::pair<int, size_t> noted_;  ///< The room number and player count logged last.
  /// A party's room waited for its leader's START when last answered; the search's clock runs from that START.
  bool partyWaiting_ = false;
  bool startPressed_ = false;  ///< The leader asked for his party's room to be opened.
};

}  // namespace zt
