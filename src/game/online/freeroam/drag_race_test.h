#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/ordered_map.h"
#include "game/core/singleton.h"
#include "game/online/freeroam/drag_race_rpc_info.h"
#include "game/online/net/relay_callbacks.h"
#include "game/progression/reputation.h"

namespace zt {

struct AudioClip;
class AudioSource;
class Button;
class Image;
class KVD_KeyButton;
class KVD_MobileButtons;
class KVD_UISteeringWheelController;
class Routine;
class Scrollbar;
class Text;
struct TrafficClosure;
class TrafficSystem;
class driftsystem;
namespace realtime {
struct Player;
}

/// The two start markers and the finish line of one city scene.
struct DragRacePositionReference {
  Ref<SceneObject> startFirstPosition;   ///< The requester's.
  Ref<SceneObject> startSecondPosition;  ///< The challenged player's.
  Ref<SceneObject> finishObject;
};
using DragRacePositionReferenceDict = OrderedMap<std::string, DragRacePositionReference>;

/// The road that town traffic keeps off while a strip lies on it: both lanes from a little behind the start markers
/// to the end of the run-out past the finish line.
TrafficClosure DragStripClosure(const DragRacePositionReference& strip);

/// Which players the own car ghosted for a race, so that the race's end gives back exactly the ghosting that was
/// there before: a player ghosted before stays ghosted, and every race starts from the same state.
class DragRaceGhosting {
 public:
  /// The players of `others` that `alreadyGhosted` lacks: those to ghost now, remembered until `End`.
  std::vector<std::string> Begin(const std::vector<std::string>& others,
                                 const std::vector<std::string>& alreadyGhosted);
  /// Those ghosted by `Begin`, which are no longer remembered.
  std::vector<std::string> End();

 private:
  std::vector<std::string> ghosted_;
};

/// The scene's one drag race controller: takes the messages of the own race, places and frees the own car, counts
/// down on network time, times the finish and shows the result. Every client gets every drag race message; only the
/// two racers act on one.
class DragRaceTest : public SingletonBehaviour<DragRaceTest> {
 public:
  static constexpr const char* kRoomKey = "DragRace";
  /// The own finish time while the own car has not crossed the line.
  static constexpr float kNotFinishedTime = 2147483648.0f;
  static constexpr float kStartTimeout = 8;    ///< Game seconds from placement to the start message.
  static constexpr float kFinishWait = 2;      ///< Game seconds for the second car after the last finish message.
  static constexpr float kCountdownFrom = 3;   ///< Network seconds before the start when the count shows.
  static constexpr float kAcceptDelay = 0.2f;  ///< Real seconds that an acceptance shows before it goes.
  static constexpr float kStripBehind = 30;    ///< Metres of road kept clear behind the start markers.
  static constexpr float kStripRunOut = 120;   ///< Metres kept clear past the line, where the racers brake.

  DragRacePositionReferenceDict ScenePositionReferences;
  Ref<SceneObject> position1;  ///< The requester's start.
  Ref<SceneObject> position2;  ///< The challenged player's start.
  Ref<SceneObject> finishObject;
  Ref<SceneObject> car;  ///< The own car; the local car when empty.

  std::optional<DragRaceRPCInfo> currentInfo;
  bool isOwner = false;
  bool isPlaying = false;
  bool isRacing = false;
  bool dragRaceCountDown = false;
  bool isCarControl = false;
  bool isResultShow = false;
  bool isMyRaceFinished = false;
  float myFinishedTime = kNotFinishedTime;
  float myFinishedSpeed = 0;
  bool isAutoControl = false;  ///< Developer switch: holds the gas at 0.3.

  // The request and result panel.
  Ref<SceneObject> requestPanel;
  /// The requester's word that his challenge waits for its answer, from his request until the answer or the race's end.
  Ref<SceneObject> waitingAnswer;
  Ref<Text> sendRequestPlayerName, sendRequestPlayerTitleText, sendRequestPlayerLevelText;
  Ref<Text> requestPlayerName, requestPlayerTitleText, requestPlayerLevelText;
  Ref<Text> status;
  Ref<Image> acceptIcon;
  Color acceptDefaultColor = colors::kWhite;
  Color acceptedColor = colors::kWhite;
  Ref<SceneObject> dragRaceDistanceObject;
  Ref<SceneObject> winObject;
  Ref<Text> winTimeText, winText, loseText, speedText;
  Ref<SceneObject> winTimeObject;  ///< The winner's time with its caption, shown and hidden with `winTimeText`.
  /// The caption of the winner's time: "TIME" to the winner, "WINNER'S TIME" to the loser.
  Ref<Text> winTimeCaption;
  /// The loser's own time, "-" when his car never reached the line, with its caption; hidden from the winner.
  Ref<Text> ownTimeText;
  Ref<SceneObject> ownTimeObject;
  Ref<Text> dragRaceCountDownText, dragRaceCountDownOutlineText;
  OrderedMap<ZTReputationType, Ref<Text>> reputationTexts;

