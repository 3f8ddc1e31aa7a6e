#pragma once

#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace zt {

class JsonFields;

/// The kind of a drag race message; travels as an integer.
enum class DragRaceRPCType {
  RaceRequest = 0,        ///< From the requester.
  RaceRequestAnswer = 1,  ///< From the challenged player, or either racer's automatic decline.
  RaceStart = 2,          ///< From the requester, after its own placement.
  RaceFinish = 3,         ///< Kept in the numbering; no message carries it.
  RaceQuit = 4,           ///< From either racer.
  FinishTime = 5,         ///< From each racer when its own car crossed the line.
};

std::string_view DragRaceRPCTypeName(DragRaceRPCType type);

/// One drag race between a requester and a challenged player, as every message of it carries it. Players are named by
/// their realtime names; times are network seconds in single precision.
struct DragRaceRPCInfo {
  /// What a side that never crossed the line has for its time.
  static constexpr float kNotFinished = std::numeric_limits<float>::max();

  std::string sendRequestPlayerID;  ///< The requester.
  std::string receivePlayerID;      ///< The challenged player.
  int sendRequestPlayerTitle = 0;   ///< Reputation rank of the requester.
  int receivePlayerTitle = 0;       ///< Reputation rank of the challenged player; Rookie in a request.
  std::string sendRequestPlayerLevel;
  std::string receivePlayerLevel;  ///< Empty in a request.
  DragRaceRPCType rpcType = DragRaceRPCType::RaceRequest;
  bool requestAnswer = false;  ///< The challenged player accepted.
  float dragRaceStartTimer = 0;
  float sendRequestPlayerFinishTime = kNotFinished;
  float receivePlayerFinishTime = kNotFinished;
  float sendFinishSpeed = 0;     ///< km/h at the line.
  float receiveFinishSpeed = 0;  ///< km/h at the line.
  bool sendRequestFinished = false;
  bool receivePlayerFinished = false;

  DragRaceRPCInfo() = default;
  DragRaceRPCInfo(std::string sID, std::string rID, int sT, int rT, std::string sL, std::string rL,
                  DragRaceRPCType rType, bool rAnswer, float startTimer, float sFS, float rFS, bool sF, bool rF);

  void Fields(JsonFields& f);

  bool Names(std::string_view player) const { return player == sendRequestPlayerID || player == receivePlayerID; }
  /// Whether both records are of the same two racers in the same roles.
  bool SameRacers(const DragRaceRPCInfo& other) const {
    return sendRequestPlayerID == other.sendRequestPlayerID && receivePlayerID == other.receivePlayerID;
  }
  /// Whether `player` may have sent this record: a request and a start only from the requester, an acceptance only
  /// from the challenged player, a decline, a quit and a finish time from either racer.
  bool MaySend(std::string_view player) const;

  /// The winner's name: the challenged player only when strictly faster, so equal times go to the requester.
  const std::string& Winner() const;
  bool RequesterWon() const { return !(receivePlayerFinishTime < sendRequestPlayerFinishTime); }
  float WinnerTime() const { return RequesterWon() ? sendRequestPlayerFinishTime : receivePlayerFinishTime; }
  float WinnerSpeed() const { return RequesterWon() ? sendFinishSpeed : receiveFinishSpeed; }

  /// Writes one side's finish: the requester's when `requester`, else the challenged player's.
  void SetFinish(bool requester, float time, float speed, bool finished = true);

  std::string ToJsonText() const;
  /// Nothing when the text is no such record.
  static std::optional<DragRaceRPCInfo> Parse(std::string_view text);
};

}  // namespace zt
