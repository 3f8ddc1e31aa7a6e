#pragma once

#include <string>
#include <vector>

#include "game/online/freeroam/room_car_calls.h"
#include "game/online/net/relay_callbacks.h"
#include "game/online/net/room_properties.h"
#include "platform/realtime/network_views.h"

namespace zt {

class EmoteSyncer;
class GameEvent;
class GameEventListener;
class MainmapSyncer;
class MinimapSyncer;
class NameSyncer;
class Routine;

/// The network player component of every networked car in a city room, on its owner's client and on every copy.
/// It gives an arriving player a spawn pose and the ghosting table, announces the owner's name half a second after
/// the car starts, registers and dresses the car when a name arrives, and sends the own car's horn, siren and emote
/// calls. The car's stream adds it when the car is enabled in a city room.
class NwPlayerSyncer : public RelayCallbacks, public realtime::RemoteCallReceiver, public RoomCarCalls {
 public:
  static constexpr const char* kNameCall = "PlayerNameSerializeee";
  static constexpr float kAnnounceDelay = 0.5f;  ///< Seconds of game time after the car starts.

  PlayerInfo myInfo;  ///< Made by the name announcement.
  Ref<NameSyncer> nameSyncer;
  Ref<EmoteSyncer> emoteSyncer;
  Ref<MinimapSyncer> minimapSyncer;
  Ref<MainmapSyncer> mainmapSyncer;

  Asset<GameEvent> onShowQuizEmote;       ///< "Events/Quiz/onShowQuizEmote"
  Asset<GameEvent> onOpenCloseNameTexts;  ///< "Events/Realtime/OpenCloseNameTexts"
  Asset<GameEvent> playNetworkHorn;       ///< "Events/Realtime/Horn/playNetworkHorn"
  Asset<GameEvent> stopNetworkHorn;       ///< "Events/Realtime/Horn/stopNetworkHorn"
  Asset<GameEvent> onClickMap;            ///< "Events/Realtime/onClickMap"
  /// The listeners under the overlay's "Listeners"; the own car binds the five handlers to them.
  std::vector<Ref<GameEventListener>> listeners;

  /// Sends the ghosting table and a random spawn pose of the room's map to that player alone.
  void OnPlayerArrived(int actor);
  /// The name call: registers this car under its sender's room name and dresses it.
  void PlayerNameSerializeee(const realtime::MessageInfo& info);
  void InitializeListeners();

  void OpenCloseNamesTexts();
  void OnClickedToMiniMap();

  bool IsMine() const;
  bool OnRemoteCall(std::string_view method, const realtime::ValueArray& arguments,
                    const realtime::MessageInfo& info) override;

 protected:
  Ref<realtime::NetworkView> CallView() const override { return View(); }
  Ref<EmoteSyncer> Bubble() const override { return emoteSyncer; }
  void OnWake() override;
  void OnStart() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnEvent(uint8_t code, const realtime::Value& content, int sender) override;
  void OnPlayerEnteredRoom(const realtime::Player& player) override;

 private:
  static Routine DelayedStart(Ref<NwPlayerSyncer> self);
  /// Notes in the log, once, that another player's car has been seen to drive.
  static Routine WatchDriving(Ref<NwPlayerSyncer> self, Vec3 from);
  Ref<realtime::NetworkView> View() const;
  void CallOnView(std::string_view method, realtime::CallTarget target, realtime::ValueArray arguments = {});
  void EnableRegisteredCars();
  void DressRemoteCar(const realtime::Player& sender);
  /// Notes in the log what this car's plate and main-map marker show.
  void NoteDress(const std::string& name) const;
  /// The handlers in the order of the five events.
  std::vector<std::pair<Asset<GameEvent>, void (NwPlayerSyncer::*)()>> Bindings() const;

  bool registered_ = false;
};

}  // namespace zt
