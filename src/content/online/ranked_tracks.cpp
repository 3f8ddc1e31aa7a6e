#include "content/online/ranked_tracks.h"

#include <cmath>
#include <map>
#include <memory>

#include "content/online/ranked_bot_race.h"
#include "content/online/ranked_courses.h"
#include "content/online/ranked_scenery.h"
#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/physics/collider.h"
#include "engine/render/environment.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/renderer.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/levels/open_level.h"
#include "platform/navigation/navigation.h"

namespace zt {
namespace {

constexpr float kShoulder = 1.5f;        ///< Metres of asphalt past each edge line.
constexpr float kSafeGroundMargin = 6;   ///< Metres of safe ground past the asphalt, for the recovery's probes.
constexpr float kDirectionRise = 0.01f;  ///< Metres up per metre along the course of the direction surfaces.
constexpr float kDirectionLength = 30;   ///< Metres of course under one direction surface.
constexpr float kNavigationStep = 10;    ///< Metres between the road graph's nodes.

/// The sky, light and fog of a theme.
struct Weather {
  Color zenith, horizon;
  Color sun;
  float sunIntensity;
  Vec3 sunAngles;
  Color ambientSky, ambientGround;
  float fogStart;
};

Weather WeatherOf(TrackTheme theme) {
  switch (theme) {
    case TrackTheme::Festival:
      return {Color::Hex(0x0b1230), Color::Hex(0x3a2c52), Color::Hex(0x9fb4ff), 0.35f,
              {35, 120, 0},         Color::Hex(0x3a4266), Color::Hex(0x2a2230), 0.2f};
    case TrackTheme::Drift:
      return {Color::Hex(0x4a78b8), Color::Hex(0xf2c08a), Color::Hex(0xffcf98), 1.15f,
              {22, -70, 0},         Color::Hex(0x8a8aa0), Color::Hex(0x7a5e44), 0.3f};
    case TrackTheme::Sprint:
      return {Color::Hex(0x2e3f78), Color::Hex(0xf0a070), Color::Hex(0xffb27a), 0.95f,
              {14, 100, 0},         Color::Hex(0x6a6a90), Color::Hex(0x4a4036), 0.3f};
    case TrackTheme::Lake:
      return {Color::Hex(0x3f7fd0), Color::Hex(0xcfe4f4), Color::Hex(0xfff3dc), 1.15f,
              {50, -40, 0},         Color::Hex(0x8ea2c0), Color::Hex(0x5c6650), 0.35f};
    case TrackTheme::Country:
      break;
  }
  return {Color::Hex(0x4f86c6), Color::Hex(0xd7e6ef), Color::Hex(0xfff1dc), 1.1f,
          {46, -30, 0},         Color::Hex(0x90a4bc), Color::Hex(0x5e6648), 0.35f};
}

void AddSky(Scene& scene, TrackTheme theme) {
  const Weather weather = WeatherOf(theme);
  SceneObject& world = scene.Add("Environment");
  Environment& environment = world.Add<Environment>();
  environment.sky = Material::Sky(weather.zenith, weather.horizon, weather.horizon);
  environment.ambientSky = weather.ambientSky;
  environment.ambientGround = weather.ambientGround;
  environment.fog = true;
  environment.fogColor = weather.horizon;
  environment.fogStart = weather.fogStart;
  SceneObject& sun = scene.Add("Sun");
  sun.SetRotation(Euler(weather.sunAngles));
  Light& light = sun.Add<Light>(LightKind::Directional, weather.sun, weather.sunIntensity);
  light.shadowStrength = theme == TrackTheme::Festival ? 0.3f : 0.6f;
}

/// Points across the course at one place: from its left edge to its right, `width` wide, lifted by `lift`.
std::pair<Vec3, Vec3> Across(const RankedCourse& course, size_t i, float width, float lift) {
  const float at = static_cast<float>(i) * RankedCourse::kSpacing;
  const Vec3 right = course.Right(at);
  const Vec3 middle = course.centre[i % course.centre.size()] + Vec3(0, lift, 0);
  return {middle - right * (width / 2), middle + right * (width / 2)};
}

/// A closed band along the course, `offset` metres right of its middle, as a mesh and as triangles to collide with.
void Band(const RankedCourse& course, float offset, float width, float lift, MeshBuilder* mesh,
          CollisionMesh* collision, float stretch = 1) {
  const size_t n = course.centre.size();
  std::vector<uint32_t> left, right;
  for (size_t i = 0; i <= n; ++i) {
    const float at = static_cast<float>(i) * RankedCourse::kSpacing;
    const Vec3 shift = course.Right(at) * offset;
    auto [a, b] = Across(course, i, width, lift);
    a += shift;
    b += shift;
    if (mesh) {
      const float v = at / stretch;
      left.push_back(mesh->AddVertex(a, kUp, {0, v}));
      right.push_back(mesh->AddVertex(b, kUp, {1, v}));
    }
    if (collision && i < n) {
      collision->vertices.push_back(a);
      collision->vertices.push_back(b);
    }
  }
  for (size_t i = 0; i < n; ++i) {
    if (mesh) {
      mesh->AddTriangle(left[i], left[i + 1], right[i + 1]);
      mesh->AddTriangle(left[i], right[i + 1], right[i]);
    }
    if (collision) {
      const auto a = static_cast<uint32_t>(2 * i), b = a + 1, c = static_cast<uint32_t>(2 * ((i + 1) % n)), d = c + 1;
      collision->indices.insert(collision->indices.end(), {a, c, d, a, d, b});
    }
  }
}

/// The asphalt with its edge and centre lines, kerbs in the bends and the chequered start line.
Asset<Mesh> RoadMesh(const RankedCourse& course, const Color& asphalt) {
  MeshBuilder mesh;
  const float half = course.roadWidth / 2;
  mesh.SetColor(asphalt);
  Band(course, 0, course.roadWidth + 2 * kShoulder, 0.02f, &mesh, nullptr);
  mesh.SetColor(Color::Hex(0xf2f0e8));
  Band(course, -half + 0.2f, 0.22f, 0.035f, &mesh, nullptr);
  Band(course, half - 0.2f, 0.22f, 0.035f, &mesh, nullptr);
  // Dashes down the middle, 6 m of paint in every 14.
  for (float at = 0; at < course.Length(); at += 14) {
    const Pose pose = course.At(at + 3);
    mesh.Box(pose.position + Vec3(0, 0.03f, 0), {0.18f, 0.02f, 6}, pose.rotation);
  }
  // Red and white kerbs outside and inside every bend tighter than 150 m.
  for (float at = 0; at < course.Length(); at += 2) {
    if (std::abs(course.Bend(at)) < 1.0f / 150) continue;
    const Pose pose = course.At(at + 1);
    const bool red = static_cast<int>(at / 2) % 2 == 0;
    mesh.SetColor(red ? Color::Hex(0xc8322c) : Color::Hex(0xf4f2ec));
    for (float side : {-1.0f, 1.0f}) {
      const Vec3 where = pose.position + course.Right(at + 1) * (side * (half + kShoulder + 0.6f));
      mesh.Box(where + Vec3(0, 0.06f, 0), {1.2f, 0.12f, 2.05f}, pose.rotation);
    }
  }
  // The start line: two rows of chequers across the road.
  const Pose line = course.At(0);
  const Vec3 right = course.Right(0);
  const int squares = static_cast<int>(course.roadWidth / 1.0f);
  for (int row = 0; row < 2; ++row) {
    for (int k = 0; k < squares; ++k) {
      mesh.SetColor((k + row) % 2 == 0 ? Color::Hex(0x111111) : Color::Hex(0xf4f4f4));
      const Vec3 where =
          line.position + right * (-half + 0.5f + k) + course.Ahead(0) * (row - 0.5f) + Vec3(0, 0.04f, 0);
      mesh.Box(where, {1, 0.02f, 1}, line.rotation);
    }
  }
  return mesh.Build(course.map + " road");
}

void AddRoad(Scene& scene, const RankedCourse& course, const Palette& palette) {
  SceneObject& road = scene.Add("Road");
  road.SetLayer(layer::kRoad);
  MeshRenderer& surface = AddMesh(road, "Asphalt", RoadMesh(course, palette.asphalt), Material::VertexColored());
  surface.castShadows = false;
  surface.Object().SetLayer(layer::kRoad);
  auto solid = MakeAsset<CollisionMesh>();
  Band(course, 0, course.roadWidth + 2 * kShoulder + 2, 0.02f, nullptr, solid.get());
  road.Add<MeshCollider>(solid);

  // Safe ground for the recovery's probes, which look five metres down on either side of the car.
  SceneObject& safe = scene.Add("SafeGround");
  safe.SetLayer(layer::Named("Binalar"));
  auto slab = MakeAsset<CollisionMesh>();
  Band(course, 0, course.roadWidth + 2 * (kShoulder + kSafeGroundMargin), -0.3f, nullptr, slab.get());
  safe.Add<MeshCollider>(slab).SetTrigger(true);

  // The course's direction, for the wrong-way check: each surface rises gently along the way it is driven.
  SceneObject& direction = scene.Add("RoadDirection");
  direction.SetLayer(layer::kRoadDirection);
  const float slope = std::atan(kDirectionRise) * 180 / kPi;
  int index = 0;
  for (float at = 0; at < course.Length(); at += kDirectionLength, ++index) {
    const float length = std::min(kDirectionLength, course.Length() - at);
    const Pose start = course.At(at), end = course.At(at + length);
    const Vec3 along = end.position - start.position;
    SceneObject& surface = direction.AddChild("Direction" + std::to_string(index));
    surface.SetPosition((start.position + end.position) * 0.5f - Vec3(0, 3, 0));
    surface.SetRotation(LookRotation({along.x, 0, along.z}) * Euler(-slope, 0, 0));
    surface.Add<BoxCollider>(Vec3(course.roadWidth + 8, 0.1f, Length(along) + 1)).SetTrigger(true);
  }
}

/// The road graph along the course, one way round, for the drivers that steer by it.
void AddRoadGraph(Scene& scene, const RankedCourse& course) {
  NavigationGraph& navigation = scene.Add("Navigation").Add<NavigationGraph>();
  RoadGraph& graph = navigation.graph;
  for (float at = 0; at < course.Length() - kNavigationStep / 2; at += kNavigationStep) {
    graph.AddNode(course.At(at).position);
  }
  const int n = static_cast<int>(graph.nodes.size());
  for (int i = 0; i < n; ++i) graph.Link(i, (i + 1) % n, false);
}

void BuildTrack(Scene& scene, const RankedCourse& course) {
  const Palette palette = PaletteOf(course.theme);
  AddSky(scene, course.theme);
  AddRoad(scene, course, palette);
  AddRoadGraph(scene, course);
  AddScenery(scene, course, palette);
  AddTrackMapPicture(scene, course, palette);
  // Adds the race over the map when a ranked race is on.
  scene.Add("ModeLoader").Add<LoadAdditive>().modes = {"RankedRacing"};
}

}  // namespace

void AddRankedTracks() {
  AddTrackMapPictures();
  AddBotRaceTemplates();
  for (const std::string& map : RankedMapNames()) {
    Scenes::Register(map, [map](Scene& scene) { BuildTrack(scene, RankedCourseOf(map)); });
  }
}

}  // namespace zt
