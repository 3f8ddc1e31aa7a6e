#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/scene/component.h"
#include "platform/realtime/network_views.h"

namespace zt {

class Routine;

namespace realtime {
struct Player;
}

struct CarProperty;

/// The battle royale's component on every networked car, the own one and the copies of the others alike. On every
/// client it registers the car with the match, fits it with the arena's box collider and enables its controller. On
/// the owner's client it moves the car to its start and tells the others to dress their copies in its look. In the
/// last round it measures the car's distance to the last zone's centre.
class OBRCarRelay : public Component, public realtime::RemoteCallReceiver {
 public:
  static constexpr const char* kColliderName = "OBRCarCollider";

  std::string carName;  ///< The car's model, the key of the collider table.
  bool distanceControl = false;
  Ref<SceneObject> target;  ///< The last zone's centre mark.
  Vec3 targetPos;           ///< The tracked point: the mark's x and z at the car's height when the tracking began.
  float currentDistance = 0;
  float maxVal = 0;

  void AddCarInfo();
  void DistanceControl(SceneObject& centre, float max);
  void ColliderControl();
  bool OnRemoteCall(std::string_view method, const realtime::ValueArray& arguments,
                    const realtime::MessageInfo& info) override;

  /// The car's model from its object's name: "m1(Clone)" is "m1".
  static std::string ModelName(const SceneObject& car);

 protected:
  void OnStart() override;
  void OnUpdate() override;

  // Where the team match differs.
  /// The team of the car's owner: -1 in the solo match; nothing when the owner has no team, and the car is not
  /// registered.
  virtual std::optional<int> TeamId() const { return -1; }
  /// The car's start, or nothing when it has none.
  virtual std::optional<Pose> StartPose() const;
  /// Changes the look that a car of this owner shows, before it is applied.
  virtual void Dress(CarProperty& /*record*/) const {}
  /// The own car's look before it moves to its start; false stops the start.
  virtual bool PrepareOwnCar() { return true; }

  const realtime::Player* Owner() const;
  bool IsMine() const;

 private:
  Routine DelayedStart();
  Routine ColldierWaiter();
  void SendInfo(const realtime::MessageInfo& info);
};

/// The team match's car component: the owner's team slot gives the car's start and team, and the car shows its
/// team's colour on every client. The player's stored car colour is never changed.
class OBRTeamMatchCarRelay : public OBRCarRelay {
 public:
  int posIndex = -1;  ///< The owner's team slot, 1 to 4; then the team derived from it.
  /// Body colours in the customization record's format: red, green, blue, alpha, finish.
  std::vector<float> team1Color{1, 0, 0, 0, 0};
  std::vector<float> team2Color{1, 1, 0, 0, 0};

  /// The owner's slot from the player property "teamSpawnIndexInfo"; nothing when it is absent.
  std::optional<int> Slot() const;
  static int TeamOfSlot(int slot) { return slot == 1 || slot == 2 ? 1 : 2; }

 protected:
  std::optional<int> TeamId() const override;
  std::optional<Pose> StartPose() const override;
  void Dress(CarProperty& record) const override;
  bool PrepareOwnCar() override;
};

}  // namespace zt
