#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/ref.h"
#include "engine/scene/component.h"
#include "game/online/net/relay_callbacks.h"
#include "platform/realtime/network_views.h"

namespace zt {

class SceneObject;
class Text;

/// The one countdown panel of an open quest area, on every client.
class OnlineQuestSystem : public Component {
 public:
  /// The registered one; a second one that wakes while it lives removes its own object.
  static Ref<OnlineQuestSystem> Instance() { return instance_; }

  Ref<SceneObject> timerPanel;
  Ref<Text> timerText;
  bool isUITimerActive = false;
  float endTimer = 0;  ///< Network seconds at which the open area's time is up.

  void StartTimer(float endTime);
  /// The open area closed: the panel goes.
  void StopTimer();

 protected:
  void OnWake() override;
  void OnDestroy() override;

 private:
  void OnUpdate() override;

  static inline Ref<OnlineQuestSystem> instance_;
};

/// One quest area of the city: shown while open, with the list of the cars inside it, whose lowest view id is the
/// area's host. Its state reaches every client from the area's owner, the master, also clients that come later.
class OnlineQuestRelayArea : public Component, public realtime::RemoteCallReceiver {
 public:
  static constexpr const char* kStateCall = "RPCObjectStateListener";
  static constexpr const char* kEntryCall = "EnterExitAreaRPCListener";
  static constexpr float kOpenSeconds = 30;  ///< How long the countdown of an open area runs.

  Ref<SceneObject> areaObject;
  std::vector<int> enterAreaPlayerID;  ///< View ids of the cars inside, ascending once anyone is in.

  /// Opens or closes the area for everyone; only the area's owner can.
  void ManuelOnEnable();
  void ManuelOnDisable();
  void SendRPCObjectState(bool open);
  void SendEnterExitAreaRPC(int viewId, bool entered);
  /// This client only.
  void SetActiveTest(bool state);
  /// The host of the area: the lowest view id inside, or 0.
  int Host() const { return enterAreaPlayerID.empty() ? 0 : enterAreaPlayerID.front(); }
  bool IsOpen() const;

  bool OnRemoteCall(std::string_view method, const realtime::ValueArray& arguments,
                    const realtime::MessageInfo& info) override;

 private:
  void RPCObjectStateListener(bool open, float closeTime);
  void EnterExitAreaRPCListener(int viewId, bool entered);
};

/// The zone of a quest area: it tells the room when the own car comes in and goes out. Other players' cars are told
/// of by their own clients.
class OnlineQuestRelayAreaTrigger : public Component {
 public:
  Ref<OnlineQuestRelayArea> questArea;

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
};

/// When the city's next quest area opens: a network time in the room property "OnlineQuestTimer". At that time the
/// master opens one of `questArea` at random; when its countdown is up he closes it and sets the next time.
class OnlineQuestTimer : public Component, public realtime::RemoteCallReceiver {
 public:
  static constexpr const char* kProperty = "OnlineQuestTimer";
  static constexpr const char* kTimerCall = "TimerRPCListener";

  float extraQuestTimer = 10;  ///< Seconds from now to the start that `FindQuestTime` sets.
  float nextQuestPause = 90;   ///< Seconds from one area's close to the next start, which the master sets.
  /// Seconds by which the master puts a start off while another co-op quest runs.
  float busyPause = 30;
  float questTimer = 0;        ///< Network seconds of the start.
  bool questTimerActive = false;
  float relayTime = 0;
  std::vector<Ref<OnlineQuestRelayArea>> questArea;
  /// By city scene: the areas of the scene it wakes in become `questArea`.
  std::map<std::string, std::vector<Ref<OnlineQuestRelayArea>>> cities;

  void FindQuestTime();
  /// Writes `questTimer` into the room property.
  void SendRPCButton();
  /// Writes a start time into the room property "OnlineQuestTimer", leaving the room's other properties as they are.
  static void SetOnlineQuestTimer(float start);
  /// Whether one of the city's quest areas is open, or opening on this master's word.
  static bool AreaOpen();
  /// The same start time as a call, from the timer's owner.
  void SendRPC();
  /// Reads the room property as a change of it does.
  void ControlQuestTimer();

  bool OnRemoteCall(std::string_view method, const realtime::ValueArray& arguments,
                    const realtime::MessageInfo& info) override;

 protected:
  void OnWake() override;
  void OnStart() override;

 private:
  void OnUpdate() override;
  /// A change of the room's properties; a start time is believed only from the master.
  void RoomPropertiesChanged(const realtime::ValueTable& changes, int sender);
  void TakeStart(const realtime::Value* stored);
  static float NetworkTime();

  Ref<OnlineQuestRelayArea> opened_;  ///< The area that this master opened, until he closes it.
  float closesAt_ = 0;
};

/// On the quest scenes' objects: logs the players who join.
class MultiplayerQuest : public RelayCallbacks {
 protected:
  void OnPlayerEnteredRoom(const realtime::Player& player) override;
};

}  // namespace zt
