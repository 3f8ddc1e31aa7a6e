#include "tools/parking_driver.h"

#include <cmath>
#include <cstdio>

#include <fmt/format.h>

#include "engine/base/clock.h"
#include "engine/base/math.h"
#include "engine/input/keys.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "game/online/parking/park_race_start_point_script.h"
#include "game/online/parking/parkin_race_game_datas.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_settings.h"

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
  phase_ = Phase::Stage;
  phaseTime_ = 0;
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
      const Vec3 stage = bay_ - axis_ * kStageDistance;
      // Far enough behind the bay and roughly its way: the run-in takes the rest of the offset out. Steering for a
      // point is never asked to hit it exactly, where a turning car would circle it.
      const bool lined = along < -10 && std::abs(across) < 5 && std::abs(headingError) < 60;
      if (lined || Distance(Vec2(position.x, position.z), Vec2(stage.x, stage.z)) < 7) {
        phase_ = Phase::Approach;
        phaseTime_ = 0;
        break;
      }
      Head(stage, 22);
      break;
    }
    case Phase::Approach: {
      if (along > 1.5f || std::abs(headingError) > 100 ||
          (along > -4 && (std::abs(across) > 1.2f || std::abs(headingError) > 20))) {
        phase_ = Phase::Back;
        phaseTime_ = 0;
        break;
      }
      const Vec3 carrot = bay_ + axis_ * std::min(along + kLookAhead, 0.5f);
      const float speed = std::clamp(-along * 1.6f, 4.0f, 16.0f);
      if (along > -1.2f) {
        phase_ = Phase::Settle;
        phaseTime_ = 0;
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
        phase_ = Phase::Back;
        phaseTime_ = 0;
      }
      break;
    }
    case Phase::Back: {
      // Reverse out along the car's own line, then plan the run-in again.
      pilot_.SteerTo(0);
      pilot_.Hold(Key::W, false);
      pilot_.Hold(Key::Space, false);
      pilot_.Hold(Key::S, true);
      if (phaseTime_ > 3) {
        pilot_.Hold(Key::S, false);
        Plan();
      }
      break;
    }
  }
  // A car that stands where it should be moving has hit something: back off and try again.
  const bool shouldMove = phase_ == Phase::Stage || phase_ == Phase::Approach;
  stuckTime_ = shouldMove && car_.speed < 2 && phaseTime_ > 2 ? stuckTime_ + dt : 0;
  if (stuckTime_ > 2.5f) {
    stuckTime_ = 0;
    phase_ = Phase::Back;
    phaseTime_ = 0;
  }
  return false;
}

std::string ParkingDriver::Describe() const {
  const Vec3 position = car_.Object().Position();
  const bool kinematic = car_.Rigid && car_.Rigid->IsKinematic();
  return fmt::format(
      "phase {} try {} at ({:.1f}, {:.1f}) yaw {:.0f} speed {:.1f} km/h, bay ({:.1f}, {:.1f}); {} {}{}{}{}, gas {:.2f}",
      static_cast<int>(phase_), tries_, position.x, position.z, Yaw(), car_.speed, bay_.x, bay_.z,
      car_.Object().Name(), car_.Enabled() ? "" : "disabled ", car_.canControl ? "" : "uncontrolled ",
      car_.externalController ? "external " : "", car_.engineRunning ? "running" : "stopped", car_.gasInput) +
         (kinematic ? " kinematic" : "");
}

}  // namespace zt
