#pragma once

#include <string>
#include <vector>

#include "engine/base/event.h"
#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "game/core/singleton.h"
#include "platform/realtime/realtime_value.h"

namespace zt {

class JoinedText;
class Routine;
class SceneObject;

/// The game's raised-event codes. Values travel as bytes; modes share codes, so each handler takes only its own.
enum class EEventType : uint8_t {
  QuestionData = 1,
  SelectionInfo = 2,
  TimesUp = 3,
  RoundOver = 4,
  EndData = 5,
  Invite = 6,
  InviteResponse = 7,
  SendQuizEmote = 8,
  SendMessage = 10,
  DuelStart = 12,
  R_Init = 13,
  R_PlayerLoaded = 14,
  R_LeaveRoom = 15,
  R_RoomSettings = 16,
  R_StartGameCountdown = 17,
  R_StopGameCountdown = 18,
  R_StartGame = 19,
  R_ChatMessage = 21,
  R_StartTyping = 22,
  R_StopTyping = 23,
  R_CollisionInfo = 25,
};

/// The online city's scene manager: marks the room as running, spawns the master's own car, takes the spawn pose and
/// the ghosting table that the room's cars send to an arriving player, frees memory as players come and go, and
/// tells the online city which object is the local player's car.
class NetworkManager : public SingletonBehaviour<NetworkManager> {
 public:
  /// Actions of the scene, run when the connection drops.
  Event<> onDisconnectedFromRelayEvent;
  Ref<SceneObject> carHolder;  ///< The master's own car, spawned here.
  Ref<JoinedText> joinedText;  ///< The "has joined the game" notice.

  /// The local player's car: the one set, else the registry's car of the local realtime name; empty when none.
  Ref<SceneObject> localCar() const;
  void SetLocalCar(Ref<SceneObject> car) { localCr_ = std::move(car); }

  /// Whether the own car was spawned in this scene, from a pose or at a spawn point.
  bool HasSpawned() const { return spawned_; }

 protected:
  void OnWake() override;
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Received(uint8_t code, const realtime::Value& content, int sender);
  void Disconnected();
  SceneObject* SpawnOwnCar(Vec3 position, Quat rotation);
  static Routine ResumeQueue(Ref<NetworkManager> self);
  static Routine CleanUpMemory(Ref<NetworkManager> self);

  Ref<SceneObject> localCr_;
  bool listening_ = false;
  bool spawned_ = false;
};

/// Makes the own car, `Database.CurrentCar` (else the first car), through the room's session so that every member has
/// it, and hands it to the driving services. Null when it could not be made.
SceneObject* SpawnOwnRoomCar(Vec3 position, Quat rotation);
/// The same with the car `id` in place of the profile's current car, which stays as it is.
SceneObject* SpawnOwnRoomCar(Vec3 position, Quat rotation, std::string id);

/// Two flags of the local player in a city scene, and whether he may take a drag race.
class PlayerManagerInGame : public Component {
 public:
  bool isCharacter = false;  ///< On foot.
  bool isMods = false;       ///< Waiting in the matchmaking queue.

  static Ref<PlayerManagerInGame> Instance() { return instance_; }
  bool IsReadyForDragRace() const;

 protected:
  void OnWake() override;
  void OnDestroy() override;

 private:
  static inline Ref<PlayerManagerInGame> instance_;
};

}  // namespace zt
