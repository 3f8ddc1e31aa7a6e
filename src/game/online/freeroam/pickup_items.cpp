/*
 * Runs the life of the street packages: placed on a slot, hidden until due, shown, picked, paid
 * and placed again. The manager chooses slots and times, each relay carries one package's state,
 * and the trigger detects cars. In a room a change travels as a remote call and is applied in
 * SendInitialize or SendObjectActive when it arrives; offline the same methods are called
 * directly. Slots go over the network as index numbers, so every client needs the same slot order.
 */
#include "game/online/freeroam/pickup_items.h"

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/data/database.h"
#include "game/data/orvane_prefs.h"
#include "game/online/freeroam/pickup_item_ui_system.h"
#include "game/online/net/call_arguments.h"
#include "game/online/net/local_car.h"
#include "game/online/net/message_sender.h"
#include "game/online/net/relay_client.h"
#include "platform/realtime/realtime_client.h"

namespace zt {

namespace {

/// The sender of a room message, when he is still in the room.
std::optional<MessageSender> SenderOf(const realtime::MessageInfo& info) {
  return MessageSender::Of(RelayClient::Client(), info.sender);
}

}  // namespace

// --- The coordinator --------------------------------------------------------------------------------------------

bool PickupItemManager::InRoom() { return RelayClient::Exists() && RelayClient::InRoom(); }
// False offline as well, so code that asks who runs the package cycle tests "not in a room, or
// master".
bool PickupItemManager::IsMaster() { return InRoom() && RelayClient::IsMasterClient(); }

float PickupItemManager::Now() {
  return InRoom() ? static_cast<float>(RelayClient::Client().ServerTime()) : Clock::Time();
}

void PickupItemManager::OnWake() {
  // A second manager leaves before it subscribes to anything, so a pick-up is never handled twice.
  if (instance_ && instance_.Get() != this) {
    Object().Destroy();
    return;
  }
  instance_ = this;
  // Comes before InitializeItem, which needs the slots and packages collected here.
  TakeCity();
  PickupItemTrigger::pickupItemEvent.Add(this, &PickupItemManager::PickUpItem);
  ListenToEvents(true);
  if (OrvanePrefs::GetString("currentMode", "offlineGameplay") == "onlineGameplay") InitializeItem();
}

void PickupItemManager::OnDestroy() {
  // The event is static and outlives this component, so a handler left in it would point to a
  // destroyed manager.
  PickupItemTrigger::pickupItemEvent.RemoveAll(this);
  if (instance_.Get() == this) instance_ = {};
}

void PickupItemManager::TakeCity() {
  // Without a city table, the slots and packages already in the lists stay, with the numbers they
  // have.
  if (cities.empty()) return;
  const std::string& scene = Scenes::Active().Name();
  for (const auto& [name, root] : cities) {
    if (!root) continue;
    // The other cities' roots are destroyed with their slots and packages, so only the active
    // scene's set remains.
    if (name != scene) {
      root->Destroy();
      continue;
    }
    root->SetActive(true);
    spawnPoints.clear();
    cashObjects.clear();
    if (Ref<SceneObject> slots = root->Find("SpawnPoints")) {
      // The order of the children decides the slot numbers that SpawnIDOrder gives out below.
      for (int i = 0; i < slots->ChildCount(); ++i) {
        if (Ref<SpawnPointPickupItem> slot = slots->Child(i).Get<SpawnPointPickupItem>()) spawnPoints.push_back(slot);
      }
    }
    if (Ref<SceneObject> packages = root->Find("Packages")) {
      for (int i = 0; i < packages->ChildCount(); ++i) {
        if (Ref<PickupItemRelay> item = packages->Child(i).Get<PickupItemRelay>()) cashObjects.push_back(item);
      }
    }
  }
  SpawnIDOrder();
}

void PickupItemManager::SpawnIDOrder() {
  for (size_t i = 0; i < spawnPoints.size(); ++i) {
    if (!spawnPoints[i]) continue;
    // GetSpawnIndex returns a list position while GetSpawnPointByIndex searches by spawnID; this
    // numbering is what makes the two agree.
    spawnPoints[i]->spawnID = static_cast<int>(i);
    spawnPoints[i]->Object().SetName("SpawnPoint_" + std::to_string(i));
  }
}

// An absolute time on the Now() clock, not a delay: at clock 100 a draw of 13 makes the package
// due at 113.
float PickupItemManager::AppearTime() const { return Rng().Range(minRespawnTime, maxRespawnTime) + Now(); }

void PickupItemManager::InitializeItem() {
  if (isFirstSpawn) return;
  if (!InRoom() || IsMaster()) {
    Log::Info("------- Itemler Dağıtılıyor ---------");
    for (const Ref<PickupItemRelay>& item : cashObjects) {
      if (!item) continue;
      const int index = GetSpawnIndex();
      // With more packages than slots, the ones left over are not placed and stay hidden.
      if (index == -1) continue;
      Ref<SpawnPointPickupItem> slot = GetSpawnPointByIndex(index);
      if (!slot) {
        Log::Info("Item is null! {}", index);
        continue;
      }
      // Marked here already, because in a room Initialize only sends a call; until it comes back,
      // the next turn of this loop would still see the slot as free.
      slot->isEmpty = false;
      Log::Info("Boş konum bulundu Ammo. Konum id {} SpawnID {}", index, slot->spawnID);
      item->Initialize(index, AppearTime());
    }
  }
  // Set on clients that are not the master too, so one that becomes master later does not deal out
  // all the packages again.
  isFirstSpawn = true;
  Log::Info("------- Itemler Dağıtıldı ---------");
}

int PickupItemManager::GetSpawnIndex() {
  std::vector<int> free;
  for (size_t i = 0; i < spawnPoints.size(); ++i) {
    if (spawnPoints[i] && spawnPoints[i]->isEmpty) free.push_back(static_cast<int>(i));
  }
  // The same as drawing slots until an empty one comes up, without the draws.
  if (free.empty()) return -1;
  // The draw relies on the integer range leaving out its upper bound: three free slots give
  // position 0, 1 or 2. The value returned is the slot's number, not its position in the free
  // list.
  return free[Rng().Range(0, static_cast<int>(free.size()))];
}

Ref<SpawnPointPickupItem> PickupItemManager::GetSpawnPointByIndex(int index) const {
  for (const Ref<SpawnPointPickupItem>& slot : spawnPoints) {
    if (slot && slot->spawnID == index) return slot;
  }
  return {};
}

void PickupItemManager::ChangePosition(PickupItemRelay& item) {
  // After a pick-up the package's old slot has just been freed, so it is among the candidates and
  // may be drawn again.
  const int index = GetSpawnIndex();
  if (index == -1) return;
  // Taken at once, so that two packages placed in one frame never share a slot.
  if (Ref<SpawnPointPickupItem> slot = GetSpawnPointByIndex(index)) slot->isEmpty = false;
  item.Initialize(index, AppearTime());
}

// Switching the object off runs the trigger's OnDisable, which sends the hide through the relay.
// That works only because isMineTrigger was set before the event was raised.
void PickupItemManager::PickUpItem(PickupItemTrigger& trigger) {
  // The pick-up is paid once the room has settled who was first (`PickupItemRelay::SendObjectActive`); here the
  // package only goes from this player's screen, which tells the room.
  trigger.Object().SetActive(false);
}

void PickupItemManager::GiveGift(PickupItemTrigger& trigger) {
  Log::Info("Ödül veriliyor...");
  if (trigger.pickupItemInfo.pickupItemType == PickupItemType::Cash && !giftCashAmount.empty()) {
    // Each entry is equally likely, so repeats act as weights: in the default table of ten, 2000,
    // 3000 and 3500 stand twice and come up 20% of the time each, the other amounts 10%.
    const int amount = giftCashAmount.at(Rng().Range(0, static_cast<int>(giftCashAmount.size())));
    Database& database = Database::Instance();
    database.SetCash(database.Cash() + amount);
    if (Ref<PickupItemUISystem> ui = PickupItemUISystem::Instance()) ui->ShowGiftUI(amount);
    Log::Info("Ödül verildi. Cash  amount {}", amount);
  }
  Database::Instance().Save(true);
  // Sends no second hide: SendObjectActive clears isMineTrigger before it calls this method.
  trigger.Object().SetActive(false);
}

void PickupItemManager::SendPickupItemStateRaise(int id, bool gold, int actor) {
  const std::vector<Ref<PickupItemRelay>>& list = gold ? goldObjects : cashObjects;
  if (id < 0 || id >= static_cast<int>(list.size()) || !list[id] || !InRoom()) return;
  // The order of the values sent below is the format that SetPickupItem reads by position; change
  // both together.
  const PickupItemRelay::State state = list[id]->GetCurrentStateObject();
  RelayClient::Client().RaiseEvent(
      kStateEvent, realtime::ValueArray{id, gold, state.visible, state.spawnID, state.activeTime},
      {.target = realtime::Target::Actors, .actors = {actor}, .reliable = true});
}

void PickupItemManager::OnEvent(uint8_t code, const realtime::Value& content, int sender) {
  if (code != kStateEvent) return;
  // Where the packages are is the master's to say.
  const std::optional<MessageSender> from = MessageSender::Of(RelayClient::Client(), sender);
  if (!from || !from->isMaster) {
    Log::Warning("A package state from player {}, who is not the master, was ignored", sender);
    return;
  }
  SetPickupItem(content);
}

void PickupItemManager::SetPickupItem(const realtime::Value& data) {
  if (!data.Is<realtime::ValueArray>()) return;
  const realtime::ValueArray& values = data.As<realtime::ValueArray>();
  const std::optional<int> id = IntAt(values, 0), slot = IntAt(values, 3);
  const std::optional<bool> gold = BoolAt(values, 1), visible = BoolAt(values, 2);
  const std::optional<float> time = FloatAt(values, 4);
  // One missing or mistyped value drops the whole state, so a package is never half updated.
  if (!id || !gold || !visible || !slot || !time) return;
  const std::vector<Ref<PickupItemRelay>>& list = *gold ? goldObjects : cashObjects;
  if (*id < 0 || *id >= static_cast<int>(list.size()) || !list[*id]) {
    Log::Warning("A package state for package {}, which this city does not have, was ignored", *id);
    return;
  }
  list[*id]->SetCurrentState(*visible, *slot, *time);
}

// --- A package --------------------------------------------------------------------------------------------------

void PickupItemRelay::OnWake() {
  if (!view) view = Object().Get<realtime::NetworkView>();
  if (!pickupItemManager) pickupItemManager = PickupItemManager::Instance();
  // The trigger reports its hide through this link, so it has to be set before a car can reach the
  // package.
  if (PickupItemTrigger* trigger = Trigger()) trigger->relay = this;
  // This may run the trigger's OnDisable, but isMineTrigger is still false, so nothing is sent.
  ShowChild(false);
}

PickupItemTrigger* PickupItemRelay::Trigger() const {
  if (!itemChildObject) return nullptr;
  Ref<PickupItemTrigger> trigger = itemChildObject->Get<PickupItemTrigger>();
  return trigger ? trigger.Get() : nullptr;
}

void PickupItemRelay::ShowChild(bool state) {
  if (itemChildObject) itemChildObject->SetActive(state);
}

void PickupItemRelay::Call(const char* method, realtime::ValueArray arguments) {
  // The sender gets its own call back through the server and applies it then, in the same order as
  // everybody else. That shared order is what decides who picked first.
  if (view) view->Call(method, realtime::CallTarget::AllBufferedViaServer, std::move(arguments));
}

void PickupItemRelay::Initialize(int index, float time) {
  if (PickupItemManager::InRoom()) {
    Call(kInitializeCall, {index, time});
  } else {
    SendInitialize(index, time);
  }
}

// Changes only the package's side. Whether the slot counts as empty is left to the caller, since
// the same step serves both a show and a hide.
bool PickupItemRelay::TakeSlot(int index) {
  Ref<PickupItemManager> manager = PickupItemManager::Instance();
  Ref<SpawnPointPickupItem> slot = manager ? manager->GetSpawnPointByIndex(index) : Ref<SpawnPointPickupItem>();
  if (!slot) {
    Log::Error("SpawnPointPickupItem null!!");
    return false;
  }
  spawnID = index;
  spawnPoint = slot;
  return true;
}

void PickupItemRelay::SendInitialize(int index, float time) {
  if (!PickupItemManager::Instance()) {
    Log::Error("PickupItemManager is null!!!");
    return;
  }
  if (!TakeSlot(index)) return;
  Object().SetPosition(spawnPoint->Object().Position());
  // Done on every client, so that whoever becomes master has the same view of the free slots.
  spawnPoint->isEmpty = false;
  isTimer = true;
  // A waiting package counts as taken, so a late hide from its last appearance is ignored until
  // the next show.
  isTaken = true;
  activeTime = time;
}

void PickupItemRelay::SetPosition(int index, float time) {
  // Works once per package; later calls change nothing.
  if (setPos) return;
  setPos = true;
  SendInitialize(index, time);
}

void PickupItemRelay::OnUpdate() {
  if (!isTimer) return;
  if (PickupItemManager::InRoom()) {
    // Other clients keep isTimer set without acting on it, so a new master picks up the waiting
    // packages on its next frame.
    if (!PickupItemManager::IsMaster()) return;
    relayTime = PickupItemManager::Now();
    if (activeTime < relayTime) {
      // Cleared before the call, or the master would send another show on each frame until the
      // first one came back.
      isTimer = false;
      ActiveItem();
    }
    return;
  }
  relayTime = Clock::Time();
  // The comparison is strict: a package due at 113 appears on the first frame whose clock is past
  // 113.
  if (relayTime > activeTime) {
    isTimer = false;
    ActiveItem();
  }
}

void PickupItemRelay::ActiveItem() {
  if (PickupItemManager::InRoom()) {
    if (PickupItemManager::IsMaster()) Call(kActiveCall, {true, spawnID});
    return;
  }
  SendObjectActive(true, spawnID);
}

void PickupItemRelay::SendActiveItem(bool state) {
  PickupItemTrigger* trigger = Trigger();
  // The part is also switched off by other players' picks and at the start; only a pick by the
  // local car has this flag and may be reported.
  if (!trigger || !trigger->isMineTrigger) return;
  if (PickupItemManager::InRoom()) {
    Call(kActiveCall, {state, spawnID});
  } else {
    // The -1 marks an offline pick as the local player's own; with the default 0 nobody would be
    // paid.
    SendObjectActive(state, spawnID, -1);
  }
}

void PickupItemRelay::SendObjectActive(bool state, int index, int fromPicker) {
  // Of two players who reach one package, the room's one order of messages tells everybody whose hide came first:
  // that player is paid, and the master places the package once. A later hide of the same appearance changes nothing.
  if (!state && isTaken) return;
  // Each client judges for itself whether the pick was its own. If the hides of actors 2 and 5
  // arrive in that order, client 2 pays itself on the first, and every client drops the second
  // because isTaken is already set.
  const bool myPick = !state && (fromPicker == -1 || (PickupItemManager::InRoom() &&
                                                      fromPicker == RelayClient::Client().ActorNumber()));
  PickupItemTrigger* trigger = Trigger();
  if (trigger) {
    // Has to precede ShowChild: hiding an active part runs OnDisable, which would send another
    // hide if the flag were still set.
    trigger->isMineTrigger = false;
    trigger->isTrigger = true;
  }
  // A show ends the wait on all clients, including those whose timer never acted.
  isTimer = false;
  isTaken = !state;
  ShowChild(state);
  if (state) {
    Log::Info("[pickups] shows: {}/{}", Object().Name(), itemChildObject ? itemChildObject->Name() : "");
  } else if (fromPicker > 0) {
    const realtime::Player* picker = RelayClient::Client().FindPlayer(fromPicker);
    Log::Info("[pickups] {} was picked by {}", Object().Name(), picker ? picker->nickname : "a player who left");
  }
  // An index of -1 keeps the present slot. A number without a slot ends the call here, before any
  // payment or new placement.
  if (index != -1 && !TakeSlot(index)) return;
  if (spawnPoint) spawnPoint->isEmpty = !state;
  if (myPick && trigger) {
    if (Ref<PickupItemManager> manager = PickupItemManager::Instance()) manager->GiveGift(*trigger);
  }
  // Stays last: offline, ChangePosition sets the new slot, timer and isTaken at once, and any step
  // after it could overwrite them. The old slot has to be free by now as well.
  if (!state && (!PickupItemManager::InRoom() || PickupItemManager::IsMaster())) {
    if (Ref<PickupItemManager> manager = PickupItemManager::Instance()) manager->ChangePosition(*this);
  }
}

PickupItemRelay::State PickupItemRelay::GetCurrentStateObject() const {
  // Visibility is read from the hierarchy, so a part under an inactive parent counts as hidden.
  return {itemChildObject && itemChildObject->ActiveInHierarchy(), spawnID, activeTime};
}

void PickupItemRelay::SetCurrentState(bool state, int index, float time) {
  if (PickupItemTrigger* trigger = Trigger()) {
    trigger->isMineTrigger = false;
    trigger->isTrigger = true;
  }
  // Stopped first, so a package with an unknown slot does not go on with its old timer.
  isTimer = false;
  if (index != -1) {
    if (!TakeSlot(index)) return;
    Object().SetPosition(spawnPoint->Object().Position());
  }
  if (spawnPoint) spawnPoint->isEmpty = !state;
  isTimer = !state;
  isTaken = !state;
  activeTime = time;
  ShowChild(state);
}

void PickupItemRelay::SendCurrentState(int actorID) {
  if (!PickupItemManager::InRoom() || !view) return;
  const realtime::Player* player = RelayClient::Client().FindPlayer(actorID);
  if (!player) return;
  // The order slot, due time, clock, visible is read by position in OnRemoteCall and differs from
  // that of the manager's event.
  view->CallTo(kStateCall, actorID, {spawnID, activeTime, relayTime, GetCurrentStateObject().visible});
  Log::Info("Paket durumu gönderildi {}", player->nickname);
}

void PickupItemRelay::SetCurrentState(int spawnI, float time, float /*relay*/, bool state) {
  Log::Info("Paket durumu geldi");
  if (!PickupItemManager::Instance()) {
    Log::Error("PickupItemManager is null!!!");
    return;
  }
  // An unknown slot leaves the package's whole state unchanged.
  if (!TakeSlot(spawnI)) return;
  Object().SetPosition(spawnPoint->Object().Position());
  // The slot is held whether the package shows or still waits on it.
  spawnPoint->isEmpty = false;
  // A package that is not visible goes on waiting for its due time, here as on the sender's side.
  isTimer = !state;
  isTaken = !state;
  activeTime = time;
  if (PickupItemTrigger* trigger = Trigger()) {
    trigger->isMineTrigger = false;
    trigger->isTrigger = true;
  }
  ShowChild(state);
}

bool PickupItemRelay::OnRemoteCall(std::string_view method, const realtime::ValueArray& arguments,
                                   const realtime::MessageInfo& info) {
  // False is only for methods that are not this package's; its own calls return true even when
  // they are ignored.
  if (method != kInitializeCall && method != kActiveCall && method != kStateCall) return false;
  const std::optional<MessageSender> sender = PickupItemManager::InRoom() ? SenderOf(info) : std::nullopt;
  // Offline there is no master, so the local call has the master's rights.
  const bool fromMaster = !PickupItemManager::InRoom() || (sender && sender->isMaster);
  if (method == kInitializeCall) {
    const std::optional<int> index = IntAt(arguments, 0);
    const std::optional<float> time = FloatAt(arguments, 1);
    if (!index || !time) return true;
    if (!fromMaster) {
      Log::Warning("A package placement from player {}, who is not the master, was ignored", info.sender);
      return true;
    }
    SendInitialize(*index, *time);
  } else if (method == kActiveCall) {
    const std::optional<bool> state = BoolAt(arguments, 0);
    const std::optional<int> index = IntAt(arguments, 1);
    if (!state || !index) return true;
    // Only the master shows a package; whoever picks it hides it.
    if (*state && !fromMaster) {
      Log::Warning("A package shown by player {}, who is not the master, was ignored", info.sender);
      return true;
    }
    if (PickupItemManager::InRoom() && !sender) return true;
    // A hide carries its sender's actor number, which SendObjectActive compares with the local one
    // to find whom to pay; a show carries 0 and pays nobody.
    SendObjectActive(*state, *index, *state ? 0 : info.sender);
  } else {
    const std::optional<int> index = IntAt(arguments, 0);
    const std::optional<float> time = FloatAt(arguments, 1), relay = FloatAt(arguments, 2);
    const std::optional<bool> state = BoolAt(arguments, 3);
    if (!index || !time || !relay || !state || !fromMaster) return true;
    SetCurrentState(*index, *time, *relay, *state);
  }
  return true;
}

// --- The trigger ------------------------------------------------------------------------------------------------

void PickupItemTrigger::GeneratePickUpItem(Ref<SceneObject> spawn, int itemType, int id) {
  spawnTransform = std::move(spawn);
  // The number is the enum's value: 0 for gold, 1 for cash.
  pickupItemInfo.pickupItemType = static_cast<PickupItemType>(itemType);
  spawnID = id;
  isTrigger = true;
}

void PickupItemTrigger::OnEnable() {
  // Each time the part is shown it is armed again, with no pick of the local player pending.
  isTrigger = true;
  isMineTrigger = false;
}

void PickupItemTrigger::OnDisable() {
  // Runs whatever switched the part off; SendActiveItem sorts out the local player's own pick.
  if (relay) relay->SendActiveItem(false);
}

void PickupItemTrigger::OnTriggerEnter(Collider& other) {
  if (!isTrigger) return;
  if (!other.Object().HasTag("Player")) return;
  // The collider may belong to a part of the car, while the network view is looked up on the car's
  // root.
  SceneObject& root = other.Object().Root();
  Ref<realtime::NetworkView> carView = root.Get<realtime::NetworkView>();
  const bool offline = !PickupItemManager::InRoom();
  if (!carView && !offline) return;
  // Offline a car may have no network view, so ownership is asked of the local car instead.
  const bool mine = offline ? local_car::IsMine(root) : carView->IsMine();
  // Every client bursts the confetti; only the player who drove in hears it.
  if (Ref<PickupItemUISystem> ui = PickupItemUISystem::Instance()) {
    if (relay && relay->confettiEffect) {
      const Vec3 at = relay->confettiEffect->Position();
      ui->ShowConfetti(at.x, at.y, at.z, mine);
    }
  }
  // Disarmed at the first car, whoever drives it, so a car's further colliders do not repeat the
  // confetti or the pick. The room's next show or hide arms it again.
  isTrigger = false;
  if (mine) {
    // Set before the event, because the manager's handler switches this object off at once and the
    // hide is sent only if the flag is already there.
    isMineTrigger = true;
    pickupItemEvent.Raise(*this);
  }
}

}  // namespace zt
