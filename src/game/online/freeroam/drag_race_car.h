#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "platform/realtime/network_views.h"

namespace zt {

struct DragRaceRPCInfo;

/// The drag race's messages on every networked car of a drag race city: the own car sends them to the whole room,
/// itself included, and every car hands what it receives to the scene's `DragRaceTest`, once the relay's sender has
/// been found to be the racer whose message it is.
class DragRaceCar : public Component, public realtime::RemoteCallReceiver {
 public:
  static constexpr float kMostSpeed = 80;  ///< km/h from which a car takes no race.
  static constexpr float kStartDelay = 5;  ///< Network seconds from the start message to the start.

  /// The city scenes whose cars carry the component.
  static const std::vector<std::string>& DragRaceScenes();

  bool isRequestPlayer = false;  ///< The local player has a request out.

  /// The own car's component; empty when there is no own car or it carries none.
  static Ref<DragRaceCar> Own();
  /// What a player list row's drag race button does: when the local player is ready, the own car challenges that
  /// player. False when nothing was sent.
  static bool Challenge(const std::string& playerName, const std::string& playerIdnumber);

  void SendRaceRequest(const std::string& requestPlayerName, const std::string& requestPlayerID);
  void SendRaceRequestAnswer(const DragRaceRPCInfo& info, bool answer);
  void SendRaceStart(DragRaceRPCInfo& info);
  void SendRaceFinish(const DragRaceRPCInfo& info);
  void SendRaceQuit(const DragRaceRPCInfo& info);

  // The receivers of the five calls, each with the record's JSON; all five behave the same.
  void RPCSendRaceRequest(const std::string& json, const realtime::MessageInfo& info);
  void RPCSendRaceRequestAnswer(const std::string& json, const realtime::MessageInfo& info);
  void RPCSendRaceStart(const std::string& json, const realtime::MessageInfo& info);
  void RPCSendRaceFinish(const std::string& json, const realtime::MessageInfo& info);
  void RPCSendRaceQuit(const std::string& json, const realtime::MessageInfo& info);

  bool IsMine() const;
  bool OnRemoteCall(std::string_view method, const realtime::ValueArray& arguments,
                    const realtime::MessageInfo& info) override;

 private:
  void Send(std::string_view method, const DragRaceRPCInfo& info);
  /// Parses a received record and passes it on when its sender may have sent it.
  void Receive(const std::string& json, const realtime::MessageInfo& info);
};

}  // namespace zt
