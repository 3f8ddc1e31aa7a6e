#pragma once

#include <string>
#include <vector>

#include "engine/base/date_time.h"
#include "game/online/net/relay_callbacks.h"

namespace zt {

class KVD_DashboardInputs;
class ParkRaceBusStopAreaScript;
class ParkRaceBusStopScript;
class ParkinRaceGameDatas;
class Routine;
class Text;

/// The parking race's controller, on the race scene's start point. It makes the player's car in the room, picks the
/// player's stop set from the master's level number, keeps the stop order (the master's, shared with the other
/// player), opens the stops one after another, counts the car's collisions as faults, points the arrow at the open
/// stop, tells the opponent of every completed stop, and takes the race's raised events.
///
/// Who may say what: every event of the race comes from the opponent, the forced restart only from the master; a
/// stop index, a stop order or a fault count that does not fit this scene's stops and fault images is dropped.
class ParkRaceStartPointScript : public RelayCallbacks {
 public:
  static constexpr float kWaitForOpponent = 5;   ///< Real seconds the set-up waits for the opponent's car.
  static constexpr double kCollisionGap = 2;     ///< Seconds between two collisions that both count.

  static inline Ref<ParkRaceStartPointScript> activeScript;

  Ref<ParkinRaceGameDatas> ParkingRaceGameDatas;
  bool SpawnBus = true;
  int life = 3;  ///< Faults left.
  int lifemax = 3;
  bool lifesystem = true;
  Ref<Text> lifetext;             ///< Faults used "/" allowance.
  Ref<SceneObject> camera;        ///< The race camera, with the child "arrow".
  Ref<SceneObject> LevelA_content, LevelB_content;
  std::vector<Ref<SceneObject>> LevelA, LevelB;  ///< The two stop sets, equally long.
  int busStopIndex = 0;           ///< Place in `levelMixs` of the open stop.
  Ref<SceneObject> bus;           ///< The player's car.
  Ref<SceneObject> spawn1, spawn2;            ///< Race start poses of level A and B.
  Ref<SceneObject> anim_spawn1, anim_spawn2;  ///< Where the car stands during the intro.
  std::vector<Ref<SceneObject>> busStops, otherBusStops;
  Ref<SceneObject> arrow;
  Ref<KVD_DashboardInputs> input;
  bool isConnect = false;
  bool isUpdate = false;
  float arrow_dist = 5;  ///< Metres beyond which the arrow shows.
  std::vector<int> levelMixs;
  DateTime lastCollide;

  void StartGame();
  void ActivateFirstBusStop();
  void NextStop(ParkRaceBusStopScript& stop, ParkRaceBusStopAreaScript* area);
  /// The opponent's open stop and score, from its car; an index outside the opponent's set is dropped.
  void ChangeOtherPlayerBusStops(int level, int score);
  /// The opponent's car is in the scene; `id` is its owner's actor number, whose events the race believes.
  void ConnectScene(int id);
  int OpponentActor() const { return opponentActor_; }
  /// A collision of the race car.
  void collide();
  void UpdateLifes();
  void StartEngine();
  void CheckCarBody();
  /// Takes the master's stop order on a client that is not the master; false, and nothing taken, for an order that
  /// is no arrangement of this scene's stops.
  bool TakeMastersOrder(const std::vector<int>& order);
  /// Whether `order` holds each of 0 … count − 1 exactly once.
  static bool IsStopOrder(const std::vector<int>& order, size_t count);
  /// Shuffles 0 … n − 1 from the last element down.
  static std::vector<int> ShuffledOrder(size_t n);
  /// The master's level number: 0 drives level A from the master's side, 1 level B.
  static int MastersLevelNo();
  /// The open stop, or nothing before the race or without stops.
  Ref<SceneObject> OpenStop() const;

  /// What a raised event of the race does once its sender has been checked; also how in-process tests deliver one.
  void Receive(uint8_t code, const realtime::Value& content, int sender);
  void TestRelay();

 protected:
  void OnWake() override;
  void OnStart() override;
  void OnDestroy() override;
  void OnUpdate() override;
  void OnEvent(uint8_t code, const realtime::Value& content, int sender) override;
  void OnPlayerLeftRoom(const realtime::Player& player) override;

 private:
  static Routine StartDelayed(Ref<ParkRaceStartPointScript> self);
  static Routine Waiter(Ref<ParkRaceStartPointScript> self);
  void SetUp();
  void ChooseStopSets(bool master, int levelNo);
  void Send(std::string_view method, realtime::ValueArray arguments);
  void OpenStopAt(int index);

  bool mastersOrder_ = false;  ///< The order came from the master.
  int opponentActor_ = 0;
};

/// Keeps one race object: a second one destroys itself.
class ParkRaceSingleton : public Component {
 public:
  static inline Ref<ParkRaceSingleton> Instance;
  Ref<SceneObject> startPoint;

 protected:
  void OnWake() override;
  void OnDestroy() override;
};

}  // namespace zt
