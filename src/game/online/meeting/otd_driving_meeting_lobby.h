#pragma once

#include <string>
#include <vector>

#include "engine/base/math.h"
#include "game/online/meeting/meeting_stage.h"
#include "game/online/meeting/park_meeting_player.h"
#include "game/online/net/lobby.h"
#include "platform/realtime/realtime_client.h"

namespace zt {

class Button;
class GameEvent;
class OTDrivingHandler;
class StringVariable;
class Text;
class UiTween;
struct Sprite;

/// The traffic-driving meeting's lobby: lobby type 6. The backend's queue finds the room ("OTD", four players);
/// once the matched room is joined, the meeting screen shows its players and starts the race.
class OTDrivingMeetingLobby : public Lobby {
 public:
  Asset<GameEvent> FailedToCreateRoom;
  Asset<GameEvent> StartMatchmaking;
  Ref<OTDrivingHandler> handler;
  Ref<UiTween> JoinedTextTween, NickTextTween;
  Ref<Text> JoinedText;
  bool JoinedTextRunning = false;
  RoutineHandle Container;

  /// The mode's button: selects this lobby, opens the meeting and queues for a race.
  void StartOTDriving();
  void JoinRandomRoom() override;
  void CreateRoom() override;
  void StartSearchMatching();
  /// The matched room of the queue is joined: the meeting takes it over.
  void EnterMeeting();

 protected:
  void OnPlayerEnteredRoom(const realtime::Player& player) override;
  void OnPlayerLeftRoom(const realtime::Player& player) override;
  void OnLeftRoom() override;
  void HandleRandomJoinFailed() override;
  void HandleCreateRoomFailed() override;

 private:
  static Routine JoinedPlayer(Ref<OTDrivingMeetingLobby> self, std::string nickname);
  static Routine SearchMatchingRoutine(Ref<OTDrivingMeetingLobby> self);
};

/// The traffic-driving meeting screen: four cards (the own and three opponents'), their emote bubbles, the shared
/// queue timer and the start of the race.
class OTDrivingHandler : public Component {
 public:
  static constexpr int kOpponents = 3;
  static constexpr float kQueueSeconds = 60;
  static constexpr float kRetrySeconds = 10;   ///< The queue timer's restart while nobody else is there.
  static constexpr float kPublishSeconds = 5;  ///< Between the master's writes of "queueTimer".
  static constexpr float kCountdownSeconds = 4;
  static constexpr float kBackupSeconds = 5;  ///< A non-master's wait for the master's start signal.

  Ref<Button> backButton;
  Ref<ParkMeetingPlayerPanel> player;
  std::vector<Ref<ParkMeetingPlayerPanel>> opponents;  ///< `opponent`, `opponent2`, `opponent3`.
  Asset<GameEvent> backStartParkingRace, FadeOutMusic, SettingOpenButton;
  Ref<UiTween> waitingTween, startingTween;
  std::vector<Ref<SceneObject>> slavePos;  ///< Shown while the meeting is open.
  Ref<SceneObject> PRM;                    ///< The meeting panel.
  Asset<StringVariable> realtimeEmoteId;
  Ref<ParkMeetingEmoteAnimation> ownEmoteAnim;
  std::vector<Ref<ParkMeetingEmoteAnimation>> oppEmoteAnims;  ///< Slot by slot.
  Ref<Text> timeText;
  int iconCount = 54;
  MeetingView view{.camPos = meeting_stage::kTrafficCameraPosition, .camRot = meeting_stage::kTrafficCameraAngles};

  ParkMeetingPData lclPlayer;
  ParkMeetingPData oppPlayers[kOpponents];
  int relayActors[kOpponents] = {0, 0, 0};  ///< The realtime players of slots 1 to 3, by actor number.
  std::string owners[kOpponents];
  bool ready[kOpponents] = {false, false, false};
  bool MasterParsed = false;
  bool parsed[kOpponents] = {false, false, false};
  float QueueTimer = kQueueSeconds;
  float customPropertyUpdateTimer = kPublishSeconds;
  bool QueueOpen = true;
  bool inRoom = false;
  /// The players the queue matched for this room; the race starts once they are all in.
  int expectedPlayers = 2;
  std::vector<Asset<Sprite>> tempItems;
  RoutineHandle startingCountdownRoutine, swappingRoutine;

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
  void SendEmote();
  /// Emotes and the master's start signal.
  void OnRaiseEvent(uint8_t code, const realtime::Value& content, int sender);
  void OpenPRM();
  void OpenCloseParkingRaceMeetingGo() { view.OpenCloseParkingRaceMeetingGo(); }
  void OpenAllCars() { view.OpenAllCars(); }
  void StopAllAudio() { MeetingView::StopAllAudio(); }
  void SwapIcons();
  void Back();
  void ResetTweens();
  int OtherPlayers() const;
  bool Starting() const { return static_cast<bool>(startingCountdownRoutine); }

 protected:
  void OnWake() override;
  void OnEnable() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  friend class OTDrivingMeetingLobby;
  static Routine WaitingForReadyToStartWithRandom(Ref<OTDrivingHandler> self, bool isPlayer);
  static Routine StartGameBackup(Ref<OTDrivingHandler> self);
  static Routine StartSwappingIcons(Ref<OTDrivingHandler> self);
  static Routine BackRoutine(Ref<OTDrivingHandler> self);
  Asset<Sprite> RandomIcon();
  bool started_ = false;
};

}  // namespace zt
