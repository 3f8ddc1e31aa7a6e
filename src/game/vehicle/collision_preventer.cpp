/*
 * Ghosting is kept as a table of names and carried out as ignored pairs of colliders. SendIgnore
 * sends a change from the player's own car, OnRemoteCall checks its form and finds the sender's
 * name, and IgnorePlayerSendRPC edits PreventDict and applies the table again. Because physics
 * knows colliders and not names, a changed car must have its colliders gathered anew before the
 * table is reapplied. CollisionPreventers links the two sides and is refreshed before pairs are
 * looked up.
 */
#include "game/vehicle/collision_preventer.h"

#include "engine/base/log.h"
#include "engine/base/ordered_map.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "game/online/freeroam/players.h"
#include "game/online/net/message_sender.h"
#include "game/online/net/relay_client.h"
#include "platform/realtime/realtime_client.h"

namespace zt {

// Nothing is cached: each call searches the scene, inactive objects included, and callers must
// expect null.
Ref<CollisionPreventionSystem> CollisionPreventionSystem::Instance() {
  return FindComponent<CollisionPreventionSystem>(Inactive::Include);
}

void CollisionPreventionSystem::RefreshVariables() {
  // The names are collected first because erasing from the map inside the loop over it could upset
  // the iteration.
  std::vector<std::string> gone;
  for (const auto& [name, preventer] : CollisionPreventers) {
    if (!preventer) gone.push_back(name);
  }
  for (const std::string& name : gone) CollisionPreventers.erase(name);
  if (!Players::allPlayers) return;
  for (const PlayerInfo& player : *Players::allPlayers) {
    if (!player.playerObj) continue;
    if (Ref<CollisionPreventer> preventer = player.playerObj->Root().Get<CollisionPreventer>()) {
      CollisionPreventers[player.playerName] = preventer;
    }
  }
}

// The system can disappear during either wait, so the reference is tested again after both.
Routine CollisionPreventionSystem::CheckWithDelay(Ref<CollisionPreventionSystem> system) {
  co_await Seconds(1);
  if (!system) co_return;
  system->RefreshVariables();
  co_await Seconds(2);
  if (system) system->CheckCollisionPreventions();
}

void CollisionPreventionSystem::Register(const std::string& username, CollisionPreventer& preventer) {
  CollisionPreventers[username] = &preventer;
}

void CollisionPreventionSystem::PreventCollision(const std::string& username1, const std::string& username2,
                                                 bool prevent) {
  RefreshVariables();
  const auto first = CollisionPreventers.find(username1);
  const auto second = CollisionPreventers.find(username2);
  // A name without a car here is passed over quietly. Its entry stays in PreventDict, so a later
  // pass over the table can still apply it.
  if (first == CollisionPreventers.end() || second == CollisionPreventers.end()) return;
  if (!first->second || !second->second) return;
  // Every collider of one car is paired with every one of the other: 4 and 5 make 20 calls. With
  // `prevent` false the same walk makes the pairs collide again.
  for (const Ref<Collider>& b : second->second->colliders) {
    for (const Ref<Collider>& a : first->second->colliders) {
      if (a && b) Physics::IgnoreCollision(*a, *b, prevent);
    }
  }
}

// The caller must have taken its own entry out of PreventDict first, or the pair stays ghosted. If
// Ann and Bob list each other and Ann withdraws, Bob's list still names Ann, so their cars keep
// passing through each other until Bob withdraws too.
void CollisionPreventionSystem::RemoveBlock(const std::string& username1, const std::string& username2) {
  const auto lists = [&](const std::string& who, const std::string& whom) {
    const auto found = PreventDict.find(who);
    return found != PreventDict.end() &&
           std::find(found->second.begin(), found->second.end(), whom) != found->second.end();
  };
  if (lists(username1, username2) || lists(username2, username1)) return;
  PreventCollision(username1, username2, false);
}

// This pass only switches ignoring on. Deleting an entry and calling it does not bring collisions
// back; RemoveBlock does that.
void CollisionPreventionSystem::CheckCollisionPreventions() {
  RefreshVariables();
  for (const auto& [name, ghosted] : PreventDict) {
    for (const std::string& other : ghosted) PreventCollision(other, name, true);
  }
}

bool CollisionPreventionSystem::ReceiveTable(const OrderedMap<std::string, std::vector<std::string>>& table,
                                             bool fromMasterClient) {
  if (!fromMasterClient) {
    Log::Warning("A ghost table that the master client did not send was refused");
    return false;
  }
  PreventDict = table;
  CheckCollisionPreventions();
  return true;
}

void CollisionPreventer::OnStart() {
  // The colliders come before the registration, so that whoever finds this preventer in the system
  // finds its list filled.
  GetColliders();
  if (Ref<CollisionPreventionSystem> system = CollisionPreventionSystem::Instance(); system && !ownerName.empty()) {
    system->Register(ownerName, *this);
  }
}

void CollisionPreventer::GetColliders() {
  colliders.clear();
  for (const Ref<Collider>& collider : Object().GetAllInChildren<Collider>(Inactive::Include)) {
    // Triggers are left out, so ghosting does not touch a car's trigger volumes.
    if (!collider->IsTrigger()) colliders.push_back(collider);
  }
}

bool CollisionPreventer::IgnorePlayerSendRPC(const std::string& username, const std::string& blockedUsername,
                                             bool block, const std::string& sender) {
  if (username != sender) {
    Log::Warning("A ghosting call for {} from {} was refused", username, sender);
    return false;
  }
  Ref<CollisionPreventionSystem> system = CollisionPreventionSystem::Instance();
  if (!system) return false;
  system->RefreshVariables();
  // The first call for a user creates an empty list here.
  std::vector<std::string>& list = system->PreventDict[username];
  if (block) {
    if (std::find(list.begin(), list.end(), blockedUsername) == list.end()) list.push_back(blockedUsername);
  } else {
    // The erasure has to precede RemoveBlock, which reads the same list to decide whether the pair
    // may collide again.
    std::erase(list, blockedUsername);
    system->RemoveBlock(username, blockedUsername);
  }
  system->CheckCollisionPreventions();
  return true;
}

void CollisionPreventer::SendIgnore(SceneObject& car, const std::string& username, const std::string& blockedUsername,
                                    bool block) {
  // Called on another player's car, this sends nothing. The table is not changed here but where
  // the call arrives.
  if (Ref<realtime::NetworkView> view = car.Get<realtime::NetworkView>(); view && view->IsMine()) {
    view->Call(kIgnoreCall, realtime::CallTarget::All, {username, blockedUsername, block});
  }
}

bool CollisionPreventer::OnRemoteCall(std::string_view method, const realtime::ValueArray& arguments,
                                      const realtime::MessageInfo& info) {
  if (method == "ChangedMyCarViaVallet") {
    // Only the car's own player announces its change.
    if (const Ref<realtime::NetworkView> view = Get<realtime::NetworkView>(); view && info.sender == view->Owner())
      ChangedMyCarViaVallet(ownerName, info.sender);
    return true;
  }
  if (method != kIgnoreCall) return false;
  // The count and types are checked before the values are read. A malformed call still returns
  // true: the method was recognised, and the call is dropped.
  if (arguments.size() < 3 || !arguments[0].Is<std::string>() || !arguments[1].Is<std::string>() ||
      !arguments[2].Is<bool>() || !RelayClient::InRoom()) {
    return true;
  }
  // The name is resolved from the message's sender, not from the arguments, which gives
  // IgnorePlayerSendRPC something independent to compare `username` with.
  const std::optional<MessageSender> sender = MessageSender::Of(RelayClient::Client(), info.sender);
  if (!sender) return true;
  IgnorePlayerSendRPC(arguments[0].As<std::string>(), arguments[1].As<std::string>(), arguments[2].As<bool>(),
                      sender->name);
  return true;
}

void CollisionPreventer::ChangedMyCarViaVallet(const std::string& /*username*/, int /*relayViewOwnerID*/) {
  // The new car registers in the room's player registry a moment later; the table waits for it.
  GetColliders();
  if (Ref<CollisionPreventionSystem> system = CollisionPreventionSystem::Instance()) {
    StartRoutine(CollisionPreventionSystem::CheckWithDelay(system));
  }
}

}  // namespace zt
