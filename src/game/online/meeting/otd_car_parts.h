#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "platform/realtime/network_views.h"

namespace zt {

class Image;
class OnlineTrafficDrivingSpawnPoint;
struct Sprite;

/// On every car of the traffic-driving race: registers the car with the race's lobby table, and carries the
/// master's login call to the others.
class OTDPlayerSyncer : public Component, public realtime::RemoteCallReceiver {
 public:
  static constexpr int kCarLayer = 23;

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

}  // namespace zt
