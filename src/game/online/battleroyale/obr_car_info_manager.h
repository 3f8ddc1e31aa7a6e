#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/base/ordered_map.h"
#include "engine/base/ref.h"
#include "game/online/battleroyale/obr_manager.h"
#include "game/online/battleroyale/obr_status.h"
#include "game/online/net/relay_callbacks.h"

namespace zt {

class Image;
class KVD_Camera;
struct MessageSender;
class OnlineBattleRoyaleSoundManager;
class OnlineBattleRoyaleUIManager;
struct PhysicsMaterial;
class Routine;
class Slider;
class Text;

/// The battle royale's registry of the players' records and its raised events, with the round machinery that both
/// variants share: the spawn, the start handshake with the master, the countdown, five safe zones on network time,
/// and this client's own car judged at every deadline and when it falls. Each client judges only its own car and
/// reports it to all; each decides by itself whether it won. The solo controller derives from it directly; the team
/// match's registry `OBRTeamMatchRelay` states where the team's records differ, and the team controller derives from
/// that. Each states only where it differs: when the master spawns, who is out, and which result follows.
///
/// A message is believed only from whom it may come: the master's start events (151, 153, 156) only from the master,
/// a report about a player (152, 154, 155, 157) only from that player, about his own car and team.
///
/// The fifth deadline is decided for the whole room from the players' own reports: each player who reaches it inside
/// the zone reports his own car's distance to the last centre (157), and once every player still in play has
/// reported, every client names the nearest of those reports. No client decides from its own measurement of another
/// car, and no master takes part, so the result is the same everywhere and outlives a master who leaves.
class OBRCarInfoManager : public RelayCallbacks {
 public:
  static constexpr int kZones = 5;
  static constexpr float kWaitingWindow = 20;  ///< Seconds within which the players' cars should arrive.
  static constexpr float kUnmeasured = 1e6f;   ///< The last-zone distance of a car that could not be measured.

  // Scene data.
  std::vector<Pose> positions;      ///< Start slots: by actor number in the solo match, by team slot in the team match.
  std::vector<Pose> tempPositions;  ///< Parking points: where a car is first made, and where a fallen car is parked.
  float radius = 5;                 ///< Metres around a parking point that must hold no car for it to be free.
  std::vector<OBRLevelInfo> levelInfo;
  std::vector<int> levelScaleInfo;  ///< Per round: the zone's uniform scale, its radius in metres.
  std::vector<float> safeAreaDistanceMaxVal;
  std::vector<int> timeInc{45, 40, 35, 30, 25};  ///< Seconds of each round, for the zone clock's fill only.
  std::vector<Ref<SceneObject>> countDownImageList;
  Ref<SceneObject> waitingCanvas, waitingObject, waitingText, kvdCanvas, gameCountText;
  Ref<Text> waitingCountText;
  Ref<Image> circleImage;
  Ref<Text> zoneSecondsText;  ///< Inside the zone clock: the whole seconds left to the deadline.
  Color circleTempColor, circleColor;
  Ref<Slider> slider;
  Ref<KVD_Camera> kvdCamera;
  Ref<OnlineBattleRoyaleSoundManager> soundManager;
  Ref<OnlineBattleRoyaleUIManager> uiManager;
  Asset<OBRColliderManager> colliderSO;
  Asset<PhysicsMaterial> physicMaterial;

  // The match's own state.
  std::vector<int> timeIncTemp{45, 85, 120, 150, 175};  ///< Deadlines, seconds after the start time.
  std::vector<int> gameTimeList;                        ///< Deadlines in network-time seconds; only appended to.
  std::vector<int> safeZoneAreaOrder{0, 1, 2, 3, 4};    ///< Zone of each round, read from "OBRLevelOrder".
  OBRLevelInfo currentLevelInfo;
  int roundCount = 0;
  float nextTime = 60;  ///< Network seconds of the current deadline.
  float prevTimer = 0;  ///< Network seconds of the last frame.
  bool isGameStart = false;
  bool isWaiting = true;
  bool isStayArea = false;
  bool isTempArea = false;
  Ref<SceneObject> myCar;
  OrderedMap<int, float> distanceInfo;  ///< Last-zone distance of each tracked car, by view id.
  bool isWaitingTimer = false;
  float isWaitingTimerValue = 0;  ///< Network seconds at which the waiting window ends.
  bool isTimerControl = false;    ///< The window ended on the master before all cars were registered.
  bool isWaiterCar = true;
  std::optional<Pose> posTransform;
  bool isQuestComplete = false;
  bool isTiminingSoundFlag = true;

  // The registry.
  std::vector<OBRPlayerInfo> carInfoList;  ///< In order of registration; a leaver keeps his record.
  bool isMyGameFinish = false;
  bool isStartGameEvent = true;  ///< The handshake may still start the match.
  /// Car components announce their records here, on every client.
  static inline OBRNewInfo newOBRInfo;

  /// The controller of the variant that runs; empty outside the battle royale.
  static Ref<OBRCarInfoManager> Running();

  virtual bool TeamMatch() const = 0;
  /// The own record; null until the own car is registered.
  const OBRPlayerInfo* MyPlayerInfo() const;
  OBRPlayerInfo* Find(const std::string& playerName);
  /// Whether the match has begun on this client: the first start event has arrived.
  bool MatchBegun() const { return matchBegun_; }
  /// Whether a player has reached the fifth deadline inside the zone: from then on the reports of the last zone
  /// decide the match, and nobody wins merely by being the last one left.
  bool LastZoneReached() const { return !endedInZone_.empty(); }
  /// Whether the player's end-of-rounds report at the fifth deadline, in the zone, has arrived.
  bool EndedInZone(const std::string& playerName) const { return endedInZone_.contains(playerName); }
  /// The player nearest the last centre by the reports, once every player still in play has reported.
  const std::optional<std::string>& LastZoneWinner() const { return lastZoneWinner_; }

