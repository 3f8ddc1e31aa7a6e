/*
 * Drives a car through a drift mission by feeding key presses, one decision a frame. `Step`
 * watches whether a mission is active: before it, `ToStart` lets the route pilot bring the car to
 * a start zone; during it, `Slide` picks a point to aim at and `Head` turns that into keys. The
 * pilot and the driver's own keys are held separately, so a handover has to release the pilot.
 * Once `Step` has returned true the keys are up and the caller can stop.
 */
#include "tools/drift_autopilot.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/base/clock.h"
#include "engine/base/math.h"
#include "engine/input/keys.h"
#include "engine/scene/scene_object.h"
#include "fmt/format.h"
#include "game/missions/drift/drift_mission_triggers.h"
#include "game/missions/drift/driver_drift_mission_system.h"
#include "game/vehicle/kvd_car_controller_v3.h"

namespace zt {

namespace {

constexpr float kCircle = 22;       ///< Metres from the course's middle that the slide keeps to.
constexpr float kHandbrake = 0.3f;  ///< Seconds of each tug of the handbrake.
constexpr float kKickKmh = 42;      ///< Speed from which a tug starts a slide.
/// Points over the target before it leaves for the finish: the drift in progress is banked only as it ends.
constexpr int kMargin = 150;

/// Degrees to turn from `heading` to face `to`, both flat; positive to the right.
float TurnTo(Vec3 heading, Vec3 to) {
  const float a = std::atan2(heading.x, heading.z), b = std::atan2(to.x, to.z);
  // Both angles lie within 180 either way, so the difference can reach 360 and needs wrapping:
  // from 170 to -170 gives -340, which becomes 20 to the right.
  float turn = (b - a) * 180 / kPi;
  while (turn > 180) turn -= 360;
  while (turn < -180) turn += 360;
  return turn;
}

}  // namespace

DriftDriver::DriftDriver(DriverDriftMissionSystem& drift, KVD_CarControllerV3& car, TrafficSystem& lanes)
    : drift_(&drift), car_(&car), pilot_(car, lanes) {
  // A driver made while a mission is already running goes straight to sliding, and its end still
  // counts as an end.
  wasRunning_ = drift.isMissionActive;
}

void DriftDriver::Press(Key key, bool held) {
  // Only changes reach the input, so callers may repeat the same state every frame.
  if (held_[static_cast<int>(key)] == held) return;
  held_[static_cast<int>(key)] = held;
  Input::FeedKey(key, held);
}

void DriftDriver::Release() {
  pilot_.Release();
  for (int k = 0; k < static_cast<int>(Key::Count); ++k) Press(static_cast<Key>(k), false);
}

std::string DriftDriver::Describe() const {
  if (!drift_) return doing_;
  return fmt::format("{}; {} + {} of {} points, {:.0f} s left, {:.0f} km/h, sliding {:.2f}{}", doing_, drift_->driftSum,
                     drift_->driftCurrentValue, drift_->currentdriverDriftMissionList.missionDriftPoint,
                     drift_->countTimer, car_ ? car_->speed : 0.0f, drift_->driftValue,
                     drift_->isDriftPause ? ", paused" : "");
}

Ref<SceneObject> DriftDriver::NearestStart() const {
  Ref<SceneObject> best;
  float nearest = std::numeric_limits<float>::infinity();
  for (const DriverDriftMissionLevel& level : drift_->levelInfo) {
    // Levels whose start is missing or hidden are not on offer.
    if (!level.missionStartObject || !level.missionStartObject->ActiveInHierarchy()) continue;
    for (const Ref<DriverDriftStartController>& start :
         level.missionStartObject->GetAllInChildren<DriverDriftStartController>(Inactive::Skip)) {
      const float distance = Distance(start->Object().Position(), car_->Object().Position());
      if (distance < nearest) {
        nearest = distance;
        best = Ref<SceneObject>(&start->Object());
      }
    }
  }
  return best;
}

void DriftDriver::ToStart() {
  const Ref<SceneObject> start = NearestStart();
  if (!start) {
    Release();
    // Forgetting the start forces a new plan when one is offered again, even the same one.
    start_ = {};
    doing_ = "waiting for a drift start";
    return;
  }
  pilot_.racing = true;
  // A route is planned only for a new start or after leaving the old route. `start_` is set only
  // when planning succeeds, so a new start that could not be planned is tried again next frame.
  if (start != start_ || pilot_.OffRoute()) {
    if (pilot_.Plan(*start, LevelAutopilot::Arrival::Stop)) {
      std::printf("drift driver: to %s, %.0f m away\n", start->Path().c_str(),
                  Distance(start->Position(), car_->Object().Position()));
      start_ = start;
    }
  }
  doing_ = "driving to " + start->Path();
  pilot_.Drive();
}

void DriftDriver::Head(Vec3 point, float kmh, bool handbrake) {
  const SceneObject& body = car_->Object();
  Vec3 to = point - body.Position();
  to.y = 0;
  Vec3 heading = body.Forward();
  heading.y = 0;
  const float turn = TurnTo(heading, to);
  // Within 4 degrees either way neither steering key is held, which keeps the car from twitching
  // about the line.
  Press(Key::D, turn > 4);
  Press(Key::A, turn < -4);
  const bool slow = car_->speed < kmh;
  Press(Key::W, slow);
  // Between `kmh` and 25 above it the car coasts. For 90, the throttle is held below 90 and the
  // brake above 115.
  Press(Key::S, car_->speed > kmh + 25);
  Press(Key::Space, handbrake);
}

void DriftDriver::Slide() {
  const DriverDriftMissionInfo& course = drift_->currentdriverDriftMissionList;
  if (!course.missionLevelObject) return;
  const Vec3 centre = course.missionLevelObject->Position();
  // Counts the drift in progress as well as the sum. With a target of 1000 the car leaves for the
  // finish at 1150.
  const int banked = static_cast<int>(drift_->driftSum) + drift_->driftCurrentValue;
  if (banked >= course.missionDriftPoint + kMargin && course.endObject) {
    doing_ = "driving to the finish";
    Head(course.endObject->Position(), 40, false);
    return;
  }
  // Round the middle anticlockwise seen from above, aiming a little ahead on the circle; once fast enough a tug of
  // the handbrake swings the tail out, and the throttle holds the slide.
  Vec3 out = car_->Object().Position() - centre;
  out.y = 0;
  // The floor avoids dividing by zero when the car stands exactly on the middle.
  const float r = std::max(0.1f, std::sqrt(out.x * out.x + out.z * out.z));
  out = out / r;
  const float a = (r > kCircle * 1.5f ? 20.0f : 35.0f) * kPi / 180;
  // Turns the outward direction by `a`. With the car due +x of the middle and 35 degrees, this is
  // about (0.82, 0, 0.57), so the aim is 18 m along x and 12.6 m along z. Beyond 33 m the lead
  // drops to 20 degrees.
  const Vec3 along(out.x * std::cos(a) - out.z * std::sin(a), 0, out.x * std::sin(a) + out.z * std::cos(a));
  // No tug while a drift is scoring, nor from about 31 m outwards, where the car first has to come
  // back to the circle.
  if (!tugging_ && car_->speed > kKickKmh && drift_->driftCurrentValue == 0 && r < kCircle * 1.4f) {
    tugging_ = true;
    tugged_ = 0;
  }
  if (tugging_) {
    tugged_ += Clock::DeltaTime();
    // Cleared before `Head` is called, so the handbrake is let go in the same frame that passes
    // the limit.
    if (tugged_ > kHandbrake) tugging_ = false;
  }
  doing_ = fmt::format("sliding {:.0f} m from the middle", r);
  Head(centre + along * kCircle, 90, tugging_);
}

bool DriftDriver::Step() {
  if (!drift_ || !car_) {
    failure_ = "the room has no drift missions or no car";
    return true;
  }
  const bool running = drift_->isMissionActive;
  // `wasRunning_` is left set, so further calls keep answering true until a mission runs again.
  if (wasRunning_ && !running) {
    Release();
    return true;
  }
  // The question counts as open only with the car almost at rest, so it is not left rolling out of
  // the zone.
  if (!running && drift_->driftMissionConfirmPanel && drift_->driftMissionConfirmPanel->ActiveInHierarchy() &&
      car_->speed < 1) {
    Release();
    return true;
  }
  // `Slide` never calls the pilot, so anything it still holds must be let go before the first
  // sliding frame.
  if (running && !wasRunning_) pilot_.Release();
  wasRunning_ = running;
  if (running) {
    Slide();
  } else {
    ToStart();
  }
  return false;
}

}  // namespace zt
