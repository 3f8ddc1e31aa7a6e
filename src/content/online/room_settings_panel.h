#pragma once

namespace zt {

class SceneObject;
class OpenLobby;

/// The master's settings of a room in its room lobby: the city the room drives in, with that city's picture.
void AddRoomSettings(SceneObject& panel, OpenLobby& lobby);

}  // namespace zt
