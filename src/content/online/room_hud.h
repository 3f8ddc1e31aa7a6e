#pragma once

namespace zt {

class SceneObject;

/// The emote pictures and the emote button's template.
void RegisterRoomHudAssets();

/// What a city room adds to the driving screen `hud`, on the room's `canvas`: the horn heard by everybody, the siren
/// box and the emote wheel.
void AddRoomHud(SceneObject& canvas, SceneObject& hud);

/// The emote button and its fan of emotes, on `canvas`.
void AddEmoteWheel(SceneObject& canvas);

}  // namespace zt
