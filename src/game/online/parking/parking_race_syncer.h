#pragma once

#include <optional>
#include <string>

#include "engine/scene/component.h"
#include "game/online/freeroam/room_car_calls.h"
#include "game/online/net/room_properties.h"
#include "platform/realtime/network_views.h"

namespace zt {

class EmoteSyncer;
class GameEvent;
class GameEventListener;
class NameSyncer;
class Routine;

/// The parking race's part of every networked car, the own one and the opponent's copy: it takes the remote calls
/// that the race controller sends through its car, registers the car with its name plate, puts it on the race cars'
/// layer, and sends the own car's horn, siren and emote calls. A call is believed only from the owner of the car it
/// arrives on.
class ParkingRaceSyncer : public Component, public realtime::RemoteCallReceiver, public RoomCarCalls {
 public:
  std::optional<PlayerInfo> myInfo;
  Ref<EmoteSyncer> emoteSyncer;
  Ref<NameSyncer> nameSyncer;
  Asset<GameEvent> onShowQuizEmote, playNetworkHorn, stopNetworkHorn;
  /// The own car's listeners under "Serializer(Clone)/Listeners", bound to the emote and horn calls.
  std::vector<Ref<GameEventListener>> listeners;

  void InitializeListeners();

  bool OnRemoteCall(std::string_view method, const realtime::ValueArray& arguments,
                    const realtime::MessageInfo& info) override;

  /// The stop order of a call's argument, or nothing when it is no array of integers.
  static std::optional<std::vector<int>> OrderOf(const realtime::Value& value);

 protected:
  Ref<realtime::NetworkView> CallView() const override { return Get<realtime::NetworkView>(); }
  Ref<EmoteSyncer> Bubble() const override { return emoteSyncer; }
  void OnWake() override;
  void OnStart() override;
  void OnDisable() override;

 private:
  bool IsOwnCar() const;
  /// The opponent's copy wears the customization of its owner's summary "data", checked before use.
  void DressOpponentCar(int owner);
  void ParkingPlayerNameSerializeee(const std::string& name, const realtime::MessageInfo& info);
  static Routine DelayedStart(Ref<ParkingRaceSyncer> self);
};

}  // namespace zt