  // Driving controls that a race takes away and gives back.
  std::vector<Ref<SceneObject>> closePhoneObjects;
  Ref<SceneObject> phonoMiniObject;
  Ref<Scrollbar> gearScroll;  ///< The automatic lever, held in place until the start.
  Ref<SceneObject> startEngine, stopEngine;
  std::vector<Ref<Image>> raycastImages;                     ///< Steering controls that take no touch in a race.
  std::vector<Ref<KVD_KeyButton>> interactableCloseButtons;  ///< Switches that neither a finger nor a key presses.
  Ref<SceneObject> recoveryButton;
  Ref<KVD_MobileButtons> mobileButtons;
  Ref<KVD_UISteeringWheelController> steeringWheel;
  Ref<driftsystem> burnOff;

  // The race's sounds: the count's ticks and the result's tune.
  Ref<AudioSource> sound;
  Asset<AudioClip> countdownTune, resultTune;

  /// What a player list row's drag race button asks for: the own car challenges that player when ready.
  void Challenge(const std::string& playerName, const std::string& playerIdnumber);
  void DragRaceRPCListener(DragRaceRPCInfo info);
  void DragRaceRequest(bool answer);
  void DragRaceFinishRequest(float time, float speed);
  void RaceQuit(const realtime::Player& player);
  void DragRacePlayerListUpdate();
  /// The drag race buttons of the player list: not interactive while `state`, the pending mark on that player's row.
  static void DragRacePlayerListShowHide(const std::string& receivePlayerName, bool state);

  /// The full readiness check: on wheels, not queued, slower than the limit, and no race running in the room.
  static bool IsReady();
  /// Whether the local player can race now, the room aside.
  bool IsAvailable() const;
  /// Whether the local player is the requester of the race in hand.
  bool IsRequester() const;

 protected:
  void OnWake() override;
  void OnUpdate() override;
  void OnFixedUpdate() override;
  void OnDestroy() override;

 private:
  void RequestReceived();
  void AnswerReceived();
  void StartReceived();
  void FinishTimeControl(DragRaceRPCInfo info);
  void QuitReceived();
  void FinishControl();
  void ChangePosition();
  void ResetCar();
  void RaceCanceled();
  void Countdown();
  void LoadUIInfo(const DragRaceRPCInfo& info);
  void SetPositionRotation();
  /// The idle state: no race in hand.
  void Clear();
  void SetRoomRace(bool running);
  /// Ghosts the other players for the race, or gives back the ghosting from before it.
  void GhostOthers(bool on);
  void Play(const Asset<AudioClip>& clip);
  Ref<SceneObject> Marker() const;
  Ref<SceneObject> OwnCar();
  static Routine SendAnswer(Ref<DragRaceTest> self, bool answer);

  DragRaceGhosting ghosting_;
  Ref<TrafficSystem> stripTraffic_;
  int stripClosure_ = 0;
  int lastCount_ = -1;
  int races_ = 0;  ///< Placements in this scene, which the log numbers.
};

/// The finish line: reports the own car's crossing to the controller while the own race runs.
class DragRaceFinishTrigger : public Component {
 public:
  bool isTrigger = true;

 protected:
  void OnTriggerEnter(Collider& other) override;
};

/// Ends the race of a racer who leaves the room; also measures the strip for whoever lays one out.
class DragRaceRelayController : public RelayCallbacks {
 public:
  Ref<SceneObject> startPosition, finishPosition;

  void CalculateDistance() const;

 protected:
  void OnPlayerLeftRoom(const realtime::Player& player) override;
};

/// Shows the drag race button of the driving screen only in the cities that offer races, in a room's city.
class DragRaceUIButton : public Component {
 public:
  Ref<SceneObject> btn;
  std::vector<std::string> sceneLists{"ocean_city_dusk", "BigCityMeshCombine"};

 protected:
  void OnWake() override;
};

}  // namespace zt
