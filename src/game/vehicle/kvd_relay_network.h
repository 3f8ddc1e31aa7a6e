#pragma once

#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/scene/component.h"
#include "platform/realtime/network_views.h"

namespace zt {

class KVD_CarControllerV3;
class KVD_WheelCollider;
class Rigidbody;

/// What the owner of a car sends to the other players of a room every send tick, in this order.
struct CarStreamState {
  float gasInput = 0, brakeInput = 0, steerInput = 0, handbrakeInput = 0, boostInput = 1, clutchInput = 0,
        idleInput = 0;
  int currentGear = 0;
  int direction = 1;
  bool changingGear = false, semiAutomaticGear = false, engineRunning = false;
  bool lowBeamHeadLightsOn = false, highBeamHeadLightsOn = false;
  int indicatorsOn = 0;
  std::vector<float> cambers;
  bool applyEngineTorqueToExtraRearWheelColliders = true;
  int wheelTypeChoise = 1;
  float biasedWheelTorque = 100;
  bool canGoReverseNow = false;
  float engineTorque = 0, brakeTorque = 0, minEngineRPM = 0, maxEngineRPM = 0, engineInertia = 1;
  bool useRevLimiter = true, useExhaustFlame = true, useClutchMarginAtFirstGear = true;
  float highspeedsteerAngle = 0, highspeedsteerAngleAtspeed = 0;
  float antiRollFrontHorizontal = 0, antiRollRearHorizontal = 0, antiRollVertical = 0;
  float maxspeed = 0, engineHeat = 0, engineHeatRate = 0;
  int totalGears = 1;
  float gearShiftingDelay = 0, gearShiftingThreshold = 0, clutchInertia = 0;
  bool NGear = false;
  float launched = 0;
  bool ABS = true, TCS = true, ESP = true, steeringHelper = true, tractionHelper = true, applyCounterSteering = true;
  bool useNos = false, useTurbo = false, aPark = false, isGearChange = false;
  Vec3 position{};
  Quat rotation{};
  Vec3 velocity{};

  /// Finite numbers, and gears, directions and enumerations in range: a packet that breaks any of these is dropped.
  bool IsValid() const;

  /// Calls `f` with every member in stream order, the cambers apart.
  template <class F>
  void Members(F&& f) {
    f(gasInput), f(brakeInput), f(steerInput), f(handbrakeInput), f(boostInput), f(clutchInput), f(idleInput);
    f(currentGear), f(direction), f(changingGear), f(semiAutomaticGear), f(engineRunning);
    f(lowBeamHeadLightsOn), f(highBeamHeadLightsOn), f(indicatorsOn), f(applyEngineTorqueToExtraRearWheelColliders);
    f(wheelTypeChoise), f(biasedWheelTorque), f(canGoReverseNow), f(engineTorque), f(brakeTorque);
    f(minEngineRPM), f(maxEngineRPM), f(engineInertia), f(useRevLimiter), f(useExhaustFlame);
    f(useClutchMarginAtFirstGear), f(highspeedsteerAngle), f(highspeedsteerAngleAtspeed);
    f(antiRollFrontHorizontal), f(antiRollRearHorizontal), f(antiRollVertical), f(maxspeed), f(engineHeat);
    f(engineHeatRate), f(totalGears), f(gearShiftingDelay), f(gearShiftingThreshold), f(clutchInertia), f(NGear);
    f(launched), f(ABS), f(TCS), f(ESP), f(steeringHelper), f(tractionHelper), f(applyCounterSteering);
    f(useNos), f(useTurbo), f(aPark), f(isGearChange), f(position), f(rotation), f(velocity);
  }
};

/// A car's stream between the players of a room: the owner captures its state, every other client drives its copy
/// of the car from the last state it received, predicted along the received velocity. Enabled in a city room, it
/// gives the car its overlay "Serializer(Clone)" (name plate, map markers, emote and chat bubbles) and its network
/// player component.
class KVD_RelayNetwork : public Component, public realtime::StreamObserver {
 public:
  bool isMine = true;
  Ref<KVD_CarControllerV3> _carController;
  std::vector<Ref<KVD_WheelCollider>> _wheelColliders;
  Ref<Rigidbody> _rigid;
  CarStreamState received;
  float _updateTime = 0;
  float ageOnArrival = 0;  ///< Seconds that the last state taken had been on its way, by network time.
  /// The car's map marker, which its body puts on in the online modes.
  Ref<SceneObject> minimapSprite;

  /// Who drives this copy. The flags are set before the controller is enabled, so that a remote copy never takes
  /// the active car and its camera, and every copy's controller runs.
  void SetOwnership(bool mine);
  /// The owner's state as it is sent.
  CarStreamState GetValues() const;
  /// Takes a received state that had been `age` seconds on its way; false, and nothing taken, for a packet with
  /// values out of range.
  bool Read(const CarStreamState& state, float age = 0);
  /// Written on the owner's client every send tick, read on the others.
  void OnStream(realtime::ViewStream& stream, const realtime::MessageInfo& info) override;

  /// Seconds of network time between two log lines that give where each car of a room is, the own car as it drives
  /// and every copy as it is shown, with the way it faces in degrees from +z towards +x:
  /// "[track] view 1001 own at network time 12.300: 1.00 0.50 -3.25 at 49.8 km/h heading 90.0".
  /// 0 logs none.
  static inline double trackEvery = 0;

 protected:
  void OnEnable() override;
  void OnStart() override;

 private:
  void OnFixedUpdate() override;
  void OnLateUpdate() override;
  void WriteBack();
  void Track();

  int64_t trackedSlot_ = -1;
};

/// Decides when a car is created whether its stream runs at all: only for a car of a room. It gives the own car the
/// minimap when the city is driven offline, and makes it the scene's local car in a room.
class KVD_Relay_Controller : public Component {
 public:
  /// True when the city is driven offline: out of any room, on one of the realtime city maps.
  static bool IsGamePlayActive();

 protected:
  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnCarSpawned(KVD_CarControllerV3& car);
  /// Every enabling of the own car in a city room (a spawn, a respawn, a change of car) starts the mission cycle.
  void StartMissions();
};

/// The stream of a computer-driven car in a room: the player car's stream without its parking and gear-flame values,
/// and without any of the player's set-up. The client that owns the car lets its AI driver drive it; every other
/// client moves its copy from the last state it received.
class KVD_RelayAINetwork : public Component, public realtime::StreamObserver {
 public:
  bool isMine = true;  ///< From the car's view, every physics step.
  Ref<KVD_CarControllerV3> carController;
  std::vector<Ref<KVD_WheelCollider>> wheelColliders;
  Ref<Rigidbody> rigid;
  CarStreamState received;
  float updateTime = 0;    ///< Game time of the last packet taken.
  float ageOnArrival = 0;  ///< Seconds that it had been on its way, by network time.
  std::string activeScene;

  CarStreamState GetValues() const;
  /// False, and nothing taken, for a packet out of range or with another number of wheels than this car's.
  bool Read(const CarStreamState& state, float age = 0);
  void OnStream(realtime::ViewStream& stream, const realtime::MessageInfo& info) override;

 protected:
  void OnEnable() override;
  void OnStart() override;

 private:
  void OnFixedUpdate() override;
};

/// Switches an AI car's stream on when the car is created.
class KVD_Relay_AIController : public Component {
 protected:
  void OnWake() override;
};

}  // namespace zt
