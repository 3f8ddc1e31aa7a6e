/*
 * Sets up a developer scene in which one standing car can be tuned, coated and stickered by hand.
 * AddWorkshopBench registers the sticker template, the coating table, the scene builder and its
 * list entry. The builder creates the car before the tuning component, which is filled from the
 * car's controller, and the canvas last, because its buttons bind straight to the finished
 * components. A press therefore runs from a button to a CarPerformance or KaplamaEkleme method
 * with the argument fixed at binding.
 */
#include "content/workshop/workshop_bench.h"

#include "content/kit/kit.h"
#include "content/startup/scene_list.h"
#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/resources/resources.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/widgets/button.h"
#include "engine/widgets/rect_transform.h"
#include "game/core/application_kit.h"
#include "game/customization/car_performance.h"
#include "game/customization/decals/sticker_tools.h"
#include "game/customization/kaplama.h"
#include "game/vehicle/developer_car_tools.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "game/vehicle/kvd_wheel_collider.h"

namespace zt {

namespace {

constexpr const char* kSticker = "Bench/Sticker";
constexpr const char* kCoating = "DecalTextures/Goriller/12";

void BuildSticker(SceneObject& root) {
  // Its forward axis points into the surface: the sticker faces back along it, a hair off the surface.
  MeshBuilder mesh;
  mesh.Panel({0, 0, -0.01f}, {0.4f, 0.4f}, Euler(0, 180, 0));
  // Exists is asked first, so without this texture the material receives an empty asset instead of
  // a load of a missing path.
  const Asset<Texture> picture =
      Resources::Exists<Texture>(kCoating) ? Resources::Load<Texture>(kCoating) : Asset<Texture>{};
  root.AddChild("Picture").Add<MeshRenderer>(mesh.Build("bench sticker"),
                                             Material::Transparent(colors::kWhite, picture));
}

kit::Node BenchRow(SceneObject& panel, std::string name) {
  kit::Node row = kit::Group(panel, std::move(name), kit::Flow::Row, 12);
  row.Height(kit::metrics::kButtonHeight);
  return row;
}

/// A button taking half of a bench row.
template <class... Binding>
void Half(kit::Node& row, std::string_view label, Binding&&... binding) {
  // The half comes from two growing buttons sharing the row, not from a width set here; a third
  // call on the same row would leave thirds.
  kit::ButtonNode button = kit::Button(row, label);
  button.Grow();
  button.OnClick(std::forward<Binding>(binding)...);
}

void AddBenchButtons(SceneObject& canvas, CarPerformance& bench, KaplamaEkleme& coating) {
  kit::Node panel = kit::Panel(canvas, "Bench", kit::Flow::Column, {560, 900});
  RectTransform& rect = panel.object.GetOrAdd<RectTransform>();
  // Anchor and pivot both sit at the middle of the right edge, so the offset of -40 leaves a
  // 40-unit margin there: the 560-wide panel spans 600 to 40 units from the edge.
  rect.SetAnchors({1, 0.5f}, {1, 0.5f});
  rect.SetPivot({1, 0.5f});
  rect.SetAnchoredPosition({-40, 0});
  kit::Heading(panel, "TUNING");
  kit::Node front = BenchRow(panel, "Front");
  // The argument is stored with the binding, so pressing twice sends 0.8 twice; nothing is added
  // up here.
  Half(front, "FRONT UP", bench, &CarPerformance::FrontSuspensionLevel, 0.8f);
  Half(front, "FRONT BACK", bench, &CarPerformance::ReturnFrontSuspension);
  kit::Node rear = BenchRow(panel, "Rear");
  Half(rear, "REAR UP", bench, &CarPerformance::RearSuspensionLevel, 0.8f);
  Half(rear, "REAR BACK", bench, &CarPerformance::ReturnRearSuspension);
  kit::Node camber = BenchRow(panel, "Camber");
  Half(camber, "CAMBER 6", bench, &CarPerformance::ChangeCamber, 6.0f);
  Half(camber, "CAMBER BACK", bench, &CarPerformance::ReturnCamber);
  kit::Node engine = BenchRow(panel, "Engine");
  Half(engine, "POWER +", bench, &CarPerformance::PowerLevel, 1);
  Half(engine, "BRAKE +", bench, &CarPerformance::BrakeLevel, 1);
  kit::Button(panel, "STEERING 3").OnClick(bench, &CarPerformance::SteeringRouter, 3.0f);
  kit::Heading(panel, "COATING");
  kit::Node coat = BenchRow(panel, "Coating");
  Half(coat, "READ", coating, &KaplamaEkleme::GetCurrentCar);
  Half(coat, "APPLY", coating, &KaplamaEkleme::SetValueFromSCObj);
  kit::Button(panel, "SAVE FOR THIS CAR").OnClick(coating, &KaplamaEkleme::SaveThisValuesForThisCar);
}

void BuildWorkshopBench(Scene& scene) {
  Environment& environment = scene.Add("Environment").Add<Environment>();
  environment.sky = Material::Sky(Color::Hex(0x3a4150), Color::Hex(0x8d96a3), Color::Hex(0x2a2d33));
  SceneObject& sun = scene.Add("Sun");
  sun.SetRotation(Euler(45, -35, 0));
  sun.Add<Light>(LightKind::Directional, Color::Hex(0xfff1dc), 1.1f);
  SceneObject& floor = scene.Add("Floor");
  MeshBuilder mesh;
  // SetColor comes before Floor because the colour goes into the vertices, and the VertexColored
  // material has no colour of its own here.
  mesh.SetColor(Color::Hex(0x4a4f57)).Floor({0, 0, 0}, {40, 40});
  floor.Add<MeshRenderer>(mesh.Build("bench floor"), Material::VertexColored()).castShadows = false;
  // The box is 1 thick and centred at -0.5, so its top is at -0.5 + 0.5 = 0, level with the drawn
  // floor.
  floor.Add<BoxCollider>(Vec3(40, 1, 40), Vec3(0, -0.5f, 0));

  KVD_SceneManager& manager = scene.Add("KVD_SceneManager").Add<KVD_SceneManager>();
  SceneObject& car = Resources::Load<Template>("Cars/m1")->Instantiate({.position = Vec3(0, 0.05f, 0)});
  // The template must carry this controller: the result of Get is dereferenced at once, and the
  // tuning set-up below reads its four wheels.
  KVD_CarControllerV3& controller = *car.Get<KVD_CarControllerV3>();
  // The bench's car stands still, but it is the player's car for the tools.
  manager.activePlayerVehicle = controller;
  CarPerformance& bench = scene.Add("CarPerformance").Add<CarPerformance>();
  bench.carController = controller;
  // Front left, front right, rear left, rear right. Both arrays below are filled by the same
  // index, so entry 2 is the rear left wheel in each.
  const Ref<KVD_WheelCollider> wheels[] = {controller.FrontLeftWheelCollider, controller.FrontRightWheelCollider,
                                           controller.RearLeftWheelCollider, controller.RearRightWheelCollider};
  for (size_t i = 0; i < 4; ++i) {
    bench.kvdWheels[i] = wheels[i];
    bench.wheels[i] = wheels[i]->Object().Get<WheelCollider>();
  }
  SceneObject& coatingTools = scene.Add("KaplamaEkleme");
  coatingTools.Add<CarCoatManager>();
  KaplamaEkleme& coating = coatingTools.Add<KaplamaEkleme>();
  coating.texture = Resources::Exists<Texture>(kCoating) ? Resources::Load<Texture>(kCoating) : Asset<Texture>{};

  SceneObject& eye = scene.Add("MainCamera", [](SceneObject& o) {
    // Yaw 135 looks along +x and -z, from (-4.6, 4.4) back towards the car at the origin. Over
    // that distance of about 6.4, a pitch of 16 drops about 1.8, so from 2.2 the view meets the
    // car's axis roughly 0.4 above the floor.
    o.SetLocalPosition({-4.6f, 2.2f, 4.4f});
    o.SetLocalRotation(Euler(16, 135, 0));
  });
  eye.SetTag("MainCamera");
  Camera& camera = eye.Add<Camera>();
  camera.fieldOfView = 45;
  camera.cullingMask = kAllLayers & ~MaskOf(layer::kMiniMap, layer::kMainMap);
  // Loads the template by the path AddWorkshopBench registers, so that registration must have run
  // before this scene is built.
  eye.Add<StickerController>().decalPrefab = Resources::Load<Template>(kSticker);
  eye.Add<CarDecalRaycast>();

  SceneObject& canvas = kit::Canvas("BenchCanvas", 10).object;
  AddBenchButtons(canvas, bench, coating);
  // The local name does not hide the namespace in the next line: C++ looks up a name before ::
  // among namespaces and types, not variables.
  ApplicationKit& kit = canvas.Add<ApplicationKit>();
  kit::BackButton(canvas, "MAIN MENU").OnClick(kit, [&kit] { kit.LoadScene("0-ASIL MENU"); });
}

}  // namespace

void AddWorkshopBench() {
  Resources::RegisterTemplate(kSticker, BuildSticker);
  // The coating tool's table: every car, and a preset of the bench's sticker texture for each.
  Resources::Register<CarKaplamaInfos>(CarKaplamaInfos::kPath, [] {
    auto table = MakeAsset<CarKaplamaInfos>();
    // The cars are listed before the preset is applied to them, and the texture and tiling are set
    // before SetCurrentKaplamaForAllCars, which takes no arguments. Without the texture the table
    // still comes back, with its cars listed and no preset applied.
    table->GetAllCarsFromCarInfoList();
    if (Resources::Exists<Texture>(kCoating)) {
      table->wantedTexture = Resources::Load<Texture>(kCoating);
      table->kapInfo.tiling = {2, 2};
      table->SetCurrentKaplamaForAllCars();
    }
    return table;
  });
  Scenes::Register("WorkshopBench", BuildWorkshopBench);
  AddSceneEntry({.sceneName = "WorkshopBench", .displayName = "WORKSHOP BENCH", .skipMode = SkipMode::Instant});
}

}  // namespace zt
