#include <cmath>
#include <memory>

#include "content/online/ranked_courses.h"
#include "content/online/ranked_tracks.h"
#include "engine/audio/audio_source.h"
#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/renderer.h"
#include "engine/scene/animator.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/vehicle/kvd_ai_car_controller.h"
#include "game/vehicle/kvd_camera.h"

namespace zt {
namespace {

constexpr float kGridBehind = 12;       ///< Metres from the start line back to the two cars' starts.
constexpr float kGridApart = 3.4f;      ///< Metres from the road's middle to each start.
constexpr float kWaypointSpacing = 20;  ///< Metres between the route's waypoints.
constexpr float kGateDepth = 3;         ///< Metres along the course of a checkpoint's or finish's trigger.
constexpr int kCheckpoints = 2;
constexpr float kIntroSeconds = 6;
constexpr float kIntroFlight = 420;  ///< Metres of course that the intro flies along, ending behind the grid.

/// An arch over the road at `at`: two posts and a banner, chequered for the finish, amber for a checkpoint.
Asset<Mesh> ArchMesh(const RankedCourse& course, bool finish) {
  MeshBuilder mesh;
  const float half = course.roadWidth / 2 + 2.5f;
  const Color post = finish ? Color::Hex(0x2b2e35) : Color::Hex(0xf2a93b);
  mesh.SetColor(post);
  mesh.Box({-half, 3.5f, 0}, {0.8f, 7, 0.8f}).Box({half, 3.5f, 0}, {0.8f, 7, 0.8f});
  mesh.Box({0, 7.4f, 0}, {2 * half + 0.8f, 1.6f, 0.5f});
  if (finish) {
    // Chequers on both faces of the banner.
    const int columns = static_cast<int>(2 * half / 0.8f);
    for (int row = 0; row < 2; ++row) {
      for (int k = 0; k < columns; ++k) {
        mesh.SetColor((k + row) % 2 == 0 ? Color::Hex(0x101010) : Color::Hex(0xf5f5f5));
        const float x = -half + 0.4f + k * 0.8f;
        mesh.Box({x, 7.0f + row * 0.8f, 0}, {0.8f, 0.8f, 0.56f});
      }
    }
  } else {
    mesh.SetColor(Color::Hex(0x22252b)).Box({0, 7.4f, 0}, {2 * half - 1.2f, 0.5f, 0.56f});
  }
  return mesh.Build(finish ? "Finish arch" : "Checkpoint arch");
}

/// Cones along both sides of the grid, and the two starting boxes painted on the road.
Asset<Mesh> GridMesh(const RankedCourse& course) {
  MeshBuilder mesh;
  for (float at = -kGridBehind - 14; at <= -kGridBehind + 10; at += 4) {
    const Pose pose = course.At(at);
    for (float side : {-1.0f, 1.0f}) {
      const Vec3 base = pose.position + course.Right(at) * (side * (course.roadWidth / 2 + 2.4f));
      mesh.SetColor(Color::Hex(0xf06a1e)).Cone(base, base + Vec3(0, 0.7f, 0), 0.22f, 0.04f, 8);
      mesh.SetColor(colors::kWhite).Cylinder(base + Vec3(0, 0.3f, 0), base + Vec3(0, 0.42f, 0), 0.15f, 8, Caps::Open);
    }
  }
  for (float side : {-1.0f, 1.0f}) {
    const Pose pose = course.At(-kGridBehind);
    const Vec3 box = pose.position + course.Right(-kGridBehind) * (side * kGridApart) + Vec3(0, 0.04f, 0);
    mesh.SetColor(Color::Hex(0xf2f0e8));
    mesh.Box(box + course.Ahead(-kGridBehind) * 2.6f, {2.6f, 0.02f, 0.2f}, pose.rotation);
    for (float edge : {-1.3f, 1.3f}) {
      mesh.Box(box + course.Right(-kGridBehind) * edge + course.Ahead(-kGridBehind) * 1.6f, {0.18f, 0.02f, 2},
               pose.rotation);
    }
  }
  return mesh.Build("Grid");
}

/// A trigger across the road at `at`: wide enough that no car on the course can pass it by.
SceneObject& Gate(SceneObject& parent, const RankedCourse& course, std::string name, float at, const char* tag) {
  const Pose pose = course.At(at);
  SceneObject& gate = parent.AddChild(std::move(name), pose.position + Vec3(0, 2.5f, 0), pose.rotation);
  gate.SetTag(tag);
  gate.SetLayer(layer::kIgnoreRaycast);
  gate.Add<BoxCollider>(Vec3(course.roadWidth + 10, 5, kGateDepth)).SetTrigger(true);
  return gate;
}

RankedTrackObjects AddMapObjects(SceneObject& parent, const RankedCourse& course) {
  RankedTrackObjects made{.map = course.map, .info = {}};
  OnlineRankedRaceMapInfo& info = made.info;
  SceneObject& root = parent.AddChild(course.map);
  info.mapParentObject = root;

  SceneObject& decorations = root.AddChild("Decorations");
  const Pose line = course.At(0);
  AddMesh(decorations, "FinishArch", ArchMesh(course, true), Material::VertexColored(), line.position, line.rotation);
  AddMesh(decorations, "Grid", GridMesh(course), Material::VertexColored()).castShadows = false;
  const Asset<Mesh> checkpointArch = ArchMesh(course, false);

  // The two starts, side by side behind the line: the first on the left.
  const Pose grid = course.At(-kGridBehind);
  const Vec3 right = course.Right(-kGridBehind);
  info.firstSpawnObject =
      root.AddChild("StartPoint1", grid.position - right * kGridApart + Vec3(0, 0.3f, 0), grid.rotation);
  info.secondSpawnObject =
      root.AddChild("StartPoint2", grid.position + right * kGridApart + Vec3(0, 0.3f, 0), grid.rotation);

  SceneObject& checkpoints = root.AddChild("Checkpoints");
  info.checkpointObject = checkpoints;
  for (int k = 1; k <= kCheckpoints; ++k) {
    const float at = course.Length() * k / (kCheckpoints + 1);
    Gate(checkpoints, course, "Checkpoint" + std::to_string(k), at, "OnlineRankedRacingCheckpoint");
    const Pose pose = course.At(at);
    AddMesh(decorations, "CheckpointArch" + std::to_string(k), checkpointArch, Material::VertexColored(), pose.position,
            pose.rotation);
  }
  SceneObject& finish = Gate(root, course, "Finish", 0, "OnlineRankedRacingEndObject");
  finish.SetActive(false);
  info.endObject = finish;
  SceneObject& botFinish = Gate(root, course, "BotFinish", 0, "OnlineRankedRacingBotEndObject");
  botFinish.SetActive(false);
  info.botEndObject = botFinish;

  // The route from the line round to it again, each waypoint facing along the course.
  SceneObject& routeObject = root.AddChild("Route");
  KVD_AIWaypointsContainer& route = routeObject.Add<KVD_AIWaypointsContainer>();
  const int count = static_cast<int>(std::round(course.Length() / kWaypointSpacing));
  const float spacing = course.Length() / count;
  for (int k = 0; k < count; ++k) {
    const Pose pose = course.At(k * spacing);
    route.waypoints.emplace_back(&routeObject.AddChild("Waypoint" + std::to_string(k), pose.position, pose.rotation));
  }
  info.route = route;
  root.SetActive(false);
  return made;
}

/// Where the intro's camera is at the share `t` of its flight over the active map: high over the course ahead of
/// the grid, then sweeping down behind the cars.
Pose IntroPose(const RankedCourse& course, float t) {
  const float eased = t * t * (3 - 2 * t);
  const float at = -kGridBehind - kIntroFlight * (1 - eased) - 14;
  const Pose over = course.At(at);
  const float height = 4 + 46 * (1 - eased);
  const Vec3 offset = course.Right(at) * (18 * (1 - eased));
  const Vec3 eye = over.position + offset + Vec3(0, height, 0);
  const Vec3 focus = course.At(-kGridBehind + 6).position + Vec3(0, 1, 0);
  return {eye, LookRotation(focus - eye)};
}

}  // namespace

std::vector<RankedTrackObjects> AddRankedTrackObjects(SceneObject& parent) {
  std::vector<RankedTrackObjects> tracks;
  for (const std::string& map : RankedMapNames()) tracks.push_back(AddMapObjects(parent, RankedCourseOf(map)));
  return tracks;
}

SceneObject& AddRankedIntroCamera(SceneObject& parent) {
  SceneObject& root = parent.AddChild("IntroCamera");
  root.SetTag("MainCamera");
  Camera& camera = root.Add<Camera>();
  camera.fieldOfView = 50;
  camera.farClip = 900;
  camera.cullingMask = kAllLayers & ~MaskOf(layer::kMiniMap, layer::kMainMap);
  root.Add<AudioListener>();
  KVD_FOVForCinematicCamera& lens = root.Add<KVD_FOVForCinematicCamera>();
  Animator& flight = root.Add<Animator>();
  const Ref<SceneObject> eye = root;
  const Ref<KVD_FOVForCinematicCamera> end = lens;
  flight.states = {{.name = "Intro",
                    .seconds = kIntroSeconds,
                    .pose =
                        [eye](float t) {
                          const std::string& map = Scenes::Active().Name();
                          if (!eye || !IsRankedMap(map)) return;
                          const Pose pose = IntroPose(RankedCourseOf(map), t);
                          eye->SetPosition(pose.position);
                          eye->SetRotation(pose.rotation);
                        },
                    .cues = {{.time = 1, .call = [end] {
                                if (end) end->EndAnimatonForOnlineRankedRace();
                              }}}}};
  root.SetActive(false);
  return root;
}

}  // namespace zt
