#include "tools/parking_driver.h"

#include <cmath>
#include <cstdio>

#include <fmt/format.h>

#include "engine/base/clock.h"
#include "engine/base/math.h"
#include "engine/input/keys.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/scene/scene_object.h"
#include "game/online/parking/park_race_start_point_script.h"
#include "game/online/parking/parkin_race_game_datas.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_settings.h"
#include "game/vehicle/kvd_wheel_collider.h"

namespace zt {

namespace {

constexpr float kStageDistance = 20;  ///< Metres behind the bay where the run-in starts.
constexpr float kLookAhead = 6;       ///< Metres along the bay's line that the car steers for.
constexpr float kFullLock = 32;       ///< Degrees of heading error that take the full lock.

float Wrap(float degrees) {
  while (degrees > 180) degrees -= 360;
  while (degrees <= -180) degrees += 360;
  return degrees;
}

float YawOf(Vec3 direction) { return std::atan2(direction.x, direction.z) * kRadToDeg; }

}  // namespace

ParkingDriver::ParkingDriver(KVD_CarControllerV3& car, TrafficSystem& lanes, ParkRaceStartPointScript& race)
    : car_(car), race_(race), pilot_(car, lanes) {
  startIndex_ = race_.busStopIndex;
  Plan();
}

float ParkingDriver::Yaw() const { return YawOf(car_.Object().Forward()); }

void ParkingDriver::Plan() {
  stop_ = race_.OpenStop();
  if (!stop_) return;
  bay_ = stop_->Position();
  axis_ = stop_->Forward();
  axis_.y = 0;
  axis_ = Normalized(axis_);
  // Come in from the end that the car is on, facing the way that it already mostly faces when it is beside the bay.
  const Vec3 offset = car_.Object().Position() - bay_;
  const float along = Dot(offset, axis_);
  if (along > 2 || (std::abs(along) <= 2 && Dot(car_.Object().Forward(), axis_) < 0)) axis_ = -axis_;
  Enter(Phase::Stage);
  ++tries_;
}

void ParkingDriver::Keep(float speed) {
  const float now = car_.speed;
  pilot_.Hold(Key::W, now < speed - 1);
  pilot_.Hold(Key::S, now > speed + 3);
  pilot_.Hold(Key::Space, false);
}

void ParkingDriver::Head(Vec3 point, float speed) {
  Vec3 to = point - car_.Object().Position();
  to.y = 0;
  const float error = Wrap(YawOf(to) - Yaw());
  pilot_.SteerTo(std::clamp(error / kFullLock, -1.0f, 1.0f));
  // Slow for a sharp turn, so that the circle stays small.
  Keep(std::abs(error) > 60 ? std::min(speed, 10.0f) : speed);
}

bool ParkingDriver::Step() {
  const Ref<ParkinRaceGameDatas> board = ParkinRaceGameDatas::activescript;
  if (!board || board->Ended()) return true;
  if (race_.busStopIndex != startIndex_) return true;
  if (!stop_ || stop_ != race_.OpenStop()) Plan();
  if (!stop_) return false;
  const float dt = Clock::DeltaTime();
  phaseTime_ += dt;
  // An engine that is off while the race is on (its start at the count cut short, or stalled) is started as a player
  // would, with its key; the car's own start takes a second, so the key goes again only after a while.
  const Key engineKey = car_.KvdSettings()->startEngineKB;
  if (pilot_.Holding(engineKey)) pilot_.Hold(engineKey, false);
  engineOffFor_ = car_.engineRunning ? 0 : engineOffFor_ + dt;
  if (engineOffFor_ > 3) {
    std::printf("parking driver: the engine is off, starting it\n");
    pilot_.Hold(engineKey, true);
    engineOffFor_ = 0;
  }
  const Vec3 position = car_.Object().Position();
  const Vec3 offset = position - bay_;
  const float along = Dot(offset, axis_);
  const Vec3 side{axis_.z, 0, -axis_.x};
  const float across = Dot(offset, side);
  const float headingError = Wrap(YawOf(axis_) - Yaw());
  switch (phase_) {
    case Phase::Stage: {
      if (!InGear(1)) break;
      const Vec3 stage = bay_ - axis_ * kStageDistance;
      // Far enough behind the bay and roughly its way: the run-in takes the rest of the offset out. Steering for a
      // point is never asked to hit it exactly, where a turning car would circle it.
      const bool lined = along < -10 && std::abs(across) < 5 && std::abs(headingError) < 60;
      const bool there = Distance(Vec2(position.x, position.z), Vec2(stage.x, stage.z)) < 7;
      if (lined || (there && std::abs(headingError) < 60)) {
        Enter(Phase::Approach);
        break;
      }
      // At the point but facing away, as a car that stood in a bay in line with this one and the other way round:
      // driving on would only circle the point, so it turns on the spot, forward and back.
      if (there) {
        Enter(Phase::Turn);
        break;
      }
      Head(stage, 22);
      break;
    }
    case Phase::Approach: {
      if (!InGear(1)) break;
      if (along > 1.5f || std::abs(headingError) > 100 ||
          (along > -4 && (std::abs(across) > 1.2f || std::abs(headingError) > 20))) {
        Enter(Phase::Back);
        break;
      }
      const Vec3 carrot = bay_ + axis_ * std::min(along + kLookAhead, 0.5f);
      const float speed = std::clamp(-along * 1.6f, 4.0f, 16.0f);
      if (along > -1.2f) {
        Enter(Phase::Settle);
        break;
      }
      Head(carrot, speed);
      break;
    }
    case Phase::Settle: {
      // Brake to a stand without going into reverse; the bay holds the car once it is slow.
      pilot_.SteerTo(0);
      pilot_.Hold(Key::W, false);
      pilot_.Hold(Key::S, car_.speed > 1.5f);
      pilot_.Hold(Key::Space, car_.speed <= 1.5f);
      if (phaseTime_ > 4) {
        pilot_.Hold(Key::Space, false);
        Enter(Phase::Back);
      }
      break;
    }
    case Phase::Back: {
      // Reverse out along the car's own line, in reverse gear, then plan the run-in again.
      if (!InGear(-1)) break;
      pilot_.SteerTo(0);
      Drive(6, true);
      if (gearTime_ > 3) {
        Drive(0, true);
        Plan();
      }
      break;
    }
    case Phase::Turn: {
      // A three-point turn: full lock towards the bay's way, forward and then back with the wheels the other way,
      // each for a few metres, until the car faces the run-in.
      if (std::abs(headingError) < 45) {
        if (!InGear(1)) break;
        Enter(Phase::Stage);
        break;
      }
      const int way = sweeps_ % 2 == 0 ? 1 : -1;
      if (!InGear(way)) break;
      const float lock = headingError > 0 ? 1.0f : -1.0f;
      pilot_.SteerTo(way == 1 ? lock : -lock);
      // A sweep ends after its time, or early where something stops the car.
      const bool held = gearTime_ > 1.5f && car_.speed < 1;
      if (gearTime_ < 3.5f && !held) {
        Drive(7, way == -1);
      } else {
        Drive(0, way == -1);
        if (car_.speed < 1) ++sweeps_;
      }
      break;
    }
  }
  // A car that stands where it should be moving has hit something: back off and try again.
  const bool shouldMove = (phase_ == Phase::Stage || phase_ == Phase::Approach) && car_.direction == 1;
  stuckTime_ = shouldMove && car_.speed < 2 && phaseTime_ > 2 ? stuckTime_ + dt : 0;
  if (stuckTime_ > 2.5f) {
    stuckTime_ = 0;
    Enter(Phase::Back);
  }
  return false;
}

void ParkingDriver::Enter(Phase phase) {
  phase_ = phase;
  phaseTime_ = gearTime_ = 0;
  sweeps_ = 0;
}

bool ParkingDriver::InGear(int direction) {
  // The lever's keys: F for drive, R for reverse. The car comes to a stand first, as the lever asks.
  const Key lever = direction == 1 ? Key::F : Key::R;
  const Key other = direction == 1 ? Key::R : Key::F;
  pilot_.Hold(other, false);
  // An automatic box shifting between forward gears is in drive all the while.
  if (car_.direction == direction) {
    pilot_.Hold(lever, false);
    gearTime_ += Clock::DeltaTime();
    return true;
  }
  gearTime_ = 0;
  pilot_.Hold(Key::W, false);
  pilot_.Hold(Key::Space, false);
  // A fully automatic box has the brake on the gas key in reverse.
  const bool swapped = car_.direction == -1 && car_.AutomaticGear() && !car_.SemiAutomaticGear;
  pilot_.Hold(swapped ? Key::S : Key::W, false);
  pilot_.Hold(swapped ? Key::W : Key::S, car_.speed > 0.5f);
  // A press that the lever took is let go, and pressed again on a later frame if the gear did not come.
  pilot_.Hold(lever, car_.speed <= 0.5f && !car_.changingGear && !pilot_.Holding(lever));
  return false;
}

void ParkingDriver::Drive(float speed, bool backwards) {
  // In reverse a fully automatic box swaps the pedals; the race's semi-automatic one drives back on the gas key.
  const bool swapped = backwards && car_.AutomaticGear() && !car_.SemiAutomaticGear;
  const Key go = swapped ? Key::S : Key::W, stop = swapped ? Key::W : Key::S;
  pilot_.Hold(Key::Space, false);
  pilot_.Hold(go, speed > 0 && car_.speed < speed - 1);
  pilot_.Hold(stop, speed <= 0 ? car_.speed > 0.3f : car_.speed > speed + 3);
}

std::string ParkingDriver::Describe() const {
  const Vec3 position = car_.Object().Position();
  const bool kinematic = car_.Rigid && car_.Rigid->IsKinematic();
  int grounded = 0;
  for (const Ref<KVD_WheelCollider>& wheel : car_.allWheelColliders) {
    if (wheel && wheel->wheelCollider().IsGrounded()) ++grounded;
  }
  // What the car's body touches, or nearly: a wedged car names the thing that holds it.
  std::string touching;
  for (const Ref<Collider>& collider : Physics::OverlapSphere(position, 7)) {
    if (!collider || collider->IsTrigger() || &collider->Object().Root() == &car_.Object().Root()) continue;
    const Vec3 at = collider->Object().Position();
    touching += fmt::format(" {} ({:.1f}, {:.1f})", collider->Object().Name(), at.x, at.z);
  }
  return fmt::format(
             "phase {} try {} sweep {} at ({:.1f}, {:.1f}, y {:.2f}) yaw {:.0f} pitch {:.0f} roll {:.0f} speed {:.1f} "
             "km/h, bay ({:.1f}, "
             "{:.1f}); {} {}{}{}{}, gas {:.2f} brake {:.2f} hand {:.2f}, direction {} gear {}{}, {} of {} wheels down; "
             "near:{}",
             static_cast<int>(phase_), tries_, sweeps_, position.x, position.z, position.y, Yaw(),
             car_.Object().EulerAngles().x, car_.Object().EulerAngles().z, car_.speed, bay_.x, bay_.z,
             car_.Object().Name(), car_.Enabled() ? "" : "disabled ", car_.canControl ? "" : "uncontrolled ",
             car_.externalController ? "external " : "", car_.engineRunning ? "running" : "stopped", car_.gasInput,
             car_.brakeInput, car_.handbrakeInput, car_.direction, car_.currentGear,
             car_.changingGear ? " changing" : "", grounded, car_.allWheelColliders.size(), touching) +
         (kinematic ? " kinematic" : "");
}

}  // namespace zt
