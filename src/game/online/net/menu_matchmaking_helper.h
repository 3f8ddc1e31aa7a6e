#pragma once

#include <string>
#include <vector>

#include "engine/base/event.h"
#include "engine/scene/component.h"
#include "game/backend/room_records.h"

namespace zt {

class AuthenticationRelay;
class Image;
class MatchmakingSystem;
class OBRMenuLobbyUI;
class Routine;
class Text;
class Toggle;

/// The queue screen of the menu: the mode buttons, the player's own and the party partner's name and picture, the
/// searching view and the way out of the queue.
class MenuMatchmakingHelper : public Component {
 public:
  Ref<MatchmakingSystem> matchmakingSystem;
  Ref<AuthenticationRelay> authScript;
  std::vector<Ref<SceneObject>> buttonObjects;  ///< The mode buttons.
  std::string mode;                             ///< The queued room type.
  Ref<SceneObject> backButton;
  Ref<SceneObject> profilePictureObject;
  Ref<SceneObject> obr2V2MainObject;  ///< The two-against-two party screen.
  Ref<SceneObject> startButt;
  std::vector<Ref<SceneObject>> willBeDisabledObjects;  ///< Hidden while queued.
  Ref<Toggle> OBRSingleToggle;
  Ref<SceneObject> startAlone;  ///< START ALONE's row, offered with the modes.
  bool onQueue = false;
  Ref<SceneObject> searchingMatch;
  Ref<SceneObject> searchingMatchChild;
  /// The search's heading, and the two that stand in its place while a party waits for its leader's START: the
  /// leader's and his mate's.
  Ref<SceneObject> searchingTitle, partyReadyTitle, leaderAwaitedTitle;
  /// The battle royale's time in its lobby, which a party starts counting with its search, at the leader's START.
  Ref<OBRMenuLobbyUI> lobbyClock;
  Ref<SceneObject> otherObj;  ///< The partner's view.
  Ref<Image> ownerProfil, otherProfil;
  Ref<Text> ownerName, otherName, playerCount;
  Ref<Text> title;  ///< Names the queued mode, and says "MATCHMAKING" while none is.
  /// Raised when the queue view is entered while its screen is closed, as for a friend who accepted a party: the
  /// menu opens the screen.
  Event<> viewWanted;

  static constexpr float kPictureShiftX = 69.2f, kPictureShiftY = -88.4f;  ///< Where the own picture moves in the queue.

  void GetInQueue(const std::string& queuedMode) { GetInQueue(queuedMode, false); }
  /// Enters the queue view of a room type and, unless `onlyUI`, starts the search; connects first when needed.
  void GetInQueue(const std::string& queuedMode, bool onlyUI);
  void LeaveQueue();
  /// Shows the party partner of a backend room.
  void UpdateRoomUI(const GenericRoomResponse::Room& room);
  /// The two-against-two queue view without a search, for a player who accepted a party invitation.
  void PrepareForSearch();

  void ShowStartButton();
  void HideStartButton();
  void ShowSearching();
  /// A party that has not started its search: its count without a clock, and what it waits for.
  void ShowPartyWaiting(bool leader);

 protected:
  void OnEnable() override;

 private:
  Routine QueueWhenConnected(std::string queuedMode);
  void ShowTitle(std::string_view english);
  bool pictureMoved_ = false;
};

}  // namespace zt
