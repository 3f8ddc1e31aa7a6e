#pragma once

namespace zt {

class Scene;
class SceneObject;

namespace kit {
struct ModalNode;
}

/// The room's map vote: its panel on the online canvas, and the room menu's button that opens the poll for the room.
void AddMapVote(SceneObject& canvas, kit::ModalNode& roomMenu);
/// The drive-in gate to the other city, in the "map gate" lot of each city, with its question and its transition.
void AddMapGate(Scene& scene, SceneObject& canvas);
/// The online city's music, with the room menu's switch for it.
void AddCityMusic(SceneObject& services, kit::ModalNode& roomMenu);

}  // namespace zt
