#pragma once

#include <string>
#include <vector>

#include "engine/base/ordered_map.h"
#include "engine/scene/component.h"
#include "platform/realtime/network_views.h"

namespace zt {

class Collider;
class CollisionPreventer;
class Routine;

/// Who ghosted whom in a room: two players' cars drive through each other while either lists the other.
class CollisionPreventionSystem : public Component {
 public:
  static Ref<CollisionPreventionSystem> Instance();

  /// User name to the user names that this user ghosted, in the order they came.
  OrderedMap<std::string, std::vector<std::string>> PreventDict;
  OrderedMap<std::string, Ref<CollisionPreventer>> CollisionPreventers;

  /// Drops the preventers that are gone, then takes each registered player's car's preventer from the room's player
  /// registry.
  void RefreshVariables();
  void Register(const std::string& username, CollisionPreventer& preventer);
  void PreventCollision(const std::string& username1, const std::string& username2, bool prevent);
  void RemoveBlock(const std::string& username1, const std::string& username2);
  /// Applies the whole table to the cars that exist now.
  void CheckCollisionPreventions();
  /// Re-applies the whole table once new cars had time to register and gather their colliders: 1 s, a refresh, 2 s
  /// more. Hosted by whoever starts it.
  static Routine CheckWithDelay(Ref<CollisionPreventionSystem> system);
  /// Takes the table that the room's master client sends to a newcomer; from anyone else it is refused.
  bool ReceiveTable(const OrderedMap<std::string, std::vector<std::string>>& table, bool fromMasterClient);
};

/// On every networked car: its colliders, and the receiver of the ghosting remote calls.
class CollisionPreventer : public Component, public realtime::RemoteCallReceiver {
 public:
  /// [user name, blocked user name, block]: a player ghosts or unghosts another for everybody.
  static constexpr const char* kIgnoreCall = "IgnorePlayerSendRPC";

  /// Tells the whole room, from the own car `car`, that `username` ghosts `blockedUsername` or no longer does.
  static void SendIgnore(SceneObject& car, const std::string& username, const std::string& blockedUsername, bool block);

  std::vector<Ref<Collider>> colliders;
  std::string ownerName;  ///< The user name of the player whose car this is.

  void GetColliders();
  /// "IgnorePlayerSendRPC": `sender` is the room's name of the player who sent it. Only a player's own ghost list can
  /// change, so a call whose `username` is not its sender's is refused.
  bool IgnorePlayerSendRPC(const std::string& username, const std::string& blockedUsername, bool block,
                           const std::string& sender);
  void ChangedMyCarViaVallet(const std::string& username, int relayViewOwnerID);
  bool OnRemoteCall(std::string_view method, const realtime::ValueArray& arguments,
                    const realtime::MessageInfo& info) override;

 protected:
  void OnStart() override;
};

}  // namespace zt
