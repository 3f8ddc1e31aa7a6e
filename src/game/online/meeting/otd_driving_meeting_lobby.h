#pragma once

#include <array>

#include <string>
#include <vector>

#include "engine/scene/routine_handle.h"
#include "game/backend/room_records.h"
#include "game/online/meeting/meeting_screen.h"
#include "platform/realtime/realtime_client.h"

namespace zt {

class GameEvent;
class OTDrivingHandler;
class Routine;
class Text;
class UiTween;

/// The traffic-driving meeting's lobby: lobby type 6. The backend's queue finds the room ("OTD", four players);
/// once the matched room is joined, the meeting screen shows its players and starts the race.
class OTDrivingMeetingLobby : public MeetingLobbyOf<OTDrivingHandler> {
 public:
  Asset<GameEvent> FailedToCreateRoom;
  Asset<GameEvent> StartMatchmaking;
  Ref<UiTween> JoinedTextTween, NickTextTween;
  Ref<Text> JoinedText;
  bool JoinedTextRunning = false;
  RoutineHandle Container;

  /// The mode's button: selects this lobby, opens the meeting and queues for a race.
  void StartOTDriving() { OpenMeeting(OVLobbyType::OnlineTrafficDriving, "OTD"); }
  void JoinRandomRoom() override { Prepare(OVLobbyType::OnlineTrafficDriving); }
  void CreateRoom() override;
  void EnterMeeting() override;

 protected:
  void OnPlayerEnteredRoom(const realtime::Player& player) override;
  void OnPlayerLeftRoom(const realtime::Player& player) override;
  void OnLeftRoom() override;
  void OnRelayRandomJoinFailed() override;
  void HandleCreateRoomFailed() override;

 private:
  static Routine JoinedPlayer(Ref<OTDrivingMeetingLobby> self, std::string nickname);
};

/// The traffic-driving meeting screen: four cards (the own and three opponents'), their emote bubbles, the shared
/// queue timer and the start of the race.
class OTDrivingHandler : public MeetingScreen {
 public:
  static constexpr int kOpponents = 3;
  static constexpr float kQueueSeconds = 60;
  static constexpr float kRetrySeconds = 10;   ///< The queue timer's restart while nobody else is there.
  static constexpr float kPublishSeconds = 5;  ///< Between the master's writes of "queueTimer".
  static constexpr float kCountdownSeconds = kStartSeconds;
  static constexpr float kBackupSeconds = 5;  ///< A non-master's wait for the master's start signal.

  // Slots 1, 2 and 3: each field comes three times, once for each opponent.
  Ref<ParkMeetingPlayerPanel> opponent, opponent2, opponent3;
  Ref<SceneObject> slavePos, slavePos2, slavePos3;  ///< Shown while the meeting is open.
  Ref<ParkMeetingEmoteAnimation> ownEmoteAnim;
  Ref<ParkMeetingEmoteAnimation> oppEmoteAnim, oppEmoteAnim2, oppEmoteAnim3;
  Ref<Text> timeText;

  ParkMeetingPData oppPlayer, oppPlayer2, oppPlayer3;
  realtime::Player P1Relay, P2Relay, P3Relay;  ///< Actor 0 while the slot is free.
  std::string Player1Owner, Player2Owner, Player3Owner;
  bool Player1Ready = false, Player2Ready = false, Player3Ready = false;  ///< The slot is taken.
  bool MasterParsed = false;
  bool Player1Parsed = false, Player2Parsed = false, Player3Parsed = false;  ///< The card is filled.
  float QueueTimer = kQueueSeconds;
  float customPropertyUpdateTimer = kPublishSeconds;
  bool QueueOpen = true;
  bool inRoom = false;
  /// The players the queue matched for this room; the race starts once they are all in.
  int expectedPlayers = 2;

  OTDrivingHandler()
      : MeetingScreen({.camPos = meeting_stage::kTrafficCameraPosition, .camRot = meeting_stage::kTrafficCameraAngles}) {}

  void RegisterPlayer(const realtime::Player& relayPlayer);
  void ParseRelayPlayer(bool masterClient);
  void ParsePlayers();
  void FreePlayerslot(const std::string& nickname);
  void ResetUIElements();
  void NonMasterClientUpdateTimer();
  /// Starts the 4-second start countdown unless it runs already.
  void StartCountdown(bool isPlayer);
  void StartGame();
  void StartGameButton();
  void SendEmote() override;
  /// Emotes and the master's start signal.
  void OnRaiseEvent(uint8_t code, const realtime::Value& content, int sender) override;
  void OpenPRM() override;
  void Back() override;
  int OtherPlayers() const;
  /// Until the matched room is there, the cards of the others show the players that the queue has matched so far,
  /// by their names and icons; once the room is joined its players take the cards.
  void ShowQueuedPlayers();
  bool Starting() const { return static_cast<bool>(startingCountdownRoutine); }

 protected:
  void OnEnable() override;
  void OnUpdate() override;
  bool ShowSearchIcons() override;
  void ClearSeats() override;
  Routine AfterCountdown() override;

 private:
  friend class OTDrivingMeetingLobby;
  /// One opponent slot's fields.
  struct Slot {
    Ref<ParkMeetingPlayerPanel>& card;
    Ref<SceneObject>& place;
    Ref<ParkMeetingEmoteAnimation>& bubble;
    ParkMeetingPData& record;
    realtime::Player& relay;
    std::string& owner;
    bool& ready;
    bool& parsed;
  };
  Slot SlotAt(int slot);

  std::array<bool, kOpponents> queued_{};  ///< The card shows a player of the queue, not yet of the room.
  /// The others whom the queue matched last, kept until the meeting ends.
  std::vector<GenericRoomResponse::Room::PlayerInfoInRoom> matched_;

  static Routine StartGameBackup(Ref<OTDrivingHandler> self);
};

}  // namespace zt
