#pragma once

#include <string>
#include <vector>

#include "game/online/meeting/meeting_screen.h"
#include "engine/base/math.h"

namespace zt {

class GameEvent;
class ParkMeetingHandler;
class ParkingRaceMatchPanelHandler;
class Routine;
class SpawnCarTest;

/// A car shown on the meeting stage.
struct MeetingCar {
  Ref<SceneObject> car;
  bool isMine = false;  ///< The local player's.
};

/// The parking meeting's lobby: lobby type 4. The backend's queue pairs two players ("ParkingRace"); once the
/// matched room is joined, the meeting screen shows both, the master draws the level (A or B) for the room, and the
/// race starts 4 seconds after the second player is in.
class ParkMeetingLobby : public MeetingLobbyOf<ParkMeetingHandler> {
 public:
  Asset<GameEvent> OnQuizMatchSearchFailed;

  /// The mode's button: selects this lobby, opens the meeting and queues for a rival.
  void OpenParkingRace() { OpenMeeting(OVLobbyType::ParkingRace, "ParkingRace"); }
  void JoinRandomRoom() override;
  void CreateRoom() override;
  void OnModeSwitched() override;
  void EnterMeeting() override;

 protected:
  void OnPlayerEnteredRoom(const realtime::Player& player) override;
  void OnPlayerLeftRoom(const realtime::Player& player) override;
  void OnLeftRoom() override;
  void OnRelayRandomJoinFailed() override;
  void HandleCreateRoomFailed() override;
};

/// The parking meeting screen: the own card and the opponent's, their emote bubbles and display cars, the start
/// countdown and the way back. The race starts on the master's word only (event 20, raised by the master's race), or
/// for the other player by himself a while after the countdown.
class ParkMeetingHandler : public MeetingScreen {
 public:
  static constexpr float kBackupSeconds = 5;  ///< A non-master's wait for the master's call after the countdown.

  Ref<ParkMeetingPlayerPanel> opponent;

  ParkMeetingPData oppPlayer;
  int oppActor = 0;  ///< The opponent's realtime actor number; 0 before one is in.
  Ref<ParkMeetingEmoteAnimation> lclEmoteAnim, oppEmoteAnim;
  bool readyToStart = false;  ///< The opponent's card is filled.
  bool isPlayerDisconnected = false;  ///< The meeting was abandoned; no start.

  /// The display cars on the meeting stage: the own car glides onto its spot while `LerpCar`, the opponent's drives
  /// in from `OppSpawner`'s place.
  Ref<SpawnCarTest> OppSpawner;
  Ref<SceneObject> myCar, OppCar;
  std::vector<MeetingCar> activeCars;
  bool LerpCar = false;
  Vec3 TargetPos = meeting_stage::kCarSpot;
  Quat TargetRot = Euler(meeting_stage::kCarSpotAngles);
  Vec3 CachedPos = meeting_stage::kCarEntry;  ///< Where the own car appears, and where it goes back to.

  /// The light search panel, shown in place of the meeting and its stage at the lowest graphics quality; `light`
  /// while it is.
  Ref<ParkingRaceMatchPanelHandler> lightPanel;
  bool light = false;

  ParkMeetingHandler()
      : MeetingScreen({.camPos = meeting_stage::kParkingCameraPosition, .camRot = meeting_stage::kParkingCameraAngles}) {}

  void RegisterPlayer(const realtime::Player& relayPlayer);
  void ParseRelayPlayer(bool masterClient);
  void ParsePlayers();
  void OnPlayerFound(bool isPlayer);
  void StartGame() { LoadRace("ParkingRace"); }
  void SendEmote() override;
  void OnRaiseEvent(uint8_t code, const realtime::Value& content, int sender) override;
  void SwapIcons() override;
  void OpenPRM() override;
  void Back() override;
  /// The own car's display copy at its entry, gliding onto its spot.
  void ShowOwnCar();
  /// The opponent's car, driving in.
  void ShowOpponentCar();

 protected:
  void OnEnable() override;
  void OnUpdate() override;
  bool ShowSearchIcons() override;
  void ClearSeats() override;
  Routine AfterCountdown() override;

 private:
  static Routine StartGameBackup(Ref<ParkMeetingHandler> self);
};

}  // namespace zt
