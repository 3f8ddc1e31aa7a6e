#pragma once

#include <string>

#include "game/online/net/relay_callbacks.h"
#include "game/online/ranked/online_ranked_race_state.h"

namespace zt {

class Routine;

/// The ranked race's handshake over the relay: spawns the own car, lets the master and the other player agree on
/// when the intro and the race start, spreads the match id, and carries the finish and time-out reports. A message
/// is believed only from whom it may come: the master's (0, 1, 5) only from the master, a report about a racer (3, 4)
/// only from that racer. Passive in the bot race.
class OnlineRankedRaceRelayController : public RelayCallbacks {
 public:
  /// The match id of the race: made by the master at race start and sent with event 5.
  std::string guidID;

  static Ref<OnlineRankedRaceRelayController> Instance();

  /// Master only: event 0 [own name, state] to the other player.
  void SendReadyToOther(OnlineRankedRacePlayerState state);
  /// Event 3 [own name, state] to the master, and the own racer record marked ready.
  void SendReadyToMaster(OnlineRankedRacePlayerState playerState);
  /// Event 4 [name, state] to all, the sender included; a finish adds the seconds the own race clock shows.
  void SendUpdatePlayerInfoEvent(const std::string& playerName, OnlineRankedRacePlayerState state);
  /// Master only: a new match id, kept and sent with event 5.
  void SendGuidIDEvent();

  /// What a received event does once its sender has been checked; also the way in-process tests deliver one.
  void Receive(uint8_t code, const realtime::Value& content, int sender);

 protected:
  void OnWake() override;
  void OnStart() override;
  void OnDestroy() override;
  void OnEvent(uint8_t code, const realtime::Value& content, int sender) override;
  void OnPlayerEnteredRoom(const realtime::Player& player) override;
  void OnPlayerLeftRoom(const realtime::Player& player) override;

 private:
  void Raise(OnlineRankedRaceEvent code, realtime::ValueArray content, realtime::Target target);
  void AnswerMaster(std::string masterName, OnlineRankedRacePlayerState state);
  static Routine WaiterCar(Ref<OnlineRankedRaceRelayController> self);
  static Routine PlayerInfoWaiter(Ref<OnlineRankedRaceRelayController> self, std::string masterName,
                                  OnlineRankedRacePlayerState state);

  static inline Ref<OnlineRankedRaceRelayController> instance_;
  bool botMode_ = false;
};

}  // namespace zt
