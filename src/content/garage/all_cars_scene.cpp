/*
 * Builds one scene with two places in it: a round showroom with a turntable, and an oval road for
 * test drives far away from it. BuildAllCars makes both at once, each with its own group of lights
 * and its own camera, and leaves the test drive's lights, camera rig and driving controls
 * inactive. AllCarsTestDrive receives references to both sets. The floor materials, reflection
 * pictures and posters are registered by path in AddAllCarsScene, and the scene refers to them by
 * the same strings, so a path must be changed in both places.
 */
#include "content/garage/all_cars_scene.h"

#include <cmath>

#include "content/cars/player_car.h"
#include "content/driving/driving_hud.h"
#include "content/kit/kit_parts.h"
#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/painter.h"
#include "engine/render/particles.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/resources/resources.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/video/video_player.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "game/core/game_event.h"
#include "game/garage/garage_manager.h"
#include "game/garage/garage_quality.h"
#include "game/garage/showroom_presentation.h"
#include "game/garage/test_drive.h"
#include "game/ui/menu/menu_camera.h"
#include "game/ui/menu/menu_showcase.h"
#include "game/ui/settings/lens_flare_to_cam.h"
#include "game/vehicle/kvd_camera.h"
#include "game/vehicle/kvd_scene_manager.h"

