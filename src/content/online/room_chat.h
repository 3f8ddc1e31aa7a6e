#pragma once

namespace zt {

class SceneObject;

/// The online city's talk between players: the chat panel with its button, unseen counter and newest-line popup,
/// the players panel with its rows, the report dialog, and the join and leave banners, all on `canvas`; their
/// components go on `services`.
void AddRoomChat(SceneObject& canvas, SceneObject& services);
/// Registers the templates of a chat line and of a players panel row.
void RegisterRoomChatRows();

}  // namespace zt
