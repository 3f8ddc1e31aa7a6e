/*
 * Holds the record that drag race messages carry, turns it to and from JSON, and answers who may
 * send it and who won. The sender fills the record and writes it with `ToJsonText`; the receiver
 * reads it with `Parse` and asks `MaySend` before believing it. Each racer's finish is written by
 * `SetFinish`, from which `Winner` follows.
 */
#include "game/online/freeroam/drag_race_rpc_info.h"

#include <array>

#include "engine/base/json_fields.h"

namespace zt {

std::string_view DragRaceRPCTypeName(DragRaceRPCType type) {
  static constexpr std::array<std::string_view, 6> kNames = {"RaceRequest", "RaceRequestAnswer", "RaceStart",
                                                             "RaceFinish",  "RaceQuit",          "FinishTime"};
  // The type may come from a received integer. Going through `size_t` makes a negative value huge,
  // so one comparison covers both ends: -1 and 6 both give "Unknown".
  const auto index = static_cast<size_t>(type);
  return index < kNames.size() ? kNames[index] : std::string_view("Unknown");
}

// The two finish times are not parameters; they keep `kNotFinished` until `SetFinish` writes them.
DragRaceRPCInfo::DragRaceRPCInfo(std::string sID, std::string rID, int sT, int rT, std::string sL, std::string rL,
                                 DragRaceRPCType rType, bool rAnswer, float startTimer, float sFS, float rFS, bool sF,
                                 bool rF)
    : sendRequestPlayerID(std::move(sID)),
      receivePlayerID(std::move(rID)),
      sendRequestPlayerTitle(sT),
      receivePlayerTitle(rT),
      sendRequestPlayerLevel(std::move(sL)),
      receivePlayerLevel(std::move(rL)),
      rpcType(rType),
      requestAnswer(rAnswer),
      dragRaceStartTimer(startTimer),
      sendFinishSpeed(sFS),
      receiveFinishSpeed(rFS),
      sendRequestFinished(sF),
      receivePlayerFinished(rF) {}

// The strings are the keys in the message text, so renaming one breaks the exchange with players
// whose program still has the old key.
void DragRaceRPCInfo::Fields(JsonFields& f) {
  f("sendRequestPlayerID", sendRequestPlayerID);
  f("receivePlayerID", receivePlayerID);
  f("sendRequestPlayerTitle", sendRequestPlayerTitle);
  f("receivePlayerTitle", receivePlayerTitle);
  f("sendRequestPlayerLevel", sendRequestPlayerLevel);
  f("receivePlayerLevel", receivePlayerLevel);
  f("rpcType", rpcType);
  f("requestAnswer", requestAnswer);
  f("dragRaceStartTimer", dragRaceStartTimer);
  f("sendRequestPlayerFinishTime", sendRequestPlayerFinishTime);
  f("receivePlayerFinishTime", receivePlayerFinishTime);
  f("sendFinishSpeed", sendFinishSpeed);
  f("receiveFinishSpeed", receiveFinishSpeed);
  f("sendRequestFinished", sendRequestFinished);
  f("receivePlayerFinished", receivePlayerFinished);
}

bool DragRaceRPCInfo::MaySend(std::string_view player) const {
  if (player.empty()) return false;
  switch (rpcType) {
    case DragRaceRPCType::RaceRequest:
    case DragRaceRPCType::RaceStart:
      return player == sendRequestPlayerID;
    case DragRaceRPCType::RaceRequestAnswer:
      // If A challenges B, only B can say yes for B, but a no may come from A as well.
      return requestAnswer ? player == receivePlayerID : Names(player);
    case DragRaceRPCType::RaceQuit:
    case DragRaceRPCType::FinishTime:
      return Names(player);
    case DragRaceRPCType::RaceFinish:
      return false;
  }
  // Reached when the received number matches none of the types; such a record is refused.
  return false;
}

const std::string& DragRaceRPCInfo::Winner() const { return RequesterWon() ? sendRequestPlayerID : receivePlayerID; }

// One flag picks the side for all three values, so a time cannot end up beside the other racer's
// speed.
void DragRaceRPCInfo::SetFinish(bool requester, float time, float speed, bool finished) {
  (requester ? sendRequestPlayerFinishTime : receivePlayerFinishTime) = time;
  (requester ? sendFinishSpeed : receiveFinishSpeed) = speed;
  (requester ? sendRequestFinished : receivePlayerFinished) = finished;
}

std::string DragRaceRPCInfo::ToJsonText() const { return ToJson(*this).Dump(); }

std::optional<DragRaceRPCInfo> DragRaceRPCInfo::Parse(std::string_view text) {
  return TryFromJsonText<DragRaceRPCInfo>(text);
}

}  // namespace zt