namespace zt {
namespace {

using namespace kit::parts;

/// The hall stands away from the garage's room, so neither camera sees the other's.
constexpr Vec3 kHall{0, 0, -300};
// Distance from the hall's centre to the corners of its wall panels.
constexpr float kHallRadius = 26;
/// The test road: an oval whose lower straight starts at the drive's starting place, heading along -x.
constexpr Vec3 kRoadStart{50.3f, 5.5f, -824.8f};
// Length of each of the two straights, in metres. Together with the bend radius it also sets the
// size of the ground, its collider and the walls round it.
constexpr float kStraight = 700;
constexpr float kBend = 120;  ///< Radius of the two ends.
constexpr float kRoadWidth = 16;

constexpr Color kFloorDark = Color::Hex(0x15181E);
constexpr Color kHallWall = Color::Hex(0x22262E);
constexpr Color kStrip = Color::Hex(0xCFE3FF);

/// The oval's centre line, counter-clockwise seen from above when driven from the start along -x.
std::vector<Vec3> OvalPath() {
  // Each straight supplies both of its end points, so the first bend leaves out its own ends;
  // otherwise a point would occur twice and the direction between the two would be zero. The last
  // bend does include its final step, where it comes back to `east`, and that closes the loop.
  // This gives 25 + 23 + 25 + 24 = 97 points.
  std::vector<Vec3> path;
  // The start lies 100 m along the first straight, so a car begins with road behind it and 600 m
  // before the first bend.
  const Vec3 east = kRoadStart + Vec3(100, 0, 0);
  const Vec3 west = east - Vec3(kStraight, 0, 0);
  const Vec3 north = Vec3(0, 0, 2 * kBend);
  constexpr int kSteps = 24;
  for (int i = 0; i <= kSteps; ++i) path.push_back(east + (west - east) * (static_cast<float>(i) / kSteps));
  for (int i = 1; i < kSteps; ++i) {
    const float a = kPi * i / kSteps;
    // At a = 0 this is the end of the lower straight, at half a turn the start of the upper one, 2
    // * kBend further along z.
    path.push_back(west + Vec3(-std::sin(a) * kBend, 0, kBend - std::cos(a) * kBend));
  }
  for (int i = 0; i <= kSteps; ++i) path.push_back(west + north + (east - west) * (static_cast<float>(i) / kSteps));
  for (int i = 1; i <= kSteps; ++i) {
    const float a = kPi * i / kSteps;
    path.push_back(east + Vec3(std::sin(a) * kBend, 0, kBend + std::cos(a) * kBend));
  }
  return path;
}

void AddTestRoad(Scene& scene) {
  SceneObject& road = scene.Add("TestRoad");
  road.SetLayer(layer::kRoad);
  const std::vector<Vec3> path = OvalPath();
  MeshBuilder ground;
  // The centre of the oval, 2 cm under the road's surface so that the grass does not flicker
  // through the asphalt.
  const Vec3 middle = kRoadStart + Vec3(100 - kStraight / 2, -0.02f, kBend);
  // The oval measures 940 by 240 m along its centre line; the extra 400 leaves 200 m of ground
  // beyond it on each side.
  ground.SetColor(Color::Hex(0x1F2A22)).Floor(middle, {kStraight + 2 * kBend + 400, 2 * kBend + 400});
  AddMesh(road, "Ground", ground.Build("TestGround"), Material::VertexColored()).castShadows = false;
  MeshBuilder asphalt;
  asphalt.SetColor(Color::Hex(0x34373D)).Ribbon(path, kRoadWidth);
  AddMesh(road, "Road", asphalt.Build("TestRoadSurface"), Material::VertexColored()).castShadows = false;
  // Edge lines, and lamps every so often: at night they show the bends.
  MeshBuilder lines;
  MeshBuilder lamps;
  MeshBuilder heads;
  // Works on pairs of neighbouring points. Writing `i + 1 < size` rather than `i < size - 1` keeps
  // the unsigned sum from wrapping round on an empty path.
  for (size_t i = 0; i + 1 < path.size(); ++i) {
    const Vec3 along = Normalized(path[i + 1] - path[i]);
    // Points to the inside of the oval all the way round: on the first straight, driven along -x,
    // it is +z. The lamps therefore stay on the inner side.
    const Vec3 across = Normalized(Cross(kUp, along));
    for (float side : {-1.0f, 1.0f}) {
      // The lines run 7.4 m from the centre, 0.6 m in from the asphalt's edge, and 2 cm above it.
      const Vec3 offset = across * (side * (kRoadWidth / 2 - 0.6f)) + Vec3(0, 0.02f, 0);
      lines.SetColor(Color::Hex(0xE8E6DF)).Beam(path[i] + offset, path[i + 1] + offset, {0.18f, 0.01f});
    }
    // With 96 pieces of road this makes 32 lamps. The pieces are about 29 m long on the straights
    // and 16 m in the bends, so the lamps stand closer together where the road turns.
    if (i % 3 == 0) {
      const Vec3 foot = path[i] + across * (kRoadWidth / 2 + 2);
      lamps.SetColor(Color::Hex(0x565B63)).Cylinder(foot, foot + Vec3(0, 7, 0), 0.12f, 6);
      // Set back toward the road by 0.8 m, so that the head hangs out from its post.
      heads.SetColor(Color::Hex(0xFFE2B0)).Box(foot + Vec3(0, 7, 0) - across * 0.8f, {0.5f, 0.15f, 0.9f});
    }
  }
  AddMesh(road, "Lines", lines.Build("TestRoadLines"), Material::VertexColored()).castShadows = false;
  AddMesh(road, "Lamps", lamps.Build("TestRoadLamps"), Material::VertexColored());
  AddMesh(road, "LampHeads", heads.Build("TestRoadLampHeads"),
          Material::Emissive(Color::Hex(0xFFE2B0), Color::Hex(0xFFD08A)))
      .castShadows = false;
  // The 0.02 undoes the ground's lowering: the box is centred 0.5 m under the road and is 1 m
  // thick, so its top is exactly at the road's height, 5.5. Cars thus rest on the asphalt and not
  // 2 cm inside it.
  road.Add<BoxCollider>(Vec3(kStraight + 2 * kBend + 400, 1, 2 * kBend + 400), middle - Vec3(0, 0.5f - 0.02f, 0));
  // A wall all round the ground, far outside the road, so that no car leaves the world.
  const Vec3 half{(kStraight + 2 * kBend + 400) / 2, 0, (2 * kBend + 400) / 2};
  for (const auto& [center, size] :
       {std::pair{Vec3(half.x, 2, 0), Vec3(1, 4, 2 * half.z)}, std::pair{Vec3(-half.x, 2, 0), Vec3(1, 4, 2 * half.z)},
        std::pair{Vec3(0, 2, half.z), Vec3(2 * half.x, 4, 1)},
        std::pair{Vec3(0, 2, -half.z), Vec3(2 * half.x, 4, 1)}}) {
    road.AddChild("Edge").Add<BoxCollider>(size, middle + center);
  }
}

/// The moving backdrop of the hall: slow bands of light.
Asset<VideoClip> BackdropClip() {
  // The clip's 4 and 10 make 40 frames, the number that `t` is divided by. Over one run `t` goes
  // from 0 towards 1, which moves the wave by one full period, so the last frame leads into the
  // first without a jump. If the length or the rate changes, the 40 must change too.
  return MakeAsset<VideoClip>("AllCarsBackdrop", 160, 64, 4.0f, 10.0f, [](int frame) {
    Bitmap picture(160, 64);
    const float t = static_cast<float>(frame) / 40.0f;
    for (int y = 0; y < 64; ++y) {
      for (int x = 0; x < 160; ++x) {
        const float u = static_cast<float>(x) / 160;
        const float v = static_cast<float>(y) / 64;
        // Three waves across the width, slanted a little by the row, and brought from -1..1 into
        // 0..1.
        const float band = 0.5f + 0.5f * std::sin((u * 3 + t) * 2 * kPi + v * 2);
        // The high power narrows the bands: a half-bright 0.5 drops to about 0.016, while the peak
        // stays at 1.
        const float glow = std::pow(band, 6.0f);
        picture.Set(x, y, Lerp(Color::Hex(0x0C1322), Color::Hex(0x3D7BFF), glow * (0.4f + 0.6f * v)));
      }
    }
    return picture;
  });
}

// Builds the room, the turntable and the backdrop as children of one object at kHall, so positions
// here are relative to the hall. `standOut` is set to the showcase on the turntable, which the
// scene owns; the caller needs it to aim the showroom camera.
void AddHall(Scene& scene, MenuCarShowcase*& standOut) {
  SceneObject& hall = scene.Add("Showroom_AllCars");
  hall.SetPosition(kHall);
  MeshBuilder floor;
  // 4 m wider than the walls, so that no gap opens at their foot.
  floor.SetColor(colors::kWhite).Disc({0, 0, 0}, kUp, kHallRadius + 4, 64);
  MeshRenderer& plane = AddMesh(hall, "Floor", floor.Build("AllCarsFloor"), Material::Lit(kFloorDark));
  plane.castShadows = false;
  hall.Add<BoxCollider>(Vec3(80, 1, 80), Vec3(0, -0.5f, 0));

  MeshBuilder walls;
  MeshBuilder strips;
  constexpr int kPanels = 32;
  for (int i = 0; i < kPanels; ++i) {
    // The wall is a polygon of 32 flat panels, 11.25 degrees each. Neighbours compute their shared
    // corner from the same formula, so they meet.
    const float a0 = 2 * kPi * i / kPanels;
    const float a1 = 2 * kPi * (i + 1) / kPanels;
    const Vec3 p0{std::sin(a0) * kHallRadius, 0, std::cos(a0) * kHallRadius};
    const Vec3 p1{std::sin(a1) * kHallRadius, 0, std::cos(a1) * kHallRadius};
    // Every other panel is 15 percent lighter, which lets the joints show on an otherwise even
    // wall.
    walls.SetColor(i % 2 ? kHallWall : kHallWall.Scaled(1.15f)).Quad(p1, p1 + Vec3(0, 12, 0), p0 + Vec3(0, 12, 0), p0);
    // Drawn in toward the centre by half a percent, about 13 cm at this radius. The beam is 10 cm
    // thick, so it stands just clear of the wall instead of sinking into it.
    strips.SetColor(kStrip).Beam(p0 * 0.995f + Vec3(0, 0.1f, 0), p1 * 0.995f + Vec3(0, 0.1f, 0), {0.1f, 0.1f});
  }
  AddMesh(hall, "Walls", walls.Build("AllCarsWalls"), Material::Lit(colors::kWhite));
  AddMesh(hall, "FloorStrip", strips.Build("AllCarsStrip"), Material::Emissive(kStrip, kStrip)).castShadows = false;
  MeshBuilder ceiling;
  for (int i = 0; i < 6; ++i) {
    const float a = 2 * kPi * i / 6;
    // Each lamp is turned by its own angle, so its 6 m side points away from the centre and the
    // six form a star reaching from 5 to 11 m out.
    ceiling.SetColor(kStrip).Box({std::sin(a) * 8, 11.8f, std::cos(a) * 8}, {0.4f, 0.06f, 6},
                                 Euler(0, a * kRadToDeg, 0));
  }
  AddMesh(hall, "CeilingLights", ceiling.Build("AllCarsCeiling"), Material::Emissive(kStrip, kStrip)).castShadows =
      false;

  // The turntable, with the car on it.
  SceneObject& stand = hall.AddChild("Stand");
  MeshBuilder plinth;
  plinth.SetColor(Color::Hex(0x2A2F38)).Cylinder({0, 0, 0}, {0, 0.2f, 0}, 4.2f, 64);
  plinth.SetColor(Color::Hex(0x3A404B)).Cylinder({0, 0.2f, 0}, {0, 0.24f, 0}, 4.0f, 64);
  AddMesh(stand, "Plinth", plinth.Build("AllCarsPlinth"), Material::Glossy(Color::Hex(0x2A2F38), 0.4f, 0.85f));
  MeshBuilder ring;
  // Half a centimetre above the plinth's top at 0.24 m, so that the ring does not flicker against
  // it.
  ring.SetColor(colors::kWhite).Ring({0, 0.245f, 0}, kUp, 3.85f, 3.9f, 96);
  AddMesh(stand, "Ring", ring.Build("AllCarsRing"), Material::Emissive(Color::Hex(0x3D7BFF), Color::Hex(0x3D7BFF)))
      .castShadows = false;
  // Its top at 0.24 m matches both the plinth and the pivot's height. Change one and the car
  // floats or sinks.
  stand.Add<BoxCollider>(Vec3(8, 0.24f, 8), Vec3(0, 0.12f, 0));
  SceneObject& pivot = stand.AddChild("CarPivot", Vec3(0, 0.24f, 0));
  MenuCarShowcase& showcase = pivot.Add<MenuCarShowcase>();
  showcase.stand = pivot;
  showcase.showCurrentOnStart = false;
  standOut = &showcase;

  // Behind the car: the moving backdrop above the lowest quality, three still posters at it.
  GarageAllCarsManager& quality = hall.Add<GarageAllCarsManager>();
  SceneObject& screen = hall.AddChild("Backdrop", Vec3(0, 6.5f, kHallRadius - 1.5f), Euler(0, 180, 0));
  MeshBuilder panel;
  panel.SetColor(colors::kWhite).Panel({0, 0, 0}, {24, 9.6f});
  // The player has to exist before the screen's mesh, because the material below shows the
  // player's texture.
  VideoPlayer& player = screen.Add<VideoPlayer>(BackdropClip());
  player.isLooping = true;
  player.audioOutputMode = VideoAudioOutput::None;
  MeshRenderer& screenRenderer =
      AddMesh(screen, "Screen", panel.Build("AllCarsScreen"), Material::Unlit(colors::kWhite, player.GetTexture()));
  screenRenderer.castShadows = false;
  quality.videoObject = screen;
  for (int i = 0; i < 3; ++i) {
    SceneObject& poster =
        hall.AddChild("Poster_" + std::to_string(i), Vec3((i - 1) * 8.5f, 6.5f, kHallRadius - 1.6f), Euler(0, 180, 0));
    poster.SetLocalScale(Vec3(2.6f));
    poster.Add<SpriteRenderer>();
    // Gives poster_0 to poster_2, the names registered for this folder in AddAllCarsScene.
    poster.Add<AllCarsTextureLoad>().textureName = "Sprites/AllCars/poster_" + std::to_string(i);
    quality.spriteObject.push_back(poster);
  }
  quality.allCarsPlane = plane;
  // Only the paths are kept here; each must match a material registered in AddAllCarsScene.
  quality.lowMaterialPath = "Materials/Garage/AllCarsFloorLow";
  quality.normalMaterialPath = "Materials/Garage/AllCarsFloorNormal";
  quality.highMaterialPath = "Materials/Garage/AllCarsFloorHigh";
  hall.AddChild("Reflection").Add<AllCarsReflection>();
}

// Returns the parent of all the lights of one place, so that a single SetActive switches them
// together. The parent stays at the origin, so the children's positions are world positions and
// have to include kRoadStart or kHall.
SceneObject& AddLights(Scene& scene, bool testDrive) {
  SceneObject& group = scene.Add(testDrive ? "LightTestDrive" : "LightAllCar");
  if (testDrive) {
    SceneObject& moon = group.AddChild("Moon");
    moon.SetEulerAngles({40, 120, 0});
    moon.Add<Light>(LightKind::Directional, Color::Hex(0x8CA6D8), 0.35f);
    for (int i = 0; i < 4; ++i) {
      // Turned over the road and down, so that a driver coming along sees its glare.
      SceneObject& lamp =
          group.AddChild("Lamp", kRoadStart + Vec3(-i * 60.0f, 7, -kRoadWidth / 2 - 2), Euler(35, 0, 0));
      Light& light = lamp.Add<Light>(LightKind::Point, Color::Hex(0xFFD9A0), 2.0f);
      light.range = 30;
      LensFlare& glare = lamp.Add<LensFlare>();
      // Starts at zero, so no glare shows until the brightness is raised.
      glare.brightness = 0;
      glare.color = light.color;
      lamp.Add<LensFlareToCam>();
    }
    return group;
  }
  SceneObject& key = group.AddChild("KeyLight");
  key.SetEulerAngles({60, 200, 0});
  key.Add<Light>(LightKind::Directional, Color::Hex(0xE8F0FF), 0.9f);
  for (int i = 0; i < 3; ++i) {
    // Three spots a third of a turn apart. Each is 7 m out and 9 m up and aims at 0.6 m above the
    // floor, about 11 m away, well within the range of 18.
    const float a = 2 * kPi * i / 3 + 0.4f;
    SceneObject& spot = group.AddChild("Spot", kHall + Vec3(std::sin(a) * 7, 9, std::cos(a) * 7));
    spot.LookAt(kHall + Vec3(0, 0.6f, 0));
    Light& light = spot.Add<Light>(LightKind::Spot, Color::Hex(0xF4F8FF), 2.6f);
    light.range = 18;
    light.spotAngle = 50;
  }
  return group;
}

SceneObject& AddShowroomCamera(Scene& scene, MenuCarShowcase& stand) {
  SceneObject& object = scene.Add("Camera_allcars");
  object.SetTag("MainCamera");
  Camera& camera = object.Add<Camera>();
  camera.fieldOfView = 40;
  // Enough for the hall, which is 52 m across; the nearest asphalt is some 277 m from its centre
  // and is never drawn by this camera.
  camera.farClip = 150;
  camera.backdrop = Backdrop::Color;
  camera.backgroundColor = Color::Hex(0x0B0D12);
  // Leaves out the two map layers, whose markers are meant for the map cameras alone.
  camera.cullingMask = kAllLayers & ~MaskOf(layer::kMiniMap, layer::kMainMap);
  camera.lensShift = {0.04f, 0};
  // A child of the turntable's pivot, 0.8 m above it, so the camera circles the body of the car
  // and not the point between its wheels.
  SceneObject& target = stand.Object().AddChild("OrbitTarget", Vec3(0, 0.8f, 0));
  MenuCamera& orbit = object.Add<MenuCamera>();
  orbit.target = target;
  orbit.targetPivotObj = target;
  orbit.yRotationAxis = 8;
  orbit.zAxis = CarCameraPrev::kShowroomDistance;
  // A settings asset of its own, so that the values set below do not reach any other menu camera.
  orbit.menuCameraSetup = MakeAsset<MenuCamera_SO>();
  orbit.menuCameraSetup->RotationLimit = {2, 35};
  orbit.menuCameraSetup->AutoRotate = true;
  orbit.menuCameraSetup->XAxis_RotationSensitivity = 0.3f;
  object.SetActive(false);
  return object;
}

/// The countdown of a drive, at the top in the middle of the driving controls.
Ref<Text> AddCountdown(SceneObject& hud) {
  SceneObject& box = AddRectChild(hud, "Countdown", {300, 120}, {0.5f, 1});
  RectOf(box).SetAnchoredPosition({0, -30});
  AddImage(box, Rounded(20), kit::palette::kPanel).raycastTarget = false;
  SceneObject& label = AddRectChild(box, "Label", {280, 34}, {0.5f, 1});
  RectOf(label).SetAnchoredPosition({0, -10});
  AddText(label, "TEST DRIVE", kit::metrics::kSmallSize, kit::palette::kTextMuted, true).raycastTarget = false;
  SceneObject& time = AddRectChild(box, "Time", {280, 70}, {0.5f, 0});
  RectOf(time).SetAnchoredPosition({0, 8});
  Text& text =
      AddText(time, "1:00", kit::metrics::kTitleSize, kit::palette::kAccent, true, TextAnchor::MiddleCenter, false);
  text.raycastTarget = false;
  // Only the digits start hidden; the panel and its title show whenever the driving controls do.
  time.SetActive(false);
  return text;
}

// The order matters in places: AddHall sets `stand`, which AddShowroomCamera dereferences, and the
// camera rig and driving controls must exist before AllCarsTestDrive is given them.
void BuildAllCars(Scene& scene) {
  SceneObject& world = scene.Add("Environment");
  Environment& environment = world.Add<Environment>();
  environment.ambientSky = Color::Hex(0x56607A);
  environment.ambientGround = Color::Hex(0x15171C);
  environment.fog = true;
  environment.fogColor = Color::Hex(0x0B0D12);
  environment.fogStart = 0.4f;
  MenuCarShowcase* stand = nullptr;
  AddHall(scene, stand);
  SceneObject& dayLights = AddLights(scene, false);
  SceneObject& nightLights = AddLights(scene, true);
  nightLights.SetActive(false);
  AddTestRoad(scene);
  SceneObject& showroomCamera = AddShowroomCamera(scene, *stand);

  // Added only if the scene has none yet, so that there are never two from here, and before the
  // camera rig and the driving controls are built.
  if (!scene.Get<KVD_SceneManager>()) scene.Add("KVD_SceneManager").Add<KVD_SceneManager>();
  SceneObject& rig = AddCameraRig(scene);
  rig.SetActive(false);
  SceneObject& hud = AddDrivingHud(scene);
  hud.SetActive(false);

  SceneObject& driver = scene.Add("AllCarsTestDrive");
  AllCarsTestDrive& drive = driver.Add<AllCarsTestDrive>();
  drive.KVDCanvas = hud;
  drive.driveCamera = rig.Get<KVD_Camera>();
  // The same head events as the driving camera raises.
  drive.hideHead = Resources::Load<GameEvent>(KVD_Camera::kHideHeadEvent);
  drive.showHead = Resources::Load<GameEvent>(KVD_Camera::kShowHeadEvent);
  drive.lightAllCar = dayLights;
  drive.lightTestDrive = nightLights;
  drive.showroomCamera = showroomCamera;
  // Goes inside the driving controls, so it is hidden and shown along with them.
  drive.countdownText = AddCountdown(hud);
  drive.cubemap = Resources::Load<Texture>("ReflectionProbes/AllCars/TestDrive");
}

// A gloss of zero chooses the plain lit material, and `metallic` is then ignored; any higher gloss
// makes the floor shiny. The tile picture is the same in each case.
Asset<Material> FloorMaterial(float gloss, float metallic) {
  Asset<Texture> tiles = Texture::Computed(256, 256,
                                           [](Vec2 uv) {
                                             // Repeats 0..1 eight times each way, one repeat for
                                             // each tile. `seam` is then the distance to the
                                             // tile's nearest edge: 0 on the joint, 0.5 in the
                                             // middle.
                                             const Vec2 cell = glm::fract(uv * 8.0f);
                                             const float seam =
                                                 std::min(std::min(cell.x, 1 - cell.x), std::min(cell.y, 1 - cell.y));
                                             // Dark on the joint, full tile colour from 2 percent
                                             // of a tile inward.
                                             const float line = SmoothStep(0.0f, 0.02f, seam);
                                             return Lerp(Color::Hex(0x0C0E12), Color::Hex(0x1E2229), line);
                                           },
                                           {.name = "AllCarsTiles", .wrap = TextureWrap::Repeat});
  Asset<Material> material = gloss > 0 ? Material::Glossy(colors::kWhite, metallic, gloss) : Material::Lit();
  material->SetTexture("_MainTex", tiles);
  // Four repeats of eight tiles make 32 tiles over one unit of the mesh's texture coordinates.
  material->SetTextureScale("_MainTex", Vec2(4));
  return material;
}

Asset<Texture> HallPanorama(Color glow) {
  return Texture::Computed(256, 128,
                           [glow](Vec2 uv) {
                             const float height = uv.y * 2 - 1;
                             Color c = Lerp(Color::Hex(0x06070A), Color::Hex(0x161A22), SmoothStep(-1, 0.3f, height));
                             // Six stripes round the picture, as many as the hall has ceiling
                             // lamps. The value is 0 in the middle of a stripe. As the count is
                             // whole, the left and right edges of the picture join without a
                             // break.
                             const float stripe = std::abs(std::fmod(uv.x * 6, 1.0f) - 0.5f);
                             if (height > 0.6f)
                               c = Lerp(c, glow, SmoothStep(0.1f, 0.04f, stripe) * SmoothStep(0.6f, 0.75f, height));
                             // The larger edge comes first, so the result falls as the distance
                             // grows: 1 at a height of -0.02, and 0 from 0.08 away.
                             const float band = SmoothStep(0.08f, 0.0f, std::abs(height + 0.02f));
                             c = c + glow * (0.35f * band);
                             // Adding the band can push a channel above 1, so each is capped.
                             return Color{std::min(c.r, 1.0f), std::min(c.g, 1.0f), std::min(c.b, 1.0f), 1};
                           },
                           {.name = "AllCarsProbe", .wrap = TextureWrap::Repeat, .filter = TextureFilter::Mipmapped});
}

// Colour and icon are picked by the same index, which wraps after three, so a fourth poster would
// repeat the first.
Asset<Sprite> Poster(int index) {
  static const Color kColors[] = {Color::Hex(0xFFB020), Color::Hex(0x3D7BFF), Color::Hex(0xE5484D)};
  static const char32_t kIcons[] = {0xE531, 0xE425, 0xE838};  // a car, a stopwatch, a star
  const Color color = kColors[index % 3];
  const char32_t icon = kIcons[index % 3];
  return Sprite::Painted(
      300, 360,
      [color, icon](Painter& painter) {
        // A gradient from near black at one end to the poster's own colour at the other, under a
        // white frame set 10 units in.
        painter.Rectangle({0, 0, 300, 360}, 16).Fill(Brush::Linear({0, 0}, {0, 360}, Color::Hex(0x11151C), color));
        painter.Rectangle({10, 10, 280, 340}, 12).Stroke(colors::kWhite, 4);
        painter.Icon(icon, {150, 170}, 170).Fill(colors::kWhite);
      },
      "poster");
}

}  // namespace

// Has to run before the scene is built, since BuildAllCars loads the test drive's reflection
// picture by its path. Everything is registered as a function that makes the asset, not as a
// finished asset.
void AddAllCarsScene() {
  Resources::Register<Material>(
      "nights_new 1", [] { return Material::Sky(Color::Hex(0x05070D), Color::Hex(0x1A2238), Color::Hex(0x0A0B0E)); });
  Resources::Register<Texture>(AllCarsReflection::kFirstBake, [] { return HallPanorama(Color::Hex(0xCFE3FF)); });
  Resources::Register<Texture>(AllCarsReflection::kPurchaseBake, [] { return HallPanorama(Color::Hex(0xFFC45A)); });
  Resources::Register<Texture>("ReflectionProbes/AllCars/TestDrive", [] { return HallPanorama(Color::Hex(0xFFD9A0)); });
  // The three floors differ only in gloss and metallic, from matte to the shiniest.
  Resources::Register<Material>("Materials/Garage/AllCarsFloorLow", [] { return FloorMaterial(0, 0); });
  Resources::Register<Material>("Materials/Garage/AllCarsFloorNormal", [] { return FloorMaterial(0.6f, 0.1f); });
  Resources::Register<Material>("Materials/Garage/AllCarsFloorHigh", [] { return FloorMaterial(0.85f, 0.2f); });
  Resources::RegisterFolder<Sprite>("Sprites/AllCars", {"poster_0", "poster_1", "poster_2"},
                                    [](const std::string& name) { return Poster(name.back() - '0'); });
  Scenes::Register(GarageManager::kAllCarsScene, BuildAllCars);
}

}  // namespace zt
