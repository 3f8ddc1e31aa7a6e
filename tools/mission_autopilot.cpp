#include "tools/mission_autopilot.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <optional>

#include "engine/base/clock.h"
#include "engine/base/math.h"
#include "engine/input/keys.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/scene/search.h"
#include "engine/widgets/button.h"
#include "game/vehicle/trailer_connect.h"
#include "game/vehicle/kvd_wheel_collider.h"
#include <fmt/format.h>
#include "game/data/database.h"
#include "game/missions/kinds/feed_animals_mission.h"
#include "game/missions/kinds/find_key_mission.h"
#include "game/missions/kinds/mission_triggers.h"
#include "game/missions/kinds/pursuit_mission.h"
#include "game/missions/kinds/rescue_friend_mission.h"
#include "game/missions/kinds/package_mission.h"
#include "game/missions/kinds/speed_mission.h"
#include "game/missions/kinds/taxi_mission.h"
#include "game/missions/rewards/driver_mission_ui_system.h"
#include "game/missions/scheduler/driver_mission.h"
#include "game/missions/scheduler/driver_mission_system.h"
#include "game/online/freeroam/racing_system.h"
#include "game/vehicle/fuel_panels.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/ov_fuel.h"
#include "platform/traffic/traffic_car.h"
#include "platform/traffic/traffic_system.h"

