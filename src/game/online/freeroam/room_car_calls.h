#pragma once

#include "engine/base/ref.h"

namespace zt {

class EmoteSyncer;
namespace realtime {
class NetworkView;
}

/// The horn, siren and emote calls that a player's own car sends to its room; their receivers on every copy of the
/// car (`HornSyncer`, `SirenSyncer`, `EmoteSyncer`) play them, so that everybody hears and sees them from that car.
/// The network component of a room's car carries it; only the own car sends.
class RoomCarCalls {
 public:
  static constexpr float kEmoteSpamLimit = 7;  ///< The emote time above which emotes are switched off.

  virtual ~RoomCarCalls() = default;

  void SendHornPlayRpc();
  void SendHornStopRpc();
  void SendSirenPlayRpc(int id);
  void SendSirenStopRpc(int id);
  void SendSirenOpenCloseRpc(bool on);
  /// The emote rule: above the spam limit emotes are switched off; otherwise the own car shows the current emote to
  /// all unless its bubble still shows one. Every try counts toward the limit.
  void SendEmoteRpc();

  /// The calls of the local player's car in a room; none without one.
  static RoomCarCalls* Local();

 protected:
  /// The car's network view; the calls go only when it is the local player's.
  virtual Ref<realtime::NetworkView> CallView() const = 0;
  virtual Ref<EmoteSyncer> Bubble() const = 0;
};

}  // namespace zt
