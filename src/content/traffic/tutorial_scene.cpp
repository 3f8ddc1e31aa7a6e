#include "content/traffic/tutorial_scene.h"

#include <cmath>

#include "content/cars/player_car.h"
#include "content/cities/road_network.h"
#include "content/kit/kit.h"
#include "content/kit/kit_parts.h"
#include "content/menu/main_menu.h"
#include "content/traffic/traffic_rules.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/base/color.h"
#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/input/keys.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/painter.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/trail_renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/image.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "game/core/scene_loader.h"
#include "game/core/triggers.h"
#include "game/data/orvane_prefs.h"
#include "game/levels/level_loader.h"
#include "game/online/mode_manager.h"
#include "game/traffic/car_rules.h"
#include "game/traffic/navigation/d_graph.h"
#include "game/traffic/navigation/guide_arrows.h"
#include "game/traffic/rule_zones.h"
#include "game/traffic/turn_rules.h"
#include "game/traffic/tutorial/tutorial_audio_manager.h"
#include "game/traffic/tutorial/tutorial_checks.h"
#include "game/traffic/tutorial/tutorial_drawing.h"
#include "game/traffic/tutorial/tutorial_manager.h"
#include "game/traffic/tutorial/tutorial_prompts.h"
#include "game/ui/widgets/hide_while_paused.h"
#include "game/ui/widgets/lang_text.h"
#include "game/ui/widgets/pointer_text.h"
#include "game/ui/widgets/shown_with_text.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_car_spawner.h"
#include "game/vehicle/kvd_mobile_buttons.h"
#include "game/vehicle/kvd_ui_controller.h"
#include "platform/synth/tones.h"
#include "platform/tween/ui_tween.h"

namespace zt {

using namespace kit::parts;

namespace {

/// Title and description of each narration: the five steps, then the closing one.
constexpr std::pair<const char*, const char*> kNarrations[] = {
    {"SEAT BELT", "Before you drive off, fasten your seat belt: press B or tap the belt button below."},
    {"SPEED LIMIT", "This avenue is limited to 50 km/h. Drive to the marked point without going faster than 50."},
    {"LANE CHANGE", "Signal left and move to the left lane. Then signal right and move back to the right lane."},
    {"TURNING", "At the junction ahead, signal right before you turn, then turn right."},
    {"TRAFFIC LIGHT", "Wait at the light and drive on only while it shows green."},
    {"WELL DONE", "You know the rules of the road now. Drive safely!"},
};

/// What a failure says: for each step, then for a crash and for driving the wrong way.
constexpr const char* kFailures[] = {
    "Fasten the seat belt first.",
    "Too fast! Keep below 50 km/h.",
    "Signal before you change lanes.",
    "Signal right, then turn right.",
    "Wait for the green light.",
    "You crashed! Drive carefully.",
    "Wrong way! Keep to the right side of the road.",
};

constexpr const char* kChecklist[] = {"FASTEN THE SEAT BELT", "KEEP BELOW 50 KM/H", "CHANGE LANES WITH THE SIGNAL",
                                      "TURN RIGHT WITH THE SIGNAL", "GO ON GREEN"};

/// The step groups, named after what each teaches; a step's start point lies under its group.
constexpr const char* kSteps[] = {"SeatBelt", "SpeedLimit", "DoubleLane", "Turn", "Light"};

constexpr float kFailureSeconds = 3;

/// Seconds that a narration's pictures and typing take: its letters at a comfortable reading pace.
float Budget(int index) {
  const auto& [title, text] = kNarrations[index];
  return 3 + static_cast<float>(std::strlen(title) + std::strlen(text)) / 24.0f;
}

/// Where the tutorial drives: a long straight avenue with two lanes each way and a road that leaves its far end to
/// the right.
struct Route {
  Vec3 start{}, direction = kForward;        ///< Along the avenue's centre from its first junction edge.
  float length = 0;                          ///< Metres of straight avenue.
  float kerb = 0, inner = 0;                 ///< Metres right of the centre of the kerb lane and the lane beside it.
  float width = 0;                           ///< Metres of one carriageway.
  Vec3 sideStart{}, sideDirection = kRight;  ///< The road after the right turn, from the junction's edge.
  float sideKerb = 0, sideWidth = 0;
  float sideLength = 0;
  bool found = false;

