#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/date_time.h"
#include "game/online/net/relay_callbacks.h"
#include "platform/realtime/network_views.h"
#include "platform/realtime/realtime_client.h"

namespace zt {

class Routine;
class Text;

/// The entry of the ranked race, on the menu's ranked panel: settles the placement rating, looks in the
/// rating-filtered lobby "customSqlLobby" for a room of a player of similar rating in three widening stages, else
/// opens a two-player room of its own and waits, and after a wait that depends on the rating gives up for the bot
/// race. When two players meet, the room's opener draws the map and sends it with the remote call "SetLevel", and
/// both load it with the ranked race over it.
class RankedMatching : public RelayCallbacks {
 public:
  static constexpr const char* kLobby = "customSqlLobby";
  static constexpr int kViewId = 22;  ///< The panel's scene view, the same on every client.
  static constexpr int kHalfWidths[] = {100, 300, 500};  ///< The rating window of each stage.

  int playerRating = 1000;
  int playerRankedMatches = 0;
  int wins = 0;
  bool placementDone = false;
  int filterMode = 0;  ///< The search stage, 0 to 2; never lowered.
  int lowerRange = 0, upperRange = 0;  ///< The open window of the stage.
  std::string lobbyFilter;
  int waitTime = 20;  ///< Game seconds before the bot race.
  std::string levelName;  ///< The map the opener sent.
  realtime::ValueTable PlayerProperties;
  /// The map scenes of the ranked race: a "SetLevel" names one of them or nothing, and the bot race takes one.
  std::vector<std::string> rankedMaps;
  int randomNumber = 0;
  Ref<SceneObject> searchingText;
  Ref<SceneObject> foundText;
  std::vector<Ref<SceneObject>> UIElements;

  void StartMatchmaking();
  void Disconnect();
  void SetLevel(const std::string& level);
  void Test();

  /// The filter of a stage: "C0 > lower AND C0 < upper AND C1=stage".
  static std::string Filter(int rating, int stage);
  /// The points that placement gives for the wins of the placement matches; other counts keep `points`.
  static int PlacementPoints(int wins, int points);
  /// The bot wait's range for a rating, in whole seconds [first, last].
  static std::pair<int, int> BotWait(int rating);
  /// The map of a draw from 0 to 99.
  static std::string MapOfDraw(int draw);
  /// The panel's line once a rival came into the own room, and once the own search joined a rival's room, in the
  /// player's language.
  static std::string FoundPlayerText(std::string_view nickname);
  static std::string FoundRoomText();

  /// Whether a listed room is one that this search, alone in its own room `own`, joins instead: another open room of
  /// two, with its opener alone, at the same stage and rating window. Of two openers who find each other's rooms,
  /// only the one whose room's name sorts later moves, so that they meet whenever they opened at the same moment.
  bool Joins(const realtime::RoomInfo& room, const std::string& own) const;

  /// The remote call "SetLevel", believed only from the room's master and only with a ranked map.
  void ReceiveSetLevel(const realtime::ValueArray& arguments, const realtime::MessageInfo& info);
  /// The template of the panel's network view.
  static constexpr const char* kViewTemplate = "Online/RankedMatchingView";

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnJoinedRoom() override;
  void OnJoinRandomFailed(int code, const std::string& message) override;
  void OnJoinRoomFailed(int code, const std::string& message) override;
  void OnRoomListUpdate() override;
  void OnPlayerEnteredRoom(const realtime::Player& player) override;

 private:
  /// Placement and the bot wait, from the profile as it is when the panel opens.
  void Settle();
  void OpenRoom();
  void MakeView();
  void Publish(bool rankPoint, bool league);
  void LoadMap(const std::string& map);
  static Routine ConnectAndSearch(Ref<RankedMatching> self);
  static Routine WidenSearchRange(Ref<RankedMatching> self);
  static Routine ActivateBotMode(Ref<RankedMatching> self);
  static Routine Waiter(Ref<RankedMatching> self);
  /// Leaves the own room for the other opener's `room`.
  static Routine JoinOtherOpener(Ref<RankedMatching> self, std::string room);
  bool searching_ = false;
  bool moving_ = false;  ///< On the way from the own room to another opener's.
};

/// The ranked panel's network view, made once the relay session exists: it carries the room's "SetLevel" to the
/// matching on its parent.
class RankedMatchingView : public Component, public realtime::RemoteCallReceiver {
 public:
  bool OnRemoteCall(std::string_view method, const realtime::ValueArray& arguments,
                    const realtime::MessageInfo& info) override;
};

/// How long the ranked search has run, as "mm:ss", while its panel is shown.
class RankSearchTimer : public Component {
 public:
  Ref<Text> timeText;
  DateTime enabledAt;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Tick();
};

}  // namespace zt
