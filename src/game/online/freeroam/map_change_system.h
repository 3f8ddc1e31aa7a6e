#pragma once

#include <optional>
#include <vector>

#include "game/data/constants.h"
#include "game/online/net/lobby.h"

namespace zt {

class Routine;
class Selectable;

/// A drive-in gate of the city that takes the local player alone to the other city: asked and answered yes, it
/// leaves the room, joins an open running room of the other city that has a free place, or makes one, and loads that
/// city through the loading screen. Its room callbacks act only on a trip of its own.
class MapChangeSystem : public Lobby {
 public:
  static constexpr float kSlowEnough = 50;   ///< km/h: a faster car is not asked.
  static constexpr float kRefusalPause = 5;  ///< Seconds of game time that the gate stays silent after a no.
  static constexpr int kMostPlayersJoined = 4;  ///< Rooms with more players are passed over.
  static constexpr uint8_t kRoomPlayers = 6;

  Ref<SceneObject> questionDialog;
  Ref<SceneObject> transition;  ///< Shown while the player travels.
  std::vector<Ref<Selectable>> _buttons;  ///< Locked once the trip starts.
  bool _ready = true;
  bool _isComingFromMapChanger = false;
  Weather _newWeather = Weather::Day;

  /// The own car entered the gate.
  void TriggerCollider();
  void ChangeMap();
  void RefuseToChangeMap();
  /// The map the gate leads to: the other city of the one that is loaded.
  static Weather GetWeather();
  /// The first listed room of map `wt` that runs its city, has no password and has a free place to spare.
  static std::optional<realtime::RoomInfo> GetSuitableRoom(Weather wt);

  void HandleRoomJoined() override;
  void HandleCreateRoomFailed() override;
  void HandleJoinRoomFailed(int code, const std::string& message) override;

 private:
  static Routine InitiateStuff(Ref<MapChangeSystem> self, Weather wt);
  static Routine Readify(Ref<MapChangeSystem> self);
};

/// The gate's trigger, under its `MapChangeSystem`, for the city of `mapType`: in the other city it removes itself.
class MapChangeSystemCollider : public Component {
 public:
  MapType mapType = MapType::OceanCity;
  Ref<MapChangeSystem> _mapChangeSystem;

 protected:
  void OnStart() override;
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace zt
