#pragma once

#include <string>
#include <vector>

#include "game/online/meeting/meeting_stage.h"
#include "game/online/meeting/park_meeting_player.h"
#include "game/online/net/lobby.h"
#include "platform/realtime/realtime_client.h"

namespace zt {

class Button;
class GameEvent;
class ParkMeetingHandler;
class StringVariable;
class UiTween;
struct Sprite;

/// The parking meeting's lobby: lobby type 4. The backend's queue pairs two players ("ParkingRace"); once the
/// matched room is joined, the meeting screen shows both, the master draws the level (A or B) for the room, and the
/// race starts 4 seconds after the second player is in.
class ParkMeetingLobby : public Lobby {
 public:
  Asset<GameEvent> OnQuizMatchSearchFailed;
  Ref<ParkMeetingHandler> handler;

  /// The mode's button: selects this lobby, opens the meeting and queues for a rival.
  void OpenParkingRace();
  void JoinRandomRoom() override;
  void CreateRoom() override;
  void StartSearchMatching();
  void OnModeSwitched() override;
  /// The matched room of the queue is joined: the meeting takes it over.
  void EnterMeeting();

 protected:
  void OnPlayerEnteredRoom(const realtime::Player& player) override;
  void OnPlayerLeftRoom(const realtime::Player& player) override;
  void OnLeftRoom() override;
  void HandleCreateRoomFailed() override;

 private:
  static Routine SearchMatchingRoutine(Ref<ParkMeetingLobby> self);
};

/// The parking meeting screen: the own card and the opponent's, their emote bubbles, the start countdown and the way
/// back. The race starts on the master's word only (event 20, raised by the master's race).
class ParkMeetingHandler : public Component {
 public:
  static constexpr float kStartSeconds = 4;
  static constexpr int kCachedIcons = 6;

  Ref<Button> backButton;
  Ref<ParkMeetingPlayerPanel> player, opponent;
  Asset<GameEvent> backStartParkingRace, FadeOutMusic, SettingOpenButton;
  Ref<UiTween> waitingTween, startingTween;
  Ref<SceneObject> PRM;  ///< The meeting panel.
  Asset<StringVariable> realtimeEmoteId;
  int iconCount = 54;
  MeetingView view{.camPos = meeting_stage::kParkingCameraPosition, .camRot = meeting_stage::kParkingCameraAngles};

  ParkMeetingPData lclPlayer, oppPlayer;
  int oppActor = 0;  ///< The opponent's realtime actor number; 0 before one is in.
  Ref<ParkMeetingEmoteAnimation> lclEmoteAnim, oppEmoteAnim;
  bool readyToStart = false;  ///< The opponent's card is filled.
  std::vector<Asset<Sprite>> tempItems;
  RoutineHandle startingCountdownRoutine, swappingRoutine;
  bool isPlayerDisconnected = false;  ///< The meeting was abandoned; no start.

  void RegisterPlayer(const realtime::Player& relayPlayer);
  void ParseRelayPlayer(bool masterClient);
  void ParsePlayers();
  void OnPlayerFound(bool isPlayer);
  void StartGame();
  void SendEmote();
  void OnRaiseEvent(uint8_t code, const realtime::Value& content, int sender);
  void OpenPRM();
  void OpenAllCars() { view.OpenAllCars(); }
  void OpenCloseParkingRaceMeetingGo() { view.OpenCloseParkingRaceMeetingGo(); }
  void StopAllAudio() { MeetingView::StopAllAudio(); }
  void SwapIcons();
  void Back();
  void ResetTweens();

 protected:
  void OnWake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  friend class ParkMeetingLobby;
  static Routine WaitingForReadyToStartWithRandom(Ref<ParkMeetingHandler> self, bool isPlayer);
  static Routine StartSwappingIcons(Ref<ParkMeetingHandler> self);
  static Routine BackRoutine(Ref<ParkMeetingHandler> self);
  Asset<Sprite> RandomIcon();
  bool started_ = false;
};

}  // namespace zt
