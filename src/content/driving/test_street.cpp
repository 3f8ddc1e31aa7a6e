/*
 * Registers a builder that sets up a straight street along z, centred on the origin, with
 * everything needed to drive there: sky and sun, drawn meshes, plain box colliders, two extra
 * cameras, the player's car and a sign. The visible meshes and the colliders are made separately,
 * so a change to the street's measures must keep both in step. The sign is added after the car
 * because it needs the scene's driving camera to watch.
 */
#include "content/driving/test_street.h"

#include "content/cars/player_car.h"
#include "content/cities/city_materials.h"
#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/base/random.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/renderer.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/vehicle/billboards.h"
#include "game/vehicle/kvd_camera.h"

namespace zt {
namespace {

// The whole length: the street runs from z = -600 to 600.
constexpr float kStreetLength = 1200;
constexpr float kRoadWidth = 14;

// Builds all the ground as one vertex-coloured mesh. The surfaces are stacked a centimetre or so
// apart, grass at -0.01, asphalt at 0 and paint at 0.012, since faces at one height would flicker
// through each other.
Asset<Mesh> StreetMesh() {
  MeshBuilder mesh;
  // Grass, road, pavements with kerbs, and dashed lane lines.
  mesh.SetColor(Color::Hex(0x6f8f55)).Floor({0, -0.01f, 0}, {600, kStreetLength});
  mesh.SetColor(Color::Hex(0x3b3e44)).Floor({0, 0, 0}, {kRoadWidth, kStreetLength});
  mesh.SetColor(Color::Hex(0x3b3e44)).Floor({0, 0, 120}, {kStreetLength * 0.6f, kRoadWidth});
  mesh.BothSides([&] {
    mesh.SetColor(Color::Hex(0xb9b4a8)).Box({kRoadWidth / 2 + 2.2f, 0.07f, 0}, {4.4f, 0.14f, kStreetLength});
    // The kerb's top is at 0.16 m, 2 cm over the pavement's 0.14 m, so the two tops never share a
    // plane where they overlap.
    mesh.SetColor(Color::Hex(0xd9d6cf)).Box({kRoadWidth / 2 + 0.12f, 0.08f, 0}, {0.24f, 0.16f, kStreetLength});
  });
  mesh.SetColor(Color::Hex(0xf0efe8));
  // Dashes 4 m long every 9 m leave gaps of 5 m.
  for (float z = -kStreetLength / 2; z < kStreetLength / 2; z += 9) {
    mesh.Floor({0, 0.012f, z}, {0.16f, 4});
  }
  mesh.BothSides([&] { mesh.Floor({kRoadWidth / 2 - 0.5f, 0.012f, 0}, {0.14f, kStreetLength}); });
  return mesh.Build("Test street");
}

Asset<Mesh> BuildingsMesh() {
  MeshBuilder mesh;
  // The fixed seed gives the same street on each run. Height, depth and colour come from one
  // sequence, so an added or reordered draw changes the buildings after it too.
  Random random(42);
  const Color walls[] = {Color::Hex(0xd8cbb3), Color::Hex(0xb7c3c9), Color::Hex(0xc9a98f), Color::Hex(0x9fa7ad),
                         Color::Hex(0xe3dfd6)};
  // Blocks 22 m long every 26 m leave 4 m between neighbours.
  for (float z = -kStreetLength / 2 + 20; z < kStreetLength / 2 - 20; z += 26) {
    for (float side : {-1.0f, 1.0f}) {
      const float height = random.Range(8.0f, 34.0f);
      const float depth = random.Range(14.0f, 20.0f);
      // Half the depth is added to the offset so that the front always stands 7 + 4.4 + 3 = 14.4 m
      // from the centre line, however deep the building is.
      const Vec3 base{side * (kRoadWidth / 2 + 4.4f + 3 + depth / 2), 0, z};
      mesh.SetColor(walls[random.Range(0, 5)]).Box(base + Vec3(0, height / 2, 0), {depth, height, 22});
      mesh.SetColor(Color::Hex(0x47525e));
      // The lowest row is at 3 m and the last stays under the roof: a building 8 m high gets one
      // row, as 6.4 is not below 6.
      for (float y = 3; y < height - 2; y += 3.4f) {
        for (float w = -8; w <= 8; w += 4) {
          // Each pane is centred 2 cm outside the front wall, so it stands out instead of
          // flickering in the wall's plane.
          mesh.Box(base + Vec3(-side * (depth / 2 + 0.02f), y, w), {0.05f, 1.6f, 2.2f});
        }
      }
    }
  }
  return mesh.Build("Test buildings");
}

/// A speed sign on the pavement at `base` whose face turns to whichever end of the street `watcher` is at, so that it
/// reads the same driven either way; its back is plain.
void AddTurningSign(Scene& scene, Vec3 base, Ref<SceneObject> watcher) {
  SceneObject& sign = scene.Add("TurningSign");
  sign.SetPosition(base);
  constexpr float kPlateHeight = 2.3f;
  constexpr float kPlateRadius = 0.36f;
  MeshBuilder frame;
  frame.SetColor(Color(0.55f, 0.56f, 0.58f));
  frame.Cylinder({0, 0, 0}, {0, kPlateHeight + 0.3f, 0}, 0.045f, 6, Caps::Open);
  // The grey back is 3 cm behind the face and looks the other way, so each side shows only its own
  // disc.
  frame.Disc({0, kPlateHeight, -0.03f}, kBack, kPlateRadius, 16);
  AddMesh(sign, "Pole", frame.Build("Turning sign pole"), Material::VertexColored()).castShadows = false;
  MeshBuilder face;
  // A disc's picture runs right to left seen from its front: it is read the other way round.
  const Rect area = SignArea(SignFace::Limit50);
  face.SetColor(colors::kWhite).SetUvArea({area.x + area.width, area.y, -area.width, area.height});
  face.Disc({0, kPlateHeight, 0}, kForward, kPlateRadius, 16);
  AddMesh(sign, "Face", face.Build("Turning sign face"), Material::Lit(colors::kWhite, SignAtlas())).castShadows =
      false;
  sign.Add<LookAtCamera>().target = watcher;
}

void BuildTestStreet(Scene& scene) {
  SceneObject& world = scene.Add("Environment");
  Environment& environment = world.Add<Environment>();
  environment.sky = Material::Sky(Color::Hex(0x4f86c6), Color::Hex(0xcfe0ee), Color::Hex(0x8c8a84));
  environment.fog = true;
  // The same colour as the sky's second one, so that distant things fade into the sky.
  environment.fogColor = Color::Hex(0xcfe0ee);
  environment.fogStart = 0.25f;
  SceneObject& sun = scene.Add("Sun");
  sun.SetRotation(Euler(48, -35, 0));
  Light& light = sun.Add<Light>(LightKind::Directional, Color::Hex(0xfff1dc), 1.15f);
  light.shadowStrength = 0.6f;

  SceneObject& street = scene.Add("Street");
  street.SetLayer(layer::kRoad);
  AddMesh(street, "Road", StreetMesh(), Material::VertexColored()).castShadows = false;
  // One metre thick and centred at -0.5, so its top is at y = 0, level with the asphalt.
  street.Add<BoxCollider>(Vec3(600, 1, kStreetLength), Vec3(0, -0.5f, 0));
  SceneObject& blocks = scene.Add("Buildings");
  blocks.SetLayer(layer::kBuildings);
  AddMesh(blocks, "Blocks", BuildingsMesh(), Material::VertexColored());
  // One box stands for a whole row and closes the gaps between its blocks. It is centred 24.4 m
  // out and 20 m wide, so it reaches from the fronts at 14.4 m to 34.4 m, the back of the deepest
  // building.
  for (float side : {-1.0f, 1.0f}) {
    blocks.AddChild("Row").Add<BoxCollider>(Vec3(20, 40, kStreetLength - 40),
                                            Vec3(side * (kRoadWidth / 2 + 4.4f + 3 + 10), 20, 0));
  }
  SceneObject& fixed = scene.Add("FixedCamera");
  fixed.SetPosition({9, 1.6f, 40});
  fixed.Add<KVD_FixedCamera>();
  SceneObject& cinematic = scene.Add("CinematicCamera");
  cinematic.Add<KVD_CinematicCamera>().pivot = &cinematic.AddChild("Pivot");
  AddPlayerCar(scene, {{-3.5f, 0.05f, -kStreetLength / 2 + 60}, {}});
  Ref<KVD_Camera> rig = scene.Get<KVD_Camera>();
  // The car starts at z = -540 and the sign stands at -490, 50 m further on, at the height of the
  // pavement's top. Without a driving camera the sign gets an empty watcher.
  AddTurningSign(scene, {kRoadWidth / 2 + 1.2f, 0.14f, -kStreetLength / 2 + 110},
                 rig && rig->cam ? Ref<SceneObject>(&rig->cam->Object()) : Ref<SceneObject>());
}

}  // namespace

void AddTestStreetScene() { Scenes::Register("TestStreet", BuildTestStreet); }

}  // namespace zt
