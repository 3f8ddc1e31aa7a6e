#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/event.h"
#include "engine/scene/component.h"

namespace zt {

namespace realtime {
struct Value;
}

/// The state of one player of a battle royale match, as the registry keeps it. It travels as its integer value in
/// the out-report (event 152) and in the screens' status event.
enum class OBRGameStatus : int32_t {
  None = 0,        ///< Carried by the end-of-rounds report of a player still in the zone; never stored by it.
  Default = 1,     ///< Not used.
  Waiting = 2,     ///< The player's car has been created; the first status of every record.
  Playing = 3,     ///< The countdown is over and the player is in the match.
  Finish = 4,      ///< The player's car fell off the arena.
  TimeOut = 5,     ///< The player's car was outside the safe zone at a deadline.
  Disconnect = 6,  ///< The player left the room.
  Ready = 7,       ///< The start has been agreed.
};
std::string_view StatusName(OBRGameStatus status);
/// Finish, TimeOut or Disconnect: the player is out for good.
bool IsOut(OBRGameStatus status);
/// A state that a player may report about himself in event 152: None, Finish or TimeOut; nothing otherwise.
std::optional<OBRGameStatus> ReportedStatusOf(const realtime::Value& value);

/// The raised-event codes of the battle royale; all reliable, none kept in the room.
enum class OBRRaiseEventType : uint8_t {
  GameStart = 151,            ///< Master to all, no content: the start is agreed.
  TimeOut = 152,              ///< Each player about himself to all: [own name, in-zone flag, state].
  ReadyToOther = 153,         ///< Master to the others, no content: every car is registered.
  ReadyToMaster = 154,        ///< The others to the master: [own name].
  FinishTeamMatchGame = 155,  ///< The winner of a team match to all: [own name, own team id].
  StartGameTime = 156,        ///< Master to all: [network time at sending, double].
  DistanceInfo = 157,         ///< Solo, last round: [own distance to the last zone's centre, own car's view id].
};

/// One player of the match: the registry's record, keyed by the owner's realtime name.
struct OBRPlayerInfo {
  std::string playerName;
  int playerViewId = 0;        ///< The network view id of the player's car.
  std::string playerIconName;  ///< The profile icon of the result rows; "" shows icon "0".
  Ref<SceneObject> playerCar;
  OBRGameStatus playerGameStatus = OBRGameStatus::Waiting;
  int teamID = -1;  ///< 1 or 2 in the team match, -1 in the solo match.

  OBRPlayerInfo() = default;
  OBRPlayerInfo(std::string name, int viewId, std::string iconName, Ref<SceneObject> car, OBRGameStatus status,
                int team)
      : playerName(std::move(name)),
        playerViewId(viewId),
        playerIconName(std::move(iconName)),
        playerCar(std::move(car)),
        playerGameStatus(status),
        teamID(team) {}
};

/// A car component's announcement of a new record.
using OBRNewInfo = Event<const OBRPlayerInfo&>;
/// An out-report as the screens hear it: the player it is about and his reported state.
using OBRPlayerInfoEvent = Event<const std::string&, OBRGameStatus>;

namespace obr {

/// The preference "OBR_MODE" holds "OBR" for the solo match; anything else, an empty value too, is the team match.
bool IsTeamMatch();

}  // namespace obr

}  // namespace zt
