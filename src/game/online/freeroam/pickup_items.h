#pragma once

#include <string>
#include <vector>

#include "engine/base/event.h"
#include "engine/base/ordered_map.h"
#include "engine/scene/component.h"
#include "game/online/net/relay_callbacks.h"
#include "platform/realtime/network_views.h"

namespace zt {

class PickupItemRelay;
class PickupItemTrigger;

/// What a package holds. Only cash packages are ever placed.
enum class PickupItemType { Gold = 0, Cash = 1 };

/// The kind of a package's trigger. `pickupItenAmount` is not what the gift pays.
struct PickupItemInfo {
  PickupItemType pickupItemType = PickupItemType::Cash;
  int pickupItenAmount = 0;
};

/// A marker of where packages gather; it does nothing.
class PickupItemSpawn : public Component {};

/// A place on the street where a package may lie. Its `spawnID` is its position in the manager's list.
class SpawnPointPickupItem : public Component {
 public:
  int spawnID = 0;
  bool isEmpty = true;
};

/// The one coordinator of the packages of a room's city. The master client places every package on a random free slot
/// and lets it appear 10 to 20 seconds later; the first player to reach a visible package is paid from the gift table,
/// the package goes for everybody, and the master places it anew. Offline the same cycle runs on game time.
///
/// The scene gives one set of slots and packages per city (`cities`); the manager takes those of the city it wakes in.
class PickupItemManager : public RelayCallbacks {
 public:
  /// Raised event: [package index, gold, visible, slot, appear time] to one player.
  static constexpr uint8_t kStateEvent = 151;

  static Ref<PickupItemManager> Instance() { return instance_; }

  /// Per city scene: the object whose "SpawnPoints" and "Packages" children are that city's.
  OrderedMap<std::string, Ref<SceneObject>> cities;

  std::vector<Ref<SpawnPointPickupItem>> spawnPoints;  ///< A slot's `spawnID` is its index here.
  std::vector<Ref<PickupItemRelay>> cashObjects;
  std::vector<Ref<PickupItemRelay>> goldObjects;
  float minRespawnTime = 10;  ///< Seconds before a placed package appears, both bounds included.
  float maxRespawnTime = 20;
  bool isFirstSpawn = false;
  std::vector<int> giftCashAmount{2000, 2500, 3000, 3500, 4000, 4500, 5000, 3500, 2000, 3000};

  /// Places every cash package, once per scene, on the master client (or offline).
  void InitializeItem();
  /// A random free slot's position in `spawnPoints`, or -1 when every slot is taken.
  int GetSpawnIndex();
  /// The slot whose `spawnID` is `index`; none for a number that no slot has.
  Ref<SpawnPointPickupItem> GetSpawnPointByIndex(int index) const;
  /// Places a package anew on a free slot, with a fresh appear time.
  void ChangePosition(PickupItemRelay& item);
  void PickUpItem(PickupItemTrigger& trigger);
  void GiveGift(PickupItemTrigger& trigger);
  /// Tells one player where package `id` is and whether it shows.
  void SendPickupItemStateRaise(int id, bool gold, int actor);
  void SetPickupItem(const realtime::Value& data);
  /// The clock that appear times are on: the network time in a room, the game time elsewhere.
  static float Now();
  static bool InRoom();
  static bool IsMaster();

  /// Numbers the slots by their order and names them "SpawnPoint_<n>".
  void SpawnIDOrder();

 protected:
  void OnWake() override;
  void OnDestroy() override;
  void OnEvent(uint8_t code, const realtime::Value& content, int sender) override;

 private:
  float AppearTime() const;
  void TakeCity();
  static inline Ref<PickupItemManager> instance_;
};

/// On each package: its network view's remote calls, its slot and when it is due to appear.
class PickupItemRelay : public Component, public realtime::RemoteCallReceiver {
 public:
  static constexpr const char* kInitializeCall = "SendInitialize";
  static constexpr const char* kActiveCall = "SendObjectActive";
  static constexpr const char* kStateCall = "SetCurrentState";

  Ref<realtime::NetworkView> view;
  Ref<PickupItemManager> pickupItemManager;
  Ref<SpawnPointPickupItem> spawnPoint;
  Ref<SceneObject> itemChildObject;  ///< The visible part, with the trigger.
  int spawnID = -1;
  float activeTime = 0;  ///< When it is due to appear, on the manager's clock.
  float relayTime = 0;   ///< The clock value last compared.
  bool isTimer = false;  ///< Waiting to appear.
  Ref<SceneObject> confettiEffect;
  bool setPos = false;
  /// The pick-up of this appearance has been settled; every client learns it from the room's one order of messages.
  bool isTaken = false;

  void Initialize(int index, float time);
  void SendInitialize(int index, float time);
  void SetPosition(int index, float time);
  void ActiveItem();
  /// The trigger's object went: the picking player tells the room.
  void SendActiveItem(bool state);
  void DisableItem() { SendActiveItem(false); }
  /// `fromPicker`: the player who sent a hide, or 0 for a show or a local hide.
  void SendObjectActive(bool state, int index, int fromPicker = 0);
  struct State {
    bool visible = false;
    int spawnID = -1;
    float activeTime = 0;
  };
  State GetCurrentStateObject() const;
  void SetCurrentState(bool state, int index, float time);
  void SendCurrentState(int actorID);
  void SetCurrentState(int spawnI, float time, float relay, bool state);

  bool OnRemoteCall(std::string_view method, const realtime::ValueArray& arguments,
                    const realtime::MessageInfo& info) override;

 protected:
  void OnWake() override;
  void OnUpdate() override;

 private:
  PickupItemTrigger* Trigger() const;
  void ShowChild(bool state);
  /// Takes the slot of `index` as its own; false, logged, when there is none.
  bool TakeSlot(int index);
  void Call(const char* method, realtime::ValueArray arguments);
};

/// A package that the local player's car drove into.
class PickUpItemEvent : public Event<PickupItemTrigger&> {};

/// The visible part of a package: the first of the local player's car to drive in picks it.
class PickupItemTrigger : public Component {
 public:
  static inline PickUpItemEvent pickupItemEvent;
  static inline PickUpItemEvent pickupItemTriggerEvent;

  PickupItemInfo pickupItemInfo;
  Ref<SceneObject> spawnTransform;
  int spawnID = 0;
  bool isTrigger = true;  ///< Armed.
  bool isMineTrigger = false;
  Ref<PickupItemRelay> relay;

  void GeneratePickUpItem(Ref<SceneObject> spawn, int itemType, int id);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace zt
