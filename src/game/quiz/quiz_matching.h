#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/event.h"
#include "engine/scene/routine_handle.h"
#include "game/online/net/lobby.h"

namespace zt {

class AudioSource;
class Button;
class CurrentGameInfo;
class GameEvent;
class Image;
class QuizMatchPanelHandler;
class QuizRematcher;
class Routine;
class StateController;
class Text;
class TimeCounter;
class UiTween;
struct GenericRoomResponse;
struct QPlayerData;
struct Sprite;

/// The quiz's scene, which every match loads through the loading screen.
inline constexpr const char* kQuizScene = "Quiz";

/// Makes the quiz scene the next scene of the loading screen, for a match online or against the bot.
void LoadQuizScene(bool againstBot);

/// The lobby of random quiz matches: the backend's queue pairs two searching players and moves them into one room;
/// the search screen shows them, and the bot takes the empty seat when nobody comes in time.
class QuizLobby : public Lobby {
 public:
  static constexpr const char* kRoomType = "QUIZ";
  static constexpr double kConnectPatience = 10;  ///< Real seconds the search waits for the relay.

  Asset<CurrentGameInfo> info;
  Event<> OnQuizMatchSearchFailed;
  Event<> startSearchingWaitingPlayer;
  Ref<QuizMatchPanelHandler> handler;

  void CreateRoom() override;
  /// Connects when needed and takes a place in the backend's queue.
  void JoinRandomRoom() override;
  void HandleRoomJoined() override;
  void OnRelayRandomJoinFailed() override;
  void HandleCreateRoomFailed() override;
  void OnPlayerEnteredRoom(const realtime::Player& player) override;
  /// The search button: selects this lobby, shows the search and queues.
  void StartSearchMatching();
  /// Leaves the queue and the search.
  void CancelSearch();
  void OpenQuiz() {}

 protected:
  void OnWake() override;
  void OnDestroy() override;

 private:
  void Matched(const GenericRoomResponse& room);
  /// The matched room could not be entered: the opponent is not coming, so the bot takes his seat.
  void MatchedRoomLost(const std::string& roomType);
  Routine QueueWhenConnected();
  bool searching_ = false;
  bool matched_ = false;  ///< The queue matched an opponent for this search, whose room is still to be entered.
};

/// One player's card on the search screen.
class QuizMatchPanel : public Component {
 public:
  Ref<Text> myNameText;
  Ref<Image> playerIcon;
  Ref<Image> vardclub;

  void ParseUI(const QPlayerData& data);
};

/// The search screen: both players side by side, the opponent's card cycling through avatars while the search runs,
/// the bot counter, the start banner, and the duel countdown.
class QuizMatchPanelHandler : public Component {
 public:
  Ref<QuizMatchPanel> player, opponent;
  Ref<UiTween> mainTween, playerTween, oppTween, tweenWaitingTurner, matchStarting;
  Asset<CurrentGameInfo> info;
  Ref<Text> timerText;
  /// The bot takes over after a whole number of seconds drawn from [2, this).
  int botMatchingSecondsDuration = 4;
  Ref<Button> backButton;
  std::vector<Ref<AudioSource>> allAudioSources;
  Ref<QuizRematcher> qrm;
  std::vector<Asset<Sprite>> tempItems;
  std::vector<Ref<UiTween>> tweens;
  bool readyToStart = false;
  std::unique_ptr<TimeCounter> counter;
  RoutineHandle startingCountdownRoutine, swappingRoutine;
  int iconCount = 54;

  QuizMatchPanelHandler();
  ~QuizMatchPanelHandler() override;

  void RegisterPlayer(bool opponentSlot, const realtime::Player& relayPlayer);
  void RegisterRelayPlayer(const realtime::Player& relayPlayer) { RegisterPlayer(false, relayPlayer); }
  void ParseRelayPlayer(bool localPlayer);
  void ParsePlayers();
  void SwapIcons();
  void ActivateCounter();
  void OnPlayerFound(bool isPlayer);
  void StartWithBot();
  /// The bot takes the seat of an opponent already shown, who is not coming after all.
  void StartWithBotInstead();
  void StartDuelProcess_OnEvent();
  Routine SearchMatchingRoutine();
  Routine StartSwappingIcons();
  Routine WaitingForReadyToStartWithRandom(int countdownValue, bool isPlayer);
  Routine WaitingForReadyToStart(int countdownValue);
  Routine BackRoutine();
  Routine DuelBackRoutine();
  void StopAllAudio();
  void StartGameMissionQuiz();
  void Back();
  void DuelBack();
  void StopSearch();

 protected:
  void OnWake() override;
  void OnEnable() override;
};

/// Brings the realtime client back into a lobby and then runs an action.
class QuizRematcher : public RelayCallbacks {
 public:
  Ref<SceneObject> waiting;
  bool connectedToLobby = false;
  bool con = false;
  static inline std::string sceneName;
  static inline Event<std::function<void()>> Connect;
  static inline Event<bool> OpenCLoseWaiting;

  void OCW(bool oc);
  void StartMatch(bool isPlayer);
  void ConnectInQuiz(std::function<void()> act);
  Routine ConnectToRelayInQuiz(std::function<void()> action);
  void OnConnectedToMaster() override;
  void OnJoinedLobby() override;
  void OnJoinedRoom() override { connectedToLobby = false; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

/// Makes the quiz panel from its template when the quiz scene opens; one at a time.
class NetworkInitialize : public Component {
 public:
  std::string pnl = "QuizPanel";
  Ref<SceneObject> panelInstance;
  static inline Ref<NetworkInitialize> instance;

 protected:
  void OnWake() override;
  void OnDestroy() override;
};

/// Starts the quiz match on the quiz scene's first frame. Online it first waits until the opponent's quiz scene is
/// up too, so that the first question reaches both; when the opponent never comes, the bot plays instead.
class StartQuiz : public RelayCallbacks {
 public:
  static constexpr const char* kReadyKey = "quizReady";
  static constexpr double kOpponentPatience = 30;  ///< Real seconds.

  Event<> startQuiz;
  Ref<StateController> controller;

  /// Fills the match's players from the room, or makes the bot.
  static void RegisterRoomPlayers();

 protected:
  void OnWake() override;
  void OnStart() override;

 private:
  Routine WaitForOpponent();
  void Begin(bool againstBot);
};

}  // namespace zt
