#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/routine_handle.h"
#include "game/online/meeting/meeting_stage.h"
#include "game/online/meeting/park_meeting_player.h"
#include "game/online/net/lobby.h"
#include "platform/realtime/realtime_client.h"

namespace zt {

class Button;
class GameEvent;
class Routine;
class StringVariable;
class UiTween;
struct Sprite;

/// A searching card's next picture: up to six profile icons of the first `iconCount` are drawn into `cache`, then
/// the cached ones are shown at random. Empty while the game has no icons.
Asset<Sprite> RandomMeetingIcon(std::vector<Asset<Sprite>>& cache, int iconCount);

/// What both meeting screens share: the own card, the waiting and starting notices, the searching pictures, the
/// camera moves over the menu's meeting stage, the emote check, the way back and the load of the race.
class MeetingScreen : public Component {
 public:
  static constexpr float kStartSeconds = 4;  ///< From the start of the countdown to the race's load.

  Ref<Button> backButton;
  Ref<ParkMeetingPlayerPanel> player;  ///< The local player's card.
  Asset<GameEvent> backStartParkingRace, FadeOutMusic, SettingOpenButton;
  Ref<UiTween> waitingTween, startingTween;
  Ref<SceneObject> PRM;  ///< The meeting panel.
  Ref<SceneObject> coveredScreen;  ///< The screen the meeting opens from, hidden while the meeting shows.
  Asset<StringVariable> realtimeEmoteId;
  int iconCount = 54;
  MeetingView view;

  ParkMeetingPData lclPlayer;
  std::vector<Asset<Sprite>> tempItems;
  RoutineHandle startingCountdownRoutine, swappingRoutine;

  /// Opens the meeting panel and moves the camera to the meeting; before a room is joined the own card shows the
  /// own profile.
  virtual void OpenPRM();
  void OpenAllCars() { view.OpenAllCars(); }
  void OpenCloseParkingRaceMeetingGo() { view.OpenCloseParkingRaceMeetingGo(); }
  void StopAllAudio() { MeetingView::StopAllAudio(); }
  /// Starts the searching pictures on the cards still waiting for a player.
  virtual void SwapIcons();
  void ResetTweens();
  /// Sends the current emote to the room.
  virtual void SendEmote() = 0;
  /// Leaves the meeting and its room, back to the online screen.
  virtual void Back() = 0;
  /// The meeting's raised events; each screen takes its own codes.
  virtual void OnRaiseEvent(uint8_t code, const realtime::Value& content, int sender) = 0;
  /// The race has been asked for and the menu is going.
  bool Started() const { return started_; }

  static void RaiseIfSet(const Asset<GameEvent>& event);
  static void ToggleTween(const Ref<UiTween>& tween);
  /// A tween at its start, closed.
  static void ResetTween(const Ref<UiTween>& tween);

 protected:
  explicit MeetingScreen(MeetingView pose) : view(pose) {}

  void OnWake() override;
  void OnDestroy() override;

  /// One step of the searching pictures; false ends them.
  virtual bool ShowSearchIcons() = 0;
  /// Empties the opponents' seats when the player goes back.
  virtual void ClearSeats() = 0;

  /// Stores `mode` as the mode of the next city map and loads it through the loading screen, once.
  void LoadRace(const char* mode);
  /// The emote an emote event names, when it is one of the game's emote pictures: the id comes from a peer.
  static std::optional<std::string> EmoteOf(const realtime::Value& content);
  void StopCountdown();
  /// The start countdown: the music fades, the waiting notice gives way to the starting one, and after
  /// `kStartSeconds` a counting player's screen goes on with `AfterCountdown`.
  static Routine WaitingForReadyToStartWithRandom(Ref<MeetingScreen> self, bool isPlayer);
  /// The end of the countdown: the master starts the race, the others wait for its word.
  virtual Routine AfterCountdown() = 0;
  /// Leaves the meeting: the panel, the seats, the queue and the room, then the display and the notices.
  static Routine BackRoutine(Ref<MeetingScreen> self);

  bool started_ = false;

 private:
  friend class MeetingLobby;
  static Routine StartSwappingIcons(Ref<MeetingScreen> self);
};

/// The lobby part that both meetings share: its mode's button selects the lobby, opens the screen and queues the
/// backend for the mode; the matched room then comes to the screen.
class MeetingLobby : public Lobby {
 public:
  void StartSearchMatching();
  /// The matched room of the queue is joined: the meeting takes it over.
  virtual void EnterMeeting() = 0;
  /// The lobby's own properties, and the summary "data" whose customization dresses the own car on the others'
  /// screens and in the race.
  void SetPlayerProperties() override;

 protected:
  virtual Ref<MeetingScreen> Screen() const = 0;
  /// Selects the lobby, opens the meeting and asks the backend's queue for a room of `queueMode`.
  void OpenMeeting(OVLobbyType type, const char* queueMode);
  /// What both lobbies do before a room: the connection when there is none, the lobby type, the own properties.
  void Prepare(OVLobbyType type);
  /// The screen of a matched room that has just been joined, with the own record registered; none outside a room.
  MeetingScreen* BeginMeeting(OVLobbyType type);

 private:
  static Routine SearchMatchingRoutine(Ref<MeetingLobby> self);
};

/// A meeting's lobby with its own screen, `handler`.
template <class Handler>
class MeetingLobbyOf : public MeetingLobby {
 public:
  Ref<Handler> handler;

 protected:
  Ref<MeetingScreen> Screen() const override { return handler; }
};

}  // namespace zt
