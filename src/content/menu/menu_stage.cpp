#include <algorithm>

#include "content/audio/menu_sounds.h"
#include "content/menu/menu_parts.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/animator.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/widgets/text.h"
#include "game/online/freeroam/camera_touch_tools.h"
#include "game/quiz/current_game_info.h"
#include "game/ui/menu/menu_camera.h"
#include "game/ui/menu/menu_controller.h"
#include "game/ui/menu/menu_showcase.h"
#include "game/ui/sound/menu_muzik.h"
#include "game/ui/sound/sound_manager.h"
#include "game/ui/widgets/dialog_box.h"
#include "game/ui/widgets/lang_text.h"
#include "game/vehicle/camera_color_grading.h"
#include "game/vehicle/showcase_cameras.h"
#include "game/world/optimisation.h"

namespace zt::menu {
namespace {

constexpr float kCameraStartYaw = 215;  ///< Degrees.
constexpr Color kFloor = Color::Hex(0x1C2028);
constexpr Color kWall = Color::Hex(0x3A4250);
constexpr Color kStand = Color::Hex(0x30353F);
constexpr Color kStrip = Color::Hex(0xFFE2B0);

void AddRoom(SceneObject& room) {
  MeshBuilder floor;
  floor.SetColor(kFloor).Disc({0, 0, 0}, kUp, 30, 48);
  MeshRenderer& plane = AddMesh(room, "Floor", floor.Build("ShowroomFloor"), Material::Glossy(kFloor, 0.1f, 0.85f));
  // The quality level decides whether the floor mirrors the car and how finely.
  PlanarReflection& mirror = plane.Object().Add<PlanarReflection>();
  mirror.strength = 0.22f;
  mirror.SetEnabled(false);
  PhysicsOpt& settings = plane.Object().Add<PhysicsOpt>();
  settings.Floor = plane.Object();
  settings.material_low = Material::Lit(kFloor);
  settings.material_low->name = "ShowroomFloorLow";
  settings.material_high = Material::Glossy(kFloor, 0.1f, 0.85f);
  settings.material_high->name = "ShowroomFloorHigh";
  room.Add<BoxCollider>(Vec3(60, 1, 60), Vec3(0, -0.5f, 0));

  // A round wall all about the car, since the camera circles it. The garage's wallpaper hangs just inside it, so
  // nothing may stand between the two: it would show through the paper in dashes.
  MeshBuilder wall;
  constexpr int kPanels = 24;
  constexpr float kRadius = 13;
  for (int i = 0; i < kPanels; ++i) {
    const float a0 = (360.0f * i / kPanels) * kDegToRad;
    const float a1 = (360.0f * (i + 1) / kPanels) * kDegToRad;
    const Vec3 p0{std::sin(a0) * kRadius, 0, std::cos(a0) * kRadius};
    const Vec3 p1{std::sin(a1) * kRadius, 0, std::cos(a1) * kRadius};
    wall.SetColor(i % 2 ? kWall : kWall.Scaled(0.9f)).Quad(p1, p1 + Vec3(0, 8, 0), p0 + Vec3(0, 8, 0), p0);
  }
  AddMesh(room, "Wall", wall.Build("ShowroomWall"), Material::Lit(kWall));

  MeshBuilder ceiling;
  for (int i = -2; i <= 2; ++i) ceiling.SetColor(kStrip).Box({i * 2.4f, 7.8f, 3}, {0.3f, 0.05f, 10});
  AddMesh(room, "CeilingLights", ceiling.Build("ShowroomCeiling"), Material::Emissive(kStrip, kStrip)).castShadows =
      false;
}

SceneObject& AddStand(SceneObject& room) {
  SceneObject& stand = room.AddChild("Stand");
  MeshBuilder plinth;
  plinth.SetColor(kStand).Cylinder({0, 0, 0}, {0, 0.12f, 0}, 3.6f, 48);
  plinth.SetColor(kStand.Scaled(1.2f)).Cylinder({0, 0.12f, 0}, {0, 0.16f, 0}, 3.4f, 48);
  AddMesh(stand, "Plinth", plinth.Build("MenuPlinth"), Material::Glossy(kStand, 0.3f, 0.8f));
  // The garage's car stands on its own wheels, so the plinth's top carries it.
  stand.Add<BoxCollider>(Vec3(6.4f, 0.16f, 6.4f), Vec3(0, 0.08f, 0));
  MeshBuilder ring;
  ring.SetColor(Color::Hex(0xB07818)).Ring({0, 0.165f, 0}, kUp, 3.28f, 3.32f, 96);
  AddMesh(stand, "AccentRing", ring.Build("MenuRing"), Material::Unlit(colors::kWhite));

  // A shape under a cover stands in while the car cannot be shown.
  SceneObject& placeholder = stand.AddChild("CarPlaceholder");
  MeshBuilder cover;
  cover.SetColor(Color::Hex(0x3A404C)).Ellipsoid({0, 0.75f, 0}, {1.0f, 0.6f, 2.2f}, 16);
  AddMesh(placeholder, "Cover", cover.Build("CarCover"), Material::Glossy(Color::Hex(0x3A404C), 0.0f, 0.4f));

  SceneObject& pivot = stand.AddChild("CarPivot", Vec3(0, 0.16f, 0));
  MenuCarShowcase& showcase = pivot.Add<MenuCarShowcase>();
  showcase.stand = pivot;
  showcase.placeholder = placeholder;
  return pivot;
}

void AddLights(SceneObject& room) {
  // The key light turns round the stand with the orbit camera, so that the car is lit from the viewer's side
  // whichever way it is seen; it keeps its height.
  SceneObject& rig = room.AddChild("KeyLightRig");
  MultipleCamera& follow = rig.Add<MultipleCamera>();
  follow.lockRot = {1, 0, 1};
  follow.isTest = true;
  SceneObject& sun = rig.AddChild("KeyLight");
  // As it stood at the camera's start angle.
  sun.SetLocalRotation(Euler(55, 150 - kCameraStartYaw, 0));
  sun.Add<Light>(LightKind::Directional, Color::Hex(0xFFF3E0), 1.1f);
  // The two spots keep to the car on the stand through this marker: the room stands at the origin, so the marker's
  // place in the room is where they aim.
  SceneObject& aim = room.AddChild("SpotTarget", Vec3(0, 0.5f, 0));
  for (int side : {-1, 1}) {
    SceneObject& spot = room.AddChild(side < 0 ? "SpotLeft" : "SpotRight", Vec3(side * 4.5f, 6, -3));
    spot.Add<LCamera>()._camera = aim;
    Light& light = spot.Add<Light>(LightKind::Spot, Color::Hex(0xFFE6C0), 2.2f);
    light.range = 14;
    light.spotAngle = 55;
  }
  Environment& environment = room.Add<Environment>();
  environment.ambientSky = Color::Hex(0x6A7484);
  environment.ambientGround = Color::Hex(0x22252C);
  environment.ambientIntensity = 1.0f;
  environment.fog = true;
  environment.fogColor = Color::Hex(0x1B1F26);
  environment.fogStart = 0.15f;
  environment.fogEnd = 0.5f;
  ReflectionProbe& probe = room.Add<ReflectionProbe>();
  probe.panorama = ReflectionProbe::StudioPanorama();
}

/// The car's keeper, standing on the plinth beside the car. A tap on him makes him look round and wave.
void AddIdleCharacter(SceneObject& room) {
  Asset<Template> person = Resources::Load<Template>("Prefabs/AIThings/man_3");
  if (!person) return;
  SceneObject& keeper = person->Instantiate({.parent = room});
  keeper.SetName("Neutral Idle");
  keeper.SetTag("Character");
  keeper.SetLocalPosition({2.4f, 0.16f, -1.4f});
  keeper.SetLocalEulerAngles({0, 35, 0});
  keeper.Add<BoxCollider>(Vec3(0.7f, 1.8f, 0.5f), Vec3(0, 0.9f, 0));
  Animator& animator = keeper.Require<Animator>();
  Ref<SceneObject> body = keeper.FindDescendant("Spine"), arm = keeper.FindDescendant("RightArm"),
                   other = keeper.FindDescendant("LeftArm");
  Ref<Animator> self = animator;
  // Turns to look about, waves, and turns back; the flag goes off at the end, so a later tap plays it again.
  animator.states.push_back({"Checking",
                             2.4f,
                             false,
                             [=](float t) {
                               const float wave = std::sin(t * kPi);
                               if (body) body->SetLocalEulerAngles({0, 35 * std::sin(t * 2 * kPi), 0});
                               if (arm) arm->SetLocalEulerAngles({-150 * wave, 0, 20 * std::sin(t * 8 * kPi) * wave});
                               if (other) other->SetLocalEulerAngles({});
                             },
                             {{.time = 0.98f, .call = [self] {
                                 if (self) self->SetBool(MenuIdleClicked::Checking, false);
                               }}}});
  animator.transitions.push_back({"Idle", "Checking", MenuIdleClicked::Checking, 1});
  animator.transitions.push_back({"Checking", "Idle", MenuIdleClicked::Checking, 0});
  // He stands: no walking for him, and the idle comes first.
  std::erase_if(animator.transitions, [](const AnimationTransition& move) { return move.to == "Walk"; });
  std::stable_partition(animator.states.begin(), animator.states.end(),
                        [](const AnimationState& state) { return state.name == "Idle"; });
  room.Add<MenuIdleClicked>();
}

}  // namespace

SceneObject& AddShowroom(Scene&) {
  SceneObject& room = SceneObject::Create("Showroom");
  AddRoom(room);
  AddLights(room);
  AddIdleCharacter(room);
  return AddStand(room);
}

SceneObject& AddMenuCamera(Scene&, SceneObject& pivot) {
  SceneObject& object = SceneObject::Create("Main Camera");
  object.SetTag("MainCamera");
  Camera& camera = object.Add<Camera>();
  camera.fieldOfView = 42;
  camera.farClip = 120;
  camera.backdrop = Backdrop::Color;
  camera.backgroundColor = Color::Hex(0x1B1F26);
  // A car keeps its map marker from an online mode; only the maps' own cameras draw it.
  camera.cullingMask = kAllLayers & ~MaskOf(layer::kMiniMap, layer::kMainMap);
  // The car sits in the middle, clear of the entries on the left and of the info box on the right.
  camera.lensShift = {0.01f, 0};
  object.Add<AudioListener>();
  object.Add<CameraColorGrading>();
  SceneObject& target = pivot.AddChild("OrbitTarget", Vec3(0, 0.7f, 0));
  MenuCamera& orbit = object.Add<MenuCamera>();
  orbit.target = target;
  orbit.targetPivotObj = target;
  orbit.StartRotation = kCameraStartYaw;
  if (Ref<SceneObject> rig = Scenes::Active().Find("Showroom/KeyLightRig")) {
    if (Ref<MultipleCamera> follow = rig->Get<MultipleCamera>()) follow->target = object;
  }
  orbit.yRotationAxis = 12;
  orbit.zAxis = 9.5f;
  orbit.menuCameraSetup = MakeAsset<MenuCamera_SO>();
  orbit.menuCameraSetup->RotationLimit = {3, 40};
  orbit.menuCameraSetup->AutoRotate = true;
  orbit.menuCameraSetup->XAxis_RotationSensitivity = 0.35f;
  return object;
}

Ref<MenuMuzik> AddMenuAudio(Scene&) {
  SceneObject& object = SceneObject::Create("MenuMusic");
  AudioSource& source = object.Add<AudioSource>();
  source.playOnEnable = false;
  MenuMuzik& music = object.Add<MenuMuzik>();
  for (const std::string& track : MenuMusicTracks()) music.muzikler.push_back(Resources::Load<AudioClip>(track));

  SceneObject& effects = SceneObject::Create("SoundManager");
  SoundManager& manager = effects.Add<SoundManager>();
  manager.info = Resources::Load<CurrentGameInfo>("Data/CustomSO/CurrentGameInfo");
  if (!manager.info) manager.info = MakeAsset<CurrentGameInfo>();
  manager.info->playSound.Bind(manager, &SoundManager::Play);
  manager.info->stopSound.Bind(manager, &SoundManager::Stop);
  manager.info->onStopAllSounds.Bind(manager, &SoundManager::StopAllSOunds);
  return music;
}

void AddDialogBox(MainMenu& menu) {
  kit::Node layer = kit::Screen(menu.canvas, "Dialogs");
  kit::DialogNode node = kit::Dialog(layer, "DialogBox", "", "", "YES", "NO");
  Orvane::DialogBox& dialog = node.object.Add<Orvane::DialogBox>();
  dialog.Yes = node.yes;
  dialog.No = node.no;
  dialog.Title = node.title;
  dialog.Message = node.message;
  // Dialogs get their texts from code, so their translations must not stick to the first text.
  for (const Ref<Text>& text : {node.title, node.message}) {
    if (Ref<LangText> translation = text->Get<LangText>()) translation->checkForCache = false;
  }
}

void OpensScreen(MainMenu& menu, const kit::ButtonNode& button, const kit::ModalNode& screen, MenuPanelState state) {
  Ref<SceneObject> root = screen.root;
  Ref<MenuItemsStateController> states = menu.states;
  const int panel = static_cast<int>(state);
  button.OnClick([root, states, panel] {
    if (!root || root->ActiveSelf()) return;
    root->SetActive(true);
    if (states) states->OpenPanel(panel);
  });
  screen.close.OnClick([states, panel] {
    if (states) states->ClosePanel(panel);
  });
  screen.root.SetActive(false);
}

}  // namespace zt::menu
