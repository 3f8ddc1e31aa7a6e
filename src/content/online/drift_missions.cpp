/*
 * Builds the drift missions of both cities: for each city with a drift ground it places four start
 * points on a nearby kerb and four courses on the ground, then builds the mission panels once for
 * all of them. The code only makes objects and hands them to DriverDriftMissionSystem, which runs
 * the missions through its lists, panel references and click handlers. A start and its course are
 * tied by the mission id alone. Starts, courses and panels are left inactive here, to be shown
 * later. AddDriftMissions is the way in, and it expects the city missions' scheduler to be in the
 * scene already, since it looks that up by name to make the two take turns.
 */
#include "content/online/drift_missions.h"

#include <cmath>
#include <limits>

#include "content/cities/road_network.h"
#include "content/driving/driving_hud.h"
#include "content/driving/minimap_hud.h"
#include "content/kit/kit.h"
#include "content/online/mission_places.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/renderer.h"
#include "engine/scene/animator.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "game/missions/drift/drift_mission_triggers.h"
#include "game/missions/drift/driver_drift_mission_system.h"
#include "game/missions/scheduler/driver_mission_system.h"
#include "game/progression/ad_network_manager.h"
#include "game/vehicle/car_points.h"
#include "game/vehicle/drift_system.h"

namespace zt {

namespace {

const Color kDriftColour = MissionColour(DriverMissionType::Drift);
constexpr Color kPadColour = Color::Hex(0x3A3F47);

/// A course of the drift ground: its id, what it asks and where its finish lies.
struct Course {
  // Ties a start point to its course, and also sets the radius of the inner cones, which counts
  // from 10.
  int id;
  float seconds;
  int points;
  float finishBearing;  ///< Degrees about the ground's middle, from +z, clockwise seen from above.
};

// From one course to the next the points asked for rise and the finish moves on by 30 degrees.
// AddCourse and AddStarts both work from this table, so a new row gets its course and its start
// together, but the start spacing in AddStarts is centred for four rows and the cone radius
// shrinks with each higher id.
constexpr Course kCourses[] = {
    {10, 120, 800, 150},
    {11, 120, 1500, 180},
    {12, 150, 2500, 210},
    {13, 180, 4000, 240},
};

// A flat unit vector: 0 degrees gives +z, 90 gives +x, 180 gives -z.
Vec3 Bearing(float degrees) {
  const float r = degrees * kPi / 180;
  return {std::sin(r), 0, std::cos(r)};
}

/// The kerb spot nearest the drift ground, as a road and a share of it.
std::pair<int, float> NearestKerb(const RoadNetwork& city, Vec3 to) {
  // The road index stays -1 if no road of the city qualifies.
  std::pair<int, float> best{-1, 0};
  float nearest = std::numeric_limits<float>::infinity();
  for (int road = 0; road < static_cast<int>(city.roads.size()); ++road) {
    const Road& info = city.roads[road];
    // Only streets and avenues above ground can hold the starts.
    if (info.tunnel || (info.kind != RoadKind::Street && info.kind != RoadKind::Avenue)) continue;
    // Samples the middle of the road in steps of a fiftieth, which leaves out the stretches near
    // its ends. The result is thus the nearest sample, not the exact nearest point; of equally
    // near ones the first wins.
    for (float t = 0.2f; t <= 0.8f; t += 0.02f) {
      const float distance = Distance(KerbSpot(city, road, t).position, to);
      if (distance < nearest) {
        nearest = distance;
        best = {road, t};
      }
    }
  }
  return best;
}

/// A traffic cone, drawn only: anything the car touches during a drift counts as a crash.
void AddCones(MeshBuilder& mesh, Vec3 centre, float radius, int count) {
  // Spaces the cones evenly round the circle, the first towards +z: 24 cones stand 15 degrees
  // apart. The white band is slightly wider than the cone inside it, so it shows: at its lower
  // edge, 0.32 up, the cone has narrowed to about 0.14 against the band's 0.15.
  for (int i = 0; i < count; ++i) {
    const Vec3 at = centre + Bearing(360.0f * i / count) * radius;
    mesh.SetColor(Color::Hex(0xFF7A1A)).Cone(at, at + Vec3(0, 0.7f, 0), 0.22f, 0.04f, 10);
    mesh.SetColor(colors::kWhite).Cone(at + Vec3(0, 0.32f, 0), at + Vec3(0, 0.44f, 0), 0.15f, 0.12f, 10);
  }
}

/// One course on the ground: the pad and its cones, and the finish gate, child of the course so that only the
/// chosen course's finish shows.
DriverDriftMissionInfo AddCourse(SceneObject& parent, const OpenGround& ground, const Course& course) {
  // The course's origin is the middle of the ground, so the positions below are relative to it.
  // The courses of a city lie on top of each other, which is why only one may be active at a time.
  SceneObject& level = parent.AddChild("DriftCourse" + std::to_string(course.id), ground.centre);
  MeshBuilder pad;
  // The white rings lie a centimetre above the pad, as surfaces at the same height would flicker.
  // The outer ring ends exactly at the pad's edge.
  pad.SetColor(kPadColour).Disc({0, 0.02f, 0}, kUp, ground.radius - 6, 48);
  pad.SetColor(colors::kWhite).Ring({0, 0.03f, 0}, kUp, ground.radius - 6.6f, ground.radius - 6, 48);
  pad.SetColor(colors::kWhite).Ring({0, 0.03f, 0}, kUp, 6.4f, 7, 32);
  AddMesh(level, "Pad", pad.Build("DriftPad"), Material::VertexColored()).castShadows = false;
  MeshBuilder cones;
  // The harder the course, the tighter its marked line.
  const float inner = 9 - 0.8f * (course.id - 10);
  // The inner circle has a radius of 9 for course 10, then 8.2, 7.4 and 6.6 for course 13. The
  // outer circle stands one metre outside the pad's edge.
  AddCones(cones, {}, inner, 10);
  AddCones(cones, {}, ground.radius - 5, 24);
  AddMesh(level, "Cones", cones.Build("DriftCones"), Material::VertexColored()).castShadows = false;

  // The finish lies 6 m beyond the ground's radius and faces away from the middle, so the gate
  // stands square to a car driving straight out.
  const Vec3 out = Bearing(course.finishBearing);
  SceneObject& finish = level.AddChild("Finish", out * (ground.radius + 6), LookRotation(out));
  AddZone(finish, {10, 3, 6});
  finish.Add<DriverDriftMissionFinishController>();
  MeshBuilder gate;
  // The posts, 0.4 wide at 5.5 to either side, measure 11.4 from outer edge to outer edge, which
  // is the width of the beam across them. Change one and the other must follow.
  for (float side : {-5.5f, 5.5f}) gate.SetColor(colors::kWhite).Box({side, 2, 0}, {0.4f, 4, 0.4f});
  gate.SetColor(kDriftColour).Box({0, 4.1f, 0}, {11.4f, 0.6f, 0.4f});
  AddMesh(finish, "Gate", gate.Build("DriftFinishGate"), Material::VertexColored()).castShadows = false;
  AddBeacon(finish, kDriftColour, 0.5f, 14);
  AddMapMarker(finish, kDriftColour);

  DriverDriftMissionInfo info;
  info.missionID = course.id;
  info.missionCompleteTime = course.seconds;
  info.missionDriftPoint = course.points;
  info.missionLevelObject = &level;
  info.endObject = &finish;
  // A course shows only when both it and the parent that AddCity switches off are active.
  level.SetActive(false);
  return info;
}

/// The four start points along the kerb nearest the ground, one for each course, with their zones and beacons.
SceneObject& AddStarts(SceneObject& parent, const RoadNetwork& city, const OpenGround& ground) {
  SceneObject& starts = parent.AddChild("DriftStarts");
  // The spot nearest the ground becomes the middle of the row of starts.
  const auto [road, t] = NearestKerb(city, ground.centre);
  const std::vector<Vec3> centre = city.TrimmedCentre(road);
  // The length in metres is needed to turn the spacing of the starts into shares of the road.
  float length = 0;
  for (size_t i = 1; i < centre.size(); ++i) length += Distance(centre[i - 1], centre[i]);
  for (size_t i = 0; i < std::size(kCourses); ++i) {
    // Places the starts about 24 m apart, at -36, -12, 12 and 36 m from the nearest spot. On a
    // road of 240 m with t at 0.5 the shares are 0.35, 0.45, 0.55 and 0.65. The clamp keeps them
    // off the road's ends, where neighbours can end up closer together.
    const float share = std::clamp(t + (static_cast<float>(i) - 1.5f) * 24 / length, 0.12f, 0.88f);
    const Spot spot = KerbSpot(city, road, share);
    SceneObject& start = starts.AddChild("DriftStart" + std::to_string(kCourses[i].id), spot.position, spot.Rotation());
    AddZone(start, {6, 3, 9});
    // Must be the id of the course that this start offers.
    start.Add<DriverDriftStartController>().missionID = kCourses[i].id;
    AddBeacon(start, kDriftColour, 3, 0.15f);
    AddBeacon(start, kDriftColour, 0.5f, 14);
    // The givers alternate between man_6 and man_5, each standing 2.6 to the side of the zone's
    // middle.
    AddGiverFigure(start, "Figure", "man_" + std::to_string(6 - i % 2), {2.6f, 0, 0});
    AddMapMarker(start, kDriftColour);
  }
  starts.SetActive(false);
  return starts;
}

// Adds one city's starts and courses and enters them in the drift system's tables. A ground
// without a radius means that the city has none, and then nothing is built or entered. Both cities
// append to the same mission list with the same ids 10 to 13, so an id by itself does not tell the
// city; the parents stored in the level entry do.
void AddCity(DriverDriftMissionSystem& drift, SceneObject& parent, const RoadNetwork& city) {
  const OpenGround ground = DriftGround(city);
  if (ground.radius <= 0) return;
  SceneObject& root = parent.AddChild(city.name);
  DriverDriftMissionLevel level;
  level.sceneName = city.name;
  level.missionStartObject = &AddStarts(root, city, ground);
  SceneObject& courses = root.AddChild("DriftCourses");
  for (const Course& course : kCourses) drift.driverDriftMissionList.push_back(AddCourse(courses, ground, course));
  courses.SetActive(false);
  level.missionLevelParentObject = &courses;
  drift.levelInfo.push_back(level);
}

// ---------------------------------------------------------------------------------------------------------------
// Panels

Ref<Text> TextOf(const kit::Node& node) { return node.object.Require<Text>(); }

/// A caption over a value, in a column.
Ref<Text> Figure(SceneObject& parent, std::string name, std::string_view caption, Color colour = kit::palette::kText) {
  // Returns the empty value below the caption, for the drift system to fill in.
  kit::Node block = kit::Group(parent, name, kit::Flow::Column, 4).Grow();
  kit::Label(block, caption, 30, kit::palette::kTextMuted).Height(40);
  return TextOf(kit::Value(block, "Value", "", 48, colour).Height(60));
}

/// A short swell of the sum, each time a drift is banked.
void AddSumPulse(SceneObject& label, Animator& animator) {
  // The functions get t from 0 to 1 over the state's length. The half sine takes the scale from 1
  // to 1.3 at the middle and back to 1, so the label is at its own size again when Idle follows.
  animator.states.push_back({"Idle", 1, true, {}, {}});
  animator.states.push_back({"DriftPointAnim", 0.35f, false, [object = Ref<SceneObject>(&label)](float t) {
                               const float swell = 1 + 0.3f * std::sin(t * kPi);
                               object->SetLocalScale(Vec3(swell, swell, 1));
                             }});
  animator.transitions.push_back({"DriftPointAnim", "Idle"});
}

/// The pop-up of a banked combo: it rises and fades, and its end clears the value.
void AddComboPopUp(SceneObject& label, Animator& animator, Vec2 from) {
  DriverDriftCurrentPointAnim& end = label.Add<DriverDriftCurrentPointAnim>();
  animator.states.push_back({"Idle", 1, true, {}, {}});
  AnimationState rise{"DriftCurrentPointAnim",
                      1.1f,
                      false,
                      [object = Ref<SceneObject>(&label), from](float t) {
                        // The position is counted from the fixed starting point, not from the
                        // present one, so a replay starts low again instead of climbing further.
                        // Halfway, the label is 60 up with an alpha of 0.75.
                        RectOf(*object).SetAnchoredPosition(from + Vec2(0, 120 * t));
                        if (Ref<Text> text = object->Get<Text>()) text->color = text->color.WithAlpha(1 - t * t);
                      },
                      {}};
  // Fires at the end of the rise, when the text has faded out completely, so the clearing is not
  // seen.
  rise.cues.push_back({1, [end = Ref<DriverDriftCurrentPointAnim>(&end)] {
                         if (end) end->AnimEnd();
                       }});
  animator.states.push_back(std::move(rise));
  animator.transitions.push_back({"DriftCurrentPointAnim", "Idle"});
}

// The offer shown before a drift. Its figures start empty and belong to the mission at hand. The
// close cross and NOT NOW take the same route, so a refusal is handled in one place.
void AddConfirmPanel(DriverDriftMissionSystem& drift, SceneObject& screen) {
  kit::ModalNode confirm = kit::Modal(screen, "DriftMissionConfirm", "DRIFT MISSION", {960, 700}, true);
  drift.driftMissionConfirmPanel = &confirm.root;
  confirm.close.OnClick(drift, &DriverDriftMissionSystem::DriftMissionConfirmNo);
  kit::Label(confirm, "DRIFT ON THE PAD AND REACH THE FINISH WITH THE POINTS IN TIME.", 34, kit::palette::kTextMuted)
      .Height(100);
  kit::Node goal = kit::Group(confirm, "Goal", kit::Flow::Row).Height(110);
  drift.missionInfoScoreText = Figure(goal, "Target", "TARGET POINTS", kit::palette::kAccent);
  drift.missionInfoTimeText = Figure(goal, "Time", "TIME LIMIT");
  kit::Node prize = kit::Group(confirm, "Prize", kit::Flow::Row).Height(110);
  drift.missionInfoPrizeText = Figure(prize, "Price", "REWARD", kit::palette::kCash);
  drift.missionInfoPrizeExpText = Figure(prize, "Exp", "XP");
  kit::Spacer(confirm).Grow();
  kit::Node buttons = kit::Group(confirm, "Buttons", kit::Flow::Row).Height(110);
  kit::Button(buttons, "NOT NOW", kit::Secondary).OnClick(drift, &DriverDriftMissionSystem::DriftMissionConfirmNo);
  kit::Button(buttons, "START DRIFT", kit::Primary, kit::icons::kPlay)
      .OnClick(drift, &DriverDriftMissionSystem::DriftMissionConfirmYes);
  confirm.root.SetActive(false);
}

// The display during a drift: clock, points against the target, the running combo and the pop-up
// of the last banked one. The combo and the pop-up start hidden, apart from the panel itself.
void AddScorePanel(DriverDriftMissionSystem& drift, SceneObject& screen) {
  kit::Node score = kit::Screen(screen, "DriftMissionScore");
  drift.driftMissionScorePanel = &score.object;
  kit::Node bar = kit::Panel(score, "Bar", kit::Flow::Row, {900, 110}).Place({0.5f, 1}, {0, -215});
  kit::Icon(bar, kit::icons::kTimer, 44, kit::palette::kAccent).Width(56);
  drift.countText = TextOf(kit::Value(bar, "Clock", "00:00", 44, kit::palette::kAccent).Width(150));
  kit::Label(bar, "POINTS", 30, kit::palette::kTextMuted).Width(150);
  kit::Node sum = kit::Value(bar, "Sum", "0/0", 44);
  sum.Grow();
  drift.sumText = TextOf(sum);
  drift.sumTextAnim = &sum.object.Add<Animator>();
  AddSumPulse(sum.object, *drift.sumTextAnim);
  kit::IconButton(bar, "Quit", kit::icons::kClose, kit::Secondary, 80)
      .OnClick([self = Ref<DriverDriftMissionSystem>(&drift)] {
        // Read at the press and not while building, because AddPanels makes the decline panel
        // after this one and the reference is still empty here.
        if (self && self->driftMissionDeclinePanel) self->driftMissionDeclinePanel->SetActive(true);
      });

  // The combo right of the car, clear of its name plate, and the pop-up of the last banked one rising from it.
  kit::Node current = kit::Value(score, "Combo", "", 64, kit::palette::kGold);
  current.Size({400, 80}).Place({0.5f, 0.5f}, {330, 150});
  drift.currentText = TextOf(current);
  current.object.SetActive(false);
  const Vec2 popUpAt{330, 70};
  kit::Node popUp = kit::Value(score, "ComboBanked", "", 56, kit::palette::kCash);
  // The same point goes to the animation, so that the pop-up rises from where it was placed: from
  // 70 to 190, past the combo at 150.
  popUp.Size({400, 80}).Place({0.5f, 0.5f}, popUpAt);
  drift.currentTempText = TextOf(popUp);
  drift.currentTextAnim = &popUp.object.Add<Animator>();
  AddComboPopUp(popUp.object, *drift.currentTextAnim, popUpAt);
  popUp.object.SetActive(false);
  score.object.SetActive(false);
}

// Asks before a running drift is given up. KEEP DRIFTING only hides the question, while QUIT DRIFT
// calls the same method as refusing an offer, so that method has to serve both before and during a
// drift.
void AddDeclinePanel(DriverDriftMissionSystem& drift, SceneObject& screen) {
  kit::ModalNode panel = kit::Modal(screen, "DriftMissionDecline", "QUIT THE DRIFT?", {820, 360});
  drift.driftMissionDeclinePanel = &panel.root;
  kit::Label(panel, "THE DRIFT ENDS AND PAYS NOTHING.");
  kit::Node buttons = kit::Group(panel, "Buttons", kit::Flow::Row).Height(110);
  kit::Button(buttons, "KEEP DRIFTING", kit::Secondary).OnClick([root = Ref<SceneObject>(&panel.root)] {
    root->SetActive(false);
  });
  kit::Button(buttons, "QUIT DRIFT", kit::Danger).OnClick(drift, &DriverDriftMissionSystem::DriftMissionConfirmNo);
  panel.root.SetActive(false);
}

// With the close button hidden and no other button, the player cannot dismiss this panel; taking
// it away is up to the drift system.
void AddFailedPanel(DriverDriftMissionSystem& drift, SceneObject& screen) {
  kit::ModalNode failed = kit::Modal(screen, "DriftMissionFailed", "DRIFT FAILED", {820, 280}, true);
  failed.close.object.SetActive(false);
  kit::Label(failed, "NOT ENOUGH POINTS IN TIME. TRY AGAIN!", 38, kit::palette::kDanger);
  drift.driftMissionFailedPanel = &failed.root;
  failed.root.SetActive(false);
}

// The close button is hidden here too, so the player leaves the panel by one of the two claims.
void AddRewardPanel(DriverDriftMissionSystem& drift, SceneObject& screen) {
  kit::ModalNode reward = kit::Modal(screen, "DriftMissionReward", "DRIFT COMPLETE", {960, 560}, true);
  reward.close.object.SetActive(false);
  // Over the empty tank's panel, as a city mission's reward.
  KeepOverDrivingScreen(reward.root);
  drift.driftMissionRewardPanel = &reward.root;
  kit::Node price = kit::Group(reward, "Price", kit::Flow::Row).Height(100);
  kit::Spacer(price).Grow();
  // Both icons are built, and both colours handed over below, so that one panel can show a prize
  // in cash or in gold.
  drift.driftMissionRewardCashIcon = &kit::Icon(price, kit::icons::kCash, 56, kit::palette::kCash).Width(64).object;
  drift.driftMissionRewardGoldIcon = &kit::Icon(price, kit::icons::kGold, 56, kit::palette::kGold).Width(64).object;
  drift.driftMissionRewardPriceText = TextOf(kit::Value(price, "Amount", "", 60, kit::palette::kCash).Width(260));
  kit::Spacer(price).Grow();
  drift.driftMissionCashColor = kit::palette::kCash;
  drift.driftMissionGoldColor = kit::palette::kGold;
  kit::Node exp = kit::Group(reward, "Exp", kit::Flow::Row).Height(70);
  kit::Label(exp, "XP", 34, kit::palette::kTextMuted);
  drift.driftMissionRewardExpText = TextOf(kit::Value(exp, "Value", "", 40));
  kit::Label(exp, "PASS POINTS", 34, kit::palette::kTextMuted);
  // Written once while building: a later change of passPoint would reach the claims, which read it
  // at the press, but not this figure.
  kit::Value(exp, "Pass", std::to_string(drift.passPoint), 40, kit::palette::kAccent);
  kit::Spacer(reward).Grow();
  kit::Node buttons = kit::Group(reward, "Buttons", kit::Flow::Row).Height(110);
  // Each claim also reports the drift's pass points.
  const Ref<DriverDriftMissionSystem> self(&drift);
  kit::Button(buttons, "CLAIM", kit::Secondary).OnClick([self] {
    if (!self) return;
    self->SetPassExp(self->passPoint);
    self->ClaimReward();
  });
  kit::Button(buttons, "DOUBLE IT", kit::Primary, kit::icons::kVideo).OnClick([self] {
    // Nothing is claimed at the press itself: the pass points and the doubled reward wait for the
    // advert's callback. The reference is tested inside it, as the drift system may be gone by
    // then.
    AdNetworkManager::Instance().ShowAdWithDelegate([self] {
      if (!self) return;
      self->SetPassExp(self->passPoint);
      self->ClaimRewardWithAds();
    });
  });
  reward.root.SetActive(false);
}

/// The drift service's panels on `canvas`, under one screen that it shows and hides as a whole.
void AddPanels(DriverDriftMissionSystem& drift, SceneObject& canvas) {
  // The decline panel is added last, which places it after the score panel it is opened from, so
  // it draws on top.
  kit::Node screen = kit::Screen(canvas, "DriftMissionUI");
  drift.driftUIPanel = &screen.object;
  AddScorePanel(drift, screen.object);
  AddConfirmPanel(drift, screen.object);
  AddFailedPanel(drift, screen.object);
  AddRewardPanel(drift, screen.object);
  AddDeclinePanel(drift, screen.object);
  screen.object.SetActive(false);
}

/// Drift missions take turns with the city missions: the scheduler shows their start points with its offers and
/// hides them with its own, and runs its missions again once a drift ends.
void JoinScheduler(DriverDriftMissionSystem& drift, DriverMissionSystem& scheduler) {
  // The list must be complete by now, so the cities are added before this call. The members bound
  // below are static: the first two let the scheduler open and close the drift starts, the other
  // two tell it that a drift has begun or ended.
  DriverMissionSystem::driftScenes = drift.autoCloseSceneList;
  DriverMissionSystem::OpenDriftGiver.Bind(drift, &DriverDriftMissionSystem::StartNPC);
  DriverMissionSystem::CloseDriftGiver.Bind(drift, &DriverDriftMissionSystem::StopMissionForOldSystem);
  DriverDriftMissionSystem::missionStarted.Bind(scheduler, &DriverMissionSystem::ActiveDriftNpc);
  DriverDriftMissionSystem::missionStopped.Bind(scheduler, &DriverMissionSystem::FinishDriftNPC);
}

}  // namespace

// Creates the drift service, sets its scoring, adds the cities and panels and joins the scheduler
// last. `hud` supplies the car's drift system and the point reference, which is found even on an
// inactive object.
void AddDriftMissions(Scene& scene, SceneObject& canvas, SceneObject& hud) {
  SceneObject& services = scene.Add("DriverDriftMissionSystem");
  DriverDriftMissionSystem& drift = services.Add<DriverDriftMissionSystem>();
  // Points come from the first step of a slide and grow with its length, as in the city's free drift.
  drift.driftValueFlag = 0.1f;
  drift.velocityMagnitudeFlag = 10;
  drift.carSpeedFlag = 10;
  drift.driftTimeFlag = 0.01f;
  drift.driftValueMultiple = 0.015f;
  drift.driftTimerMultiple = 0.015f;
  drift.driftPercentMultiple = 1350;
  drift.driftSystem = hud.Get<driftsystem>();
  drift.carDriftPointReference = hud.GetInChildren<CarDriftPointReference>(Inactive::Include);

  SceneObject& world = scene.Add("DriftMissions");
  for (const RoadNetwork& city : {MakeBigCity(), MakeOceanCity()}) {
    // Each city is listed, even one for which AddCity finds no ground.
    drift.autoCloseSceneList.push_back(city.name);
    AddCity(drift, world, city);
  }
  AddPanels(drift, canvas);
  // Without a scheduler in the scene the missions are still built, but nothing here links them to
  // the city missions' turns.
  if (Ref<SceneObject> holder = scene.Find("DriverMissionSystem")) {
    if (Ref<DriverMissionSystem> scheduler = holder->Get<DriverMissionSystem>()) JoinScheduler(drift, *scheduler);
  }
}

}  // namespace zt
