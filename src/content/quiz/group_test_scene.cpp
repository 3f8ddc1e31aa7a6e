/*
 * Builds the group test: a 3D junction, an animation of five traffic situations, the quiz screen
 * over it and the menu button that queues for a room. One animator state spans the whole test, and
 * its pose callback turns a share of that time into a block, a segment and the actors' places. The
 * controller gets its cues from the same frame table, so texts and movement stay in step.
 * AddGroupTest registers the scene, its events and the menu entry; BuildGroupTest then creates the
 * actors before the animator copies their references, and loads the questions before the screen.
 */
#include "content/quiz/group_test_scene.h"

#include <fmt/format.h>

#include <array>
#include <cmath>

#include "content/cars/car_catalogue.h"
#include "content/cars/car_pictures.h"
#include "content/kit/kit_parts.h"
#include "content/menu/main_menu.h"
#include "content/startup/scene_list.h"
#include "engine/base/json.h"
#include "engine/base/math.h"
#include "engine/base/random.h"
#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/animator.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "game/core/game_event.h"
#include "game/core/language_handler.h"
#include "game/core/scene_loader.h"
#include "game/core/triggers.h"
#include "game/online/net/menu_matchmaking_helper.h"
#include "game/online/net/relay_client.h"
#include "game/quiz/animated_test_controller.h"
#include "game/quiz/current_game_info.h"
#include "game/quiz/new_question_so.h"
#include "game/ui/menu/menu_controller.h"
#include "game/ui/sound/sound_manager.h"
#include "game/ui/widgets/lang_text.h"
#include "platform/realtime/network_views.h"

