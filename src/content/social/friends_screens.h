#pragma once

namespace zt {

class SceneObject;

/// The pool of a team's friend rows: a friend row to invite from, without the way to remove the friend.
inline constexpr const char* kPartyFriendRow = "PartyFriendPanel";

/// Registers the friends: the menu's friends screen (the list, the requests, the search and the profiles), the
/// request popup, the popups of joining a friend's room, the profile screen, and the rows of their pools.
void AddFriends();

/// The city's request popup, with the small popup that tells the answer to the player's own requests.
void AddRoomFriendRequests(SceneObject& canvas);

/// The presence of a scene that has no friends screen; `openLevel` marks a career level's scene.
void AddPresence(SceneObject& services);

}  // namespace zt
