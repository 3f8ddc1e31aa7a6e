#pragma once

namespace zt {

class AuthenticationRelay;
class RealtimeLobby;
class RealtimeLobbyHandler;
class SceneObject;
struct MainMenu;

namespace kit {
struct Node;
}

/// Lets a screen that opens over the room's panel, or over another screen that a later feature moved in front, come in
/// front of its siblings each time it shows, so that its buttons take the touches.
void ComesOnTop(SceneObject& screen);

/// The templates of the room browser's rows and the room lobby's member cards.
void RegisterRoomLobbyTemplates();

/// The room browser, opened from the online screen: the player-made rooms with their marks, a search, the selected
/// room's join and the password that a locked room asks for.
void AddRoomBrowser(MainMenu& menu, SceneObject& services, AuthenticationRelay& relay, RealtimeLobby& lobby,
                    kit::Node& onlineScreen);

/// The room lobby's chat: its panel, and the button in the room panel's `actions` that opens it.
void AddLobbyChat(MainMenu& menu, SceneObject& roomPanel, SceneObject& actions);

/// The popup of the invitations that friends send, into their city room or into a battle royale party.
void AddInvitationPopup(MainMenu& menu, SceneObject& services);

/// The members of the room panel: a card for each other member, with the master's kick button, and their cars in the
/// garage.
void AddRoomMembers(MainMenu& menu, SceneObject& members, SceneObject& panel, SceneObject& services,
                    RealtimeLobby& lobby);

/// The room's garage: the members' cars round the own one with their name plates, the invite button over the next
/// free place, and the invite list of the friends online that it and the room panel's INVITE open.
void AddGarageLobby(MainMenu& menu, RealtimeLobbyHandler& handler, SceneObject& panel);

}  // namespace zt
