#pragma once

#include <optional>
#include <string>

#include "engine/scene/component.h"
#include "game/online/net/room_properties.h"
#include "platform/realtime/network_views.h"

namespace zt {

class NameSyncer;

/// The parking race's part of every networked car, the own one and the opponent's copy: it takes the remote calls
/// that the race controller sends through its car, and registers the car with its name plate. A call is believed
/// only from the owner of the car it arrives on.
class ParkingRaceSyncer : public Component, public realtime::RemoteCallReceiver {
 public:
  std::optional<PlayerInfo> myInfo;
  Ref<NameSyncer> nameSyncer;

  bool OnRemoteCall(std::string_view method, const realtime::ValueArray& arguments,
                    const realtime::MessageInfo& info) override;

  /// The stop order of a call's argument, or nothing when it is no array of integers.
  static std::optional<std::vector<int>> OrderOf(const realtime::Value& value);

 protected:
  void OnWake() override;
  void OnStart() override;
  void OnDisable() override;

 private:
  bool IsOwnCar() const;
  void ParkingPlayerNameSerializeee(const std::string& name, const realtime::MessageInfo& info);
  static Routine DelayedStart(Ref<ParkingRaceSyncer> self);
};

}  // namespace zt