namespace zt {

namespace {

using namespace kit::parts;

// Pose, the cues, the animator's length and the controller's totalFrame all derive from this
// number, so a change here moves them together.
constexpr int kTotalFrames = 14670;
constexpr float kFramesPerSecond = 60;
// With five questions a block is 14670 / 5 = 2934 frames, or 48.9 seconds at 60 frames per second.
constexpr float kBlock = static_cast<float>(kTotalFrames) / AnimatedTestController::kQuestionCount;
constexpr int kViewId = 40;  ///< The test's scene view, the same in every player's scene.

// ---- The animation: five blocks, one per question, each of the question's segment and its four answers' ----------

/// A place of an actor at a share of its segment: x and z in metres, yaw in degrees.
struct Key {
  // `u` runs from 0 to 1 within the segment. Keys must be listed in rising order of `u`, starting
  // at 0, because At takes the first key that is not behind the asked share.
  float u, x, z, yaw;
};
using Track = std::vector<Key>;

// The order matches Actors::lamps, where the value serves as the index.
enum class Lamp { Off, Green, Amber, Red };

struct Segment {
  // An empty track hides its actor for the segment. A parked actor therefore needs a track too,
  // which is what Still is for.
  Track car;
  Track other;   ///< The second car: the ambulance, or the car from the right.
  Track walker;  ///< The pedestrian.
  bool indicator = false;
};

/// A question's block: the question's segment, then the right answer's, then the three wrong ones'.
struct Scene {
  // Applies to all five segments of the block.
  Lamp lamp;
  bool ambulance;  ///< Whether the second car is the ambulance.
  std::array<Segment, 5> segments;
};

/// Frames from a block's start: each segment's start and end.
constexpr std::array<std::array<float, 2>, 5> kSegmentFrames = {
    {{0, 300}, {360, 600}, {660, 900}, {960, 1200}, {1260, 1500}}};

/// Straight on in the right lane, heading +z, from `from` to `to`.
Track Straight(float from, float to) { return {{0, 3, from, 0}, {1, 3, to, 0}}; }
// Two equal keys keep the actor visible and in place for the whole segment.
Track Still(float x, float z, float yaw = 0) { return {{0, x, z, yaw}, {1, x, z, yaw}}; }

// The table is built on the first call and shared afterwards. Its scenes follow the order of the
// questions in the "group" list, and within a scene segments 2 to 4 follow the order of the wrong
// answers. Every answer starts its actors where the question's segment left them: in the first
// scene the car stops at z -16 and all four answers begin there. Keep that when editing a track,
// or the actor jumps as the answer starts.
const std::array<Scene, 5>& Scenes5() {
  static const std::array<Scene, 5> scenes = {{
      // The light turns red as the car comes to it.
      {Lamp::Red,
       false,
       {{{Straight(-44, -16)},
         {Straight(-16, -10.5f)},
         {Straight(-16, 60)},
         {{{0, 3, -16, 0}, {0.4f, 3, -5, 0}, {0.7f, 8, -3, 90}, {1, 30, -3, 90}}},
         {Straight(-16, 40)}}}},
      // An ambulance comes up behind.
      {Lamp::Green,
       true,
       {{{Straight(-34, -16), Straight(-70, -28)},
         {{{0, 3, -16, 0}, {0.5f, 5.2f, -10, 10}, {1, 5.2f, -8, 0}}, Straight(-28, 80)},
         {Straight(-16, -14), Straight(-28, -22)},
         {Straight(-16, 80), Straight(-28, 40)},
         {{{0, 3, -16, 0}, {0.5f, 0, -12, -90}, {1, -3, -16, -180}}, Straight(-28, -24)}}}},
      // A pedestrian on the zebra crossing.
      {Lamp::Off,
       false,
       {{{Straight(-44, -22), {}, {{0, 8, -10.5f, -90}, {1, 5, -10.5f, -90}}},
         {Straight(-22, -15), {}, {{0, 5, -10.5f, -90}, {1, -8, -10.5f, -90}}},
         {Straight(-22, 50), {}, {{0, 5, -10.5f, -90}, {1, 6.5f, -10.5f, 90}}},
         {Straight(-22, -16), {}, Still(5, -10.5f, -90)},
         {{{0, 3, -22, 0}, {0.5f, -3, -12, -20}, {1, -3, 40, 0}}, {}, Still(5, -10.5f, -90)}}}},
      // Turning left at the junction.
      {Lamp::Green,
       false,
       {{{Straight(-44, -20)},
         {{{0, 3, -20, 0}, {0.45f, 2.5f, -4, -10}, {0.75f, -4, 2.5f, -75}, {1, -30, 3, -90}}, {}, {}, true},
         {{{0, 3, -20, 0}, {0.45f, 2.5f, -4, -10}, {0.75f, -4, 2.5f, -75}, {1, -30, 3, -90}}},
         {{{0, 3, -20, 0}, {1, 1, 0, -30}}},
         {{{0, 3, -20, 0}, {0.4f, 5.5f, -10, 0}, {1, -4, 3, -90}}}}}},
      // The lights are out and a car comes from the right.
      {Lamp::Off,
       false,
       {{{Straight(-44, -12), {{0, 60, 3, -90}, {1, 16, 3, -90}}},
         {{{0, 3, -12, 0}, {0.6f, 3, -12, 0}, {1, 3, 20, 0}}, {{0, 16, 3, -90}, {0.6f, -60, 3, -90}, {1, -60, 3, -90}}},
         {Straight(-12, 3), {{0, 16, 3, -90}, {1, 5, 3, -90}}},
         {Straight(-12, 60), {{0, 16, 3, -90}, {1, 9, 3, -90}}},
         {Straight(-12, -8), {{0, 16, 3, -90}, {1, 7, 3, -90}}}}}},
  }};
  return scenes;
}

// Smooth step: 0 and 1 map to themselves and the speed is zero at both, so actors pull away and
// stop gently at every key. A quarter of the way gives 0.0625 * 2.5 = 0.156.
float Ease(float u) { return u * u * (3 - 2 * u); }

/// The place on a track at the share `u`; nothing for an empty track.
std::optional<Key> At(const Track& track, float u) {
  if (track.empty()) return std::nullopt;
  // Finds the first key at or past `u` and blends from the one before it. On the track with keys
  // at 0.4 (x 3, z -5, yaw 0) and 0.7 (x 8, z -3, yaw 90), u = 0.55 is halfway, giving x 5.5, z
  // -4, yaw 45.
  for (size_t i = 1; i < track.size(); ++i) {
    if (u > track[i].u) continue;
    const Key& a = track[i - 1];
    const Key& b = track[i];
    // The test on the shares avoids dividing by zero when two keys have the same one; the later
    // key then applies.
    const float s = Ease(b.u > a.u ? (u - a.u) / (b.u - a.u) : 1);
    // Yaw is blended as a plain number, not by the shortest way round, so the sign in the table
    // chooses the turn's direction: 0 to -180 turns left.
    return Key{u, a.x + (b.x - a.x) * s, a.z + (b.z - a.z) * s, a.yaw + (b.yaw - a.yaw) * s};
  }
  // Reached past the last key's share, and for a track of a single key.
  return track.back();
}

/// The objects that the animation poses.
struct Actors {
  // References to scene objects, so copies of this struct pose the same actors. They must all be
  // set before the first Pose, which uses them without checking.
  Ref<SceneObject> car, other, ambulanceLights, walker, indicator;
  std::array<Ref<SceneObject>, 4> lamps;  ///< Off, green, amber, red: the lit lens of each.

  // Activity is decided by the track alone, so an actor hidden in one segment returns by itself in
  // the next one that has a track for it.
  void Place(const Ref<SceneObject>& actor, const Track& track, float u) const {
    const std::optional<Key> key = At(track, u);
    actor->SetActive(key.has_value());
    if (!key) return;
    actor->SetPosition({key->x, 0, key->z});
    actor->SetRotation(Euler(0, key->yaw, 0));
  }