  void GetOrder();
  void StartGame();
  void StartGameTime(double time);
  void NextRound();
  void NextStayAreaControl();
  /// The own car is outside the zone at a deadline: it is out, frozen where it stands, and tells the others. Also
  /// when the others' reports of that deadline come before the own clock reaches it. Once a match.
  void OutOfTheZone();
  void StartGameByTimer();
  void OutOfPlane();
  void DistanceControl();
  void SliderControl(int id, float val, bool isMine);
  virtual void ADDNewOBRInfo(const OBRPlayerInfo& newInfo);
  void CreateRelay();

  /// Event 152 [own name, in-zone flag, state] to all.
  void UpdateFinishPlayerInfoSendRaiseEvent(bool stayArea, OBRGameStatus state);
  /// Applies an out-report about `name`, checked already, and decides whether this client's match is over.
  void UpdateFinishPlayerInfo(const std::string& name, bool stayArea, OBRGameStatus state);
  /// Event 157 with the own car's last-zone distance.
  void SendMyDistanceEvent(float distance);
  /// One player's report of his own car's distance at the fifth deadline (event 157).
  void SetDistanceOtherPlayers(const OBRPlayerInfo& record, float distance);
  /// Event 155 [own name, own team id] to all.
  void SendFinishTeamMatchGame(const std::string& winner, int teamId);
  /// The master's event 153 to the others: every car, the master's too, is registered.
  void StartGameRaiseEventToOther();
  /// The master's event 156 to all: the network time now, from which every client counts the deadlines.
  void SendGameTime();

  /// What a received event does once its sender has been checked; also the way in-process tests deliver one.
  void Receive(uint8_t eventCode, const realtime::Value& content, int sender);

 protected:
  /// What the registry found of the other players after an out-report.
  struct StillPlaying {
    bool others = false;  ///< A record of another player is Playing.
    bool team1 = false;
    bool team2 = false;
  };

  void OnWake() override;
  void OnStart() override;
  void OnDestroy() override;
  void OnUpdate() override;
  void OnEvent(uint8_t eventCode, const realtime::Value& content, int sender) override;
  void OnPlayerLeftRoom(const realtime::Player& player) override;

  Routine Waiter(bool isMasterClient);
  Routine CreateRelayWaiter();
  Routine StartWaiter();

  // Where the variants differ.
  /// Whether the master's spawn routine opens the waiting window (the solo master opens it at scene start).
  virtual bool SpawnOpensWindow() const = 0;
  /// The round counter after the last deadline passed inside the zone.
  virtual int RoundAfterLastZone() const = 0;
  /// Whether the players present at the window's end can play a match.
  virtual bool CanStartLate() const = 0;
  virtual void ShowNoWinner() = 0;
  /// After an out-report was applied: whether this client's match is over, and which result follows.
  virtual void Decide(const std::string& name, OBRGameStatus state, const StillPlaying& playing) = 0;
  virtual void OnRegistered(const std::string& /*name*/) {}
  virtual void OnWinnerAnnounced(const MessageSender& /*sender*/, int /*teamId*/) {}
  /// The last zone is decided: `nearest` reported the smallest distance; `ownNearest` when the own car reported one
  /// no larger (so that each of two exactly tied players finds himself nearest).
  virtual void OnLastZoneDecided(const OBRPlayerInfo& nearest, bool ownNearest) = 0;

  /// The prefixes of the log lines: of the round machinery, and of the registry and its events.
  std::string LogPrefix() const;
  std::string RelayPrefix() const;
  /// Whether the zone in play is the last one.
  bool LastRound() const { return roundCount == kZones - 1; }
  /// Network seconds, single precision as the deadlines are.
  static float NetworkTime();
  static bool IsMaster();

 private:
  void Raise(OBRRaiseEventType code, realtime::ValueArray content, realtime::Target target);
  /// Event 153 from the master: answered with this player's readiness (154).
  void UpdateReadyPlayerInfo(const MessageSender& sender);
  void UpdateReadyPlayerInfoToMaster(const std::string& senderName);
  void StartGameEvent();
  /// Event 156 from the master: its start time, when the content carries one.
  void GameTime(const MessageSender& sender, const realtime::ValueArray& content);
  Pose FreeParkingPoint();
  void ShowZone(int round);
  void FreezeOwnCar();
  /// The own car's distance to the last centre, as its tracking measured it at the deadline.
  float OwnLastZoneDistance() const;
  /// Whether the fifth deadline has come on the shared clock: only then can a player have reached it in the zone.
  bool AtTheLastDeadline() const;
  void TryDecideLastZone();

  bool matchBegun_ = false;
  bool ownRoundsOver_ = false;            ///< The own car is out, or has reached the fifth deadline.
  std::set<std::string> endedInZone_;     ///< Players whose end-of-rounds report in the zone has arrived.
  std::map<int, float> lastZoneReports_;  ///< Their reported distances, by car view id.
  std::optional<std::string> lastZoneWinner_;
  bool countdownStarted_ = false;
  bool duplicate_ = false;
  static inline Ref<OBRCarInfoManager> running_;
};

}  // namespace zt
