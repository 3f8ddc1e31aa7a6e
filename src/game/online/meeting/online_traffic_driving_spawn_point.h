#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ordered_map.h"
#include "engine/scene/component.h"
#include "platform/realtime/realtime_value.h"

namespace zt {

class KVD_DashboardInputs;
class Routine;

/// The raised events of the traffic-driving race, all reliable.
enum class OnlineTrafficDrivingType : uint8_t {
  PlayerConnected = 1,     ///< [actor, name, view id]: a non-master's car exists; to all others.
  SpawnOtherPlayer = 2,    ///< [slot]: the master's answer to 1, to that player.
  MatchIsReady = 3,        ///< The master starts the race, to all.
  ChangedMaterial = 4,     ///< A car stands on its slot.
  ExpChanged = 5,          ///< [experience, actor], to all.
  PlayerDisconnected = 6,  ///< Never sent.
  FinishedGame = 7,        ///< [actor], to all.
  AddPlayerInfo = 8,       ///< [actor, name, view id]: an answer to 1, or the master's own car.
};

/// A player's car as the race knows it.
struct OTDInfos {
  int playerID = 0;
  std::string playerName;
  int viewId = -1;
};

/// The race scene's controller. The master picks the level, hands each player a spawn slot, waits until every car
/// stands on its slot (at most 60 seconds) and starts the race for all; it also receives the race's raised events.
/// Room state lives in room properties so that a new master can carry on.
///
/// No single message can leave the start waiting: a non-master asks for its slot again until it has one, the master
/// answers a repeated ask with the same slot (and with the start, once the race runs), an ask that comes before the
/// master's tables stand is left to the next one, and a non-master that still has no start long after the master's
/// own limit ends its wait with no match. The guests' waits count real seconds, so a slow machine cannot stretch them.
class OnlineTrafficDrivingSpawnPoint : public Component {
 public:
  static constexpr float kStartTimeout = 60;           ///< Seconds the master waits for the cars.
  static constexpr float kLoginPatience = 15;          ///< Seconds a non-master waits for the master's login.
  static constexpr float kAskAgainSeconds = 3;         ///< Between a non-master's asks for its slot.
  static constexpr float kSummonSeconds = 5;           ///< Between the master's calls to those still in the menu.
  /// Real seconds a non-master waits for the start after its first ask: well past the master's own limit, which
  /// counts game time and so runs slower on a loaded machine.
  static constexpr float kStartPatience = 150;
  static constexpr const char* kFree = "null";         ///< A free slot.
  static inline const Vec3 kWaitingPlace{0, 1.5f, 0};  ///< Where a non-master's car waits for its slot.

  int myPlayerID = 0;
  std::string myPlayerName;
  int myPlayerViewID = -1;
  int myPlayerCarMaterialID = 0;
  Ref<SceneObject> car;
  Ref<SceneObject> levelsObject;
  int spawnPointIndex = 0;
  int levelIndex = -1;
  std::vector<Ref<SceneObject>> spawnPoints;
  std::vector<std::string> tempPlayersInGame;         ///< "actor+name" of players that asked for a slot.
  OrderedMap<int, std::string> playersInGame;         ///< Actor -> name, cars on their slots.
  OrderedMap<int, std::string> playerSpawnPointInfo;  ///< Slot -> "null" or the occupant's actor as text.
  int tempTimer = 0;
  float timer = 0;
  bool isStartTimer = false;
  int myIndex = -1;
  std::vector<OTDInfos> otdPlayerViewInfos;
  bool mySpawn = false;
  Ref<KVD_DashboardInputs> inputs;
  bool loginMaster = false;
  bool setUp = false;          ///< The master's tables stand; asks before this are left to the next one.
  bool placed = false;         ///< A non-master's car stands on the slot the master gave.
  bool matchStarted = false;   ///< The master started the race, or its start arrived.
  bool noMatch = false;        ///< This race ended without a match; nobody is placed or started any more.
  float summonTimer = 0;       ///< Real seconds since the master last called the others in.

  void OnRaiseEvent(uint8_t code, const realtime::Value& content, int sender);
  void MatchIsStarting();
  void StartTimeControl();
  void StopStartTimer() { isStartTimer = false; }
  void KVDDashboard();
  void Test_StartMatch();
  /// The master's login call arrived through a car: believed only from the master.
  void LoginMasterInGame(int sender);

  int GetViewIdById(int id) const;
  bool GetViewBoolById(int id) const;
  /// The first free slot, choosing the level first when there is none; -1 when all are taken.
  int GetAvailableIndex();

 protected:
  void OnWake() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  static Routine StartRoutineMaster(Ref<OnlineTrafficDrivingSpawnPoint> self);
  static Routine StartRoutineOther(Ref<OnlineTrafficDrivingSpawnPoint> self);
  static Routine InvokeAfter(Ref<OnlineTrafficDrivingSpawnPoint> self, float seconds);
  /// A non-master's wait for its slot and the start: asks again while it has no slot, ends with no match past
  /// `kStartPatience`.
  static Routine AwaitStart(Ref<OnlineTrafficDrivingSpawnPoint> self);
  void AskForSlot();
  /// The slot a player already holds, or -1.
  int SlotOf(int actor) const;
  void PlayerConnectInRoom(const realtime::Value& content, int sender);
  void AddOtherPlayers(const realtime::Value& content, int sender);
  void SpawnOtherPlayers(const realtime::Value& content, int sender);
  void CarMaterial();
  void MatchIsReady(int sender);
  void PlayerLeft(int actor);
  void AdddPlayerInfo(int id, const std::string& nickName, int viewId);
  void RemovePlayerInfo(int id);
  void RegisterPlayer(int id, const std::string& pName);
  void RemovePlayer(int playerID);
  void SaveSpawnIndex(int index, int playerId);
  void RemoveSpawnIndex(int playerID);
  void ChooseLevel();
  void FindLevel();
  void SetPlayerProperties();
  void AnnounceOwnCar();
  void NoMatch();
  void StartWhenAllPlaced();
  void WriteSlots();
  void WritePlayers();
  void ReadSlotsFromRoom();
  void ReadPlayersFromRoom();
  bool FromMaster(int sender) const;
  /// Empty tables, and the own actor number and name, before a set-up.
  void ResetTables();
  Ref<SceneObject> CreateOwnCar(Vec3 position, Quat rotation);
};

}  // namespace zt