  /// Poses everything for the share `t` of the whole animation.
  void Pose(float t) const {
    const float frame = std::clamp(t, 0.0f, 1.0f) * kTotalFrames;
    // At t = 1 the division gives 5, one past the last block, so the clamp keeps the final block
    // showing.
    const int block = std::clamp(static_cast<int>(frame / kBlock), 0, AnimatedTestController::kQuestionCount - 1);
    const float local = frame - block * kBlock;
    // The segment under way, or the last one ended: between segments the scene holds still.
    int segment = 0;
    // The last segment whose start has been reached wins. Local frame 330 lies between segments 0
    // and 1, so it stays with segment 0.
    for (int i = 0; i < static_cast<int>(kSegmentFrames.size()); ++i) {
      if (local >= kSegmentFrames[i][0]) segment = i;
    }
    const auto [start, end] = kSegmentFrames[segment];
    // Clamping at 1 is what makes the hold: frame 330 of a segment that ended at 300 would
    // otherwise give 1.1. The last segment ends at 1500 and holds until the block is over.
    const float u = std::clamp((local - start) / (end - start), 0.0f, 1.0f);
    const Scene& scene = Scenes5()[block];
    const Segment& part = scene.segments[segment];
    Place(car, part.car, u);
    Place(other, part.other, u);
    Place(walker, part.walker, u);
    // Both blinkers count frames of the whole animation, so they go on blinking while the actors
    // hold still. The beacon is lit for 15 frames of 30, twice a second; the indicator for 20 of
    // 40.
    ambulanceLights->SetActive(scene.ambulance && std::fmod(frame, 30.0f) < 15);
    indicator->SetActive(part.indicator && std::fmod(frame, 40.0f) < 20);
    // Exactly one entry is active at a time, the one whose index equals the scene's lamp.
    for (size_t lamp = 0; lamp < lamps.size(); ++lamp) lamps[lamp]->SetActive(static_cast<size_t>(scene.lamp) == lamp);
  }
};

/// The cues of question `k` as the controller reads them, with the texts of the questions file's "group" list.
AnimatedQuestion Cues(int k, const Json& texts) {
  // The list needs an item for each question, with three wrong answers in it, in the order of the
  // tables above.
  const Json& item = texts.Items().at(k);
  const float base = k * kBlock;
  const auto cue = [&](int segment, std::string content) {
    return AnimatedContent{base + kSegmentFrames[segment][0], base + kSegmentFrames[segment][1], std::move(content)};
  };
  AnimatedQuestion question{cue(0, item["question"].AsString()), cue(1, item["correctAnswer"].AsString()), {}};
  for (int i = 0; i < 3; ++i)
    question.wrongAnswers.push_back(cue(2 + i, item["wrongAnswers"].Items().at(i).AsString()));
  return question;
}

// ---- The junction ---------------------------------------------------------------------------------------------

constexpr float kRoad = 12;    ///< Width of both roads.
// Used to set the buildings and trees back; the pavement boxes themselves fill the whole corner
// out to kReach.
constexpr float kWalk = 4;     ///< Pavement width.
constexpr float kReach = 160;  ///< How far the roads run from the middle.

Asset<Mesh> JunctionMesh() {
  MeshBuilder mesh;
  // The ground lies a centimetre below the asphalt and the paint 1.2 centimetres above it, so that
  // the flat surfaces do not flicker through one another.
  mesh.SetColor(Color::Hex(0x6f8f55)).Floor({0, -0.01f, 0}, {2 * kReach + 200, 2 * kReach + 200});
  const Color asphalt = Color::Hex(0x3b3e44);
  mesh.SetColor(asphalt).Floor({0, 0, 0}, {kRoad, 2 * kReach});
  mesh.SetColor(asphalt).Floor({0, 0, 0}, {2 * kReach, kRoad});
  // The four corners' pavements, with kerbs.
  const float corner = (kReach - kRoad / 2) / 2 + kRoad / 2;
  for (float sx : {-1.0f, 1.0f}) {
    for (float sz : {-1.0f, 1.0f}) {
      const float size = kReach - kRoad / 2;
      mesh.SetColor(Color::Hex(0xb9b4a8)).Box({sx * corner, 0.07f, sz * corner}, {size, 0.14f, size});
      mesh.SetColor(Color::Hex(0xd9d6cf));
      mesh.Box({sx * (kRoad / 2 + 0.12f), 0.08f, sz * corner}, {0.24f, 0.16f, size});
      mesh.Box({sx * corner, 0.08f, sz * (kRoad / 2 + 0.12f)}, {size, 0.16f, 0.24f});
    }
  }
  const Color paint = Color::Hex(0xf0efe8);
  mesh.SetColor(paint);
  // Dashed centre lines, clear of the junction.
  for (float d = kRoad / 2 + 16; d < kReach; d += 9) {
    for (float s : {-1.0f, 1.0f}) {
      mesh.Floor({0, 0.012f, s * d}, {0.16f, 4});
      mesh.Floor({s * d, 0.012f, 0}, {4, 0.16f});
    }
  }
  // The zebra crossing and the stop line on the way in.
  for (float x = -kRoad / 2 + 0.6f; x < kRoad / 2; x += 1.2f) mesh.Floor({x, 0.012f, -10.5f}, {0.6f, 3});
  // The stop line covers the right lane alone: centred at x 3 and 6 wide, it runs from the centre
  // line to the kerb.
  mesh.Floor({kRoad / 4, 0.012f, -8.3f}, {kRoad / 2, 0.4f});
  return mesh.Build("Junction");
}

Asset<Mesh> BlocksMesh() {
  MeshBuilder mesh;
  // The seed is fixed so that the street is built alike each time. The draws are taken in
  // sequence, height and then wall colour, so another draw added in the loop changes all the
  // buildings after it.
  Random random(7);
  const Color walls[] = {Color::Hex(0xd8cbb3), Color::Hex(0xb7c3c9), Color::Hex(0xc9a98f), Color::Hex(0x9fa7ad),
                         Color::Hex(0xe3dfd6)};
  for (float sx : {-1.0f, 1.0f}) {
    for (float sz : {-1.0f, 1.0f}) {
      // Steps outward from 20 to 140, six places along each arm. At each one the inner loop sets a
      // building facing either road.
      for (float d = kRoad / 2 + kWalk + 10; d < kReach - 10; d += 24) {
        for (bool alongZ : {true, false}) {
          const float height = random.Range(8.0f, 30.0f);
          const Vec3 base =
              alongZ ? Vec3(sx * (kRoad / 2 + kWalk + 9), 0, sz * d) : Vec3(sx * d, 0, sz * (kRoad / 2 + kWalk + 9));
          mesh.SetColor(walls[random.Range(0, 5)]).Box(base + Vec3(0, height / 2, 0), {16, height, 18});
          mesh.SetColor(Color::Hex(0x47525e));
          // Windows go on the road side only, in rows 3.4 apart that stop 2 below the roof. An 8
          // metre building gets one row, a 30 metre one eight.
          for (float y = 3; y < height - 2; y += 3.4f) {
            for (float w = -6; w <= 6; w += 4) {
              // Half the box is 8 along x but 9 along z, hence the two offsets. The extra 0.03
              // puts the 0.05 thick panes just outside the wall instead of inside it.
              const Vec3 offset = alongZ ? Vec3(-sx * 8.03f, y, w) : Vec3(w, y, -sz * 9.03f);
              mesh.Box(base + offset, alongZ ? Vec3(0.05f, 1.6f, 2.2f) : Vec3(2.2f, 1.6f, 0.05f));
            }
          }
        }
      }
      // A tree on each corner.
      const Vec3 tree{sx * (kRoad / 2 + 2.5f), 0.14f, sz * (kRoad / 2 + 6)};
      mesh.SetColor(Color::Hex(0x6b4f36)).Cylinder(tree, tree + Vec3(0, 2.6f, 0), 0.18f, 6);
      mesh.SetColor(Color::Hex(0x4f8a3c)).Sphere(tree + Vec3(0, 3.6f, 0), 1.5f, 8, Shading::Flat);
    }
  }
  return mesh.Build("Junction blocks");
}

/// The traffic light on the near right corner, facing the cars that come in; a lens of each colour, and a lit one
/// over it that the animation shows.
void AddTrafficLight(SceneObject& parent, Actors& actors) {
  // The foot is at 0.14, the top of the pavement.
  SceneObject& light = parent.AddChild("TrafficLight", Vec3(kRoad / 2 + 1, 0.14f, -9));
  MeshBuilder pole;
  pole.SetColor(Color::Hex(0x3a3d42)).Cylinder({0, 0, 0}, {0, 3.2f, 0}, 0.08f, 8);
  pole.SetColor(Color::Hex(0x22252a)).Box({0, 3.8f, 0}, {0.45f, 1.3f, 0.35f});
  AddMesh(light, "Pole", pole.Build("Traffic light"), Material::VertexColored());
  // Bottom to top and in the order of Lamp after Off, since the index sets both the height and the
  // slot in actors.lamps.
  const Color colours[] = {Color::Hex(0x46d36b), Color::Hex(0xffb020), Color::Hex(0xe5484d)};
  for (int i = 0; i < 3; ++i) {
    // The negative z puts the lens on the face towards the incoming cars, just proud of the
    // housing, whose front is at -0.175.
    const Vec3 at{0, 3.4f + 0.4f * i, -0.19f};
    MeshBuilder lens;
    lens.SetColor(colours[i] * 0.25f).Sphere(at, 0.15f, 10);
    AddMesh(light, "Lens", lens.Build("Traffic light lens"), Material::VertexColored());
    MeshBuilder lit;
    // Slightly larger and further forward than the dim lens, so it covers that lens completely
    // from the front when shown.
    lit.Sphere(at + Vec3(0, 0, -0.01f), 0.155f, 10);
    MeshRenderer& glow =
        AddMesh(light, "Lit", lit.Build("Traffic light lit lens"), Material::Emissive(colours[i], colours[i]));
    actors.lamps[i + 1] = glow.Object();
  }
  // An empty object fills the Off slot, so Pose can switch all four entries alike and with Off
  // none of the lit lenses shows.
  actors.lamps[0] = light.AddChild("Dark");
}

SceneObject& AddCar(SceneObject& parent, std::string name, const cars::CarSpec& spec, Color paint) {
  SceneObject& car = parent.AddChild(std::move(name));
  cars::BuildModel(car, spec, Material::CarPaint(paint, 0.2f, 0.8f));
  return car;
}

const cars::CarSpec& SpecOf(cars::BodyStyle style) {
  for (const cars::CarSpec& spec : cars::AllCarSpecs()) {
    if (spec.style == style) return spec;
  }
  // Falls back to the first car when no spec has the style, so the catalogue must not be empty.
  return cars::AllCarSpecs().front();
}

void AddActors(SceneObject& world, Actors& actors) {
  actors.car = AddCar(world, "PlayerCar", SpecOf(cars::BodyStyle::Hatchback), Color::Hex(0xd8412f));
  MeshBuilder blinker;
  // Front left of the car, as cars are modelled heading +z. Being the car's child, it follows the
  // car without a track.
  blinker.Sphere({-0.75f, 0.75f, 1.9f}, 0.09f, 8);
  actors.indicator = AddMesh(*actors.car, "Indicator", blinker.Build("Indicator"),
                             Material::Emissive(kit::palette::kAccent, kit::palette::kAccent))
                         .Object();
  // One van plays both the ambulance and the car from the right. Pose makes the difference by
  // blinking the beacon in scenes marked as having the ambulance.
  SceneObject& other = AddCar(world, "OtherCar", SpecOf(cars::BodyStyle::Van), Color::Hex(0xf2f2ee));
  actors.other = other;
  MeshBuilder beacon;
  beacon.Box({0, 2.2f, 0.8f}, {1.2f, 0.14f, 0.25f});
  actors.ambulanceLights =
      AddMesh(other, "Beacon", beacon.Build("Beacon"), Material::Emissive(Color::Hex(0x3a7bff), Color::Hex(0x3a7bff)))
          .Object();
  SceneObject& walker = world.AddChild("Pedestrian");
  MeshBuilder body;
  // The feet are at the origin because Place sets actors at height 0.
  body.SetColor(Color::Hex(0x2f5d8a)).Cylinder({0, 0, 0}, {0, 1.0f, 0}, 0.2f, 8);
  body.SetColor(Color::Hex(0xe0553c)).Cylinder({0, 1.0f, 0}, {0, 1.5f, 0}, 0.25f, 8);
  body.SetColor(Color::Hex(0xe2b48c)).Sphere({0, 1.72f, 0}, 0.17f, 10);
  AddMesh(walker, "Body", body.Build("Pedestrian"), Material::VertexColored());
  actors.walker = walker;
}

// ---- The screen -------------------------------------------------------------------------------------------------

void FilledByCode(const kit::Node& node) {
  if (Ref<LangText> lang = node.object.Get<LangText>()) lang->ignore = true;
  if (Ref<Text> text = node.object.Get<Text>()) {
    text->wrap = true;
    text->bestFit = true;
    text->minSize = 18;
    text->maxSize = text->fontSize;
  }
}

void Centre(const kit::Node& node) { node.object.Require<Text>().alignment = TextAnchor::MiddleCenter; }

void ToMainMenu() {
  // The connection is closed before the scene changes; without one this step is skipped and the
  // menu still loads.
  if (RelayClient::Exists() && RelayClient::Client().IsConnected()) RelayClient::Client().Disconnect();
  if (Ref<SceneLoader> loader = SceneLoaderUtils::GetLoader()) {
    loader->LoadLevel("LoadingScreen", false, "0-ASIL MENU", false, true);
  }
}

/// An end panel: a heading, a line, and the way back to the menu.
kit::ModalNode AddEndPanel(SceneObject& canvas, std::string name, std::string_view title, std::string_view line) {
  kit::ModalNode panel = kit::Modal(canvas, std::move(name), title, {900, 470});
  // The close button is hidden, so callers must add their own button or the player has no way out
  // of the panel.
  panel.close.object.SetActive(false);
  Centre(kit::Label(panel, line, kit::metrics::kBodySize, kit::palette::kTextMuted).Height(90));
  return panel;
}

constexpr int kSeats = 4;  ///< The most players that the test's queue puts in one room.

/// The players' cards, down the left of the screen under the question.
void AddPlayerCards(SceneObject& canvas, AnimatedTestController& test) {
  kit::Node column = kit::Group(canvas, "Players", kit::Flow::Column, 12);
  column.Place({0, 1}, {30, -290});
  // Four cards of 96 and three gaps of 12 make 420. The column starts 290 down, 30 below the
  // question bar, which ends at 30 + 230 = 260.
  column.Size({380, kSeats * 96 + (kSeats - 1) * 12});
  for (int seat = 0; seat < kSeats; ++seat) {
    kit::Node card = kit::Panel(column, fmt::format("Player{}", seat), kit::Flow::Free, {380, 96});
    card.Height(96);
    AnimatedTestPanel& panel = card.object.Add<AnimatedTestPanel>();
    SceneObject& look = AddStretchedChild(card, "Look");
    // The group covers the picture and name but not the OUT mark, which hangs on the card itself,
    // so dimming the look leaves the mark as it is.
    panel.look = look.Add<CanvasGroup>();
    SceneObject& frame = AddRectChild(look, "Frame", {76, 76}, {0, 0.5f});
    RectOf(frame).SetAnchoredPosition({12, 0});
    AddImage(frame, Disc(), kit::palette::kPanelSolid);
    kit::Icon(frame, kit::icons::kPerson, 48, kit::palette::kTextMuted).Place({0.5f, 0.5f});
    SceneObject& picture = AddRectChild(frame, "Picture", {68, 68});
    panel.playerIcon = AddImage(picture, {}, colors::kWhite);
    panel.playerIcon->preserveAspect = true;
    // Keeps clear of the frame, which spans 12 to 88 on the left, and of the mark, which takes 90
    // on the right.
    SceneObject& name = AddStretchedChild(look, "Name", {104, 0, 96, 0});
    panel.myNameText = AddText(name, "", kit::metrics::kBodySize, kit::palette::kText, false, TextAnchor::MiddleLeft,
                               false);
    name.Add<LangText>().ignore = true;
    panel.myNameText->bestFit = true;
    panel.myNameText->minSize = 18;
    panel.myNameText->maxSize = kit::metrics::kBodySize;
    SceneObject& out = AddRectChild(card, "Out", {76, 40}, {1, 0.5f});
    RectOf(out).SetAnchoredPosition({-14, 0});
    AddImage(out, Rounded(20), kit::palette::kDanger);
    AddText(AddStretchedChild(out, "Label"), "OUT", kit::metrics::kSmallSize, kit::palette::kText, true);
    out.SetActive(false);
    panel.outMark = out;
    card.object.SetActive(false);
    // Cards are added hidden and in seat order, so a panel's position in the list is its seat.
    test.playerPanels.push_back(panel);
  }
}

void AddScreen(AnimatedTestController& test, const std::array<std::string, 5>& questions) {
  kit::Node canvas = kit::Canvas("GroupTestCanvas", 10);
  kit::Node top = kit::Panel(canvas, "QuestionBar", kit::Flow::Column, {1500, 230});
  top.Place({0.5f, 1}, {0, -30});
  kit::Node heading = kit::Group(top, "Heading", kit::Flow::Row, 16);
  heading.Height(50);
  kit::Label(heading, "GROUP TEST", kit::metrics::kBodySize, kit::palette::kAccent).Width(400);
  kit::Node progress = kit::Value(heading, "Progress", "", kit::metrics::kBodySize, kit::palette::kTextMuted);
  progress.Grow();
  FilledByCode(progress);
  kit::Node timer = kit::Value(heading, "Timer", "", kit::metrics::kHeadingSize, kit::palette::kAccent);
  timer.Width(140);
  FilledByCode(timer);
  test.timeText = timer.object.Require<Text>();
  kit::Node question = kit::Value(top, "Question", "", kit::metrics::kHeadingSize);
  question.Grow();
  FilledByCode(question);
  Centre(question);
  Text& asked = question.object.Require<Text>();
  // Stands in the question's place until the first onQuestion event replaces it.
  asked.text = LanguageHandler::GetString("The test begins when every player is here.");

  kit::Node intro = kit::Group(canvas, "Intro", kit::Flow::Column, 16);
  intro.Place({0.5f, 0}, {0, 60});
  intro.Size({900, 120});
  kit::ButtonNode start = kit::Button(intro, "START THE TEST", kit::Primary, kit::icons::kPlay);
  // Built hidden and handed to the controller as SendQuestion.
  start.object.SetActive(false);
  test.SendQuestion = start.button;

  kit::Node answers = kit::Group(canvas, "Answers", kit::Flow::Column, 20);
  answers.Place({0.5f, 0}, {0, 50});
  answers.Size({1500, 260});
  for (int row = 0; row < 2; ++row) {
    kit::Node line = kit::Group(answers, fmt::format("Row{}", row), kit::Flow::Row, 20);
    line.Grow();
    for (int column = 0; column < 2; ++column) {
      // The same index picks the caption's slot in qTexts and goes to the click handler, so the
      // two must stay equal: row 1, column 0 is answer 2.
      const int index = row * 2 + column;
      kit::ButtonNode answer = kit::Button(line, "", kit::Secondary);
      answer.object.SetName(fmt::format("Answer{}", index));
      answer.Grow();
      answer.object.Require<Image>().color = kit::palette::kPanel;
      kit::Node caption{answer.label->Object()};
      FilledByCode(caption);
      test.qTexts.at(index) = caption.object.Require<Text>();
      answer.OnClick(test, &AnimatedTestController::OnClick_Button, index);
    }
  }
  // The answers, the start button and the waiting panel occupy the same strip at the bottom, so
  // they are separate objects that can be shown in turn.
  test.mainPanel = answers.object;
  AddPlayerCards(canvas, test);

  kit::Node waiting = kit::Panel(canvas, "WaitingForNextQuestion", kit::Flow::Column, {900, 170});
  waiting.Place({0.5f, 0}, {0, 80});
  Centre(kit::Label(waiting, "RIGHT ANSWER!", kit::metrics::kHeadingSize, kit::palette::kGood).Height(60));
  Centre(kit::Label(waiting, "Waiting for the other players...", kit::metrics::kBodySize, kit::palette::kTextMuted)
             .Height(50));
  test.WaitingForNextQuestionPanel = waiting.object;

  kit::ModalNode lose =
      AddEndPanel(canvas, "YouLose", "YOU ARE OUT", "A wrong answer or the end of the time ends the test.");
  kit::Node place = kit::Group(lose, "Place", kit::Flow::Row, 16);
  place.Height(90);
  Centre(kit::Label(place, "YOUR PLACE", kit::metrics::kHeadingSize, kit::palette::kTextMuted).Grow());
  kit::Node standing = kit::Value(place, "Standing", "", 64, kit::palette::kAccent);
  standing.Width(160);
  test.standingText = standing.object.Require<Text>();
  kit::Button(lose, "MAIN MENU", kit::Primary, kit::icons::kHome).OnClick(ToMainMenu);
  lose.root.SetActive(false);
  test.YouLosePanel = lose.root;

  kit::ModalNode win = AddEndPanel(canvas, "YouWin", "TEST PASSED", "You answered every question right.");
  kit::Button(win, "MAIN MENU", kit::Primary, kit::icons::kHome).OnClick(ToMainMenu);
  win.root.SetActive(false);
  test.YouWinPanel = win.root;

  // `number` counts from 1: the first question shows "1 / 5" and reads questions[0]. The handler
  // outlives this function, so it holds a copy of the texts and references to the two widgets.
  // Translation happens when the question is shown, not when the screen is built.
  test.onQuestion.Bind(
      [progress = Ref<Text>(progress.object.Require<Text>()), shown = Ref<Text>(asked), questions](int number) {
        progress->text = fmt::format("{} / {}", number, AnimatedTestController::kQuestionCount);
        shown->text = LanguageHandler::GetString(questions.at(number - 1));
      });
}

void BuildGroupTest(zt::Scene& scene) {
  SceneObject& services = scene.Add("GroupTestServices");
  services.Add<SceneLoader>();

  SceneObject& world = scene.Add("Environment");
  Environment& environment = world.Add<Environment>();
  environment.sky = Material::Sky(Color::Hex(0x4f86c6), Color::Hex(0xcfe0ee), Color::Hex(0x8c8a84));
  environment.fog = true;
  environment.fogColor = Color::Hex(0xcfe0ee);
  environment.fogStart = 0.3f;
  SceneObject& sun = scene.Add("Sun");
  sun.SetRotation(Euler(50, -30, 0));
  sun.Add<Light>(LightKind::Directional, Color::Hex(0xfff1dc), 1.15f).shadowStrength = 0.6f;
  SceneObject& junction = scene.Add("Junction");
  AddMesh(junction, "Roads", JunctionMesh(), Material::VertexColored()).castShadows = false;
  AddMesh(junction, "Blocks", BlocksMesh(), Material::VertexColored());

  Actors actors;
  AddTrafficLight(junction, actors);
  AddActors(junction, actors);

  SceneObject& camera = scene.Add("Main Camera");
  camera.SetTag("MainCamera");
  // Above the way in, between the blocks, looking over the junction.
  constexpr Vec3 kEye{2, 24, -50};
  camera.SetPosition(kEye);
  camera.SetRotation(LookRotation(Vec3(2, 0, -4) - kEye));
  camera.Add<Camera>().fieldOfView = 50;

  // The animation, one state over the whole test.
  SceneObject& holder = scene.Add("AnimatedTest");
  Animator& animator = holder.Add<Animator>();
  // The lambda takes a copy of `actors`, so both functions that fill it must have run by now; a
  // reference set later would be missing from the copy. The state lasts 14670 / 60 = 244.5
  // seconds.
  animator.states.push_back({.name = AnimatedTestController::kState,
                             .seconds = kTotalFrames / kFramesPerSecond,
                             .pose = [actors](float t) { actors.Pose(t); }});
  animator.keepsStateWhenInactive = true;
  holder.Add<realtime::NetworkView>().SetSceneViewId(kViewId);
  AnimatedTestController& test = holder.Add<AnimatedTestController>();
  test.anim = animator;
  test.totalFrame = kTotalFrames;
  const Json file = Json::Parse(EmbeddedFile(NewQuestionSO::kFile));
  std::array<std::string, 5> questions;
  for (int k = 0; k < AnimatedTestController::kQuestionCount; ++k) {
    test.Q.at(k) = Cues(k, file["group"]);
    // The screen shows the very text stored in the controller's cue, so the two cannot differ.
    questions.at(k) = test.Q.at(k).question.content;
  }
  AddScreen(test, questions);
  // The test's music, through the quiz's sound requests, which the scene's own sound manager plays.
  SoundManager& sounds = services.Add<SoundManager>();
  sounds.info = Resources::Load<CurrentGameInfo>("Data/CustomSO/CurrentGameInfo");
  // Without the asset the test still runs, just silently. Code that does not concern sound must go
  // above this line, or it would be skipped too.
  if (!sounds.info) return;
  sounds.info->playSound.Bind(sounds, &SoundManager::Play);
  sounds.info->stopSound.Bind(sounds, &SoundManager::Stop);
  sounds.info->onStopAllSounds.Bind(sounds, &SoundManager::StopAllSOunds);
  const AudioSourceInfo music("Test-muzik", 0.4f, true);
  // The triggers follow the holder's activity and pass the same `music` to both requests, so the
  // stop names what the play started. The requests are bound to the sound manager first, so that
  // something answers them.
  holder.Add<TriggerOnEnable>().OnTriggered.Bind([info = sounds.info, music] { info->PlaySound(music); });
  holder.Add<TriggerOnDisable>().OnTriggered.Bind([info = sounds.info, music] { info->StopSound(music); });
}

constexpr const char* kPlayEvent = "Events/Quiz/playAna";
constexpr const char* kLobbyEvent = "Events/Quiz/SetAnimTestLobby";

// The listener meets whoever raises the event through the resource path, so both sides must load
// the same one.
GameEventListener& Listen(SceneObject& object, const char* event, std::function<void()> response) {
  GameEventListener& listener = object.Add<GameEventListener>();
  listener.Event = Resources::Load<GameEvent>(event);
  listener.Response.Bind(std::move(response));
  return listener;
}

/// The entry on the online screen's grid: it queues for a room of the test on the matchmaking screen.
void AddGroupTestEntry(MainMenu& menu) {
  Ref<SceneObject> modes = menu.screens.Find("OnlineMenu/Panel/Body/Modes");
  Ref<SceneObject> queueScreen = menu.screens.Find("QueueScreen");
  Ref<SceneObject> onlineScreen = menu.screens.Find("OnlineMenu");
  // The button needs the online screen's grid and the queue screen to be built already; if one is
  // not found, the entry is left out.
  if (!modes || !queueScreen || !onlineScreen) return;
  kit::ButtonNode open = kit::Button(*modes, "GROUP TEST", kit::Secondary, 0xE80C);
  open.object.SetName("GroupTestButton");
  AnimatedTestSetup& setup = open.object.Add<AnimatedTestSetup>();
  setup.playAna = Resources::Load<GameEvent>(kPlayEvent);
  setup.SetAnimTestLobby = Resources::Load<GameEvent>(kLobbyEvent);
  setup.onlineParkObj = queueScreen;
  open.OnClick(setup, &AnimatedTestSetup::Setup);
  const Asset<CurrentGameInfo> info = Resources::Load<CurrentGameInfo>("Data/CustomSO/CurrentGameInfo");
  Listen(open.object, kPlayEvent, [info] {
    if (info) info->PlaySound(AudioSourceInfo("OVSound_Start-searching-for-match-button", 1));
  });
  // The queue screen is made active before its helper joins the queue. This listener sits on a
  // button inside the online screen, which the first step hides, so the later steps work from
  // captured references.
  Listen(open.object, kLobbyEvent, [queueScreen, onlineScreen, states = menu.states] {
    onlineScreen->SetActive(false);
    queueScreen->SetActive(true);
    if (states) states->OpenPanel(static_cast<int>(MenuPanelState::settings));
    if (Ref<MenuMatchmakingHelper> queue = queueScreen->Get<MenuMatchmakingHelper>()) queue->GetInQueue("GroupTest");
  });
}

}  // namespace

void AddGroupTest() {
  zt::Scenes::Register("GroupTest", BuildGroupTest);
  AddSceneEntry({.sceneName = "GroupTest", .displayName = "GROUP TEST", .skipMode = SkipMode::Instant});
  // Registered ahead of the menu feature, whose setup and listeners load both events by these
  // paths.
  Resources::Register<GameEvent>(kPlayEvent, [] { return MakeAsset<GameEvent>(); });
  Resources::Register<GameEvent>(kLobbyEvent, [] { return MakeAsset<GameEvent>(); });
  AddMainMenuFeature("GroupTest", AddGroupTestEntry);
}

}  // namespace zt
