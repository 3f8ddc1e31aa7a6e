#include "content/cars/car_parts.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "content/cars/car_body.h"
#include "content/cars/car_rig.h"
#include "content/workshop/part_assets.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/render/world_text.h"
#include "engine/resources/resources.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"
#include "game/customization/car_customization.h"
#include "game/customization/car_customization_material.h"
#include "game/customization/car_customization_tools.h"
#include "game/vehicle/car_body_controller.h"
#include "game/vehicle/door_controls.h"
#include "game/vehicle/kvd_camera.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_wheel_collider.h"
#include "game/workshop/workshop_decal_controller.h"

namespace zt::cars {

namespace {

/// Cars with a body kit: the ones the season pass gives, and every supercar.
bool HasBodyKit(const CarSpec& spec) {
  static const char* const pass[] = {"i20", "mustang", "chiron", "s2000", "fgt", "charger"};
  return spec.style == BodyStyle::Supercar ||
         std::any_of(std::begin(pass), std::end(pass), [&](const char* id) { return spec.id == id; });
}

/// A plate with its letters: frame, face and sheen materials; the letters read from the side it faces.
void AddPlate(SceneObject& parent, const char* name, Vec3 at, bool rear, Ref<Renderer>& plate, Ref<WorldText>& text) {
  SceneObject& holder = parent.AddChild(name, at, rear ? Quat{} : Euler(0, 180, 0));
  MeshBuilder mesh;
  // Seen from behind the car the plate faces -z; its face is a little proud of the frame.
  mesh.SetSlot(0).SetColor(Color::Hex(0x202226)).Panel({0, 0, 0.004f}, {0.54f, 0.13f});
  mesh.SetSlot(1).SetColor(colors::kWhite).Panel({}, {0.52f, 0.115f});
  mesh.SetSlot(2).SetColor(colors::kWhite).Panel({0, 0, -0.001f}, {0.52f, 0.115f});
  MeshRenderer& renderer = holder.Add<MeshRenderer>(
      mesh.Build("plate"),
      std::vector<Asset<Material>>{Material::Lit(colors::kWhite),
                                   Material::Lit(colors::kWhite, Resources::Load<Texture>("PlateTexture/tr")),
                                   Material::Transparent(colors::kWhite)});
  renderer.castShadows = false;
  plate = renderer;
  SceneObject& letters = holder.AddChild("Text", Vec3(0, 0, -0.004f));
  WorldText& words = letters.Add<WorldText>("ZT 2025", 0.088f, Color::Hex(0x15171B));
  words.box = {0.44f, 0.1f};
  words.autoSize = true;
  text = words;
}

Asset<Mesh> LightBarMesh(float width) {
  MeshBuilder mesh;
  mesh.SetColor(Color::Hex(0x1B1C1F)).BevelledBox({0, 0.04f, 0}, {width, 0.07f, 0.2f}, 0.02f);
  return mesh.Build("light bar");
}

/// One side of the light bar: its lens and the glow it throws around the car.
SceneObject& AddBarLamp(SceneObject& bar, const char* name, float x, float width, Color color) {
  SceneObject& lamp = bar.AddChild(name, Vec3(x, 0.085f, 0));
  MeshBuilder lens;
  lens.SetColor(colors::kWhite).Box({}, {width * 0.45f, 0.05f, 0.16f});
  lamp.Add<MeshRenderer>(lens.Build("light bar lens"), Material::Emissive(color, color.Scaled(0.8f))).castShadows =
      false;
  Light& glow = lamp.AddChild("Glow", Vec3(0, 0.2f, 0)).Add<Light>(LightKind::Point, color, 1.4f);
  glow.mode = LightMode::Vertex;
  glow.range = 7;
  glow.shadows = false;
  return lamp;
}

Asset<Mesh> BodyKitMesh(const CarSpec& spec, const BodyShape& shape, const WheelLayout& wheels) {
  MeshBuilder mesh;
  const float low = spec.clearance - 0.04f;
  const float half = spec.width / 2;
  // Side skirts, a front splitter, a rear diffuser with fins, and flares over the wheels.
  mesh.BothSides([&] {
    mesh.Box({half + 0.01f, low + 0.05f, (wheels.frontZ + wheels.rearZ) / 2},
             {0.07f, 0.09f, (wheels.frontZ - wheels.rearZ) - spec.wheelRadius * 2.2f});
    for (float z : {wheels.frontZ, wheels.rearZ}) {
      mesh.Box({half + 0.03f, spec.wheelRadius * 2 + 0.02f, z}, {0.08f, 0.05f, spec.wheelRadius * 2.3f});
    }
  });
  mesh.Box({0, low + 0.02f, spec.length / 2 - 0.02f}, {spec.width * 0.92f, 0.03f, 0.2f});
  mesh.Box({0, low + 0.04f, -spec.length / 2 + 0.05f}, {spec.width * 0.8f, 0.05f, 0.22f});
  for (int i = -2; i <= 2; ++i) mesh.Box({i * 0.18f, low + 0.1f, -spec.length / 2 + 0.05f}, {0.02f, 0.1f, 0.22f});
  (void)shape;
  return mesh.Build(spec.id + " body kit");
}

/// The calipers the paint colours: front left first, then front right, rear right and rear left.
void FindCalipers(KVD_CarControllerV3& car, CarCustomization& customization) {
  const auto caliperOf = [](const Ref<KVD_WheelCollider>& wheel) -> Ref<SceneObject> {
    return wheel ? wheel->Object().Find("Caliper" + wheel->Object().Name()) : nullptr;
  };
  customization.carCaliberObject = caliperOf(car.FrontLeftWheelCollider);
  customization.carCaliberObjects = {caliperOf(car.FrontRightWheelCollider), caliperOf(car.RearRightWheelCollider),
                                     caliperOf(car.RearLeftWheelCollider)};
  std::erase_if(customization.carCaliberObjects, [](const Ref<SceneObject>& caliper) { return !caliper; });
}

void AddReferences(SceneObject& model, const CarSpec& spec, const BodyShape& shape, CarCustomizationTools& tools) {
  SceneObject& spoilers = model.AddChild("SpoilerRefs");
  const float scale = spec.width / 1.8f;
  // A hatchback, estate, van or SUV carries its wing at the top of the tailgate.
  const bool tall = spec.style == BodyStyle::Hatchback || spec.style == BodyStyle::Estate ||
                    spec.style == BodyStyle::Suv || spec.style == BodyStyle::Van;
  const Vec3 deck =
      tall ? Vec3(0, shape.roofY - 0.02f, shape.zRoofRear - 0.05f) : Vec3(0, shape.deckY, -spec.length / 2 + 0.22f);
  for (int i = 0; i <= 10; ++i) {
    SceneObject& reference = spoilers.AddChild(std::to_string(i), deck);
    reference.SetLocalScale(Vec3(scale, tall ? 0.6f : 1.0f, 1));
    tools.spoilerTransforms.push_back(reference);
  }
  SceneObject& roofs = model.AddChild("RoofRefs");
  const float middle = (shape.zRoofFront + shape.zRoofRear) / 2;
  const float roofScale = shape.roofHalfWidth / 0.5f;
  const Vec3 places[] = {
      {0, shape.roofY, middle}, {0, shape.roofY, shape.zRoofFront - 0.12f}, {0, shape.roofY, shape.zRoofRear + 0.1f}};
  for (int i = 0; i < 3; ++i) {
    SceneObject& reference = roofs.AddChild(std::to_string(i), places[i]);
    reference.SetLocalScale(Vec3(std::min(roofScale, 1.1f), 1, 1));
    tools.roofTransforms.push_back(reference);
  }
}

}  // namespace

void AddCarParts(SceneObject& root, const CarSpec& spec, KVD_CarControllerV3& car) {
  CarCustomization& customization = root.Require<CarCustomization>();
  CarCustomizationTools& tools = root.Add<CarCustomizationTools>();
  tools.carCustomization = customization;
  customization.carTools = tools;
  // The front view's lens stands just ahead of the bumper: the chase rig is `distance` behind the car's middle and
  // looks 7 degrees down, so a lens that far out along its view sits low at the nose.
  if (Ref<KVD_CameraConfig> view = root.Get<KVD_CameraConfig>()) {
    tools.fCman = true;
    tools.fC =
        static_cast<int>(std::ceil((view->distance + spec.length * 0.5f + 0.3f) / std::cos(7 * kDegToRad) - 0.5f));
  }
  const BodyShape shape = ShapeOf(spec);
  const WheelLayout wheels = LayoutOf(spec);
  SceneObject& model = *car.chassis->Find("Model");

  // Rims: the near wheel renderers take the rim meshes.
  const Ref<SceneObject> models[] = {car.FrontLeftWheelTransform, car.FrontRightWheelTransform,
                                     car.RearLeftWheelTransform, car.RearRightWheelTransform};
  Ref<SceneObject>* slots[] = {&customization.FL, &customization.FR, &customization.RL, &customization.RR};
  for (int i = 0; i < 4; ++i) *slots[i] = models[i]->Find("Near/Wheel");
  customization.carJantObject = customization.FL;
  customization.carJantObjects = {customization.FR, customization.RR, customization.RL};
  customization.JantDefL = parts::StockRimName(spec.id, true);
  customization.JantDefR = parts::StockRimName(spec.id, false);
  for (int k = 0; k < 10; ++k) {
    const int family = static_cast<int>((spec.seed + static_cast<uint32_t>(k) * 5u) % parts::kOwnRimFamilies);
    customization.JantL[static_cast<size_t>(k)] = parts::OwnRimName(family, true);
    customization.JantR[static_cast<size_t>(k)] = parts::OwnRimName(family, false);
  }
  tools.sharedRimScale = spec.wheelRadius / parts::kRimRadius;
  if (std::ranges::find(parts::kFactorySpoilerCars, spec.id) != parts::kFactorySpoilerCars.end()) {
    tools.SpoilerOriginal = tools.ScaleSpoilerOriginal = tools.ColorSpoOriginal = true;
  }
  FindCalipers(car, customization);

  AddReferences(model, spec, shape, tools);

  // Plates at the back and the front.
  AddPlate(model, "Plate", {0, spec.clearance + 0.26f, -spec.length / 2 - 0.024f}, true, customization.carPlate,
           customization.carPlateText);
  Ref<Renderer> front;
  Ref<WorldText> frontText;
  AddPlate(model, "FrontPlate", {0, spec.clearance + 0.14f, spec.length / 2 + 0.074f}, false, front, frontText);
  customization.carPlateObject = {front};
  customization.carPlateTextObjects = {frontText};

  // Neon: a glow on the ground under the car.
  SceneObject& neon = root.AddChild("Neon", Vec3(0, 0.03f, 0));
  MeshBuilder glow;
  glow.Floor({}, {spec.width + 0.9f, spec.length + 0.8f});
  // Bright under the car, fading out over the last part of its reach.
  static const Asset<Texture> pool = Texture::Computed(64, 64, [](Vec2 uv) {
    const Vec2 d = glm::abs(uv - Vec2(0.5f)) * 2.0f;
    const float edge = std::max(d.x, d.y);
    const float glow = edge < 0.55f ? 1.0f : std::max(0.0f, 1 - (edge - 0.55f) / 0.45f);
    return Color(1, 1, 1, glow * glow);
  });
  Asset<Material> tint = Material::Glow(Color::Hex(0x2FA8FF), pool);
  MeshRenderer& under = neon.AddChild("Glow").Add<MeshRenderer>(glow.Build("neon"), tint);
  under.castShadows = false;
  // The glow also lights the road around the car.
  Light& light = neon.AddChild("Light", Vec3(0, 0.25f, 0)).Add<Light>(LightKind::Point, Color::Hex(0x2FA8FF), 1.6f);
  light.mode = LightMode::Vertex;
  light.range = 4;
  light.shadows = false;
  customization.neon = neon;
  customization.carNeonObject = under.Object();
  neon.SetActive(false);

  // Rear lights are the body's lamp slot; the head lamps show that the car has lights to change.
  MeshRenderer& body = *model.Find("ExteriorModel/Exterior")->Get<MeshRenderer>();
  customization.carRearLightObject = body.Object();
  if (Ref<SceneObject> far = car.chassis->Find("ModelFar/Exterior")) customization.carRearLightObjects = {far};
  customization.carLightObjects = {root.Find("Lights/HeadLightL"), root.Find("Lights/HeadLightR")};
  // The beam is the light that shows the headlight colour on the road; the two lamps glow in it.
  customization.carLightObject = root.Find("Lights/ReaLight");
  // The glass is a slot of the body, near and far.
  customization.carWindow = body;
  customization.windowSlot = slot::kGlass;
  if (Ref<SceneObject> far = car.chassis->Find("ModelFar/Exterior")) customization.windows = {far->Get<Renderer>()};
  if (Ref<CarCustomizationMaterial> paint = root.Get<CarCustomizationMaterial>())
    paint->rearLightSlot = slot::kTailLamp;

  // The light bar any car may fit on its roof.
  SceneObject& bar =
      model.AddChild("PoliceLights", Vec3(0, shape.roofY, (shape.zRoofFront + shape.zRoofRear) / 2 + 0.15f));
  const float barWidth = std::min(1.1f, shape.roofHalfWidth * 1.8f);
  bar.Add<MeshRenderer>(LightBarMesh(barWidth), Material::Lit(colors::kWhite));
  // The two sides take turns; the left starts lit.
  Cakar& flasher = bar.Add<Cakar>();
  flasher.sol = AddBarLamp(bar, "sol", -barWidth * 0.25f, barWidth, Color::Hex(0xFF2A2A));
  flasher.sag = AddBarLamp(bar, "sag", barWidth * 0.25f, barWidth, Color::Hex(0x2A6BFF));
  flasher.sag->SetActive(false);
  customization.cakar = bar;
  bar.SetActive(false);

  if (HasBodyKit(spec)) {
    SceneObject& kit = model.AddChild("BodyKit");
    kit.Add<MeshRenderer>(BodyKitMesh(spec, shape, wheels), Material::Glossy(Color::Hex(0x1B1C1F), 0.2f, 0.7f));
    customization.bodyKit = kit;
    customization.FrontTBK = customization.RearTBK = 0.04f;
    customization.FrontTTBK = customization.RearTTBK = 0.04f;
    tools.haveBodyKit = true;
    kit.SetActive(false);
  }

  // Twin pipes on the muscle cars and supercars, and a stock horn by body style.
  if (Ref<CarBodyController> controller = root.Get<CarBodyController>();
      controller && (spec.style == BodyStyle::Muscle || spec.style == BodyStyle::Supercar)) {
    controller->exOne = {-spec.width * 0.25f, spec.clearance + 0.02f, -spec.length / 2 - 0.08f};
    controller->exTwo = {spec.width * 0.25f, spec.clearance + 0.02f, -spec.length / 2 - 0.08f};
  }
  const char* horn = parts::StockHornName(static_cast<int>(spec.style));
  static const char* const stock[] = {"dandikhb", "old", "sport", "premium", "makamsuv", "ticaridandik"};
  for (int i = 0; i < 6; ++i) {
    if (std::string(horn) == stock[i]) {
      root.Find("RES")->Require<AudioSource>().SetClip(Resources::Load<AudioClip>("Horns/" + std::to_string(13 + i)));
    }
  }
}

std::string StandingCarPlate(int number) {
  // A multiplicative hash spreads neighbouring numbers over the whole range.
  uint32_t mix = (static_cast<uint32_t>(number) + 1u) * 2654435761u;
  mix ^= mix >> 15;
  static constexpr char kLetters[] = "ABCDEFGHJKLMNPRSTUVYZ";
  constexpr uint32_t kLetterCount = sizeof kLetters - 1;
  std::string plate = std::to_string(1 + mix % 81);
  if (plate.size() < 2) plate.insert(plate.begin(), '0');
  plate += ' ';
  mix /= 81;
  for (int k = 0; k < 3; ++k, mix /= kLetterCount) plate += kLetters[mix % kLetterCount];
  plate += ' ' + std::to_string(100 + mix % 900);
  return plate;
}

void SetCarPlates(SceneObject& car, const std::string& plate) {
  // By the holders' names, so that copies, which leave the customization behind, are written too.
  car.Walk([&](SceneObject& holder) {
    if (holder.Name() != "Plate" && holder.Name() != "FrontPlate") return;
    if (const Ref<SceneObject> letters = holder.Find("Text")) {
      if (const Ref<WorldText> text = letters->Get<WorldText>()) text->text = plate;
    }
  });
}

void KeepOffDecalLayer(SceneObject& car) {
  for (const Ref<CarChangeLayer>& body : car.GetAllInChildren<CarChangeLayer>(Inactive::Include)) {
    body->layerName = "Cars";
    body->Object().SetLayer(layer::kCars);
  }
}

}  // namespace zt::cars
