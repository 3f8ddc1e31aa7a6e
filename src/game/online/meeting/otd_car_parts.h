#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"
#include "platform/realtime/network_views.h"

namespace zt {

class Routine;

namespace realtime {
struct Player;
}  // namespace realtime

class Image;
class OnlineTrafficDrivingSpawnPoint;
class Text;
struct Sprite;

/// On every car of the traffic-driving race: registers the car with the race's lobby table, and carries the
/// master's login call to the others.
class OTDPlayerSyncer : public Component, public realtime::RemoteCallReceiver {
 public:
  static constexpr int kCarLayer = layer::kRaceCars;

  Ref<OnlineTrafficDrivingSpawnPoint> spawnPoint;

  /// The master, from its own car: "LoginMasterInGame" to all, buffered.
  void SendLoginMaster();
  /// Puts the car's wheels and collider parts on the race car layer.
  void CarColliderControl();
  bool OnRemoteCall(std::string_view method, const realtime::ValueArray& arguments,
                    const realtime::MessageInfo& info) override;

 protected:
  void OnWake() override;
  void OnStart() override;

 private:
  static Routine AnnounceLater(Ref<OTDPlayerSyncer> self);
  void OTDSyncer(const realtime::MessageInfo& info);
  /// The name plate: hidden on the own car, the owner's name and room colour on the others.
  void ShowNamePlate(const realtime::Player& owner, bool mine);
};

/// The picture countdown before the race clock: pictures from the last index down to 0, then GO for a second.
class OTDMatchCountDown : public Component {
 public:
  Ref<SceneObject> countdownPanel;  ///< Its image stops taking touches when the countdown ends.
  float timer = 4;                  ///< Seconds.
  bool isStart = false;
  std::vector<Asset<Sprite>> countDownSprites;  ///< Index 0 shows last.
  Ref<Image> countDownImage;
  Ref<SceneObject> goImage;
  int count = 0;

  void OTDMatchControl();

 protected:
  void OnUpdate() override;

 private:
  static Routine PictureSteps(Ref<OTDMatchCountDown> self);
  static Routine ShowGo(Ref<OTDMatchCountDown> self);
  /// One picture; false once the steps are over.
  bool PictureStep();
};

/// The finish of a level: each client reports only its own car's arrival, once.
class OTDFinishCollider : public Component {
 public:
  bool isFinish = false;

  /// Points the minimap at this finish, with the icon on `car` or on the own car.
  void Navigate(Ref<SceneObject> car);
  void OnTriggerEnter(Collider& other) override;

 private:
  static Routine NavigateControl(Ref<OTDFinishCollider> self);
};

/// Switches the city traffic off at the end of the race.
class OTDTrafficSystem : public Component {
 public:
  std::vector<Ref<SceneObject>> trafficSystemStopped;

  void OTDTrafficSystemStop();
  void OTDTrafficSystemStart() {}
};

/// A wheel aid for the copies of the others' cars, off unless the car model switches it on (`isTest`): it lifts the
/// four wheels out of their holder, shrinks the holder to nothing and hangs them back on it at their own places and
/// size, so that only the wheels' pictures stay on a copy.
class OnlineTrafficDrivingCollider : public Component {
 public:
  static constexpr float kWaitSeconds = 2;  ///< Before each of the two steps.

  Ref<SceneObject> wheelCollider;  ///< The wheels' holder.
  Ref<SceneObject> fl_Wheel, fr_Wheel, rl_Wheel, rr_Wheel;
  Vec3 fl_Pos{}, fr_Pos{}, rl_Pos{}, rr_Pos{};  ///< The wheels' local positions, once stored.
  bool isStartPos = false;
  bool isTest = false;

  void TestOnline();
  /// The wheels back at their stored places, at scale 1.
  void ResetPos();

 protected:
  void OnStart() override { TestOnline(); }

 private:
  static Routine PlaceWheels(Ref<OnlineTrafficDrivingCollider> self);
  std::array<Ref<SceneObject>*, 4> Wheels() { return {&fl_Wheel, &fr_Wheel, &rl_Wheel, &rr_Wheel}; }
  std::array<Vec3*, 4> Places() { return {&fl_Pos, &fr_Pos, &rl_Pos, &rr_Pos}; }
};

/// The waiting screen's camera shortcut: it puts the driving camera back on the first view, the chase camera, while
/// the player waits for the others.
class OTDCameraAnimation : public Component {
 public:
  Ref<SceneObject> CinematicCamera, SmoothCam;
  Ref<SceneObject> waitingIcon;
  Ref<Text> waitingText;

  void ActivateCinematicCamera();
};

}  // namespace zt