namespace zt {

namespace {

/// km/h it keeps under while driving to a place to stop at; to a speed trap's zone, which lies just past a highway's
/// bend, less, since at the other it overruns the zone off the road.
constexpr float kArrivingSpeed = 80, kToSpeedZone = 50;
/// Metres short of a speed trap's zone from which the car keeps to the slower pace.
constexpr float kSlowToSpeedZone = 150;
/// Metres past its stop within which the car stays, rather than coming round again, where the stop has no zone.
constexpr float kOverrun = 10;
/// Metres behind the car, and to its side, within which a zone that it ran past is backed into.
constexpr float kBackIntoReach = 20, kBackIntoAside = 3;
/// Towing: metres that a turn swings out by, m/s² of sideways pull in a bend, and km/h it keeps under.
constexpr float kWideTurn = 2.5f, kTowingGrip = 2.5f, kTowingSpeed = 50;
/// m/s² of sideways pull that the car takes a bend at otherwise.
constexpr float kRacingGrip = 6;
/// Frames on no lane after which the car has left the road rather than gone into a junction, and the metres within
/// which it then looks for a lane to drive back to.
constexpr int kOnNoLane = 60;
constexpr float kRejoinReach = 80;

/// The first shown object under `root` that carries a `T`.
template <class T>
Ref<SceneObject> ShownWith(SceneObject& root) {
  for (const Ref<T>& found : root.GetAllInChildren<T>(Inactive::Skip)) {
    if (found && found->Object().ActiveInHierarchy()) return Ref<SceneObject>(&found->Object());
  }
  return {};
}

/// Degrees that a towed trailer stands turned from the car's heading, negative to the car's left; 0 without one.
float TrailerFold(const KVD_CarControllerV3& car) {
  if (!car.attachedTrailer) return 0;
  return SignedAngle(FlatDirection(car.Object().Forward()), FlatDirection(car.attachedTrailer->Object().Forward()), kUp);
}

/// What stands around a car that cannot move: every other body within a few metres of its middle, and for a town car
/// why it waits, so that a stuck report says what holds the car.
std::string AroundStuckCar(SceneObject& car) {
  std::vector<const SceneObject*> seen;
  std::string around;
  for (const Ref<Collider>& collider : Physics::OverlapSphere(car.Position(), 4.5f)) {
    if (!collider || collider->IsTrigger()) continue;
    const Ref<Rigidbody> body = collider->AttachedBody();
    // The streets and buildings are one still body of their own.
    if (!body) continue;
    const SceneObject& holder = body->Object();
    if (holder.IsWithin(car) || std::find(seen.begin(), seen.end(), &holder) != seen.end()) continue;
    seen.push_back(&holder);
    around += fmt::format("; {} at {:.1f} m", holder.Path(), Distance(holder.Position(), car.Position()));
    if (const Ref<TrafficCar> town = holder.Get<TrafficCar>()) {
      around += fmt::format(" (town car: {:.1f} m/s, held {}, lane {} connector {}, stopped {:.0f} s{})", town->Speed(),
                            static_cast<int>(town->Holding()), town->CurrentLane(), town->CurrentConnector(),
                            town->StoppedFor(), town->IsKnocked() ? ", knocked" : "");
    } else {
      around += body->IsKinematic() ? " (kinematic)" : fmt::format(" ({:.1f} m/s)", Length(body->Velocity()));
    }
  }
  if (around.empty()) around = "; no body around it";
  // The car's own state: a wheel in the air, as on a kerb or held up by a folded trailer, and the trailer's fold.
  if (const Ref<KVD_CarControllerV3> own = car.Get<KVD_CarControllerV3>()) {
    std::string lifted;
    for (const Ref<KVD_WheelCollider>& wheel : own->allWheelColliders) {
      if (wheel && !wheel->wheelCollider().IsGrounded()) lifted += " " + wheel->Object().Name();
    }
    if (!lifted.empty()) around += "; off the road:" + lifted;
    if (own->attachedTrailer) around += fmt::format("; trailer folded {:.0f} degrees", TrailerFold(*own));
  }
  return around;
}

/// Where to run from a chasing police car: the mission position farthest from it, far enough to count.
Ref<SceneObject> FarthestFrom(const DriverMissionSystem& missions, Vec3 from, Vec3 car) {
  Ref<SceneObject> best;
  float farthest = 0;
  for (const auto* pool : {&missions.driverMissionAllPosition, &missions.driverMissionTaxiPosition,
                           &missions.driverMissionFindKeyPosition, &missions.driverMissionFeedAnimalsPosition,
                           &missions.driverMissionRescueFriendPosition}) {
    for (const Ref<SceneObject>& place : *pool) {
      if (!place || Distance(place->Position(), car) < 150) continue;
      const float distance = Distance(place->Position(), from);
      if (distance > farthest) {
        farthest = distance;
        best = place;
      }
    }
  }
  return best;
}

/// The speed a speed mission asks for at its trap, km/h.
float SpeedTarget(const DriverMission& mission) {
  const Ref<SceneObject>& finish = mission.missionInfo.completedObject;
  const Ref<SpeedMissionTriggerController> trap =
      finish ? finish->GetInChildren<SpeedMissionTriggerController>(Inactive::Include)
             : Ref<SpeedMissionTriggerController>{};
  return trap ? trap->speed : 0;
}

/// The places that the givers of `kind` are drawn at.
const std::vector<Ref<SceneObject>>* PlacesOf(const DriverMissionSystem& missions, DriverMissionType kind) {
  switch (kind) {
    case DriverMissionType::Taxi: return &missions.driverMissionTaxiPosition;
    case DriverMissionType::Package: return &missions.driverMissionAllPosition;
    case DriverMissionType::Speed: return &missions.driverMissionSpeedPosition;
    case DriverMissionType::FindKey: return &missions.driverMissionFindKeyPosition;
    case DriverMissionType::Pursuit: return &missions.driverMissionPursuitPosition;
    case DriverMissionType::FeedAnimal: return &missions.driverMissionFeedAnimalsPosition;
    case DriverMissionType::RescueFriend: return &missions.driverMissionRescueFriendPosition;
    default: return nullptr;
  }
}

/// The drawn position of `mission` while it offers a giver of `kind` that the car can take, else none.
Ref<SceneObject> OfferedAt(const DriverMission& mission, DriverMissionType kind, float topSpeed) {
  if (mission.missionInfo.driverMissionType != kind || !mission.Object().ActiveInHierarchy()) return {};
  const Ref<SceneObject>& start = mission.missionInfo.startObject;
  if (!start || !start->ActiveInHierarchy()) return {};
  if (kind == DriverMissionType::Speed && SpeedTarget(mission) > topSpeed) return {};
  return mission.randomPositionObject;
}

}  // namespace

Ref<SceneObject> NearestGiver(const DriverMissionSystem& missions, DriverMissionType kind, Vec3 from, float topSpeed,
                              const GiverInReach& inReach) {
  Ref<SceneObject> best;
  float nearest = std::numeric_limits<float>::infinity();
  for (const Ref<DriverMission>& mission : missions.missionList) {
    const Ref<SceneObject> place = mission ? OfferedAt(*mission, kind, topSpeed) : Ref<SceneObject>{};
    if (!place || (inReach && !inReach(*mission))) continue;
    // The drawn position faces the way the car should stand in the zone, and is where the car drives: how far it is
    // decides.
    const float distance = Distance(place->Position(), from);
    if (distance < nearest) {
      nearest = distance;
      best = place;
    }
  }
  return best;
}

Ref<SceneObject> GiverToDriveTo(const DriverMissionSystem& missions, DriverMissionType kind, Vec3 from, float topSpeed,
                                const SceneObject* current, const GiverInReach& inReach) {
  // The giver it drives to already, while it stays on offer: the nearest as the crow flies changes as the way winds
  // through the streets, and turning to each in turn reaches none before the offer ends.
  if (current) {
    for (const Ref<DriverMission>& mission : missions.missionList) {
      if (mission && OfferedAt(*mission, kind, topSpeed).Get() == current) return mission->randomPositionObject;
    }
  }
  // Only the drawn place holds the giver until the offer ends; waiting anywhere else, however near, wins nothing. But
  // a giver that the car cannot reach before the offer is drawn anew wins nothing either: driving to it, the car
  // arrives as the offer moves elsewhere, and chasing offer after offer across the town it reaches none.
  if (Ref<SceneObject> giver = NearestGiver(missions, kind, from, topSpeed, inReach)) return giver;
  Ref<SceneObject> place;
  if (const std::vector<Ref<SceneObject>>* places = PlacesOf(missions, kind)) {
    for (const Ref<SceneObject>& candidate : *places) {
      if (candidate && (!place || Distance(candidate->Position(), from) < Distance(place->Position(), from)))
        place = candidate;
    }
  }
  return place;
}

Ref<BoxCollider> ZoneAt(const DriverMissionSystem& missions, const SceneObject& target) {
  // A zone of its own: a drop-off, the friend's pick-up, or a key, whose zone is switched on only once it shows.
  for (const Ref<BoxCollider>& box : target.GetAllInChildren<BoxCollider>(Inactive::Skip)) {
    if (box && box->IsTrigger()) return box;
  }
  // A drawn place: the zone that its mission shows there now, the giver's or the delivery's.
  Ref<BoxCollider> nearest;
  float best = 15;
  for (const Ref<DriverMission>& mission : missions.missionList) {
    if (!mission || mission->randomPositionObject.Get() != &target || !mission->Object().ActiveInHierarchy()) continue;
    for (const Ref<BoxCollider>& box : mission->Object().GetAllInChildren<BoxCollider>(Inactive::Skip)) {
      if (!box || !box->IsTrigger() || !box->Enabled()) continue;
      const float distance = Distance(Flat(box->Object().Position()), Flat(target.Position()));
      if (distance < best) {
        best = distance;
        nearest = box;
      }
    }
  }
  return nearest;
}

bool TouchesZone(const SceneObject& car, const BoxCollider& zone) {
  // As the zone itself sees the car: any of its colliders tagged "Player" overlapping the box.
  const SceneObject& box = zone.Object();
  const Vec3 middle = box.TransformPoint(zone.Center());
  const Vec3 half = zone.Size() * box.Scale() * 0.5f;
  for (const Ref<Collider>& collider : Physics::OverlapBox(middle, half, box.Rotation(), kAllLayers)) {
    if (collider && !collider->IsTrigger() && collider->HasTag("Player") && collider->Object().IsWithin(car))
      return true;
  }
  return false;
}

Vec3 HitchManoeuvre::RearAxle() const {
  const KVD_CarControllerV3& car = *car_;
  if (car.RearLeftWheelCollider && car.RearRightWheelCollider) {
    return Flat((car.RearLeftWheelCollider->Object().Position() + car.RearRightWheelCollider->Object().Position()) *
                0.5f);
  }
  return Flat(car.Object().Position() - car.Object().Forward() * 1.3f);
}

void HitchManoeuvre::Lay(const SceneObject& trailer, Vec3 coupling, Vec3 carPoint, Line line) {
  const Vec3 along = FlatDirection(trailer.Forward());
  along_ = along;
  const Vec3 rear = RearAxle();
  // Where the rear axle stands when the car's coupling point is over the trailer's.
  const Vec3 goal = Flat(coupling) + along * Dot(rear - Flat(carPoint), along);
  const Vec3 side = Vec3(along.z, 0, -along.x);
  const float start = Dot(rear - goal, along), across = Dot(rear - goal, side);
  forward_.clear();
  backward_.clear();
  // Already on the drawbar's line, as after a try that missed the coupling: a short pull straight on will do.
  const bool onLine = std::abs(across) < 0.4f;
  if (line == Line::Slant && !onLine) {
    // Slant: straight on beside the trailer, then back in an arc and over to the coupling at an angle, the nose still
    // towards the car's own side. The drawbar pivots that far, and the room in front of the trailer stays free.
    constexpr float kAngle = 22 * kDegToRad, kRadius = 7, kClear = 2.5f;
    const float toward = across > 0 ? 1.0f : -1.0f;
    const auto at = [&](float x, float y) { return goal + along * x + side * (toward * y); };
    const float sinA = std::sin(kAngle), cosA = std::cos(kAngle);
    const float straight = std::max(0.0f, (std::abs(across) - kRadius * (1 - cosA)) / sinA);
    // From a little past the coupling outwards, then reversed into the way back.
    std::vector<Vec3> out;
    for (float k = -1.5f; k <= straight; k += 0.5f) out.push_back(at(k * cosA, k * sinA));
    const float x0 = straight * cosA, y0 = straight * sinA;
    for (float arc = 0.5f; arc <= kRadius * kAngle; arc += 0.5f) {
      const float heading = kAngle - arc / kRadius;
      out.push_back(at(x0 + kRadius * (sinA - std::sin(heading)), y0 + kRadius * (std::cos(heading) - cosA)));
    }
    const float x1 = x0 + kRadius * sinA, y1 = y0 + kRadius * (1 - cosA);
    const float end = std::max(x1 + kClear, start + 0.5f);
    for (float x = x1 + 0.5f; x <= end; x += 0.5f) out.push_back(at(x, y1));
    backward_.assign(out.rbegin(), out.rend());
    for (float d = start; d <= end; d += 0.5f) forward_.push_back(goal + along * d + side * across);
    return;
  }
  // Over: straight on for a few metres, over to the drawbar's line, then straight on to well clear of it. Square in
  // front of the drawbar, as where the trailer appears, it only backs.
  constexpr float kRunOn = 3, kOver = 9, kStraight = 5;
  const bool inFront = onLine && start > 0.3f && start < 8 &&
                       Dot(FlatDirection(car_->Object().Forward()), along) > 0.99f;
  const float pull = inFront ? 0 : onLine ? 7 : kRunOn + kOver + kStraight;
  for (float d = 0; d <= pull; d += 0.5f) {
    float share = onLine ? 1 : Clamp01((d - kRunOn) / kOver);
    share = share * share * (3 - 2 * share);
    forward_.push_back(goal + along * (start + d) + side * (across * (1 - share)));
  }
  // Back: straight down the drawbar's line, a little past the coupling so that the car never stops short.
  for (float d = start + pull; d >= -1.5f; d -= 0.5f) backward_.push_back(goal + along * d);
}

bool HitchManoeuvre::Choose(const SceneObject& trailer, Vec3 coupling, Vec3 carPoint) {
  heldBy_.clear();
  bool passing = false;
  for (const Line line : {line_, line_ == Line::Over ? Line::Slant : Line::Over}) {
    Lay(trailer, coupling, carPoint, line);
    // The whole of both ways: the car stands on neither yet.
    Blocker blocker = InTheWay(forward_, kInfinity, false);
    if (!blocker.what || !blocker.passing) {
      const Blocker back = InTheWay(backward_, kInfinity, false);
      if (back.what && (back.passing || !blocker.what)) blocker = back;
    }
    if (!blocker.what) {
      line_ = line;
      return true;
    }
    passing = passing || blocker.passing;
    if (heldBy_.empty() || blocker.passing) heldBy_ = blocker.what->Name();
  }
  if (passing) return false;
  // Taken by what waits for the car itself, or lies there knocked: the line it prefers, as before it looked.
  Lay(trailer, coupling, carPoint, line_);
  return true;
}

namespace {

/// Whether a town car in the way leaves by itself: one that drives on, or waits for a light, a junction or the car
/// ahead. Not one held by an obstacle, as the manoeuvring car or its trailer, however it creeps up to it.
bool Leaves(const TrafficCar& town) {
  if (town.IsKnocked()) return false;
  switch (town.Holding()) {
    case TrafficCar::Hold::None: return town.Speed() > 1;
    case TrafficCar::Hold::Obstacle: return false;
    default: return true;
  }
}

}  // namespace

HitchManoeuvre::Blocker HitchManoeuvre::InTheWay(const std::vector<Vec3>& way, float reach, bool fromCar) const {
  if (way.empty()) return {};
  const Vec3 rear = RearAxle();
  size_t nearest = 0;
  for (size_t i = 1; fromCar && i < way.size(); ++i) {
    if (Length(way[i] - rear) < Length(way[nearest] - rear)) nearest = i;
  }
  const SceneObject& car = car_->Object();
  const auto ours = [&](const SceneObject& body) {
    return body.IsWithin(car) || (trailer_ && body.IsWithin(*trailer_));
  };
  // The car's body on the way, its rear axle on each point and its nose along the trailer: a box a little wider and
  // longer than a car, every two metres.
  constexpr float kBodyAhead = 1.3f, kHalfWidth = 1.05f, kHalfLength = 2.5f;
  // The nose points along the way, whichever way the car drives it, and never against the trailer.
  const auto noseAt = [&](size_t i) {
    const Vec3 chord = way[std::min(i + 1, way.size() - 1)] - way[i > 0 ? i - 1 : 0];
    const Vec3 heading = LengthSquared(chord) > 1e-4f ? FlatDirection(chord) : along_;
    return Dot(heading, along_) < 0 ? -heading : heading;
  };
  std::vector<Vec3> middles, noses;
  for (size_t i = nearest; i < way.size() && 0.5f * static_cast<float>(i - nearest) <= reach; i += 4) {
    noses.push_back(noseAt(i));
    middles.push_back(way[i] + noses.back() * kBodyAhead);
  }
  if (middles.empty()) {
    noses.push_back(noseAt(way.size() - 1));
    middles.push_back(way.back() + noses.back() * kBodyAhead);
  }
  const float y = car.Position().y;
  Blocker standing;
  for (size_t m = 0; m < middles.size(); ++m) {
    const Vec3 middle = middles[m];
    for (const Ref<Collider>& collider : Physics::OverlapBox(
             Vec3(middle.x, y + 0.3f, middle.z), Vec3(kHalfWidth, 0.6f, kHalfLength), LookRotation(noses[m]))) {
      if (!collider || collider->IsTrigger()) continue;
      const Ref<Rigidbody> body = collider->AttachedBody();
      // The streets and buildings are one still body of their own, which the ways keep to.
      if (!body || ours(body->Object())) continue;
      const Ref<TrafficCar> town = body->Object().Get<TrafficCar>();
      if (town && Leaves(*town)) return {Ref<SceneObject>(&body->Object()), true};
      if (!standing.what) standing.what = &body->Object();
    }
  }
  // A town car on its way into the room: where it will be over the next few seconds at its speed. Two half cars
  // apart, side by side or end to end, with a little to spare: a car on the lane beside is clear.
  const Vec3 side(along_.z, 0, -along_.x);
  for (const Ref<TrafficCar>& town : FindComponents<TrafficCar>()) {
    const SceneObject& other = town->Object();
    if (town->Holding() != TrafficCar::Hold::None || town->Speed() < 1 || town->IsKnocked() ||
        Distance(other.Position(), car.Position()) > 60) {
      continue;
    }
    const Vec3 heading = FlatDirection(other.Forward());
    for (float t = 0.5f; t <= 4; t += 0.5f) {
      const Vec3 then = Flat(other.Position()) + heading * (town->Speed() * t);
      for (const Vec3& middle : middles) {
        const Vec3 apart = then - Flat(middle);
        if (std::abs(Dot(apart, side)) < 2.1f && std::abs(Dot(apart, along_)) < 5) {
          return {Ref<SceneObject>(&town->Object()), true};
        }
      }
    }
  }
  return standing;
}

bool HitchManoeuvre::HeldFor(const Ref<SceneObject>& blocker, float patience) {
  pilot_.SteerTo(0);
  // Brakes on in whichever gear: in reverse a fully automatic box has them on the gas key. Each key is set once a
  // frame, as a key let go and pressed again in one frame holds up the input.
  const bool swapped = car_->direction == -1 && car_->AutomaticGear() && !car_->SemiAutomaticGear;
  pilot_.Hold(swapped ? Key::S : Key::W, false);
  pilot_.Hold(swapped ? Key::W : Key::S, car_->speed > 0.3f);
  const std::string name = blocker ? blocker->Name() : "";
  if (name != heldBy_)
    std::printf("mission driver: hitching waits for %s in the way\n", blocker ? blocker->Path().c_str() : "?");
  heldBy_ = name;
  held_ += Clock::DeltaTime();
  return held_ > patience;
}

float HitchManoeuvre::Left(const std::vector<Vec3>& way) const {
  if (way.empty()) return 0;
  const Vec3 rear = RearAxle();
  size_t nearest = 0;
  for (size_t i = 1; i < way.size(); ++i) {
    if (Length(way[i] - rear) < Length(way[nearest] - rear)) nearest = i;
  }
  return 0.5f * static_cast<float>(way.size() - 1 - nearest);
}

void HitchManoeuvre::Follow(const std::vector<Vec3>& way, bool backwards) {
  // A car that stands well past the drawbar has no way back to it: the phase's own check sends it out again.
  if (way.empty()) return;
  // Pure pursuit about the rear axle, which leads when backing.
  const Vec3 rear = RearAxle();
  size_t nearest = 0;
  for (size_t i = 1; i < way.size(); ++i) {
    if (Length(way[i] - rear) < Length(way[nearest] - rear)) nearest = i;
  }
  constexpr float kLook = 3.5f;
  const size_t ahead = std::min(way.size() - 1, nearest + static_cast<size_t>(kLook / 0.5f));
  Vec3 heading = FlatDirection(car_->Object().Forward());
  if (backwards) heading = -heading;
  const Vec3 to = way[ahead] - rear;
  const float lateral = Dot(to, Vec3(heading.z, 0, -heading.x));
  const float reach = std::max(1.0f, LengthSquared(to));
  const float wheelbase = 2.6f;
  float angle = std::atan(wheelbase * 2 * lateral / reach) / kDegToRad;
  // Backing, the front wheels turn the rear the other way.
  if (backwards) angle = -angle;
  pilot_.SteerTo(Clamp(angle / std::max(1.0f, car_->steerAngle), -1.0f, 1.0f));
}

void HitchManoeuvre::Pedals(float wanted, bool backwards) {
  // In reverse a fully automatic box swaps the pedals: the brake key drives back and the gas key brakes.
  const float speed = car_->speed;
  const bool swapped = backwards && car_->AutomaticGear() && !car_->SemiAutomaticGear;
  const Key go = swapped ? Key::S : Key::W, stop = swapped ? Key::W : Key::S;
  if (wanted <= 0.1f) {
    pilot_.Hold(go, false);
    pilot_.Hold(stop, speed > 0.3f);
    return;
  }
  gasDebt_ += Clamp((wanted - speed) / 3, 0.0f, 1.0f);
  const bool gas = gasDebt_ >= 0.5f;
  if (gas) gasDebt_ -= 1;
  pilot_.Hold(go, gas);
  pilot_.Hold(stop, speed > wanted + 3);
}

bool HitchManoeuvre::Step(const TrailerConnect& hitch) {
  const Ref<SceneObject>& trailer = hitch.trailerObject;
  const Ref<KVD_TruckTrailer> truck = trailer ? trailer->Get<KVD_TruckTrailer>() : Ref<KVD_TruckTrailer>{};
  if (!trailer || !truck || !hitch.carAP) return false;
  if (truck->attached) {
    // Hitched and in drive: the pedals are the route's. Letting them go every frame would leave the car a frame's
    // worth of throttle, which moves no trailer.
    if (car_->direction != -1) return false;
    // Hitched in reverse: back into drive for the way to the destination.
    pilot_.Hold(Key::S, false);
    pilot_.Hold(Key::W, false);
    pilot_.Hold(Key::F, !pilot_.Holding(Key::F));
    return true;
  }
  if (trailer != trailer_) {
    trailer_ = trailer;
    phase_ = Phase::Settling;
    line_ = Line::Over;
    pressOn_ = false;
    clock_ = held_ = 0;
  }
  clock_ += Clock::DeltaTime();
  const Ref<KVD_TrailerAttachPoint> point = trailer->GetInChildren<KVD_TrailerAttachPoint>(Inactive::Skip);
  // Longer than a town car takes to pass, or to go round the trailer; long enough for a light to change ahead.
  constexpr float kWaitForRoom = 25, kGiveWay = 12;
  if (phase_ == Phase::Engaging) pressOn_ = false;
  switch (phase_) {
    case Phase::Settling:
      // The trailer is set down beside the car and drops onto its wheels.
      Pedals(0, false);
      if (clock_ > 2 && point) {
        phase_ = Phase::Looking;
        clock_ = held_ = 0;
      }
      break;
    case Phase::Looking:
      // Standing, it looks four times a second for a line whose room is free.
      Pedals(0, false);
      pilot_.SteerTo(0);
      if (!point || clock_ < 0.25f) break;
      clock_ = 0;
      held_ += 0.25f;
      if (Choose(*trailer, point->Object().Position(), hitch.carAP->Position()) || held_ > kWaitForRoom) {
        if (held_ > kWaitForRoom) {
          // Town cars keep coming through: it goes between them, as a player would.
          std::printf("mission driver: hitching finds no free room after %.0f s (%s), pulling forward anyway\n", held_,
                      heldBy_.c_str());
          Lay(*trailer, point->Object().Position(), hitch.carAP->Position(), line_);
          pressOn_ = true;
        }
        phase_ = Phase::Forward;
        clock_ = held_ = stuck_ = 0;
        heldBy_.clear();
      }
      break;
    case Phase::Forward: {
      // A town car that drives into the room just ahead, or waits in it for a light: it waits for it, for a while.
      const Blocker blocker = pressOn_ ? Blocker{} : InTheWay(forward_, 6);
      if (blocker.passing && Left(forward_) > 1.5f) {
        if (HeldFor(blocker.what, kGiveWay)) pressOn_ = true;
        break;
      }
      Follow(forward_, false);
      Pedals(Left(forward_) > 1.5f ? 8 : 0, false);
      // Held where it stands, as against a kerb or a wall short of the drawbar: it backs from there.
      stuck_ = car_->speed < 0.3f ? stuck_ + Clock::DeltaTime() : 0;
      if ((Left(forward_) <= 1.5f && car_->speed < 0.3f) || stuck_ > 5) {
        phase_ = Phase::Engaging;
        clock_ = 0;
        stuck_ = 0;
      }
      break;
    }
    case Phase::Engaging:
      pilot_.SteerTo(0);
      Pedals(0, false);
      pilot_.Hold(Key::R, car_->direction != -1 && !pilot_.Holding(Key::R));
      if (car_->direction == -1 && clock_ > 0.5f) {
        phase_ = Phase::Backing;
        clock_ = held_ = 0;
      }
      break;
    case Phase::Backing: {
      pilot_.Hold(Key::R, false);
      if (backward_.empty()) {
        // Held short of a way that never reached the drawbar's line, as nosed against the trailer: straight back
        // for a few metres, and the next try is laid from there.
        pilot_.SteerTo(0);
        Pedals(clock_ < 3 ? 4 : 0, true);
        if (clock_ > 3.5f) {
          phase_ = Phase::Out;
          clock_ = 0;
        }
        break;
      }
      // The same behind, short of the trailer.
      const Blocker blocker = pressOn_ ? Blocker{} : InTheWay(backward_, 4);
      if (blocker.passing && Left(backward_) > 0.5f) {
        if (HeldFor(blocker.what, kGiveWay)) pressOn_ = true;
        break;
      }
      Follow(backward_, true);
      Pedals(Left(backward_) > 0.5f ? 4 : 0, true);
      // Stuck, as against the trailer's side when it came in askew, or past the coupling without taking it.
      clock_ = car_->speed < 0.3f ? clock_ : 0;
      if ((Left(backward_) <= 0.5f && car_->speed < 0.3f) || clock_ > 4) {
        // Past the coupling without taking it: out again, and once more.
        phase_ = Phase::Out;
        clock_ = 0;
      }
      break;
    }
    case Phase::Out:
      Pedals(0, true);
      pilot_.Hold(Key::F, car_->direction == -1 && !pilot_.Holding(Key::F));
      if (car_->direction == 1 && clock_ > 0.5f) {
        pilot_.Hold(Key::F, false);
        // The next try is laid from where the car stands, after a fresh look at the room.
        phase_ = Phase::Looking;
        pressOn_ = false;
        clock_ = held_ = 0;
      }
      break;
  }
  return true;
}

std::string HitchManoeuvre::Describe() const {
  static constexpr const char* kPhases[] = {"settling", "looking", "forward", "engaging", "backing", "out"};
  const Vec3 p = car_->Object().Position();
  std::string around;
  if (trailer_) around += fmt::format(", trailer at ({:.1f}, {:.1f})", trailer_->Position().x, trailer_->Position().z);
  around += line_ == Line::Over ? ", over first" : ", slanting back";
  if (!heldBy_.empty()) around += fmt::format(", waiting {:.0f} s for {}", held_, heldBy_);
  // The nearest town car, which can stand in the way of the manoeuvre.
  Ref<TrafficCar> nearest;
  for (const Ref<TrafficCar>& car : FindComponents<TrafficCar>()) {
    if (!nearest || Distance(car->Object().Position(), p) < Distance(nearest->Object().Position(), p)) nearest = car;
  }
  if (nearest && Distance(nearest->Object().Position(), p) < 15) {
    const bool facing = Dot(nearest->Object().Forward(), along_) < 0;
    around += fmt::format(", {} at ({:.1f}, {:.1f}) held {}{}", nearest->Object().Name(),
                          nearest->Object().Position().x, nearest->Object().Position().z,
                          static_cast<int>(nearest->Holding()), facing ? ", facing the trailer's way back" : "");
  }
  return fmt::format(
      "hitching: {} at ({:.1f}, {:.1f}), {:.1f} km/h, gear {}, {:.1f} m forward and {:.1f} m back to go{}",
      kPhases[static_cast<int>(phase_)], p.x, p.z, car_->speed, car_->direction, Left(forward_), Left(backward_),
      around);
}

MissionDriver::MissionDriver(DriverMissionSystem& missions, DriverMissionType kind, KVD_CarControllerV3& car,
                             TrafficSystem& lanes)
    : missions_(&missions), kind_(kind), car_(&car), pilot_(car, lanes), hitching_(car, pilot_),
      backing_(car, pilot_, "mission driver") {
  wasRunning_ = missions.MissionActive();
}

float MissionDriver::TrapSpeedItTakes() const {
  // Near its top speed a car gains speed slowly: the city's straights bring a fast car to four fifths of it, with
  // room to spare for a town car to swerve round, but not much beyond.
  return 0.8f * car_->maxspeed;
}

void MissionDriver::WatchOffers() {
  const float now = Clock::Time();
  for (auto it = offers_.begin(); it != offers_.end();) {
    const bool stillOffered = std::any_of(missions_->missionList.begin(), missions_->missionList.end(),
                                          [&](const Ref<DriverMission>& mission) {
                                            return mission.Get() == it->first &&
                                                   OfferedAt(*mission, kind_, TrapSpeedItTakes());
                                          });
    it = stillOffered ? std::next(it) : offers_.erase(it);
  }
  for (const Ref<DriverMission>& mission : missions_->missionList) {
    if (mission && OfferedAt(*mission, kind_, TrapSpeedItTakes())) offers_.try_emplace(mission.Get(), Offer{now});
  }
}

bool MissionDriver::InReach(const DriverMission& mission) {
  const auto found = offers_.find(&mission);
  if (found == offers_.end() || !mission.randomPositionObject) return false;
  Offer& offer = found->second;
  if (offer.inReach >= 0) return offer.inReach == 1;
  // Through the town's lights and traffic a car makes some 20 km/h on average, more on its open roads; and it must
  // still come to rest in the giver's zone before the offer ends.
  // A car that has waited through a whole offer's time judges the next offers at the pace of the open roads: the
  // givers are drawn anew at random places, and the nearest may never again lie within the town's pace.
  constexpr float kCityPace = 5.5f, kOpenPace = 9, kToStop = 10;
  const bool waitedLong = idleSince_ >= 0 && Clock::Time() - idleSince_ > missions_->missionCloseTime;
  const float pace = waitedLong ? kOpenPace : kCityPace;
  const Ref<TrafficSystem> lanes = TrafficSystem::Instance();
  if (!lanes) return true;
  LevelAutopilot probe(*car_, *lanes);
  probe.anyStartHeading = true;
  probe.rejoinReach = kRejoinReach;
  const float left = missions_->missionCloseTime - (Clock::Time() - offer.since);
  // A way that cannot be planned from here, as from inside a junction, is judged again on the next frame.
  if (!probe.Plan(*mission.randomPositionObject, LevelAutopilot::Arrival::Stop)) return false;
  const float takes = probe.Remaining() / pace + kToStop;
  offer.inReach = takes < left ? 1 : 0;
  std::printf("mission driver: a giver at %s, %.0f m of way, %s: about %.0f s of the offer's %.0f s left\n",
              mission.randomPositionObject->Path().c_str(), probe.Remaining(),
              offer.inReach ? "in reach" : "out of reach", takes, left);
  return offer.inReach == 1;
}

Ref<SceneObject> MissionDriver::NextTarget(LevelAutopilot::Arrival& arrival) {
  arrival = LevelAutopilot::Arrival::Stop;
  const Vec3 from = car_->Object().Position();
  if (!missions_->MissionActive()) {
    if (idleSince_ < 0) idleSince_ = Clock::Time();
    // A speed trap that the car cannot reach on the straight is left for another, and so is a giver that the car
    // cannot reach before its offer ends: it waits at the nearest place for one that it can.
    WatchOffers();
    const Ref<SceneObject> giver =
        GiverToDriveTo(*missions_, kind_, from, TrapSpeedItTakes(), waitingAt_ ? waitingAt_.Get() : target_.Get(),
                       [this](const DriverMission& mission) { return InReach(mission); });
    const bool offered = giver && std::any_of(missions_->missionList.begin(), missions_->missionList.end(),
                                              [&](const Ref<DriverMission>& mission) {
                                                return mission && OfferedAt(*mission, kind_, TrapSpeedItTakes()) ==
                                                                      giver;
                                              });
    if (!giver || offered || kind_ != DriverMissionType::Speed) {
      waitingAt_ = {};
      return giver;
    }
    // No speed trap's giver stands there yet: it waits a little short of the place, facing its way, so that a giver
    // drawn there shows its zone just ahead. The place lies on a fast road that the car would overrun it on; standing
    // past it, the zone could come up behind the car, and the way to it lead round the block while the offer runs
    // out.
    constexpr float kShortOfPlace = 20;
    if (!waitAim_) waitAim_ = &SceneObject::Create("GiverWait");
    if (waitingAt_ != giver) {
      waitingAt_ = giver;
      waitAim_->SetPose(giver->Position() - FlatDirection(giver->Forward()) * kShortOfPlace, giver->Rotation());
      // A new place to wait at: the way is planned again.
      target_ = {};
    }
    return waitAim_;
  }
  waitingAt_ = {};
  idleSince_ = -1;
  const Ref<DriverMission>& current = missions_->currentMission;
  if (!current) return {};
  // The feeding and rescue missions finish without a finishing object.
  SceneObject* finishing = current->missionInfo.completedObject.Get();
  if (!finishing && current->missionInfo.endObject) finishing = current->missionInfo.endObject.Get();
  if (!finishing) return {};
  SceneObject& finish = *finishing;
  switch (kind_) {
    case DriverMissionType::Taxi: return ShownWith<DriverTaxiMissionCompletedController>(finish);
    case DriverMissionType::Package: return ShownWith<DriverPackageMissionCompletedController>(finish);
    case DriverMissionType::Speed:
      if (runUpSpoilt_) return current->randomPositionObject;
      arrival = LevelAutopilot::Arrival::Through;
      return ShownWith<SpeedMissionTriggerController>(finish);
    default: break;
  }
  switch (kind_) {
    case DriverMissionType::FindKey:
      // The delivery lies at the giver's place: arrive as at the giver, the way its position faces.
      if (ShownWith<DriverFindMissionCompletedController>(finish)) return current->randomPositionObject;
      // Stand on the drawn key until it shows, and the car is already touching it.
      return current->missionInfo.endObject ? ShownWith<DriverFindMissionEndController>(*current->missionInfo.endObject)
                                            : Ref<SceneObject>{};
    case DriverMissionType::Pursuit: {
      // Caught: the completion point lies at the giver's place; arrive the way its position faces.
      if (ShownWith<DriverPursuitMissionCompletedController>(finish)) return current->randomPositionObject;
      // Behind the fleeing car, flat out along its route.
      const Ref<DriverMissionAIController> spawner = DriverMissionAIController::Instance();
      if (!spawner || !spawner->aiCar || !spawner->aiCarController) return {};
      arrival = LevelAutopilot::Arrival::Through;
      return spawner->aiCar;
    }
    case DriverMissionType::FeedAnimal:
      if (!current->missionInfo.endObject) return {};
      return ShownWith<FeedAnimal>(*current->missionInfo.endObject->Parent());
    case DriverMissionType::RescueFriend: {
      if (!current->missionInfo.endObject) return {};
      if (Ref<SceneObject> pickUp = ShownWith<RescueFriendEndController>(*current->missionInfo.endObject)) return pickUp;
      // The chase: drive away from the police car, to the farthest place from it.
      const Ref<RescueFriendAICarController> police = RescueFriendAICarController::Instance();
      if (!police || !police->isDistanceControl) return {};
      arrival = LevelAutopilot::Arrival::Through;
      if (target_ && target_->ActiveInHierarchy() && Distance(target_->Position(), car_->Object().Position()) > 60)
        return target_;
      return FarthestFrom(*missions_, police->Object().Position(), car_->Object().Position());
    }
    default: return {};
  }
}

void MissionDriver::SpeedRunUp() {
  const Ref<DriverMission>& current = missions_->currentMission;
  if (!current || !current->randomPositionObject) return;
  const Vec3 at = car_->Object().Position();
  constexpr float kAtTheStart = 15;
  const bool atTheStart = Distance(at, current->randomPositionObject->Position()) < kAtTheStart;
  if (runUpSpoilt_) {
    // Back at the start of the straight: the whole run again. The trap, ahead, is not passed on the way back.
    if (atTheStart) runUpSpoilt_ = false;
    return;
  }
  // Held at the start itself, as when the car rolls into the zone and must stop there first, spoils nothing: the
  // whole straight still lies ahead, and going back to the start would only bring it here again.
  if (atTheStart) return;
  if (!target_ || (target_ != aim_ && !target_->Get<SpeedMissionTriggerController>())) return;
  // The trap is measured at the first pass: one made slow for a red light or a car just before it fails the mission.
  const float wanted = SpeedTarget(*current);
  const std::string_view held = pilot_.HeldBy();
  const bool heldUp = held == "red" || held == "yield" || held == "gap" || held == "crossing";
  // Held up where what is left of the straight no longer brings the car from its speed up to the trap's, at the
  // pull that a fast car still has near its top speed; and only while it can still stop short of the trap, which it
  // must not pass slow.
  constexpr float kRunUpPull = 4.5f;
  const float v = car_->speed / 3.6f, needed = wanted / 3.6f;
  const float runUp = std::max(0.0f, needed * needed - v * v) / (2 * kRunUpPull);
  const float stopping = v * v / (2 * 6.0f) + 25;
  // On the trap's own stretch of road, between the last junction and the trap, every way back leads over the trap:
  // it drives on and makes what speed it can.
  const Ref<TrafficSystem> lanes = TrafficSystem::Instance();
  const auto roadOf = [&](Vec3 p) {
    const std::optional<LanePosition> on = lanes ? lanes->NearestLane(p, 4.0f) : std::nullopt;
    return on ? lanes->lanes.at(on->lane).road : -1;
  };
  const bool onTrapsStretch = roadOf(at) >= 0 && roadOf(at) == roadOf(target_->Position());
  // So also anywhere on the straight from the start, whose lanes can be many roads: the way round to the start leads
  // over the trap, and the way back is straight back, which is for a town car ahead to ask for.
  const SceneObject& start = *current->randomPositionObject;
  const Vec3 forward = FlatDirection(start.Forward()), right(forward.z, 0, -forward.x);
  const Vec3 offset = Flat(at - start.Position());
  const float along = Dot(offset, forward), aside = Dot(offset, right);
  const float toTrap = Dot(Flat(target_->Position() - start.Position()), forward);
  const bool onTheStraight = along > -kAtTheStart && along < toTrap && aside < 4 && aside > -8;
  if (heldUp && !onTrapsStretch && !onTheStraight && pilot_.Remaining() < runUp + stopping && pilot_.Remaining() > stopping &&
      car_->speed < wanted) {
    std::printf("mission driver: the run-up is held up at %.0f km/h %.0f m short of the trap, back to the start\n",
                car_->speed, pilot_.Remaining());
    runUpSpoilt_ = true;
  }
}

Ref<SceneObject> MissionDriver::RunUpAim(SceneObject& trap) {
  const Ref<DriverMission>& current = missions_->currentMission;
  if (!current || !current->randomPositionObject) return &trap;
  // The trap spans the road: it is passed on the lane that the run starts from, level with it.
  const SceneObject& start = *current->randomPositionObject;
  const Vec3 forward = FlatDirection(start.Forward());
  if (!aim_) aim_ = &SceneObject::Create("SpeedRunAim");
  aim_->SetPose(start.Position() + forward * Dot(trap.Position() - start.Position(), forward), trap.Rotation());
  return aim_;
}

bool MissionDriver::WaitForClearRunUp() {
  const Ref<DriverMission>& current = missions_->currentMission;
  if (!current || !current->randomPositionObject || runUpSpoilt_) return false;
  const SceneObject& start = *current->randomPositionObject;
  const Vec3 at = Flat(car_->Object().Position());
  // Only in the zone, where the run begins, also when the car rolled into it and has to stop there first; and not for
  // ever, as traffic that stands ahead would have it.
  constexpr float kInZone = 15, kLongest = 90;
  if (Distance(at, Flat(start.Position())) > kInZone || waitedAtRunUp_ > kLongest) return false;
  // Town cars on its side of the road, going its way, that the car could come up behind before the trap: every one
  // ahead that is short of the trap now, and each one close enough behind to pass the car while it gathers speed and
  // be caught again further on. The run, which sets off from a standstill, takes twice as long as its top speed
  // would, and a town car that it meets on the way costs it the trap: swerving round one at speed, or braking behind
  // two side by side, leaves it well short of the trap's speed.
  constexpr float kOvertakenBehind = 80, kKerbSide = 3.5f, kMiddleSide = 7.5f;
  const Ref<SceneObject>& finish = current->missionInfo.completedObject;
  const Ref<SpeedMissionTriggerController> trap =
      finish ? finish->GetInChildren<SpeedMissionTriggerController>(Inactive::Include)
             : Ref<SpeedMissionTriggerController>{};
  const Vec3 forward = FlatDirection(start.Forward()), right(forward.z, 0, -forward.x);
  const float run = trap ? Dot(Flat(trap->Object().Position()) - at, forward) : 250;
  for (const Ref<TrafficCar>& town : FindComponents<TrafficCar>()) {
    if (!town || !town->IsFollowing()) continue;
    const Vec3 offset = Flat(town->Object().Position()) - at;
    const float along = Dot(offset, forward), across = Dot(offset, right);
    if (along < -kOvertakenBehind || along > run) continue;
    if (across > kKerbSide || across < -kMiddleSide) continue;
    if (Dot(FlatDirection(town->Object().Forward()), forward) < 0.5f) continue;
    if (waitedAtRunUp_ == 0) std::printf("mission driver: waiting at the start for the way ahead to clear\n");
    waitedAtRunUp_ += Clock::DeltaTime();
    Report(fmt::format("waiting at the start for {} {:.0f} m ahead, {:.0f} m aside, for {:.0f} s",
                       town->Object().Name(), along, across, waitedAtRunUp_));
    pilot_.Stand();
    return true;
  }
  return false;
}

bool MissionDriver::BackToStart() {
  const Ref<DriverMission>& current = missions_->currentMission;
  if (!current || !current->randomPositionObject || runUpSpoilt_) {
    toStart_ = ToStart::No;
    return false;
  }
  KVD_CarControllerV3& car = *car_;
  const SceneObject& start = *current->randomPositionObject;
  const Vec3 forward = FlatDirection(start.Forward()), right(forward.z, 0, -forward.x);
  const Vec3 at = Flat(car.Object().Position()), from = Flat(start.Position());
  const float along = Dot(at - from, forward);
  const auto [go, brake] = GoAndBrake();
  toStartClock_ += Clock::DeltaTime();
  if (toStart_ != ToStart::No) {
    static constexpr const char* kPhases[] = {"", "engaging reverse", "backing", "settling"};
    Report(fmt::format("back to the start: {}, {:.1f} m past it and {:.1f} m aside, {:.0f} km/h, gear {}, {:.0f} s{}",
                       kPhases[static_cast<int>(toStart_)], along, Dot(at - from, right), car.speed, car.direction,
                       toStartClock_, AroundStuckCar(car.Object())));
  }
  switch (toStart_) {
    case ToStart::No: {
      // Only early in the run, while the start is a short way back, and not for ever.
      constexpr int kTries = 8;
      constexpr float kFarthest = 120, kAverage = 40, kKerbSide = 3.5f, kMiddleSide = 7.5f;
      if (along < 15 || along > kFarthest || backsToStart_ >= kTries) return false;
      const Ref<SceneObject>& finish = current->missionInfo.completedObject;
      const Ref<SpeedMissionTriggerController> trap =
          finish ? finish->GetInChildren<SpeedMissionTriggerController>(Inactive::Include)
                 : Ref<SpeedMissionTriggerController>{};
      if (!trap) return false;
      const float left = Dot(Flat(trap->Object().Position()) - at, forward);
      for (const Ref<TrafficCar>& town : FindComponents<TrafficCar>()) {
        if (!town || !town->IsFollowing()) continue;
        const Vec3 there = Flat(town->Object().Position());
        const float ahead = Dot(there - at, forward), across = Dot(there - from, right);
        if (ahead < 0 || across > kKerbSide || across < -kMiddleSide) continue;
        if (Dot(FlatDirection(town->Object().Forward()), forward) < 0.5f) continue;
        // Caught before the trap, at the pace that the rest of the run makes on average.
        if (ahead + town->Speed() * left / kAverage > left) continue;
        ++backsToStart_;
        std::printf("mission driver: %s on the run %.0f m ahead at %.0f km/h, %.0f m from the start: back to it\n",
                    town->Object().Name().c_str(), ahead, 3.6f * town->Speed(), along);
        pilot_.Release();
        toStart_ = ToStart::Engaging;
        toStartClock_ = 0;
        return true;
      }
      return false;
    }
    case ToStart::Engaging:
      pilot_.SteerTo(0);
      pilot_.Hold(go, false);
      pilot_.Hold(brake, car.speed > 0.3f);
      pilot_.Hold(Key::R, car.direction != -1 && car.speed < 0.3f && !pilot_.Holding(Key::R));
      if (car.direction == -1 && toStartClock_ > 0.5f) {
        pilot_.Hold(Key::R, false);
        toStart_ = ToStart::Backing;
        toStartClock_ = 0;
        toStartStill_ = 0;
      }
      return true;
    case ToStart::Backing: {
      // The rear axle after a point of the start's own line a few metres behind it, as a player looks back over
      // his shoulder; the front wheels turn the rear the other way.
      const Vec3 heading = -FlatDirection(car.Object().Forward());
      const Vec3 rear = at + heading * 1.3f;
      const Vec3 aim = from + forward * (Dot(rear - from, forward) - 10);
      const Vec3 to = aim - rear;
      const float lateral = Dot(to, Vec3(heading.z, 0, -heading.x));
      const float angle = -std::atan(2 * 2.6f * lateral / std::max(1.0f, LengthSquared(to))) / kDegToRad;
      pilot_.SteerTo(Clamp(angle / std::max(1.0f, car.steerAngle), -1.0f, 1.0f));
      pilot_.Hold(go, car.speed < 10);
      pilot_.Hold(brake, car.speed > 14);
      // Held by something behind it, as a town car that waits there: the run goes on from where it stands.
      toStartStill_ = car.speed < 1 && toStartClock_ > 2 ? toStartStill_ + Clock::DeltaTime() : 0;
      if (along < 5 || toStartStill_ > 3 || toStartClock_ > 60) {
        pilot_.Release();
        toStart_ = ToStart::Settling;
        toStartClock_ = 0;
      }
      return true;
    }
    case ToStart::Settling:
      // At rest, and back in a forward gear; the way to the trap is planned again from the start.
      pilot_.SteerTo(0);
      if (SettleForward(go, brake)) {
        toStart_ = ToStart::No;
        target_ = {};
        // A fresh wait at the start for the way ahead to clear.
        waitedAtRunUp_ = 0;
      }
      return true;
  }
  return false;
}

bool MissionDriver::Step() {
  if (!missions_) {
    failure_ = "the city has no missions";
    return true;
  }
  const bool running = missions_->MissionActive();
  if (wasRunning_ && !running) {
    // Over, but failed, as a speed trap passed too slow: the drive did not do what it was for.
    const Ref<DriverMissionUISystem>& panels = missions_->driverMissionUI;
    if (panels && panels->missionFailedPanel && panels->missionFailedPanel->ActiveInHierarchy())
      failure_ = "the mission failed: " + pilot_.Describe();
    return true;
  }
  if (!wasRunning_ && missions_->currentMission && !running) {
    pilot_.Release();
    // Chosen for a mission of another kind, whose giver was drawn where the car waits: it declines, as a player who
    // waits for one of his kind does, and waits on.
    if (missions_->currentMission->missionInfo.driverMissionType != kind_) {
      DeclineOffer();
      return false;
    }
    // Chosen: stand until the player answers the panel.
    return true;
  }
  wasRunning_ = running;
  if (Refuel(running)) return false;
  // Backing out, once begun, goes on to its end before anything else steers the car.
  if (backing_.Backing() && BackOut()) return false;
  if (running && (kind_ == DriverMissionType::Package || kind_ == DriverMissionType::FeedAnimal)) {
    // The mission's trailer first, if it waits beside the car.
    const Ref<TrailerConnect> hitch = car_->Get<TrailerConnect>();
    if (hitch && hitching_.Step(*hitch)) {
      target_ = {};
      Report(hitching_.Describe());
      return false;
    }
  }
  if (running && kind_ == DriverMissionType::Speed) SpeedRunUp();
  LevelAutopilot::Arrival arrival = LevelAutopilot::Arrival::Stop;
  Ref<SceneObject> target = NextTarget(arrival);
  const bool speedRun = running && kind_ == DriverMissionType::Speed && arrival == LevelAutopilot::Arrival::Through;
  if (speedRun && (BackToStart() || WaitForClearRunUp())) return false;
  if (speedRun && target) target = RunUpAim(*target);
  if (!target) {
    pilot_.Release();
    target_ = {};
    zone_ = {};
    intoZone_ = IntoZone::No;
    backing_.Forget();
    return false;
  }
  zone_ = arrival == LevelAutopilot::Arrival::Stop ? ZoneAt(*missions_, *target) : Ref<BoxCollider>{};
  if (target != target_) intoZone_ = IntoZone::No;
  if (running && kind_ == DriverMissionType::Pursuit && arrival == LevelAutopilot::Arrival::Through) {
    // On the fleeing car's tail as a player chases it: along the way it went, not round the blocks to where it was.
    const Ref<KVD_CarControllerV3> fleeing = target->Get<KVD_CarControllerV3>();
    const Ref<DriverPursuitMissionAICarController> rules = target->Get<DriverPursuitMissionAICarController>();
    if (fleeing && Chase(*fleeing, rules ? rules->completedDistance : 25)) {
      target_ = {};
      unplanned_ = 0;
      // Pressed flat out against what it ran into, a wall or a car, it backs off and goes on after the fleeing car.
      backing_.Step(false);
      return false;
    }
  }
  // Once a way has been planned, or while none can be from where the car stands.
  if ((target_ || unplanned_ > 0) && BackOut()) return false;
  if (target == target_ && BackIntoZone(zone_.Get())) return false;
  if (kind_ == DriverMissionType::FeedAnimal && running) {
    // The feed button is the player's to press.
    const Ref<DriverMissionUISystem>& panels = missions_->driverMissionUI;
    Ref<FeedAnimalButton> button =
        panels ? panels->Object().GetInChildren<FeedAnimalButton>(Inactive::Include) : Ref<FeedAnimalButton>{};
    if (button && button->btn && button->btn->ActiveInHierarchy()) {
      pilot_.Release();
      return true;
    }
  }
  // The offer waits two minutes: it drives as in a race, keeping to the lights but not to the limits.
  pilot_.racing = true;
  // Towing, it takes the bends gently and wide: the trailer cuts inside the car's line and would catch the kerb. Wide,
  // the car can catch what stands at the far side of a turn, as a wreck: backed out of there, it tries the lane's line.
  const bool towing = static_cast<bool>(car_->attachedTrailer);
  pilot_.wideTurns = towing && !backing_.TightLine() ? kWideTurn : 0;
  pilot_.racingGrip = towing ? kTowingGrip : kRacingGrip;
  pilot_.passStanding = true;
  // Flat out only where speed is the point; arriving somewhere, a fast car would overrun its stop.
  pilot_.topSpeed = arrival == LevelAutopilot::Arrival::Through ? kInfinity : kArrivingSpeed;
  // Only on the last stretch: all the way there at that pace the giver's offer runs out before the car arrives.
  if (!running && kind_ == DriverMissionType::Speed && target == target_ && pilot_.Remaining() < kSlowToSpeedZone)
    pilot_.topSpeed = std::min(pilot_.topSpeed, kToSpeedZone);
  if (towing) pilot_.topSpeed = std::min(pilot_.topSpeed, kTowingSpeed);
  // Away from a chasing police car, as a player on the run drives: through the lights and round a car that crawls
  // ahead, which would let the police sit on its tail.
  const bool hurrying = running && arrival == LevelAutopilot::Arrival::Through && kind_ == DriverMissionType::RescueFriend;
  pilot_.fleeing = hurrying;
  pilot_.overtaking = hurrying || speedRun;
  if (speedRun) {
    // On the run-up, past any town car ahead at once: each one slower than the trap spoils the run.
    pilot_.overtakeBelow = kInfinity;
    pilot_.overtakeAfter = 0.2f;
    pilot_.overtakeToTheEnd = true;
  }
  // A player out for missions drives round the street race's start spots, which would park and hold the car.
  const Ref<RacingSystem> race = RacingSystem::Instance();
  // One that was caught by a spot all the same, passing close by it, leaves the race with the cancel button.
  if (race && RacingSystem::IsRacer() && race->cancelRaceButton && race->cancelRaceButton->ActiveInHierarchy()) {
    if (const Ref<Button> cancel = race->cancelRaceButton->Get<Button>()) {
      std::printf("mission driver: caught by a race spot, leaving the race\n");
      cancel->Click();
    }
  }
  pilot_.keepOut = race && !RacingSystem::IsRacer() ? race->raceSpots : std::vector<Ref<SceneObject>>{};
  // A moving target, as a fleeing car, is planned for again once it has moved on.
  const bool moved = target == target_ && Distance(target->Position(), plannedAt_) > 40;
  // A car that stands in its stop's zone, a little off its way or past its end, stays: planning again would send it
  // round the block.
  const bool overran = AtStop(zone_.Get());
  if (target != target_ || (pilot_.OffRoute() && !overran) || moved) {
    // Inside a junction the car is on no lane: it drives on along the old route and plans again after. Still on none
    // a while later, it stands off the road, as where a refill set it down at a station: it makes its way back to
    // the nearest lane.
    if (unplanned_ > kOnNoLane) pilot_.rejoinReach = kRejoinReach;
    // On the run there is no time to wait for a lane: from the pick-up, which can lie at a junction's mouth or
    // turned off the lane's way, it takes the nearest lane whichever way it runs, or drives back onto the road.
    if (hurrying && unplanned_ > 0) {
      pilot_.anyStartHeading = true;
      pilot_.rejoinReach = kRejoinReach;
    }
    if (pilot_.Plan(*target, arrival)) {
      plannedAt_ = target->Position();
      if (target != target_) {
        std::printf("mission driver: to %s, %.0f m away\n", target->Path().c_str(),
                    Distance(target->Position(), car_->Object().Position()));
      }
      target_ = target;
      unplanned_ = 0;
    } else if (++unplanned_ % 250 == 0) {
      // Stranded off the lanes, as in a junction: it drives on along the old route, or out of the way, and tries
      // again; the command's time-out ends a drive that never gets anywhere.
      std::printf("mission driver: no way yet to %s: %s\n", target->Path().c_str(), pilot_.Describe().c_str());
    }
  }
  // Only along a way planned from where the car stands: the way it came by says nothing of the way out.
  if (running && kind_ == DriverMissionType::RescueFriend && target == target_ && WaitForClearFlight()) return false;
  pilot_.Drive();
  Report(pilot_.Describe());
  return false;
}

bool MissionDriver::WaitForClearFlight() {
  const Ref<RescueFriendAICarController> police = RescueFriendAICarController::Instance();
  if (!police || !police->isDistanceControl) {
    fleeing_ = false;
    waitedToFlee_ = 0;
    return false;
  }
  // The police starts behind the friend and, paced by the car it chases, stands while that car stands: out of its
  // reach and short of the escape, neither clock runs. It is slow traffic on the way out that lets it catch up and
  // sit on the car's tail until the chase is lost: a player waits at the pick-up for a clear road, and then goes.
  constexpr float kLongest = 30, kClear = 220, kBeside = 9, kOutOfReach = 15;
  const SceneObject& car = car_->Object();
  const float gap = Distance(police->Object().Position(), car.Position());
  if (fleeing_ || car_->speed > 5 || waitedToFlee_ > kLongest || gap < kOutOfReach ||
      gap > police->distanceFailed) {
    fleeing_ = fleeing_ || car_->speed > 5;
    return false;
  }
  const std::vector<Vec3>& way = pilot_.Way();
  if (way.size() < 2) return false;
  size_t nearest = 0;
  for (size_t i = 1; i < way.size(); ++i) {
    if (Distance(way[i], Flat(car.Position())) < Distance(way[nearest], Flat(car.Position()))) nearest = i;
  }
  std::vector<Vec3> ahead;
  float along = 0;
  for (size_t i = nearest; i < way.size() && along < kClear; ++i) {
    if (i > nearest) along += Distance(way[i], way[i - 1]);
    ahead.push_back(way[i]);
  }
  for (const Ref<TrafficCar>& town : FindComponents<TrafficCar>()) {
    if (!town) continue;
    const Vec3 at = Flat(town->Object().Position());
    if (Distance(at, Flat(car.Position())) > kClear + kBeside) continue;
    const bool onTheWay = std::any_of(ahead.begin(), ahead.end(), [&](Vec3 p) { return Distance(p, at) < kBeside; });
    if (!onTheWay) continue;
    if (waitedToFlee_ == 0)
      std::printf("mission driver: the police %.0f m behind, waiting at the pick-up for the way out to clear of %s\n",
                  gap, town->Object().Name().c_str());
    waitedToFlee_ += Clock::DeltaTime();
    pilot_.Stand();
    return true;
  }
  fleeing_ = true;
  return false;
}

bool MissionDriver::Chase(KVD_CarControllerV3& fleeing, float catchDistance) {
  // Farther than this from the way the fleeing car went, the car finds its own way back to it over the lanes.
  constexpr float kOffTrail = 35, kSpacing = 2, kGrip = 6, kBraking = 5;
  SceneObject& other = fleeing.Object();
  const Vec3 there = Flat(other.Position());
  if (trailOf_ != &other) {
    trail_.clear();
    trailOf_ = &other;
    onTrail_ = 0;
    chaseStill_ = 0;
  }
  if (trail_.empty() || Distance(trail_.back(), there) > kSpacing) trail_.push_back(there);
  KVD_CarControllerV3& car = *car_;
  const SceneObject& body = car.Object();
  const Vec3 heading = FlatDirection(body.Forward());
  const Vec3 at = Flat(body.Position());
  // The nearest point of the way, searched onwards from the last one; all of it once the car has lost it.
  const auto nearest = [&](size_t from, size_t to) {
    size_t best = from;
    for (size_t i = from; i < to && i < trail_.size(); ++i) {
      if (Distance(trail_[i], at) < Distance(trail_[best], at)) best = i;
    }
    return best;
  };
  onTrail_ = nearest(onTrail_, onTrail_ + 80);
  if (Distance(trail_[onTrail_], at) > kOffTrail) onTrail_ = nearest(0, trail_.size());
  // Standing still for long, against a wall or a car, it leaves the chase to the lanes and their way out.
  chaseStill_ = car.speed < 1 ? chaseStill_ + Clock::DeltaTime() : 0;
  if (Distance(trail_[onTrail_], at) > kOffTrail || chaseStill_ > 6) {
    if (onTheTail_) {
      std::printf("mission driver: leaves the fleeing car's way to the lanes, %.0f m off it, still for %.0f s: %s\n",
                  Distance(trail_[onTrail_], at), chaseStill_, pilot_.Describe().c_str());
    }
    onTheTail_ = false;
    return false;
  }
  onTheTail_ = true;
  const float v = car.speed / 3.6f;
  // Steering: the rear axle swung onto a point of the way a little ahead, further the faster it goes.
  const float look = Clamp(5 + 0.45f * v, 7.0f, 22.0f);
  size_t aim = onTrail_;
  for (float walked = 0; aim + 1 < trail_.size() && walked < look; ++aim) walked += Distance(trail_[aim], trail_[aim + 1]);
  const Vec3 rear = at - heading * 1.3f;
  const Vec3 offset = trail_[aim] - rear;
  const float lateral = Dot(offset, Vec3(heading.z, 0, -heading.x));
  const float ahead = Dot(offset, heading);
  float angle = std::atan(2 * 2.6f * lateral / std::max(1.0f, LengthSquared(offset))) / kDegToRad;
  // A point behind the car, as after it has overrun a turn, is steered to at full lock.
  if (ahead < 0) angle = lateral < 0 ? -90.0f : 90.0f;
  const float top =
      Lerp(car.steerAngle, car.highspeedsteerAngle, Clamp01(car.speed / std::max(1.0f, car.highspeedsteerAngleAtspeed)));
  pilot_.SteerTo(Clamp(angle / std::max(1.0f, top), -1.0f, 1.0f));
  // Speed: the fleeing car's, more while it is farther than well inside the catch distance and less when closer.
  const float gap = Distance(at, there);
  const float keep = 0.4f * catchDistance;
  float wanted = fleeing.speed + 3.6f * 0.6f * (gap - keep);
  // Slow enough for each bend it went through ahead, with room to brake for it.
  float along = 0;
  for (size_t i = onTrail_ + 3; i + 3 < trail_.size(); ++i) {
    along += Distance(trail_[i - 1], trail_[i]);
    const Vec3 in = FlatDirection(trail_[i] - trail_[i - 3]), out = FlatDirection(trail_[i + 3] - trail_[i]);
    const float turn = std::acos(Clamp(Dot(in, out), -1.0f, 1.0f));
    const float arc = Distance(trail_[i - 3], trail_[i]) + Distance(trail_[i], trail_[i + 3]);
    if (turn < 0.05f || arc < 1) continue;
    const float corner = std::sqrt(kGrip * arc / turn);
    wanted = std::min(wanted, 3.6f * std::sqrt(corner * corner + 2 * kBraking * along));
  }
  wanted = Clamp(wanted, 0.0f, car.maxspeed);
  // Never into its back: close behind and faster than it, brake.
  const bool tooClose = gap < 8 && car.speed > fleeing.speed;
  pilot_.Hold(Key::W, !tooClose && wanted > car.speed + 1);
  pilot_.Hold(Key::S, tooClose || car.speed > wanted + 3);
  Report(fmt::format("chasing: {:.0f} m behind at {:.0f} km/h, the fleeing car at {:.0f} km/h, for {:.0f} km/h, "
                     "{:.1f} m off its way, steering {:.2f}{}",
                     gap, car.speed, fleeing.speed, wanted, Distance(trail_[onTrail_], at), car.steerInput,
                     car.speed < 10 ? AroundStuckCar(car.Object()) : ""));
  return true;
}

bool BackOutManoeuvre::Step(bool atGoal) {
  // Longer than any light or queue holds a car on its route; off it, where nothing but the car's own trouble holds
  // it, sooner.
  constexpr float kStuckOnRoute = 45, kStuckOffRoute = 12, kPressing = 4;
  constexpr float kBackFor = 2.5f, kBackWithTrailerFor = 4;
  /// Degrees of fold at which backing steers at full lock.
  constexpr float kFoldForFullLock = 20;
  /// Metres from where it backed out with a trailer within which it keeps to the line it chose there.
  constexpr float kLineReach = 30;
  done_ = wideAgain_ = false;
  KVD_CarControllerV3& car = *car_;
  const Vec3 at = car.Object().Position();
  switch (backing_) {
    case Phase::No: {
      if (tightLine_ && Length(Flat(at - backedOutAt_)) > kLineReach) {
        tightLine_ = false;
        wideAgain_ = true;
      }
      if (atGoal || Length(Flat(at - stillAt_)) > 1.5f) {
        stillAt_ = at;
        stillFor_ = 0;
        pressingFor_ = 0;
        return false;
      }
      stillFor_ += Clock::DeltaTime();
      // Flat out in a forward gear without moving, it presses against something: no light or queue holds a car so.
      const bool pressing = car.direction == 1 && car.gasInput > 0.9f && car.speed < 1;
      pressingFor_ = pressing ? pressingFor_ + Clock::DeltaTime() : 0;
      if (stillFor_ < (pilot_.OffRoute() ? kStuckOffRoute : kStuckOnRoute) && pressingFor_ < kPressing) return false;
      // With the car's own state: a car that stands pressed flat out with nothing around it may be held by itself.
      const Ref<Rigidbody>& body = car.Rigid;
      std::printf("%s: stuck for %.0f s, backing out: %s; gear %d%s%s%s%s%s\n", driver_, stillFor_,
                  pilot_.Describe().c_str(), car.currentGear, car.changingGear ? ", changing gear" : "",
                  car.engineRunning ? "" : ", engine off", car.canControl ? "" : ", no control",
                  body && body->IsKinematic() ? ", kinematic" : "", AroundStuckCar(car.Object()).c_str());
      pilot_.Release();
      pressed_ = pressingFor_ >= kPressing;
      backing_ = Phase::Engaging;
      backClock_ = 0;
      return true;
    }
    case Phase::Engaging:
      pilot_.Hold(Key::W, false);
      pilot_.Hold(Key::S, car.speed > 0.3f);
      pilot_.Hold(Key::R, car.direction != -1 && !pilot_.Holding(Key::R));
      backClock_ += Clock::DeltaTime();
      if (car.direction == -1 && backClock_ > 0.5f) {
        pilot_.Hold(Key::R, false);
        backing_ = Phase::Back;
        backClock_ = 0;
      }
      return true;
    case Phase::Back: {
      // Straight back, with a fully automatic box's pedals swapped in reverse. With a trailer folded behind, straight
      // back folds it further, onto its drawbar's stop, where it holds the car's driven wheels off the road: the car
      // steers its tail under the trailer instead, and backs slowly.
      const bool swapped = car.AutomaticGear() && !car.SemiAutomaticGear;
      const float fold = TrailerFold(car);
      pilot_.SteerTo(Clamp(-fold / kFoldForFullLock, -1.0f, 1.0f));
      pilot_.Hold(swapped ? Key::S : Key::W, car.speed < (car.attachedTrailer ? 3.5f : 6.0f));
      pilot_.Hold(swapped ? Key::W : Key::S, false);
      backClock_ += Clock::DeltaTime();
      if (backClock_ > (car.attachedTrailer ? kBackWithTrailerFor : kBackFor)) {
        pilot_.Release();
        backing_ = Phase::Out;
        backClock_ = 0;
      }
      return true;
    }
    case Phase::Out:
      pilot_.Hold(Key::S, car.speed > 0.3f);
      pilot_.Hold(Key::F, car.direction == -1 && !pilot_.Holding(Key::F));
      backClock_ += Clock::DeltaTime();
      if (car.direction == 1 && backClock_ > 0.5f) {
        pilot_.Release();
        backing_ = Phase::No;
        stillAt_ = at;
        stillFor_ = 0;
        pressingFor_ = 0;
        // From where it stands now, onto whichever lane is nearest.
        pilot_.anyStartHeading = true;
        done_ = true;
        tightLine_ = car.attachedTrailer && pressed_ && !tightLine_;
        backedOutAt_ = at;
      }
      return true;
  }
  return false;
}

bool MissionDriver::BackOut() {
  const bool backing = backing_.Step(AtStop(zone_.Get()));
  if (backing_.Done() || backing_.WideAgain()) target_ = {};
  return backing;
}

bool MissionDriver::AtStop(const BoxCollider* zone) const {
  if (!pilot_.Arrived()) return false;
  return zone ? TouchesZone(car_->Object(), *zone) : pilot_.Remaining() > -kOverrun;
}

std::pair<Key, Key> MissionDriver::GoAndBrake() const {
  // In reverse a fully automatic box swaps the pedals: the brake key drives back and the gas key brakes.
  const bool swapped = car_->direction == -1 && car_->AutomaticGear() && !car_->SemiAutomaticGear;
  return swapped ? std::pair{Key::S, Key::W} : std::pair{Key::W, Key::S};
}

bool MissionDriver::SettleForward(Key go, Key brake) {
  const KVD_CarControllerV3& car = *car_;
  pilot_.Hold(go, false);
  pilot_.Hold(brake, car.speed > 0.3f);
  pilot_.Hold(Key::F, car.direction == -1 && car.speed < 0.3f && !pilot_.Holding(Key::F));
  if (car.direction != 1 || car.speed >= 0.3f) return false;
  pilot_.Release();
  return true;
}

bool MissionDriver::BackIntoZone(const BoxCollider* zone) {
  KVD_CarControllerV3& car = *car_;
  const auto [go, brake] = GoAndBrake();
  const bool inZone = zone && TouchesZone(car.Object(), *zone);
  intoZoneClock_ += Clock::DeltaTime();
  switch (intoZone_) {
    case IntoZone::No: {
      // Come to rest past the end of its way, with the zone just behind it, as after braking late for a zone that
      // is short along the road.
      if (!zone || inZone || !pilot_.Arrived() || car.speed > 1) return false;
      const Vec3 heading = FlatDirection(car.Object().Forward());
      const Vec3 offset = Flat(zone->Object().TransformPoint(zone->Center()) - car.Object().Position());
      const float along = Dot(offset, heading), aside = std::abs(Dot(offset, Vec3(heading.z, 0, -heading.x)));
      if (along > 0 || along < -kBackIntoReach || aside > kBackIntoAside) return false;
      std::printf("mission driver: stood %.1f m past the zone of %s, backing into it\n", -along,
                  zone->Object().Path().c_str());
      pilot_.Release();
      intoZone_ = IntoZone::Engaging;
      intoZoneClock_ = 0;
      return true;
    }
    case IntoZone::Engaging:
      pilot_.SteerTo(0);
      pilot_.Hold(go, false);
      pilot_.Hold(brake, car.speed > 0.3f);
      pilot_.Hold(Key::R, car.direction != -1 && !pilot_.Holding(Key::R));
      if (car.direction == -1 && intoZoneClock_ > 0.5f) {
        pilot_.Hold(Key::R, false);
        intoZone_ = IntoZone::Backing;
        intoZoneClock_ = 0;
      }
      return true;
    case IntoZone::Backing:
      // Straight back at a walking pace, which stops within the zone once it reaches the car; not for ever, as when
      // something stands behind.
      pilot_.SteerTo(0);
      pilot_.Hold(go, !inZone && car.speed < 4);
      pilot_.Hold(brake, inZone || car.speed > 5);
      if (inZone || intoZoneClock_ > 12) {
        intoZone_ = IntoZone::Settling;
        intoZoneClock_ = 0;
      }
      return true;
    case IntoZone::Settling:
      // At rest, and back in a forward gear for the way on.
      if (SettleForward(go, brake)) {
        intoZone_ = IntoZone::No;
        // Still outside it: the way is planned again from where the car stands.
        if (!inZone) target_ = {};
      }
      return true;
  }
  return false;
}

bool MissionDriver::Refuel(bool running) {
  // The tank holds ten minutes of driving, which a long search for a giver can use up. Between missions a player fills
  // up once it is half empty, which leaves enough for a mission, and at three quarters before a mission that brings a
  // trailer, whose manoeuvre and tow take long. During one only once it runs short, and while the mission's trailer
  // is out only once a towing car runs dry: the refill sets the car down at a station, with a towed trailer but
  // without one still waiting to be hitched. Each refill sets the car down off the road, so it fills no more often
  // than it must.
  constexpr float kLow = 0.5f, kLowBeforeTrailer = 0.75f, kShort = 0.3f;
  const Ref<OVFuel> tank = OVFuel::Instance();
  if (!tank) return false;
  const bool trailerKind = kind_ == DriverMissionType::Package || kind_ == DriverMissionType::FeedAnimal;
  const bool empty = !tank->IsActive() && tank->LerpValue() <= 0;
  const bool low = tank->IsActive() && tank->LerpValue() < (trailerKind ? kLowBeforeTrailer : kLow);
  const bool runningShort = tank->IsActive() && tank->LerpValue() < kShort;
  const Ref<TrailerConnect> hitch = car_->Get<TrailerConnect>();
  const bool trailerOut = car_->attachedTrailer || (hitch && hitch->trailerObject);
  const bool towing = static_cast<bool>(car_->attachedTrailer);
  if (!(running ? (empty && (towing || !trailerOut)) || (runningShort && !trailerOut) : low || empty)) return false;
  const Ref<OVFillFuelUI> pump = FindComponent<OVFillFuelUI>(Inactive::Include);
  if (!pump) return false;
  // On a lane, not inside a junction: the way on is planned afresh from where the car is, which only a lane allows. An
  // empty tank, which holds the car where it is, is filled wherever it ran dry.
  const Ref<TrafficSystem> lanes = TrafficSystem::Instance();
  if (!empty && lanes && !lanes->NearestLane(car_->Object().Position(), 3.0f)) return false;
  const Database& profile = Database::Instance();
  const float before = tank->LerpValue();
  if (profile.Gold() >= pump->fillFuelGoldAmount) {
    pump->FillTheFuelGold();
  } else if (profile.Cash() >= pump->fillFuelCashAmount) {
    pump->FillTheFuelCash();
  } else {
    return false;
  }
  std::printf("mission driver: filled the tank at %.0f%%\n", 100 * before);
  target_ = {};
  pilot_.Release();
  return true;
}

void MissionDriver::DeclineOffer() {
  const Ref<DriverMissionUISystem>& panels = missions_->driverMissionUI;
  if (!panels || !panels->confirmPanel || !panels->confirmPanel->ActiveInHierarchy()) return;
  // Every button of the panel but the one that accepts declines.
  for (const Ref<Button>& button : panels->confirmPanel->GetAllInChildren<Button>(Inactive::Skip)) {
    if (!button || button == panels->proceedButton) continue;
    std::printf("mission driver: declines a mission of another kind offered where it waits\n");
    button->Click();
    return;
  }
}

void MissionDriver::Report(const std::string& state) {
  // Now and then where it stands and what holds it, so that a drive that runs out of time shows why.
  if (Clock::Time() < nextReport_) return;
  // In a chase, often, and how near the police is: the chase is lost in twenty seconds within its reach.
  const Ref<RescueFriendAICarController> police = RescueFriendAICarController::Instance();
  const bool chased = kind_ == DriverMissionType::RescueFriend && police && police->isDistanceControl;
  // So also while it chases a fleeing car, which is lost in ten seconds out of reach.
  const Ref<DriverMissionAIController> spawner = DriverMissionAIController::Instance();
  const Ref<DriverPursuitMissionAICarController> fleeing =
      kind_ == DriverMissionType::Pursuit && missions_->MissionActive() && spawner && spawner->aiCar
          ? spawner->aiCar->Get<DriverPursuitMissionAICarController>()
          : Ref<DriverPursuitMissionAICarController>{};
  // On a speed run, which lasts some twenty seconds, every few: a run that passes the trap slow shows what held it.
  const bool speedRun = kind_ == DriverMissionType::Speed && missions_->MissionActive();
  nextReport_ = Clock::Time() + (fleeing ? 2 : chased ? 5 : speedRun ? 3 : 20);
  std::printf("mission driver: %s\n", state.c_str());
  if (chased) {
    std::printf("mission driver: police %.0f m behind at %.0f km/h, escaping for %.1f s, caught for %.1f s\n",
                police->currentDistance, police->aiKVD ? police->aiKVD->speed : 0.0f, police->failedTimer,
                police->completedTimer);
  }
  if (fleeing && !fleeing->isCompleted) {
    const Vec3 at = fleeing->Object().Position();
    std::printf("mission driver: the fleeing car at (%.1f, %.1f) %.0f m ahead, losing it for %.1f s, catching it for "
                "%.1f s\n",
                at.x, at.z, fleeing->currentDistance, fleeing->failedTimer, fleeing->completedTimer);
  }
}

}  // namespace zt
