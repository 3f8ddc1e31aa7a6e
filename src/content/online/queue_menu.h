#pragma once

namespace zt {

class AuthenticationRelay;
class SceneObject;
struct MainMenu;

namespace kit {
struct Node;
}

/// The matchmaking screen: a button for each queued mode whose scenes exist, the search with its clock, the party of
/// the two-against-two battle royale, and the way out of the queue. Its entry goes on the online screen only when
/// some queued mode can be played.
void AddQueueMenu(MainMenu& menu, SceneObject& services, AuthenticationRelay& relay, kit::Node& onlineScreen);

}  // namespace zt
