#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/base/ref.h"
#include "engine/scene/component.h"
#include "game/core/singleton.h"

namespace zt {

class Routine;

namespace realtime {
struct Value;
struct Player;
}  // namespace realtime

class Collider;
class Image;
class KVD_AICarController;
class KVD_CarControllerV3;
class OnlineDriverAIController;
class Slider;
class Text;
struct Sprite;

/// The speed trap of a city room whose options let the police in. A player whose own car passes a trap too fast is
/// chased by the room's one computer-driven interceptor, on the speeder's screen as a 20 second bar: 20 seconds far
/// from it is an escape, 20 seconds close a capture that costs `policeCash`. The interceptor chases every car on its
/// list and goes when the list is empty; then the traps sleep for 180 seconds everywhere, newcomers included.
///
/// A message about a car is believed only from that car's owner, the interceptor's coming and going only from its
/// owner, and the cool-down only from the master.
class OnlineDriverPolicePursuit : public SingletonBehaviour<OnlineDriverPolicePursuit> {
 public:
  static constexpr uint8_t kPoliceActiveEvent = 100;  ///< [bool]: the interceptor came (true) or went (false).
  static constexpr uint8_t kAddTargetEvent = 101;     ///< [int view id]: the sender's car is chased.
  static constexpr uint8_t kDeleteTargetEvent = 102;  ///< [int view id]: the sender's chase is over.
  static constexpr uint8_t kCoolDownEvent = 103;      ///< [bool, float seconds]: the master's cool-down.
  static constexpr float kCoolDown = 180;             ///< Seconds the traps sleep after a chase.
  static constexpr float kResultSeconds = 2;          ///< Real seconds the result stays.
  static constexpr const char* kInterceptor = "New Traffic Cars/Interceptor";

  /// A city's traps and the interceptor's spawn point.
  struct CityPolice {
    Ref<SceneObject> traps, spawn;
  };
  /// By city scene: the one under the room becomes `policeTriggerObject` and `aiCarSpawnTransform` on waking.
  std::map<std::string, CityPolice> cities;

  Ref<SceneObject> policeTriggerObject;  ///< The traps; they work while it is active.
  Ref<SceneObject> aiCarObject;
  Ref<KVD_AICarController> aiCarController;
  Ref<KVD_CarControllerV3> aiCarKVDController;
  Ref<SceneObject> aiCarSpawnTransform;
  bool isPoliceActive = false;
  Ref<KVD_CarControllerV3> targetZoneKVD;
  bool policeWaiter = false;
  float policeTimer = 0;  ///< Seconds the cool-down has run.
  int policeCash = 5000;
  int currentCash = 0;

  Ref<SceneObject> pursuitSliderParent;
  Ref<Slider> pursuitInfoSlider;
  Ref<Image> sliderColorObject;
  Ref<SceneObject> pursuitSliderPanel, infoPanel, failedParentPanel;
  Ref<SceneObject> policeCompletedText, policeFailedText;
  Ref<SceneObject> policeIcon;
  Asset<Sprite> policeFailedImage, policeCompletedImage;

  /// A trap caught the local car speeding.
  void PolicePursuitStart(KVD_CarControllerV3& target);
  void LoadAICar();
  void DestroyAICar();
  void TargetZoneADDRequest();
  void TargetZoneDeleteRequest();
  /// An interceptor copy starts on this client.
  void AICarComponent(OnlineDriverAIController& ai);
  void AICarADDTargetZone();
  void AICarDeleteTargetZone();
  void SliderOnOff(bool isEscape, bool state);
  void SliderControl(float val, bool isFailed);
  void PoliceIconOnOff(const Ref<SceneObject>& target);
  /// The rescue mission keeps the traps off while it runs.
  void MissionControl(bool missionActivated);
  void AddCollider();
  /// Whether the traps work now.
  bool TrapsOn() const;

  void RaiseEvent(uint8_t code, const realtime::Value& content, int senderId);

 protected:
  void OnWake() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void OnUpdate() override;
  void IsPoliceActive(bool active, int sender);
  void TargetADDZoneEvent(int viewId, int sender);
  void TargetDeleteZoneEvent(int viewId, int sender);
  void NewPlayerPoliceTimer(bool waiting, float seconds);
  void PlayerEntered(const realtime::Player& player);
  /// The live interceptor of this client, or empty.
  Ref<OnlineDriverAIController> LiveInterceptor() const;
  static bool RoomAllowsPolice();
  static int LocalViewId();
  /// The car whose view is `viewId`, when `sender` owns it.
  static Ref<KVD_CarControllerV3> CarOf(int viewId, int sender);
  void Raise(uint8_t code, const realtime::Value& content, bool toOthersOnly = false, int actor = 0);

  static Routine SliderOnOffDelay(Ref<OnlineDriverPolicePursuit> self, bool state);

  int interceptorOwner_ = 0;  ///< The actor whose interceptor is on the road, or 0.

};

/// A speed trap: the local car that enters faster than `maxSpeed` is chased.
class OnlineDriverPoliceSpeedTriggerController : public Component {
 public:
  int maxSpeed = 120;  ///< km/h; exactly this is not too fast.
  Ref<KVD_CarControllerV3> kvdCar;

  void OnTriggerEnter(Collider& other) override;
};

}  // namespace zt