  Vec3 At(float s, float right) const { return start + direction * s + Vec3(direction.z, 0, -direction.x) * right; }
  Vec3 Side(float s, float right) const {
    return sideStart + sideDirection * s + Vec3(sideDirection.z, 0, -sideDirection.x) * right;
  }
};

Vec3 RightOf(Vec3 v) { return {v.z, 0, -v.x}; }

Route FindRoute() {
  const RoadNetwork city = MakeBigCity();
  Route best;
  for (int r = 0; r < static_cast<int>(city.roads.size()); ++r) {
    const Road& road = city.roads[r];
    if (road.lanesEachWay < 2 || road.kind == RoadKind::Highway || road.tunnel) continue;
    for (bool forward : {true, false}) {
      std::vector<Vec3> centre = city.TrimmedCentre(r);
      if (centre.size() < 2) continue;
      if (!forward) std::reverse(centre.begin(), centre.end());
      Vec3 direction = Normalized(centre.back() - centre.front());
      bool straight = true;
      for (size_t i = 1; i < centre.size(); ++i)
        straight &= Dot(Normalized(centre[i] - centre[i - 1]), direction) > 0.999f;
      float length = Distance(centre.front(), centre.back());
      if (!straight || length < 120 || length <= best.length) continue;
      int end = forward ? road.to : road.from;
      const Junction& junction = city.junctions[end];
      for (int other : junction.roads) {
        if (other == r) continue;
        const Road& side = city.roads[other];
        if (side.tunnel || side.kind == RoadKind::Highway) continue;
        Vec3 leaving = city.Leaving(other, end);
        if (Dot(leaving, RightOf(direction)) < 0.95f) continue;
        std::vector<Vec3> sideCentre = city.TrimmedCentre(other);
        if (sideCentre.size() < 2) continue;
        if (side.to == end) std::reverse(sideCentre.begin(), sideCentre.end());
        float sideLength = Distance(sideCentre.front(), sideCentre.back());
        if (sideLength < 100) continue;
        best = {.start = centre.front(),
                .direction = direction,
                .length = length,
                .kerb = (road.lanesEachWay - 0.5f) * road.laneWidth,
                .inner = (road.lanesEachWay - 1.5f) * road.laneWidth,
                .width = road.lanesEachWay * road.laneWidth,
                .sideStart = sideCentre.front(),
                .sideDirection = Normalized(sideCentre[1] - sideCentre[0]),
                .sideKerb = (side.lanesEachWay - 0.5f) * side.laneWidth,
                .sideWidth = side.lanesEachWay * side.laneWidth,
                .sideLength = sideLength,
                .found = true};
      }
    }
  }
  if (!best.found) Log::Error("The tutorial found no avenue to drive on");
  return best;
}

const Route& TheRoute() {
  static const Route route = FindRoute();
  return route;
}

SceneObject& Trigger(SceneObject& parent, std::string name, Vec3 at, Vec3 heading, Vec3 size) {
  SceneObject& zone = parent.AddChild(std::move(name));
  zone.SetPosition(at + Vec3(0, 1.5f, 0));
  zone.SetRotation(LookRotation(heading));
  zone.SetLayer(layer::kIgnoreRaycast);
  zone.Add<BoxCollider>(size).SetTrigger(true);
  zone.Add<TutorialGizmos>().gizmoSize = size;
  return zone;
}

SceneObject& Point(SceneObject& parent, std::string name, Vec3 at, Vec3 heading) {
  SceneObject& point = parent.AddChild(std::move(name));
  point.SetPosition(at + Vec3(0, 0.6f, 0));
  point.SetRotation(LookRotation(heading));
  return point;
}

/// A line of glowing paint across the lanes where a step's goal is.
void GoalLine(SceneObject& parent, Vec3 at, Vec3 heading, float width, Color color) {
  MeshBuilder mesh;
  mesh.SetColor(color);
  Vec3 right = RightOf(heading) * (width / 2);
  Vec3 along = heading * 0.6f;
  Vec3 lift(0, 0.06f, 0);
  mesh.Polygon(
      {at - right - along + lift, at - right + along + lift, at + right + along + lift, at + right - along + lift},
      kUp);
  SceneObject& line = parent.AddChild("GoalLine");
  MeshRenderer& shape = AddMesh(line, "Paint", mesh.Build("TutorialGoal"), Material::Emissive(color, color));
  shape.castShadows = false;
}

/// The tutorial's own light: three lamps over a pole at the kerb, red, yellow and green from the top.
TutorialLightControl& Light(SceneObject& parent, Vec3 at, Vec3 heading) {
  SceneObject& light = parent.AddChild("TutorialLight");
  light.SetPosition(at);
  light.SetRotation(LookRotation(-heading));
  MeshBuilder pole;
  pole.SetColor(Color(0.2f, 0.21f, 0.23f));
  pole.Cylinder({0, 0, 0}, {0, 3.2f, 0}, 0.08f, 8, Caps::Open);
  pole.Box({0, 3.9f, 0}, {0.5f, 1.5f, 0.35f});
  AddMesh(light, "Pole", pole.Build("TutorialLightPole"), Material::Lit(Color(0.2f, 0.21f, 0.23f)));
  TutorialLightControl& control = light.Add<TutorialLightControl>();
  const Color colors[] = {Color(1, 0.15f, 0.1f), Color(1, 0.75f, 0.1f), Color(0.2f, 1, 0.35f)};
  for (int k = 0; k < 3; ++k) {
    MeshBuilder lamp;
    lamp.SetColor(colors[k]);
    lamp.Sphere({0, 0, 0}, 0.17f, 10);
    SceneObject& holder = light.AddChild("Lamp" + std::to_string(k), Vec3(0, 4.35f - 0.45f * k, 0.2f));
    AddMesh(holder, "Glow", lamp.Build("TutorialLamp" + std::to_string(k)), Material::Emissive(colors[k], colors[k]))
        .castShadows = false;
    control.lights.push_back(holder);
  }
  control.lightTimers = {3, 1, 4};
  return control;
}

/// A friendly driving instructor, talking or pointing.
Asset<Sprite> Instructor(bool pointing) {
  return Sprite::Painted(
      400, 520,
      [pointing](Painter& painter) {
        const Color jacket = Color::Hex(0x2F6FD6), skin = Color::Hex(0xF1C7A0), cap = Color::Hex(0xFFB020);
        // Drawn from the top down: cap, face, collar and jacket.
        painter.Rectangle({70, 270, 260, 250}, 90).Fill(jacket);
        painter.Rectangle({170, 270, 60, 100}, 10).Fill(Color::Hex(0xF4F6FA));
        painter.Circle({200, 190}, 95).Fill(skin);
        painter.Rectangle({95, 80, 210, 60}, 30).Fill(cap);
        painter.Rectangle({180, 118, 140, 22}, 11).Fill(cap);
        painter.Circle({168, 185}, 11).Fill(Color::Hex(0x2A2A2A));
        painter.Circle({232, 185}, 11).Fill(Color::Hex(0x2A2A2A));
        painter.MoveTo({165, 230})
            .CurveTo({200, pointing ? 262.0f : 252.0f}, {235, 230})
            .Stroke(Color::Hex(0x8A3B2A), 7);
        if (pointing) {
          painter.Save().Translate({300, 350}).Rotate(-145).Rectangle({-20, 0, 40, 150}, 20).Fill(jacket).Restore();
          painter.Circle({385, 230}, 26).Fill(skin);
        }
      },
      pointing ? "InstructorPointing" : "InstructorTalking");
}

/// The narration clip: a soft voice-like hum for each section, so that its length marks the narration's pace.
Asset<AudioClip> NarrationClip(std::vector<float>& starts, std::vector<float>& ends, std::vector<float>& failStarts,
                               std::vector<float>& failEnds) {
  float at = 0;
  for (int k = 0; k < 6; ++k) {
    starts.push_back(at);
    at += Budget(k) + 1;
    ends.push_back(at);
    at += 0.3f;
  }
  for (int k = 0; k < 7; ++k) {
    failStarts.push_back(at);
    at += kFailureSeconds;
    failEnds.push_back(at);
    at += 0.3f;
  }
  std::vector<std::pair<float, float>> sections;
  for (size_t k = 0; k < starts.size(); ++k) sections.push_back({starts[k], ends[k]});
  for (size_t k = 0; k < failStarts.size(); ++k) sections.push_back({failStarts[k], failEnds[k]});
  return MakeAsset<AudioClip>("TutorialNarration", at, [sections](std::span<float> samples) {
    int syllable = 0;
    for (const auto& [from, to] : sections) {
      for (float t = from + 0.1f; t + 0.25f < to; t += 0.28f, ++syllable) {
        const float notes[] = {57, 60, 62, 59, 64, 60, 57};
        synth::Add(samples, {.start = t,
                             .length = 0.16f,
                             .frequency = synth::Midi(notes[syllable % 7]),
                             .volume = 0.05f,
                             .wave = synth::Wave::Triangle,
                             .envelope = {.attack = 0.03f, .decay = 0.08f, .sustain = 0.5f, .release = 0.08f},
                             .vibrato = 0.01f});
      }
    }
  });
}

kit::Node TextPanel(SceneObject& parent, std::string name, std::string_view text, Vec2 size, Color color) {
  kit::Node panel = kit::Panel(parent, std::move(name), kit::Flow::Row, size);
  kit::Icon(panel, 0xE002, 48, color).Width(64);
  kit::Label(panel, text, 36).Grow();
  return panel;
}

/// A flat glowing arrowhead that glides over the road.
void BuildGuideArrow(SceneObject& root) {
  MeshBuilder mesh;
  const Color amber = Color::Hex(0xFFB020);
  mesh.SetColor(amber);
  mesh.Polygon({{-0.8f, 0, -0.6f}, {0, 0, 0.7f}, {0.8f, 0, -0.6f}, {0, 0, -0.25f}}, kUp);
  AddMesh(root, "Chevron", mesh.Build("GuideChevron"), Material::Emissive(amber, amber)).castShadows = false;
  root.Add<ArrowFollowRepeatly>();
}

/// A chain of waypoints every few metres along `points`, filled with looping arrows.
void ArrowChain(SceneObject& parent, const std::vector<Vec3>& points) {
  SceneObject& chain = parent.AddChild("GuideArrows");
  SceneObject& path = chain.AddChild("Path");
  for (size_t i = 1; i < points.size(); ++i) {
    float span = Distance(points[i - 1], points[i]);
    for (float t = 0; t < span; t += 6) {
      path.AddChild(std::to_string(path.Children().size() + 1),
                    Lerp(points[i - 1], points[i], t / span) + Vec3(0, 0.12f, 0));
    }
  }
  ArrowSpawnerNew& spawner = chain.Add<ArrowSpawnerNew>();
  spawner.arrowPool = Resources::Load<Template>("Prefabs/GuideArrow");
  spawner.path = path;
  spawner.ArrowMoverObjects = chain.AddChild("Arrows");
  spawner.arrowLimit = 8;
}

/// Two soft notes that call for attention.
Asset<AudioClip> BeltChime() {
  return MakeAsset<AudioClip>("BeltChime", 0.9f, [](std::span<float> samples) {
    for (auto [start, note] : {std::pair{0.0f, 76.0f}, std::pair{0.35f, 72.0f}}) {
      synth::Add(samples, {.start = start,
                           .length = 0.45f,
                           .frequency = synth::Midi(note),
                           .volume = 0.12f,
                           .wave = synth::Wave::Sine,
                           .envelope = {.attack = 0.01f, .decay = 0.2f, .sustain = 0.3f, .release = 0.2f}});
    }
  });
}

/// The seat-belt step's prompt on the driving screen, once the step's narration has ended with the belt still open:
/// an arrow at the belt switch and the line that says what to do.
SceneObject& AddBeltPrompt(SceneObject& hud, TutorialManager& tutorial) {
  SceneObject& prompt = AddStretchedChild(hud, "SeatBeltPrompt");
  TutorialControl& control = prompt.Add<TutorialControl>();
  SceneObject& arrow = AddRectChild(prompt, "BeltArrow", {90, 90}, {0, 1});
  RectOf(arrow).SetAnchoredPosition({440, -190});
  AddIconText(arrow, 0xE5D8, 80, kit::palette::kAccent);
  arrow.SetActive(false);
  control.EmniyetOku = arrow;
  kit::Node belt = TextPanel(prompt, "FastenBelt", "TAP THE BELT OR PRESS B", {700, 100}, kit::palette::kAccent);
  belt.Place({0.5f, 1}, {0, -330});
  belt.object.SetActive(false);
  control.EmniyetYazi = belt.object;
  AudioSource& chime = prompt.Add<AudioSource>();
  chime.SetClip(BeltChime());
  control.EmniyetSes = chime;
  TutorialCarBody& body = prompt.Add<TutorialCarBody>();
  // The tutorial shows the prompt when the controls come back; the car exists only once the tutorial has spawned it.
  TriggerOnEnable& shown = prompt.Add<TriggerOnEnable>();
  shown.OnTriggered.Bind(control, &TutorialControl::StartTutorial);
  shown.OnTriggered.Bind([body = Ref<TutorialCarBody>(body), tutorial = Ref<TutorialManager>(tutorial)] {
    if (!body || !tutorial) return;
    body->carbody = tutorial->carObj;
    body->ActivateCarbody();
  });
  prompt.SetActive(false);
  tutorial.seatbeltButton = prompt;
  return prompt;
}

/// The belt button of the narration screen: the belt can be fastened, by tap or by B, while the instructor speaks.
SceneObject& AddNarrationBelt(SceneObject& speech, TutorialManager& tutorial) {
  kit::ButtonNode belt = kit::Button(speech, "FASTEN THE SEAT BELT", kit::Primary, 0xE536);
  belt.object.SetName("NarrationBelt");
  belt.Height(kit::metrics::kButtonHeight);
  constexpr float kKeyWidth = 64;
  if (belt.label) RectOf(belt.label->Object()).SetOffsetMax({-(kKeyWidth + 24), -8});
  SceneObject& key = AddRectChild(belt.object, "Key", {kKeyWidth, 56}, {1, 0.5f});
  RectOf(key).SetAnchoredPosition({-20, 0});
  AddText(key, "B", kit::metrics::kBodySize, kit::palette::kText, true, TextAnchor::MiddleRight, false);
  KVD_KeyButton& press = belt.object.Add<KVD_KeyButton>();
  press.key = Key::B;
  auto fasten = [tutorial = Ref<TutorialManager>(tutorial), button = Ref<SceneObject>(belt.object)] {
    if (tutorial) tutorial->FastenSeatBelt();
    if (button) button->SetActive(false);
  };
  press.pressed.Bind(fasten);
  belt.OnClick(fasten);
  return belt.object;
}

void BuildTutorial(Scene& scene) {
  const Route& route = TheRoute();
  scene.Add("Mode").Add<ModeManager>().sceneMode = ModeType::Tutorial;
  SceneObject& services = scene.Add("TutorialServices");
  services.Add<SceneLoader>();
  LevelLoader& loader = services.Add<LevelLoader>();
  loader.oyunIciMi = true;

  Vec3 d = route.direction;
  SceneObject& spawnerObject =
      AddPlayerCar(scene, {route.At(25, route.kerb) + Vec3(0, 0.6f, 0), LookRotation(d)}, "golf");
  Ref<SceneObject> hud = scene.Find("DrivingCanvas");
  scene.Add("RuleZones").Add<CityRuleZones>();
  // The guide line leads to each step's goal once its narration is over.
  SceneObject& guide = AddGuideLine(scene);

  SceneObject& world = scene.Add("TutorialRoute");
  world.SetActive(false);
  SceneObject& manager = world.AddChild("TutorialManager");
  TutorialManager& tutorial = manager.Add<TutorialManager>();
  tutorial.spawner = spawnerObject.Get<KVD_CarSpawner>();
  tutorial.ruleTriggerPrefab = AddRuleDetectorTemplate(manager);
  tutorial.levelCash = 2000;
  tutorial.levelExp = 100;
  tutorial.bonusExp = 0;  // Shown, never paid.
  manager.Add<TutorialCheck>();
  TutorialTurnRule& turns = manager.Add<TutorialTurnRule>();
  turns.SetEnabled(false);
  tutorial.turnDetector = manager;

  // The steps along the route, each with its start point, goal and checks.
  std::vector<SceneObject*> groups;
  for (const char* name : kSteps) groups.push_back(&world.AddChild(name));
  auto step = [&](int k, Vec3 start, Vec3 heading, Vec3 goal, Vec3 goalHeading, float goalWidth) {
    tutorial.tutorialStartPoint.push_back(Point(*groups[k], "Start", start, heading));
    tutorial.tutorialEndPoint.push_back(Point(*groups[k], "Goal", goal, goalHeading));
    if (k > 0) GoalLine(*groups[k], goal, goalHeading, goalWidth, Color(0.25f, 0.8f, 1));
    tutorial.tutorialDict[kSteps[k]].push_back(*groups[k]);
  };
  float mid = (route.kerb + route.inner) / 2;
  step(0, route.At(25, route.kerb), d, route.At(25, route.kerb), d, route.width);
  // The belt strap by the driver's seat swings after the finger while the belt step waits.
  SceneObject& strap = groups[0]->AddChild("BeltStrap", route.At(25.3f, route.kerb - 0.45f) + Vec3(0, 1.05f, 0));
  MeshBuilder webbing;
  webbing.SetColor(Color::Hex(0x23262B)).Box({0, 0, 0.22f}, {0.02f, 0.05f, 0.44f});
  AddMesh(strap, "Webbing", webbing.Build("BeltStrap"), Material::Lit(Color::Hex(0x23262B))).castShadows = false;
  strap.Add<SeatBeltRotation>();
  // The steps share the avenue by its length: the speed step, then the lane step; the turn at its end; the light
  // on the road beyond.
  const float L = route.length, S = route.sideLength;
  const float speedEnd = 0.4f * L, laneStart = speedEnd + 6, laneEnd = 0.88f * L;
  step(1, route.At(25, route.kerb), d, route.At(speedEnd, mid), d, route.width);
  Trigger(*groups[1], "SpeedZone", route.At(32, mid), d, {route.width, 3, 2}).Add<SpeedLimitRuleTutorial>();
  Trigger(*groups[1], "SpeedZoneEnd", route.At(speedEnd, mid), d, {route.width, 3, 2}).Add<EndLimitTutorial>();
  step(2, route.At(laneStart, route.kerb), d, route.At(laneEnd - 4, mid), d, route.width);
  Trigger(*groups[2], "SecondChange", route.At((laneStart + laneEnd) / 2, mid), d, {route.width, 3, 2})
      .Add<TutorialDoubleLaneTrigger>();
  Trigger(*groups[2], "LaneStepEnd", route.At(laneEnd, mid), d, {route.width, 3, 2}).Add<DoubleLaneTutorialControl>();
  Vec3 side = route.sideDirection;
  float sideMid = route.sideKerb - 1.75f;
  step(3, route.At(laneEnd + 3, route.kerb), d, route.Side(25, sideMid), side, route.sideWidth);
  Trigger(*groups[3], "TurnDone", route.Side(25, sideMid), side, {route.sideWidth, 3, 2}).Add<TutorialTurnControl>();
  // The older turn pair follows the car out of the avenue and into the side road.
  TurnRule& older = groups[3]->Add<TurnRule>();
  TurnTrigger& leaving =
      Trigger(*groups[3], "TurnExit", route.At(route.length - 3, mid), d, {route.width, 3, 2}).Add<TurnTrigger>();
  leaving.exitId = 1;
  TurnTrigger& entering =
      Trigger(*groups[3], "TurnEnter", route.Side(12, sideMid), side, {route.sideWidth, 3, 2}).Add<TurnTrigger>();
  entering.enterId = 2;
  older.ExitList.push_back(leaving);
  older.EnterList.push_back(entering);
  step(4, route.Side(32, route.sideKerb), side, route.Side(0.75f * S, sideMid), side, route.sideWidth);
  TutorialLightControl& light = Light(*groups[4], route.Side(0.68f * S, route.sideKerb + 2.6f), side);
  Trigger(light.Object(), "Enter", route.Side(0.45f * S, sideMid), side, {route.sideWidth, 3, 2})
      .Add<TutorialTrafficlLightEnter>();
  Trigger(light.Object(), "Exit", route.Side(0.71f * S, sideMid), side, {route.sideWidth, 3, 2})
      .Add<TutorialTrafficlLightExit>();
  // Arrows along the way to each step's goal.
  ArrowChain(*groups[1], {route.At(28, route.kerb), route.At(speedEnd, route.kerb)});
  ArrowChain(*groups[2], {route.At(laneStart + 2, route.kerb), route.At((laneStart + laneEnd) / 2, route.inner),
                          route.At(laneEnd - 4, route.kerb)});
  ArrowChain(*groups[3], {route.At(laneEnd + 5, route.kerb), route.At(route.length + 4, route.kerb),
                          route.Side(4, route.sideKerb), route.Side(25, route.sideKerb)});
  ArrowChain(*groups[4], {route.Side(34, route.sideKerb), route.Side(0.75f * S, route.sideKerb)});
  // The oncoming carriageway of the avenue, all the way.
  Trigger(world, "WrongWay", route.At(route.length / 2, -route.width / 2), d,
          {route.width - 0.6f, 3, route.length - 40})
      .Add<TutorialWrongWayControl>();

  // The narration screen.
  kit::Node canvas = kit::Canvas("TutorialCanvas", 20);
  AddImage(AddStretchedChild(canvas, "Dim"), {}, Color(0, 0, 0, 0.45f)).raycastTarget = false;
  auto picture = [&](std::string name) {
    SceneObject& holder = AddRectChild(canvas, std::move(name), {400, 520}, {0.5f, 0.5f});
    RectOf(holder).SetPivot({0.5f, 0});
    RectOf(holder).SetAnchoredPosition({-600, -540});
    holder.Add<CanvasGroup>();
    Image& image = AddImage(holder, Instructor(false), Color(1, 1, 1));
    image.raycastTarget = false;
    return Ref<Image>(image);
  };
  tutorial.tutorialCharacterFirst = picture("NarratorFirst");
  tutorial.tutorialCharacterSecond = picture("NarratorSecond");
  kit::Node speech = kit::Panel(canvas, "Speech", kit::Flow::Column, {1040, 360});
  speech.Place({0.5f, 0}, {180, 90});
  kit::Node title = kit::Heading(speech, "");
  kit::Node body = kit::Label(speech, "", 38);
  body.Grow();
  tutorial.tutorialDict[kSteps[0]].push_back(AddNarrationBelt(speech, tutorial));

  SceneObject& narrator = world.AddChild("TutorialAudioManager");
  TutorialAudioManager& audio = narrator.Add<TutorialAudioManager>();
  AudioSource& voice = narrator.Add<AudioSource>();
  voice.SetClip(NarrationClip(audio.tutorialClipStartTime, audio.tutorialClipEndTime, audio.failedSoundStart,
                              audio.failedSoundEnd));
  audio.tutorialAudio = voice;
  for (int k = 0; k < 6; ++k) audio.waiterString.push_back(Budget(k));
  for (int k = 0; k < 7; ++k) audio.failedWaiter.push_back(kFailureSeconds);
  audio.ruleTitleText = title.object.Get<Text>();
  audio.ruleText = body.object.Get<Text>();
  // Each narration waits a second before it types: the box stays away until its first letter.
  speech.object.Add<CanvasGroup>();
  speech.object.Add<ShownWithText>().texts = {audio.ruleTitleText, audio.ruleText};
  // The narration types its texts already translated, a letter at a time.
  for (kit::Node typed : {title, body}) {
    if (const Ref<LangText> translation = typed.object.Get<LangText>()) translation->ignore = true;
  }
  audio.tutorialCanvas = canvas.object;
  audio.kvdCanvas = hud;
  audio.characterImageFirst = tutorial.tutorialCharacterFirst;
  audio.characterImageSecond = tutorial.tutorialCharacterSecond;
  audio.cSize = {{"InstructorTalking", {400, 520}}, {"InstructorPointing", {400, 520}}};
  audio.endPoint = {-560, -540, 0};
  tutorial.tutorialAudioManager = narrator;
  // While the instructor speaks, a finger draws on the street ahead.
  TutorialDrawingBoard& drawing = world.AddChild("NarrationDrawing").Add<TutorialDrawingBoard>();
  drawing.narration = canvas.object;
  drawing.board = Resources::Load<Template>("Prefabs/Tutorial/DrawingBoard");
  kit::Node drawHint = kit::Label(canvas, "Draw on the street with the mouse while you listen.",
                                  kit::metrics::kSmallSize, kit::palette::kTextMuted);
  PointerText& pointer = drawHint.object.Add<PointerText>();
  pointer.touch = "Draw on the street with your finger while you listen.";
  pointer.mouse = "Draw on the street with the mouse while you listen.";
  drawHint.Place({0.5f, 0}, {180, 480});  // Just over the speech panel, level with its edges.
  drawHint.Size({1040, 50});
  drawHint.object.Require<Text>().raycastTarget = false;
  // It speaks of the narration, and waits with its box for the first letter.
  drawHint.object.Add<CanvasGroup>();
  drawHint.object.Add<ShownWithText>().texts = {audio.ruleTitleText, audio.ruleText};
  for (int k = 0; k <= 5; ++k) tutorial.tutorialCharacters[k] = {{0, "InstructorTalking"}, {1, "InstructorPointing"}};

  // Texts the narration reads: child n of each parent belongs to narration n.
  SceneObject& titles = world.AddChild("Titles");
  SceneObject& texts = world.AddChild("Descriptions");
  for (const auto& [heading, text] : kNarrations) {
    titles.AddChild(heading).Add<Text>().text = heading;
    texts.AddChild(heading).Add<Text>().text = text;
  }
  tutorial.ruleTitleInfoParent = titles;
  tutorial.ruleInfoParent = texts;
  // They are only read from.
  titles.SetActive(false);
  texts.SetActive(false);

  // The driving layer: the checklist, the lane hints and the failure texts.
  kit::Node layer = kit::Canvas("TutorialDrivingCanvas", 15);
  // On the right, between the switches and the pedals, where the minimap and the hints leave room.
  kit::Node list = kit::Group(layer, "Checklist", kit::Flow::Column, 8);
  list.Size({500, 350});
  list.Place({1, 1}, {-24, -190});
  kit::Node heading =
      kit::Value(kit::Panel(list, "Heading", kit::Flow::Row, {-1, 50}), "Title", "TUTORIAL", 28, kit::palette::kAccent);
  heading.object.GetOrAdd<LangText>();
  tutorial.ruleInfoTxt = heading.object.Get<Text>();
  for (const char* entry : kChecklist) {
    kit::Node row = kit::Panel(list, entry, kit::Flow::Row, {-1, 50});
    kit::Label(row, entry, 24).Grow();
    kit::Icon(row, kit::icons::kCheck, 36, kit::palette::kGood).Width(48).Hidden();
    tutorial.tutorialCheckTexts.push_back(row.object);
  }
  tutorial.tutorialCheckTextColor = Color::Hex(0x46D36B, 0.35f);
  TutorialTextAnimation& slide = manager.Add<TutorialTextAnimation>();
  slide.target = list.object;
  SceneObject& rest = AddRectChild(layer, "ChecklistRest", {10, 10}, {1, 1});
  RectOf(rest).SetAnchoredPosition(list.Rect().AnchoredPosition());
  SceneObject& out = AddRectChild(layer, "ChecklistOut", {10, 10}, {1, 1});
  RectOf(out).SetAnchoredPosition(list.Rect().AnchoredPosition() + Vec2(600, 0));
  slide.firstPos = rest;
  slide.endPos = out;

  kit::Node leftHint =
      TextPanel(layer, "LeftLaneHint", "SIGNAL LEFT, THEN MOVE LEFT", {700, 100}, kit::palette::kAccent);
  leftHint.Place({0.5f, 1}, {0, -330});
  kit::Node rightHint =
      TextPanel(layer, "RightLaneHint", "SIGNAL RIGHT, THEN MOVE BACK", {700, 100}, kit::palette::kAccent);
  rightHint.Place({0.5f, 1}, {0, -330});
  leftHint.object.SetActive(false);
  rightHint.object.SetActive(false);
  tutorial.tutorialLeftAnimObj = leftHint.object;
  tutorial.tutorialRightAnimObj = rightHint.object;

  SceneObject& failures = AddRectChild(layer, "Failures", {900, 110}, {0.5f, 1});
  RectOf(failures).SetAnchoredPosition({0, -450});
  for (const char* text : kFailures) {
    kit::Node banner = TextPanel(failures, text, text, {900, 110}, kit::palette::kDanger);
    banner.Place({0.5f, 0.5f});
    banner.object.Add<TutorialTextWrongCrash>();
    UiTween& tween = banner.object.Add<UiTween>();
    tween.scale = {.enabled = true, .closed = {0.6f, 0.6f}, .opened = {1, 1}};
    tween.duration = 0.25f;
    banner.object.SetActive(false);
  }
  tutorial.failedTextParent = failures;
  if (hud) {
    tutorial.stopCar = hud->Require<KVD_MobileButtons>().brakeButton;
    tutorial.kvdCanvas = hud;
  }
  tutorial.tutorialCanvas = canvas.object;
  if (hud) AddBeltPrompt(*hud, tutorial);
  tutorial.navigateObject = guide;
  audio.navigateObject = guide;

  // The end: the rewards, paid the first time only.
  kit::ModalNode end = kit::Modal(layer, "TutorialComplete", "TUTORIAL COMPLETE", {900, 640}, true);
  kit::Node rewards = kit::Group(end, "Rewards", kit::Flow::Column, 12);
  auto rewardRow = [&](std::string_view label, Color color) {
    kit::Node row = kit::Panel(rewards, std::string(label), kit::Flow::Row, {-1, 70});
    kit::Label(row, label, 32).Grow();
    return kit::Value(row, "Value", "0", 34, color).Width(200).object.Get<Text>();
  };
  tutorial.levelCashText = rewardRow("CASH", kit::palette::kCash);
  tutorial.levelExpText = rewardRow("EXPERIENCE", kit::palette::kAccent);
  tutorial.bonusExpText = rewardRow("BONUS", kit::palette::kTextMuted);
  tutorial.expSumText = rewardRow("TOTAL EXPERIENCE", kit::palette::kAccent);
  tutorial.cashSumText = rewardRow("TOTAL CASH", kit::palette::kCash);
  kit::Button(rewards, "MAIN MENU", kit::Primary, kit::icons::kHome).OnClick(loader, &LevelLoader::GoToMainMenu);
  end.root.SetActive(false);
  tutorial.winPanel = end.root;

  // The driving screen's pause switch (Escape) stops the clock; the lesson shows what a paused game can do next, and
  // its way back to the menu, as a level's pause screen does.
  kit::ModalNode pause = kit::Modal(layer, "PauseScreen", "PAUSED", {860, 400});
  pause.close.OnClick(loader, &LevelLoader::Resume);
  kit::Button(pause, "RESUME", kit::Primary, kit::icons::kPlay)
      .OnClick(loader, &LevelLoader::Resume)
      .OnClick([root = Ref<SceneObject>(pause.root)] { root->SetActive(false); });
  kit::Button(pause, "MAIN MENU", kit::Secondary, kit::icons::kHome).OnClick(loader, &LevelLoader::GoToMainMenu);
  pause.root.SetActive(false);
  if (Ref<SceneObject> pauseSwitch = hud ? hud->Find("Pause") : Ref<SceneObject>()) {
    pauseSwitch->Require<KVD_KeyButton>().pressed.Bind(
        [root = Ref<SceneObject>(pause.root), loader = Ref<LevelLoader>(loader), won = Ref<SceneObject>(end.root)] {
          if (!root || root->ActiveSelf() || !loader || (won && won->ActiveInHierarchy())) return;
          loader->Pause();
          root->SetActive(true);
        });
  }

  world.SetActive(true);
}

/// A stroke of chalk that fades a few seconds after it is drawn.
void BuildDrawTrail(SceneObject& root) {
  TrailRenderer& trail = root.Add<TrailRenderer>();
  Asset<Material> chalk = Material::Unlit(Color(1, 1, 1, 0.9f), {}, Blend::Alpha);
  chalk->twoSided = true;  // A stroke drawn right to left turns its back to the camera.
  trail.SetMaterial(chalk);
  trail.width = 0.012f;
  trail.time = 4;
  trail.castShadows = false;
  trail.startColor = Color(1, 0.85f, 0.35f, 0.6f);
  trail.endColor = Color(1, 0.95f, 0.7f, 0.95f);
}

/// The board that the narration holds before the camera: the drawing plane and the fingertip.
void BuildDrawingBoard(SceneObject& root) {
  root.Add<TutorialDrawLine>().drawPrefab = Resources::Load<Template>("Prefabs/Tutorial/DrawTrail");
  SceneObject& tip = root.AddChild("Fingertip");
  tip.Add<TutorialDrawCamera>();
  MeshBuilder dot;
  dot.SetColor(colors::kWhite).Sphere({}, 0.006f, 8);
  const Color chalk(1, 0.9f, 0.55f);
  AddMesh(tip, "Dot", dot.Build("Fingertip"), Material::Emissive(chalk, chalk)).castShadows = false;
}

/// Opens the tutorial over the big city.
void OpenTutorial() {
  OrvanePrefs::SetString("currentMode", "Tutorial");
  OrvanePrefs::SetInt("TutorialOffered", 1);
  if (Ref<SceneLoader> loader = SceneLoaderUtils::GetLoader()) {
    loader->LoadLevel("LoadingScreen", true, "BigCityMeshCombine", false, true);
  }
}

void AddTutorialEntry(MainMenu& menu) {
  kit::ButtonNode open = kit::Button(menu.sideButtons, "TUTORIAL", kit::Secondary, kit::icons::kCar);
  open.object.SetName("TutorialButton");
  open.OnClick([] { OpenTutorial(); });
  // A new player is asked once, by a callout beside the entry that hides with the menu's buttons.
  // Wide enough for the question on two lines at body size; it stands above the entry's right end, clear of the row
  // of PLAY beside the entry and of the boxes on the right.
  SceneObject& hint = AddRectChild(open.object, "TutorialHint", {780, 112}, {1, 1});
  RectOf(hint).SetPivot({0, 0});
  RectOf(hint).SetAnchoredPosition({24, 12});
  kit::Node callout = kit::Panel(AddStretchedChild(hint, "Callout"), "Panel", kit::Flow::Row);
  callout.Rect().Stretch();
  LinearLayout& row = callout.object.Require<HorizontalLayout>();
  row.padding = {24, 12, 12, 12};
  row.spacing = 16;
  kit::Icon(callout, kit::icons::kInfo, 44, kit::palette::kAccent).Width(52);
  kit::Label(callout, "New here? Learn the rules of the road first.", kit::metrics::kBodySize).Grow();
  kit::ButtonNode start = kit::Button(callout, "START", kit::Primary);
  start.Width(170);
  start.OnClick([] { OpenTutorial(); });
  kit::ButtonNode later = kit::IconButton(callout, "Later", kit::icons::kClose, kit::Secondary, 64);
  later.OnClick([root = Ref<SceneObject>(hint)] {
    OrvanePrefs::SetInt("TutorialOffered", 1);
    if (root) root->SetActive(false);
  });
  // The play-mode popup opens over the callout's place: the callout steps aside while it is open.
  hint.Add<CanvasGroup>();
  HideWhilePaused& aside = hint.Add<HideWhilePaused>();
  if (Ref<SceneObject> modes = menu.canvas.FindDescendant("ModePanel")) aside.panels.push_back(modes);
  hint.SetActive(false);
  menu.sideButtons.Add<TutorialOfferPrompt>().offer = hint;
}

}  // namespace

void AddTutorial() {
  Scenes::Register("Tutorial", BuildTutorial);
  Resources::RegisterTemplate("Prefabs/GuideArrow", BuildGuideArrow);
  Resources::RegisterTemplate("Prefabs/Tutorial/DrawTrail", BuildDrawTrail);
  Resources::RegisterTemplate("Prefabs/Tutorial/DrawingBoard", BuildDrawingBoard);
  Resources::Register<Sprite>("Sprites/Tutorial/InstructorTalking", [] { return Instructor(false); });
  Resources::Register<Sprite>("Sprites/Tutorial/InstructorPointing", [] { return Instructor(true); });
  AddMainMenuFeature("Tutorial", AddTutorialEntry);
}

}  // namespace zt
