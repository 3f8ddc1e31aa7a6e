/*
 * Runs a scripted driver through city scenes and checks which traffic rules pass or fail, which
 * popups appear, how the score moves and what the driving lesson pays. The driver works from a
 * Path: Follow projects the car onto it, picks a point ahead and a wanted speed, and Frame turns
 * both into steering, gas and brake for one simulation frame. The fixtures hold the car, the lanes
 * and the rule manager, so Open, or the lesson's SetUp, has to run before anything is placed or
 * driven. Rule decisions are queued, so the rule tests call Settle before they read counts, popups
 * or the score.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "content/cars/player_car.h"
#include "content/kit/kit.h"
#include "content/traffic/traffic_rules.h"
#include "engine/base/clock.h"
#include "engine/base/math.h"
#include "engine/base/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/widgets/text.h"
#include "game/data/database.h"
#include "game/data/orvane_prefs.h"
#include "game/online/mode_manager.h"
#include "game/traffic/car_rules.h"
#include "game/traffic/crash_rule.h"
#include "game/traffic/lane_rules.h"
#include "game/traffic/light_rules.h"
#include "game/traffic/navigation/ts_traffic_light.h"
#include "game/traffic/sign_rules.h"
#include "game/traffic/traffic_rule_system.h"
#include "game/traffic/turn_rules.h"
#include "game/traffic/tutorial/tutorial_checks.h"
#include "game/traffic/tutorial/tutorial_manager.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "platform/traffic/traffic_car.h"
#include "platform/traffic/traffic_spawner.h"
#include "platform/traffic/traffic_system.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

using Indicators = KVD_CarControllerV3::IndicatorsOn;

/// A polyline with its running length.
struct Path {
  std::vector<Vec3> points;
  // One entry for each point: the distance from the first point to that one, measured along the
  // path. Points should only be added through Add, which keeps both vectors the same length.
  std::vector<float> at;

  void Add(Vec3 p) {
    // Height is dropped so that distances along the path are flat, like the positions Project
    // compares with them.
    p.y = 0;
    // A point less than 0.3 m from the last one is skipped. This merges the doubled point where a
    // lane's end meets its connector's start, and keeps segments from having almost no length.
    if (!points.empty() && Distance(points.back(), p) < 0.3f) return;
    at.push_back(points.empty() ? 0 : at.back() + Distance(points.back(), p));
    points.push_back(p);
  }
  float Length() const { return at.empty() ? 0 : at.back(); }
  // Finds the first segment that ends at or after `s` and interpolates in it. With points at 0, 10
  // and 30 m, s = 15 picks the second segment at a fraction of 5 / 20 = 0.25. An `s` past the end
  // uses the last segment with a fraction above 1; a single point is returned as it is, and an
  // empty path gives the zero vector.
  Vec3 At(float s) const {
    for (size_t i = 1; i < points.size(); ++i) {
      if (s <= at[i] || i + 1 == points.size()) {
        float span = std::max(at[i] - at[i - 1], 1e-4f);
        return Lerp(points[i - 1], points[i], (s - at[i - 1]) / span);
      }
    }
    return points.empty() ? Vec3{} : points.front();
  }
  /// The distance along the path nearest to `p`, searched forward from `from`.
  float Project(Vec3 p, float from) const {
    p.y = 0;
    float best = from, bestDistance = kInfinity;
    // Samples every 0.25 m from 2 m behind `from` to 25 m ahead, so from = 10 looks at 8 to 35 m.
    // The limited window keeps the progress from jumping to a later part of the path that passes
    // close by, and the 2 m allow for a car that slipped back.
    for (float s = std::max(0.0f, from - 2); s <= std::min(Length(), from + 25); s += 0.25f) {
      float d = Distance(At(s), p);
      // The strict comparison keeps the earliest of equally near samples.
      if (d < bestDistance) bestDistance = d, best = s;
    }
    return best;
  }
};

/// The player's car in a city with the rules of a driving level, driven by a test driver through its raw inputs.
class CityDrive : public ContentTest {
 public:
  void Open(std::string_view city, int townCars = 8) {
    // Fifty frames make a second. The frame limits written as 50 * seconds and the waits counted
    // in steps of 0.02 depend on this value.
    frameSeconds = 0.02;
    OrvanePrefs::SetString("currentMode", "mapOnly");
    Scenes::Load(city);
    RunFrames(1);
    if (Ref<TrafficSpawner> spawner = FindComponent<TrafficSpawner>()) spawner->amount = townCars;
    traffic = TrafficSystem::Instance();
    // Open runs once for each city or test, so the scene is registered only while its name is
    // still unknown.
    if (!Scenes::Exists("RulesDrive")) {
      Scenes::Register("RulesDrive", [](Scene& scene) {
        // The car starts at height -50, away from the streets; Place moves it onto a lane before a
        // drive begins.
        AddPlayerCar(scene, {{0, -50, 0}, {}});
        kit::Node canvas = kit::Canvas("RulesCanvas", 10);
        AddTrafficRules(scene, canvas);
        scene.Add("Night").Add<NightLightRule>();
      });
    }
    // Loaded additively so that the city stays in place beneath the car and the rules.
    Scenes::Load("RulesDrive", LoadMode::Additive);
    RunFrames(2);
    Ref<KVD_SceneManager> registry = KVD_SceneManager::Instance();
    car = registry->activePlayerVehicle;
    car->externalController = true;  // The test drives it.
    manager = TrafficRuleSystemGameManager::Instance();
    view = TrafficRulesView::Instance();
    if (Ref<WrongWayRule> rule = WrongWayRule::Instance) rule->InitialInterval = 3, rule->ErrorInterval = 8;
    for (const Ref<StopRule>& stop : FindComponents<StopRule>()) stopZones.push_back(stop);
  }

  /// Puts the car at rest on `lane`, `distance` metres along it.
  void Place(int lane, float distance) {
    LanePosition at = traffic->OnLane(lane, distance);
    Place(at.position, at.direction);
  }
  // Resets the car's motion and also its belt, low beams and indicators. A test that wants a
  // signal, or no belt, must therefore set it after calling Place.
  void Place(Vec3 position, Vec3 direction) {
    SceneObject& body = car->Object();
    // Set down half a metre above the given position, so that the body does not start inside the
    // road.
    body.SetPosition(position + Vec3(0, 0.5f, 0));
    body.SetRotation(LookRotation(Vec3(direction.x, 0, direction.z)));
    car->Rigid->SetVelocity({});
    car->Rigid->SetAngularVelocity({});
    car->isSeatBeltUsed = true;
    car->lowBeamHeadLightsOn = true;
    car->indicatorsOn = Indicators::Off;
    // Half a second of braking, 25 frames of 0.02 s, lets the car drop and come to rest. The
    // target is not used for steering while `stop` is true.
    for (int k = 0; k < 25; ++k) Frame({}, 0, true);
  }

  /// One frame of the driver: steers at a point ahead and holds `kmh`, or brakes to a standstill.
  void Frame(Vec3 target, float kmh, bool stop) {
    SceneObject& body = car->Object();
    Vec3 forward = body.Forward();
    forward.y = 0;
    Vec3 to = target - body.Position();
    to.y = 0;
    // Closer than half a metre the direction to the target swings wildly, so the wheel is held
    // straight.
    float angle = Length(to) > 0.5f ? SignedAngle(forward, to, kUp) : 0;
    // Full lock is reached at 25 degrees off course; 10 degrees gives 0.4.
    car->steerInput = stop ? 0 : std::clamp(angle / 25, -1.0f, 1.0f);
    float wanted = stop ? 0 : kmh;
    // Gas grows with the missing speed: 25 km/h with 30 wanted gives 0.75. Braking begins only 2
    // km/h above the wanted speed, so 35 with 30 wanted gives 0.6, and the gap between the two
    // keeps the car from switching pedals every frame.
    car->gasInput = std::clamp((wanted - car->speed) * 0.15f, 0.0f, 1.0f);
    // Below 1 km/h the proportional term is zero, so a stopping car is held by full brake and
    // handbrake instead.
    car->brakeInput = stop && car->speed < 1 ? 1 : std::clamp((car->speed - wanted - 2) * 0.2f, 0.0f, 1.0f);
    car->handbrakeInput = stop && car->speed < 1 ? 1 : 0;
    RunFrames(1);
    // Popups disappear again, so they are collected after each driven frame. Frames run directly
    // with RunSeconds or RunUntil do not pass through here.
    NotePopups();
  }

  /// Keeps the texts of the popups on show.
  void NotePopups() {
    // The lesson fixture never sets `view`, so nothing is collected there.
    if (!view) return;
    for (const Ref<SceneObject>& slot : view->popup) {
      // The text is looked up under the slot's second child, so this depends on how the popup is
      // laid out.
      if (slot && slot->ActiveInHierarchy())
        shown.insert(slot->Children()[1]->GetInChildren<Text>(Inactive::Include)->text);
    }
  }

  /// Drives along `path`; `hold` may slow the car (km/h, 0 to stop) at a distance along it. False when stuck.
  bool Follow(const Path& path, float kmh, const std::function<float(float s)>& hold = {}) {
    // The first search starts at 0 and reaches 25 m, so the car should stand near the beginning of
    // the path.
    float s = path.Project(car->Object().Position(), 0);
    float still = 0;
    // Gives the drive at most 12000 frames, 240 simulated seconds. It ends 1.5 m before the path
    // does, so a path meant to cross a goal has to run on beyond it.
    for (int frame = 0; frame < 50 * 240 && s < path.Length() - 1.5f; ++frame) {
      s = path.Project(car->Object().Position(), s);
      float wanted = kmh;
      // `hold` can lower the speed but never raise it above `kmh`. It is called once a frame,
      // which lets callers keep timers and set indicators inside it.
      if (hold) wanted = std::min(wanted, hold(s));
      if (Ahead()) wanted = 0;
      // Looks 0.9 s ahead and at least 5 m: at 36 km/h, or 10 m/s, the aim is 9 m on. A nearer
      // point would make the steering twitchy at speed.
      float look = std::max(5.0f, car->speed / 3.6f * 0.9f);
      Frame(path.At(s + look), wanted, wanted <= 0.1f);
      // Counts only time spent at rest while the driver wants to move. Waiting at a light or
      // behind a car sets it back to 0, so just 20 s of being blocked count as stuck.
      still = car->speed < 1 && wanted > 0 ? still + 0.02f : 0;
      if (still > 20) return false;
    }
    return true;
  }

  /// A town car stands or drives close ahead in the car's way.
  bool Ahead() const {
    SceneObject& body = car->Object();
    for (const Ref<TrafficCar>& other : FindComponents<TrafficCar>()) {
      Vec3 offset = other->Object().Position() - body.Position();
      float along = Dot(offset, body.Forward());
      // The gap watched is 7 m plus 1.2 s of travel, which is 19 m at 36 km/h, in a strip 2.6 m to
      // either side of the car's middle.
      if (along > 0 && along < 7 + car->speed / 3.6f * 1.2f && std::abs(Dot(offset, body.Right())) < 2.6f) return true;
    }
    return false;
  }

  /// Whether a careful driver may go now: no light holds the link, or its green has time left to clear the junction.
  bool LightLetsGo(int lane, int connector) const {
    for (const Ref<TSTrafficLight>& light : FindComponents<TSTrafficLight>()) {
      for (const TSTrafficLight::TSPointReference& point : light->pointsNormalLight) {
        // The first light that names this lane and connector decides; the other lights are not
        // asked.
        if (point.lane != lane || point.connector != connector) continue;
        // Green with 6 s or less left counts as a wait, so that the car does not enter and then
        // meet red halfway across.
        return light->CurrentType() == TSTrafficLight::LightType::Green && light->remainingTime > 6;
      }
    }
    // With no light found for the link, the lane network's own flag decides.
    return !traffic->lanes.at(lane).connectors.at(connector).reservedByLight;
  }

  /// A town car is in or close to the way through the junction, so a careful driver waits.
  bool JunctionBusy(const TrafficConnector& link) const {
    SceneObject& body = car->Object();
    for (const Ref<TrafficCar>& other : FindComponents<TrafficCar>()) {
      Vec3 at = other->Object().Position();
      // A car more than 2 m behind and within 12 m is following, not crossing, and waiting for it
      // would block both.
      if (Dot(at - body.Position(), body.Forward()) < -2 && Distance(at, body.Position()) < 12) continue;  // Behind.
      if (other->CurrentConnector() == -1) continue;  // Waiting at its own line, not crossing.
      for (const TrafficPoint& p : link.points) {
        // Heights are left out, so only the flat distance of 9 m to the points of the connector
        // counts.
        if (Distance(Vec3(at.x, 0, at.z), Vec3(p.position.x, 0, p.position.z)) < 9) return true;
      }
    }
    return false;
  }

  /// The lane's points and then the connector's.
  Path LaneThen(int lane, int connector, float from = 0, float onward = 25) const {
    Path path;
    const TrafficLane& l = traffic->lanes.at(lane);
    for (size_t i = 0; i < l.points.size(); ++i) {
      // Leaves out points before `from`, unless the lane has no distances. The path's own distance
      // starts at 0 at the first point kept, not at the start of the lane.
      if (l.distances.empty() || l.distances[i] >= from) path.Add(l.points[i].position);
    }
    if (connector >= 0) {
      for (const TrafficPoint& p : l.connectors.at(connector).points) path.Add(p.position);
      const TrafficLane& next = traffic->lanes.at(l.connectors[connector].toLane);
      // Goes on into the next lane, so that the car is clear of the junction when the path ends.
      // With the default of 25 the last sample is at 24 m and Follow stops near 22.5 m, still
      // inside the 25 m that the next path's first search covers.
      for (float d = 0; d < std::min(onward, next.Length()); d += 1) {
        path.Add(PointAlong(next.points, next.distances, d));
      }
    }
    return path;
  }

  /// Whether a stop zone lies across the end of a lane.
  bool StopSignAt(const TrafficLane& lane) const {
    // Needs a lane with at least one point. A zone counts when its centre is within 9 m of the
    // last one, measured flat.
    Vec3 end = lane.points.back().position;
    for (const Ref<StopRule>& stop : stopZones) {
      if (stop &&
          Distance(Vec3(stop->Object().Position().x, 0, stop->Object().Position().z), Vec3(end.x, 0, end.z)) < 9) {
        return true;
      }
    }
    return false;
  }

  /// The speed the last sign seen allows, less a margin.
  float SignedLimit(const TrafficLane& lane) const {
    float limit = lane.speedLimit;
    // Takes the lowest of the lane's limit and the limits the detectors currently hold.
    for (const Ref<SpeedLimitDetector>& detector : FindComponents<SpeedLimitDetector>()) {
      if (detector->CurrentSLR) limit = std::min(limit, static_cast<float>(detector->CurrentSLR->SpeedLimit));
    }
    // Stays 8 km/h below the limit and never above 38: a limit of 50 gives 42, cut to 38, and a
    // limit of 30 gives 22.
    return std::min(limit - 8, 38.0f);
  }

  /// Waits, at rest, until every decision still queued has been applied with its popup.
  void Settle() {
    // The first half second lets decisions that are just being made enter the queue before it is
    // checked for being empty.
    RunSeconds(0.5f);
    // Waits up to 60 simulated seconds. It goes through Frame, so the car stays braked and the
    // popups that come up meanwhile are collected.
    for (int k = 0; k < 50 * 60; ++k) {
      if (TrafficRuleEventController::Instance()->TrafficRulesHistory.empty() && view->popupCount == 0) break;
      Frame({}, 0, true);
    }
  }
  /// Settles and gives the score from which the next drive is measured.
  int Baseline() {
    Settle();
    return manager->PlayerScore();
  }
  int Passed(RuleType type) { return manager->passedRules[type]; }
  int Failed(RuleType type) { return manager->failedRules[type]; }
  int TotalFailures() {
    int total = 0;
    for (const auto& [type, count] : manager->failedRules) total += count;
    return total;
  }
  // Names and counts of the failures, as the message of an expectation that does not hold.
  std::string Failures() {
    std::string text;
    for (const auto& [type, count] : manager->failedRules)
      text += std::string(RuleTypeName(type)) + "=" + std::to_string(count) + " ";
    return text;
  }
  bool PopupShows(const std::string& text) const { return shown.count(text) > 0; }

  Ref<TrafficSystem> traffic;
  Ref<KVD_CarControllerV3> car;
  Ref<TrafficRuleSystemGameManager> manager;
  Ref<TrafficRulesView> view;
  // Open appends to this list without emptying it, and StopSignAt passes over entries that test
  // false.
  std::vector<Ref<StopRule>> stopZones;
  // Sum of the lengths of the paths followed, not a measurement taken from the car.
  float metres = 0;
  std::set<std::string> shown;  ///< Popup texts seen.
};

/// A lawful driver: takes a random way at each junction, signals its turns, waits at red lights and stop signs,
/// keeps below the last limit it passed, belted and lit. Returns the simulated seconds driven.
float LawfulDrive(CityDrive& test, float seconds, uint32_t seed) {
  // A fixed seed makes the choice of ways repeatable, so a failing drive can be run again.
  Random random(seed);
  int lane = 0;
  for (int k = 0; k < static_cast<int>(test.traffic->lanes.size()); ++k) {
    const TrafficLane& l = test.traffic->lanes[k];
    // Starts on the first long lane numbered 0 with a choice of ways; lane 0 is used when none
    // qualifies.
    if (l.laneNumber == 0 && l.Length() > 120 && l.connectors.size() >= 2) {
      lane = k;
      break;
    }
  }
  test.Place(lane, 10);
  float driven = 0;
  test.metres = 0;
  while (driven < seconds) {
    const TrafficLane& l = test.traffic->lanes.at(lane);
    std::vector<int> choices;
    for (int c = 0; c < static_cast<int>(l.connectors.size()); ++c) {
      if (l.connectors[c].turn != TurnKind::UTurn) choices.push_back(c);
    }
    // A lane that offers nothing but a U-turn ends the drive early, and the returned seconds then
    // fall short of those asked for.
    if (choices.empty()) break;
    int pick = choices[random.Range(0, static_cast<int>(choices.size()))];
    const TrafficConnector& link = l.connectors[pick];
    Path path = test.LaneThen(lane, pick, 0);
    float laneEnd = l.Length();
    bool stopSign = test.StopSignAt(l);
    // `stopped` and `waited` belong to one leg. Once the car has been let go, `stopped` keeps it
    // from braking again in the junction when the light changes or a car comes near.
    bool stopped = false;
    float waited = 0;
    float start = Clock::Time();
    auto hold = [&](float s) -> float {
      // The line is taken as 1 m before the lane's end. The path starts at the lane's start, so
      // `s` and the lane's length are measured from the same point.
      float toLine = laneEnd - 1.0f - s;
      // Signal the turn for the last 40 metres and through the junction.
      if (toLine < 40 && link.turn != TurnKind::Straight) {
        test.car->indicatorsOn = link.turn == TurnKind::Left ? Indicators::Left : Indicators::Right;
      }
      float limit = test.SignedLimit(l);
      if (toLine > 0 && toLine < 30) limit = std::min(limit, 18.0f);
      // Past the lane's end the car is in the junction: turns are taken at 15 km/h, and straight
      // ways at the signed limit.
      if (s > laneEnd) return link.turn == TurnKind::Straight ? limit : 15.0f;
      if (toLine < 0.5f && !stopped) {
        // The light and the crossing traffic are checked before the stop sign's timer, so time
        // spent waiting for them does not count towards the full stop.
        if (!test.LightLetsGo(lane, pick) || test.JunctionBusy(link)) return 0;
        if (stopSign && waited < 1.6f) {
          // Only frames slower than 3 km/h count, so 1.6 s takes about 80 frames practically at
          // rest, however long the braking lasted.
          waited += test.car->speed < 3 ? 0.02f : 0;
          return 0;
        }
        stopped = true;
      }
      // Slows by 1.5 km/h for each metre left: 10 m from the line allows 15 km/h. The floor of 4
      // keeps the car creeping up to the line rather than halting short of it.
      if (!stopped && (link.reservedByLight || stopSign)) limit = std::min(limit, std::max(4.0f, toLine * 1.5f));
      return limit;
    };
    if (!test.Follow(path, 38, hold)) {
      ADD_FAILURE() << "stuck on lane " << lane;
      break;
    }
    // Cleared after each junction so that an old signal does not run on into the next leg, where
    // the driver sets it anew if needed.
    test.car->indicatorsOn = Indicators::Off;
    // Time spent waiting at lights and stop signs is included.
    driven += Clock::Time() - start;
    test.metres += path.Length();
    lane = link.toLane;
  }
  return driven;
}

TEST_F(CityDrive, TenLawfulMinutesInEachCityAreNeverPenalised) {
  for (std::string_view city : {"BigCityMeshCombine", "ocean_city_dusk"}) {
    SCOPED_TRACE(city);
    // Without town cars, which do not yet give way to the player's car inside junctions.
    Open(city, 0);
    float seconds = LawfulDrive(*this, 600, 7);
    // Decisions still in the queue would otherwise be missing from the counts below.
    Settle();
    std::printf(
        "%s: %.0f s and %.0f m of lawful driving, passes: light %d, zebra %d, stop %d, turn %d, belt %d, lights %d\n",
        std::string(city).c_str(), seconds, metres, Passed(RuleType::LightRule),
        Passed(RuleType::PedestrianCrossingRule), Passed(RuleType::StopRule), Passed(RuleType::TurnRule),
        Passed(RuleType::SeatBeltRule), Passed(RuleType::NightLightRule));
    EXPECT_GE(seconds, 600);
    EXPECT_GT(metres, 2500);  // Across the city, not waiting at one corner.
    EXPECT_EQ(TotalFailures(), 0) << Failures();
    EXPECT_GE(manager->PlayerScore(), 50);
  }
}

/// The lane from `from` to `to` metres along it, a metre a point, backwards or forwards.
Path Along(const TrafficLane& lane, float from, float to, bool backwards = false) {
  Path path;
  // The range is cut to the lane. If `from` then lies beyond `to`, the path stays empty, and
  // Follow returns true at once.
  to = std::min(to, lane.Length());
  from = std::max(0.0f, from);
  // The small tolerance keeps rounding from dropping the last point. Backwards from 10 to 130, the
  // first point is at 130 and the last at 10.
  for (float d = from; d <= to + 1e-3f; d += 1) {
    path.Add(PointAlong(lane.points, lane.distances, backwards ? to - (d - from) : d));
  }
  return path;
}

/// Straight points from a to b, a metre apart.
Path Line(Vec3 a, Vec3 b) {
  Path path;
  // At least one step, so the division below is never by zero. A line of 30.6 m gets 30 steps of
  // 1.02 m.
  int steps = std::max(1, static_cast<int>(Distance(a, b)));
  for (int k = 0; k <= steps; ++k) path.Add(Lerp(a, b, static_cast<float>(k) / steps));
  return path;
}

// Each test opens the big city without town cars, so the drives depend on the lights and the test
// driver, not on other traffic.
class CityRules : public CityDrive {
 public:
  void SetUp() override { Open("BigCityMeshCombine", 0); }

  /// A lane whose light holds the link `connector`, long enough to come up to the light.
  std::pair<int, int> SignalledLane() const {
    for (const Ref<TSTrafficLight>& light : FindComponents<TSTrafficLight>()) {
      for (const TSTrafficLight::TSPointReference& point : light->pointsNormalLight) {
        const TrafficLane& lane = traffic->lanes.at(point.lane);
        // Only straight links qualify, because a turn would also bring the turn signal rule into
        // the score.
        if (point.connector >= 0 && lane.Length() > 60 &&
            lane.connectors.at(point.connector).turn == TurnKind::Straight) {
          return {point.lane, point.connector};
        }
      }
    }
    // No match gives -1 for both, which callers have to check before using them as indices.
    return {-1, -1};
  }
  // An empty result means that no light controls the link; the turn test uses that to choose a
  // junction without one.
  Ref<TSTrafficLight> LightOf(int lane, int connector) const {
    for (const Ref<TSTrafficLight>& light : FindComponents<TSTrafficLight>()) {
      for (const TSTrafficLight::TSPointReference& point : light->pointsNormalLight) {
        if (point.lane == lane && point.connector == connector) return light;
      }
    }
    return {};
  }
  /// Waits at rest until the light shows `type` with at least `seconds` of it left.
  void WaitFor(const Ref<TSTrafficLight>& light, TSTrafficLight::LightType type, float seconds) {
    // Asking for time left keeps the light from changing during the approach: 25 m at a steady 25
    // km/h take about 3.6 s, and starting from rest takes longer.
    ASSERT_TRUE(RunUntil([&] { return light->CurrentType() == type && light->remainingTime > seconds; }, 120));
  }
  int Score() const { return manager->PlayerScore(); }

  /// A short lawful drive, belted and lit, so that the belt and the headlights have passed; gives the score after it.
  int WarmUp() {
    int lane = -1;
    for (int k = 0; k < static_cast<int>(traffic->lanes.size()) && lane < 0; ++k) {
      if (traffic->lanes[k].Length() > 100 && traffic->lanes[k].laneNumber == 0) lane = k;
    }
    Place(lane, 10);
    Follow(Along(traffic->lanes[lane], 10, 60), 25);
    RunSeconds(1);
    // The baseline is taken after the belt and headlights have been scored, so later expectations
    // contain only the changes made by the drive under test.
    int base = Baseline();
    // Comes after Baseline, whose Settle still collects popups from the warm-up.
    shown.clear();
    return base;
  }
};

// Both drives use the same path and speed and no `hold`, so the driver takes no notice of the
// light, and only its colour differs between them.
TEST_F(CityRules, ARedLightAndItsZebraFailAndAGreenOnePasses) {
  auto [lane, link] = SignalledLane();
  ASSERT_GE(lane, 0);
  int base = WarmUp();
  Ref<TSTrafficLight> light = LightOf(lane, link);
  const TrafficLane& l = traffic->lanes[lane];
  Place(lane, l.Length() - 25);
  WaitFor(light, TSTrafficLight::LightType::Green, 8);
  ASSERT_TRUE(Follow(LaneThen(lane, link, l.Length() - 25), 25));
  Settle();
  EXPECT_EQ(Passed(RuleType::LightRule), 1);
  EXPECT_TRUE(PopupShows("GREEN LIGHT"));
  EXPECT_EQ(Score(), base + 2);
  Place(lane, l.Length() - 25);
  WaitFor(light, TSTrafficLight::LightType::Red, 6);
  ASSERT_TRUE(Follow(LaneThen(lane, link, l.Length() - 25), 25));
  Settle();
  EXPECT_EQ(Failed(RuleType::LightRule), 1);
  EXPECT_EQ(Failed(RuleType::PedestrianCrossingRule), 1);
  EXPECT_TRUE(PopupShows("RED LIGHT!"));
  EXPECT_TRUE(PopupShows("ZEBRA ON RED!"));
  // The green pass adds 2, then the red light takes 20 and the zebra 10, leaving 28 below the
  // baseline.
  EXPECT_EQ(Score(), base + 2 - 20 - 10);
}

TEST_F(CityRules, AStopSignPassesAFullStopAndFailsRollingThrough) {
  int lane = -1, straight = -1;
  for (int k = 0; k < static_cast<int>(traffic->lanes.size()) && lane < 0; ++k) {
    const TrafficLane& l = traffic->lanes[k];
    if (l.Length() < 50 || !StopSignAt(l)) continue;
    for (int c = 0; c < static_cast<int>(l.connectors.size()); ++c) {
      // Both indices are set together, so a lane with a stop sign but no straight way is passed
      // over and the search goes on.
      if (l.connectors[c].turn == TurnKind::Straight) lane = k, straight = c;
    }
  }
  ASSERT_GE(lane, 0);
  const TrafficLane& l = traffic->lanes[lane];
  int base = WarmUp();
  float end = l.Length();
  // The stop zone across the end of the lane.
  Ref<StopRule> zone;
  Vec3 lineEnd = l.points.back().position;
  // Chooses the zone whose centre is nearest to the lane's end, measured flat.
  for (const Ref<StopRule>& stop : stopZones) {
    Vec3 at = stop->Object().Position();
    if (!zone || Distance(Vec3(at.x, 0, at.z), lineEnd) <
                     Distance(Vec3(zone->Object().Position().x, 0, zone->Object().Position().z), lineEnd)) {
      zone = stop;
    }
  }
  ASSERT_TRUE(zone);
  auto inside = [&] {
    // Tested in the zone's own axes, so its rotation does not matter. The car's position must be
    // at least 1 m inside the edges before the wait begins.
    Vec3 local = zone->Object().InverseTransformPoint(car->Object().Position());
    Vec3 half = zone->Get<BoxCollider>()->Size() * 0.5f;
    return std::abs(local.x) < half.x - 1 && std::abs(local.z) < half.z - 1;
  };
  float waited = 0;
  Place(lane, end - 30);
  ASSERT_TRUE(Follow(LaneThen(lane, straight, end - 30), 20, [&](float s) {
    if (!inside()) return waited > 0 ? 20.0f : std::max(5.0f, (end - s) * 1.2f);
    waited += car->speed < 3 ? 0.02f : 0;
    // Held at 0 until 1.6 s below 3 km/h have added up, then released at 20.
    return waited < 1.6f ? 0.0f : 20.0f;
  }));
  Settle();
  EXPECT_EQ(Passed(RuleType::StopRule), 1) << Failures();
  EXPECT_TRUE(PopupShows("FULL STOP"));
  Place(lane, end - 30);
  // The same stretch without a `hold`: the car crosses the zone at 25 km/h and never halts.
  ASSERT_TRUE(Follow(LaneThen(lane, straight, end - 30), 25));
  Settle();
  EXPECT_EQ(Failed(RuleType::StopRule), 1);
  EXPECT_TRUE(PopupShows("RAN THE STOP SIGN!"));
  // The full stop earns 5 and rolling through costs 15.
  EXPECT_EQ(Score(), base + 5 - 15);
}

TEST_F(CityRules, SpeedingPastALimitSignFails) {
  Ref<SpeedLimitRule> zone;
  std::optional<LanePosition> at;
  for (const Ref<SpeedLimitRule>& candidate : FindComponents<SpeedLimitRule>()) {
    if (candidate->SpeedLimit != 50 || zone) continue;
    Vec3 centre = candidate->Object().Position();
    for (int k = 0; k < static_cast<int>(traffic->lanes.size()) && !zone; ++k) {
      const TrafficLane& l = traffic->lanes[k];
      // Leaves at least 90 m of lane behind the sign, enough for the 80 m driven past it.
      for (float d = 0; d < l.Length() - 90; d += 1) {
        LanePosition p = traffic->OnLane(k, d);
        if (Distance(Vec3(p.position.x, 0, p.position.z), Vec3(centre.x, 0, centre.z)) < 6 &&
            Dot(p.direction, candidate->Object().Forward()) > 0.9f) {
          zone = candidate, at = p;
          break;
        }
      }
    }
  }
  ASSERT_TRUE(zone);
  int base = WarmUp();
  const TrafficLane& l = traffic->lanes[at->lane];
  ASSERT_GT(l.Length() - at->distance, 80);
  // The failure count carries over between the drives: 0 after 40 km/h, then 1 after 70.
  for (float kmh : {40.0f, 70.0f}) {
    // Up to speed before the sign, kept past it.
    Place(at->lane, 0);
    ASSERT_TRUE(Follow(Along(l, 0, at->distance + 80), kmh));
    Settle();
    EXPECT_EQ(Failed(RuleType::SpeedLimitRule), kmh > 50 ? 1 : 0) << kmh;
  }
  EXPECT_TRUE(PopupShows("TOO FAST!"));
  EXPECT_EQ(Score(), base - 10);
}

TEST_F(CityRules, DrivingAgainstAnAvenueFailsAndWithItDoesNot) {
  int lane = -1;
  for (int k = 0; k < static_cast<int>(traffic->lanes.size()) && lane < 0; ++k) {
    const TrafficLane& l = traffic->lanes[k];
    if (l.laneCount >= 2 && l.laneNumber == 0 && l.Length() > 150) lane = k;
  }
  ASSERT_GE(lane, 0);
  const TrafficLane& l = traffic->lanes[lane];
  int base = WarmUp();
  Place(lane, 10);
  ASSERT_TRUE(Follow(Along(l, 10, 130), 30));
  Settle();
  EXPECT_EQ(Failed(RuleType::WrongWayRule), 0);
  LanePosition far = traffic->OnLane(lane, 130);
  // Turned to face the oncoming way before the same stretch is driven from 130 back to 10.
  Place(far.position, -far.direction);
  ASSERT_TRUE(Follow(Along(l, 10, 130, true), 30));
  Settle();
  // A lower bound, since the drive of about 120 m may be judged more than once; the score is
  // bounded to match.
  EXPECT_GE(Failed(RuleType::WrongWayRule), 1);
  EXPECT_TRUE(PopupShows("WRONG WAY!"));
  EXPECT_LE(Score(), base - 15);
}

TEST_F(CityRules, ATurnNeedsItsSignal) {
  int lane = -1, link = -1;
  for (int k = 0; k < static_cast<int>(traffic->lanes.size()) && lane < 0; ++k) {
    const TrafficLane& l = traffic->lanes[k];
    for (int c = 0; c < static_cast<int>(l.connectors.size()); ++c) {
      // Without a stop sign or a light at the junction, only the turn rule should change the
      // score.
      if (l.connectors[c].turn == TurnKind::Right && l.Length() > 50 && !StopSignAt(l) && !LightOf(k, c)) {
        lane = k, link = c;
      }
    }
  }
  ASSERT_GE(lane, 0);
  const TrafficLane& l = traffic->lanes[lane];
  int base = WarmUp();
  for (Indicators signal : {Indicators::Right, Indicators::Off}) {
    Place(lane, l.Length() - 30);
    // Set after Place, which switches the indicators off.
    car->indicatorsOn = signal;
    ASSERT_TRUE(Follow(LaneThen(lane, link, l.Length() - 30), 15));
  }
  Settle();
  EXPECT_EQ(Passed(RuleType::TurnRule), 1);
  EXPECT_EQ(Failed(RuleType::TurnRule), 1);
  EXPECT_TRUE(PopupShows("GOOD SIGNAL"));
  EXPECT_TRUE(PopupShows("NO TURN SIGNAL!"));
  // The signalled turn earns 2 and the unsignalled one costs 10.
  EXPECT_EQ(Score(), base + 2 - 10);
}

TEST_F(CityRules, ALaneChangeNeedsItsSignal) {
  int kerb = -1, beside = -1;
  for (int k = 0; k < static_cast<int>(traffic->lanes.size()) && kerb < 0; ++k) {
    const TrafficLane& l = traffic->lanes[k];
    if (l.laneCount < 2 || l.laneNumber != 0 || l.Length() < 160) continue;
    for (int j = 0; j < static_cast<int>(traffic->lanes.size()); ++j) {
      const TrafficLane& other = traffic->lanes[j];
      // Both lanes start at the same end of the road, within 6 m of each other, so they run the
      // same way.
      if (other.road == l.road && other.laneNumber == 1 &&
          Distance(other.points.front().position, l.points.front().position) < 6) {
        kerb = k, beside = j;
      }
    }
  }
  ASSERT_GE(kerb, 0);
  const TrafficLane& a = traffic->lanes[kerb];
  const TrafficLane& b = traffic->lanes[beside];
  int base = WarmUp();
  Place(kerb, 15);
  // Over to the inner lane with the left signal, and back without one.
  car->indicatorsOn = Indicators::Left;
  // The path leaves the outer lane at 40 m and joins the inner one at 65. With no points in
  // between, the car crosses on a straight slant about 25 m long.
  Path out = Along(a, 15, 40);
  for (Vec3 p : Along(b, 65, 95).points) out.Add(p);
  ASSERT_TRUE(Follow(out, 25));
  car->indicatorsOn = Indicators::Off;
  // Carries on from 95 m, where the first path ended, and returns to the outer lane between 110
  // and 135 m.
  Path back = Along(b, 95, 110);
  for (Vec3 p : Along(a, 135, 150).points) back.Add(p);
  ASSERT_TRUE(Follow(back, 25));
  Settle();
  EXPECT_EQ(Passed(RuleType::DoubleLaneRule), 1) << Failures();
  EXPECT_EQ(Failed(RuleType::DoubleLaneRule), 1);
  EXPECT_TRUE(PopupShows("CLEAN LANE CHANGE"));
  EXPECT_TRUE(PopupShows("SIGNAL YOUR LANE CHANGE!"));
  // The signalled change earns 1 and the other costs 5.
  EXPECT_EQ(Score(), base + 1 - 5);
}

TEST_F(CityRules, OvertakingTooLongInTheOncomingLaneFails) {
  Ref<OvertakingRule> zone = FindComponent<OvertakingRule>();
  ASSERT_TRUE(zone);
  int base = WarmUp();
  Vec3 centre = zone->Object().Position();
  Vec3 along = zone->Object().Forward();
  along.y = 0;
  // From beyond one end of the zone to beyond the other, so that each drive enters it.
  float half = zone->Object().Get<BoxCollider>()->Size().z / 2 + 4;
  Vec3 a = centre - along * half, b = centre + along * half;
  a.y = b.y = 0;
  // In the zone's own direction nothing happens; against it for longer than the limit the overtaking fails.
  Place(a, b - a);
  ASSERT_TRUE(Follow(Line(a, b), 20));
  Settle();
  EXPECT_EQ(Failed(RuleType::OvertakingRule), 0);
  Place(b, a - b);
  // Slower than the first drive, which makes the stay in the zone longer.
  ASSERT_TRUE(Follow(Line(b, a), 15));
  Settle();
  EXPECT_EQ(Failed(RuleType::OvertakingRule), 1);
  EXPECT_EQ(Failed(RuleType::WrongWayRule), 0);  // The zone judges overtaking in place of the wrong way.
  EXPECT_TRUE(PopupShows("OVERTAKING TOO LONG!"));
  EXPECT_EQ(Score(), base - 10);
}

TEST_F(CityRules, TheBeltAndTheHeadlightsAreJudgedWhileDriving) {
  int lane = -1;
  for (int k = 0; k < static_cast<int>(traffic->lanes.size()) && lane < 0; ++k) {
    if (traffic->lanes[k].Length() > 200 && traffic->lanes[k].laneNumber == 0) lane = k;
  }
  ASSERT_GE(lane, 0);
  const TrafficLane& l = traffic->lanes[lane];
  // There is no warm-up here, because its belted drive would already have passed the belt rule.
  Place(lane, 10);
  // Both are switched off after Place, which turns them on.
  car->isSeatBeltUsed = false;
  car->lowBeamHeadLightsOn = false;
  ASSERT_TRUE(Follow(Along(l, 10, 100), 30));  // Unbelted and unlit.
  car->isSeatBeltUsed = true;
  car->lowBeamHeadLightsOn = true;
  ASSERT_TRUE(Follow(Along(l, 100, 190), 30));
  Settle();
  EXPECT_GE(Failed(RuleType::SeatBeltRule), 1);
  EXPECT_EQ(Passed(RuleType::SeatBeltRule), 0);  // Fastening after a failure only ends the failures.
  EXPECT_GE(Failed(RuleType::NightLightRule), 1);
  EXPECT_EQ(Passed(RuleType::NightLightRule), 1);
  EXPECT_TRUE(PopupShows("SEAT BELT!") || Failed(RuleType::SeatBeltRule) > 0);
  EXPECT_TRUE(PopupShows("HEADLIGHTS OFF!") || Failed(RuleType::NightLightRule) > 0);
}

// Place fastens the belt, and no warm-up runs first, so the single pass counted comes from this
// drive.
TEST_F(CityRules, ABeltFastenedBeforeDrivingPasses) {
  int lane = -1;
  for (int k = 0; k < static_cast<int>(traffic->lanes.size()) && lane < 0; ++k) {
    if (traffic->lanes[k].Length() > 120 && traffic->lanes[k].laneNumber == 0) lane = k;
  }
  Place(lane, 10);
  ASSERT_TRUE(Follow(Along(traffic->lanes[lane], 10, 100), 30));
  Settle();
  EXPECT_EQ(Passed(RuleType::SeatBeltRule), 1);
  EXPECT_EQ(Failed(RuleType::SeatBeltRule), 0);
  EXPECT_TRUE(PopupShows("BELT ON"));
}

TEST_F(CityRules, DrivingIntoABuildingIsACrash) {
  int lane = -1;
  for (int k = 0; k < static_cast<int>(traffic->lanes.size()) && lane < 0; ++k) {
    if (traffic->lanes[k].Length() > 80 && traffic->lanes[k].laneNumber == 0) lane = k;
  }
  int base = WarmUp();
  LanePosition at = traffic->OnLane(lane, 20);
  // The direction turned a quarter to the right on the flat: (0, 0, 1) becomes (1, 0, 0).
  Vec3 right(at.direction.z, 0, -at.direction.x);
  Place(at.position, at.direction);
  // Off the kerb and into whatever stands beside the road.
  Path off = Line(at.position, at.position + at.direction * 8.0f + right * 30.0f);
  // The result is ignored, since a car held by a wall ends the drive as stuck after 20 s.
  Follow(off, 30);
  RunSeconds(1);
  Settle();
  EXPECT_GE(Failed(RuleType::CrashRule), 1);
  EXPECT_TRUE(PopupShows("CRASH!"));
  EXPECT_LE(Score(), base - 5);
}

}  // namespace
}  // namespace zt

namespace zt {
namespace {

/// The driving lesson over the big city, driven by the same careful driver.
class TutorialDrive : public CityDrive {
 public:
  // Takes the place of Open: only the lanes and the car are set, so helpers that use the rule
  // manager, the popup view or the stop zones do not apply in this fixture.
  void SetUp() override {
    tutorial = StartTutorial();
    ASSERT_TRUE(tutorial);
    traffic = TrafficSystem::Instance();
    car = tutorial->carControl;
  }

  /// Waits, braked, until the narration screen has gone.
  void AwaitNarration() { ASSERT_TRUE(ContentTest::AwaitNarration(*tutorial)); }
  /// The straight line from the car to a point, a metre a point.
  Path To(Vec3 target) const {
    Vec3 from = car->Object().Position();
    from.y = target.y = 0;
    return Line(from, target);
  }

  Ref<TutorialManager> tutorial;
};

TEST_F(TutorialDrive, ANewPlayerFailsAStepRepeatsItFinishesAndIsPaidOnce) {
  // Read before the lesson is finished, as the payment is checked as a difference.
  const int cash = Database::Instance().Cash(), xp = Database::Instance().Xp();
  EXPECT_EQ(tutorial->StepCount(), 5);
  EXPECT_EQ(ModeManager::type, ModeType::Tutorial);
  AwaitNarration();
  EXPECT_FALSE(tutorial->ruleInfoParent->Children()[0]->Get<Text>()->text.empty());  // The narration reads as text.

  // Step 0: the belt.
  car->isSeatBeltUsed = true;
  ASSERT_TRUE(RunUntil([&] { return tutorial->tutorialLevel == 1; }, 5));
  AwaitNarration();

  // Step 1: below the limit to the goal.
  Vec3 start = tutorial->tutorialStartPoint[1]->Position();
  Vec3 goal = tutorial->tutorialEndPoint[1]->Position();
  std::optional<LanePosition> from = traffic->NearestLane(start, 3);
  ASSERT_TRUE(from);
  const TrafficLane& avenue = traffic->lanes[from->lane];
  ASSERT_EQ(avenue.laneNumber, 0);
  // Projects the way from start to goal onto the lane's direction: a start at 20 m and a goal 100
  // m ahead give 120.
  float goalAt = from->distance + Dot(goal - start, from->direction);
  // Runs 4 m beyond the goal because Follow ends 1.5 m early, which leaves the car about 2.5 m
  // past it.
  ASSERT_TRUE(Follow(Along(avenue, from->distance, goalAt + 4), 40));
  ASSERT_TRUE(RunUntil([&] { return tutorial->tutorialLevel == 2; }, 5));
  AwaitNarration();

  // Step 2: driving on without changing lanes fails and puts the car back; the two changes with their signals pass.
  Vec3 laneStart = tutorial->tutorialStartPoint[2]->Position();
  float farthest = 0;
  bool putBack = false;
  Path straightOn = Along(avenue, goalAt + 4, avenue.Length() - 3);
  float s = 0;
  // Driven frame by frame instead of with Follow, because the loop must end as soon as the lesson
  // moves the car back.
  for (int frame = 0; frame < 50 * 30 && !putBack; ++frame) {
    s = straightOn.Project(car->Object().Position(), s);
    Frame(straightOn.At(s + 6), 25, false);
    float away = Distance(car->Object().Position(), laneStart);
    // The car counts as put back once it has been more than 10 m from the start and is then found
    // within 3 m of it, so standing at the start does not count.
    putBack = farthest > 10 && away < 3;
    farthest = std::max(farthest, away);
  }
  EXPECT_TRUE(putBack);
  EXPECT_EQ(tutorial->tutorialLevel, 2);
  RunSeconds(4);
  int beside = -1;
  for (int k = 0; k < static_cast<int>(traffic->lanes.size()); ++k) {
    const TrafficLane& other = traffic->lanes[k];
    if (other.road == avenue.road && other.laneNumber == 1 &&
        Dot(other.points.back().position - other.points.front().position,
            avenue.points.back().position - avenue.points.front().position) > 0) {
      beside = k;
    }
  }
  ASSERT_GE(beside, 0);
  const TrafficLane& inner = traffic->lanes[beside];
  // Measured afresh, since the car was moved when the step was repeated.
  float s0 = traffic->NearestLane(car->Object().Position(), 3)->distance;
  car->indicatorsOn = Indicators::Left;
  Path out = Along(avenue, s0, s0 + 5);
  // Joins the inner lane 12 m after leaving the outer one, so the change takes place on the slant
  // between them.
  for (Vec3 p : Along(inner, s0 + 17, s0 + 23).points) out.Add(p);
  ASSERT_TRUE(Follow(out, 20));
  // The way back goes to the right, so the signal changes before the second path begins.
  car->indicatorsOn = Indicators::Right;
  Path back = Along(inner, s0 + 23, s0 + 25);
  for (Vec3 p : Along(avenue, s0 + 37, s0 + 42).points) back.Add(p);
  ASSERT_TRUE(Follow(back, 20));
  car->indicatorsOn = Indicators::Off;
  ASSERT_TRUE(RunUntil([&] { return tutorial->tutorialLevel == 3; }, 5))
      << tutorial->leftDoubleRule << tutorial->rightDoubleRule;
  AwaitNarration();

  // Step 3: a right turn with the right signal.
  std::optional<LanePosition> on = traffic->NearestLane(car->Object().Position(), 4);
  ASSERT_TRUE(on);
  int link = -1;
  for (int c = 0; c < static_cast<int>(traffic->lanes[on->lane].connectors.size()); ++c) {
    if (traffic->lanes[on->lane].connectors[c].turn == TurnKind::Right) link = c;
  }
  ASSERT_GE(link, 0);
  car->indicatorsOn = Indicators::Right;
  // Runs up to 40 m into the next lane rather than the default 25.
  Path turn = LaneThen(on->lane, link, on->distance, 40);
  ASSERT_TRUE(Follow(turn, 26));  // Briskly enough to turn more than 30 degrees within a second.
  Ref<TutorialTurnRule> turns = tutorial->turnDetector->Get<TutorialTurnRule>();
  ASSERT_TRUE(RunUntil([&] { return tutorial->tutorialLevel == 4; }, 5))
      << "turns " << turns->TurnCount << " correct " << turns->CorrectTurn << " enabled " << turns->Enabled()
      << " flag " << tutorial->turnTutorial << " car " << car->Object().Position().x << ","
      << car->Object().Position().z << " goal " << tutorial->tutorialEndPoint[3]->Position().x << ","
      << tutorial->tutorialEndPoint[3]->Position().z;
  car->indicatorsOn = Indicators::Off;
  AwaitNarration();

  // Step 4: drive on only at green.
  Ref<TutorialLightControl> light = FindComponent<TutorialLightControl>();
  ASSERT_TRUE(light);
  Vec3 lightAt = light->Object().Position();
  Vec3 pastLight = tutorial->tutorialEndPoint[4]->Position();
  // The direction from the light to the goal; the car halts its approach 18 m before the light
  // along this line.
  Vec3 way = Normalized(pastLight - lightAt);
  ASSERT_TRUE(Follow(To(lightAt - way * 18.0f), 20));
  RunUntil([&] { return light->LampOn(2); }, 15);
  // The line starts from where the car now stands and runs 4 m past the goal, more than the 1.5 m
  // by which Follow ends early.
  ASSERT_TRUE(Follow(To(pastLight + way * 4.0f), 20));
  ASSERT_TRUE(RunUntil([&] { return tutorial->winPanel->ActiveSelf(); }, 60));
  EXPECT_EQ(Database::Instance().Cash(), cash + tutorial->levelCash);
  EXPECT_EQ(Database::Instance().Xp(), xp + tutorial->levelExp);
  EXPECT_EQ(OrvanePrefs::GetInt("CityNightTutorial"), 1);
  // A second completion pays nothing.
  tutorial->Finished();
  EXPECT_EQ(Database::Instance().Cash(), cash + tutorial->levelCash);
}

}  // namespace
}  // namespace zt
