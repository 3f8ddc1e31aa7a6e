/*
 * Turns a catalogue entry into a drivable car and registers the assets that this needs.
 * AddCarTemplates registers the shared assets, then each car's meshes, paints and a template whose
 * callback runs BuildCar. There BuildCarRig comes first, because AddBody hangs the model, lamps,
 * gauges, effects, customization and sounds on the controller, wheel objects and named children
 * that the rig made; the parking sensor and the trailer link follow. The helpers work on one root
 * object and connect its parts by storing references in component fields, while assets are found
 * by path.
 */
#include "content/cars/car_templates.h"

#include "content/cars/network_car_overlay.h"

#include "content/cars/car_body.h"
#include "content/cars/car_catalogue.h"
#include "content/cars/car_effects.h"
#include "content/cars/car_parts.h"
#include "content/cars/car_rig.h"
#include "content/cars/trailers.h"
#include "content/workshop/workshop_decals.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/physics/collider.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/particles.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/resources/resources.h"
#include "engine/scene/animator.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "game/core/game_event.h"
#include "game/customization/car_customization.h"
#include "game/customization/car_customization_material.h"
#include "game/customization/car_customization_performance.h"
#include "game/customization/car_customization_tools.h"
#include "game/customization/car_paint_cube_map.h"
#include "game/vehicle/car_body_controller.h"
#include "game/vehicle/cockpit_gauges.h"
#include "game/vehicle/door_controls.h"
#include "game/vehicle/kvd_caliper.h"
#include "game/vehicle/kvd_camera.h"
#include "game/vehicle/kvd_chassis.h"
#include "game/vehicle/kvd_light.h"
#include "game/vehicle/kvd_settings.h"
#include "game/vehicle/kvd_wheel_collider.h"
#include "game/vehicle/material_loader.h"
#include "game/vehicle/parking_sensor.h"
#include "game/vehicle/trailer_connect.h"
#include "game/world/world_utilities.h"
#include "platform/engine_sound/engine_sound.h"

namespace zt::cars {

// The position in the returned list is the slot number, so whatever swaps or lights one material,
// such as BuildModel's paint or a lamp's materialIndex, has to use the same slot constants.
std::vector<Asset<Material>> BodyMaterials(const CarSpec& spec) {
  std::vector<Asset<Material>> materials(slot::kCount);
  materials[slot::kPaint] = Resources::Load<Material>("Cars/" + spec.id + "/Normal renkler/0");
  materials[slot::kGlass] = Resources::Load<Material>("Cars/Shared/Exteriors/glass");
  materials[slot::kTrim] = Resources::Load<Material>("Cars/Shared/Exteriors/trim");
  materials[slot::kChrome] = Resources::Load<Material>("Cars/Shared/Exteriors/chrome");
  // Lamps get copies of their own: each car lights them on its own.
  materials[slot::kHeadLamp] = Material::Emissive(Color::Hex(0xf4f1e6), colors::kBlack);
  // The tail lamp keeps a faint red glow when unlit, 0x30 of 0xff or about a fifth, while the
  // headlamps and indicators start black.
  materials[slot::kTailLamp] = Material::Emissive(Color::Hex(0xa3141c), Color::Hex(0x300000));
  materials[slot::kPlate] = Resources::Load<Material>("Cars/Shared/Exteriors/plate");
  materials[slot::kInterior] = Resources::Load<Material>("Cars/Shared/Interiors/0");
  // Left and right are separate materials so that one side can blink while the other stays dark.
  materials[slot::kIndicatorLeft] = Material::Emissive(Color::Hex(0xe08a1e), colors::kBlack);
  materials[slot::kIndicatorRight] = Material::Emissive(Color::Hex(0xe08a1e), colors::kBlack);
  // The second paint is registered only for two-tone cars, under this same condition in
  // AddCarTemplates; the two must change together. On other cars both slots hold the one paint
  // asset.
  materials[slot::kPaint2] = HasTwoToneRoof(spec) || HasTwoToneBonnet(spec)
                                 ? Resources::Load<Material>("Cars/" + spec.id + "/Normal renkler/1")
                                 : materials[slot::kPaint];
  return materials;
}

namespace {

using LightType = KVD_Light::LightType;

// Chooses the engine sound by body style first. The ids of the electric cars are looked at only in
// the default case, so an electric car given one of the styles listed above it would get that
// style's voice.
EngineVoice VoiceOf(const CarSpec& spec) {
  switch (spec.style) {
    case BodyStyle::Muscle:
    case BodyStyle::Suv:
      return EngineVoice::Big;
    case BodyStyle::Pickup:
    case BodyStyle::Van:
      return EngineVoice::Diesel;
    case BodyStyle::Supercar:
    case BodyStyle::Coupe:
    case BodyStyle::Convertible:
      return EngineVoice::Sport;
    default:
      return spec.id == "tesla" || spec.id == "taycan" || spec.id == "roadster" || spec.id == "etron"
                 ? EngineVoice::Electric
                 : EngineVoice::Small;
  }
}

// Builds one lamp: a light, the KVD_Light that drives it and, where they apply, a lens flare and
// glowing glass. `glass` and `slotIndex` name the renderer and the material that glows; an empty
// `glass` or a slot of -1 leaves the glass out. `pixel` makes a spot beam with a range of 45
// instead of a point light that reaches 3.
void AddLamp(SceneObject& parent, const char* name, Vec3 position, LightType type, Ref<Renderer> glass, int slotIndex,
             Color glow, bool pixel = false) {
  // A lamp looks out of its end of the car, so that its glare shows to those in front of it.
  SceneObject& lamp = parent.AddChild(name, position, Euler(0, position.z < 0 ? 180.0f : 0.0f, 0));
  Light& light = lamp.Add<Light>(pixel ? LightKind::Spot : LightKind::Point, glow, pixel ? 2.2f : 0.6f);
  light.mode = pixel ? LightMode::Pixel : LightMode::Vertex;
  light.range = pixel ? 45 : 3;
  light.spotAngle = 80;
  light.shadows = false;
  // Whether the beam lights other cars can be switched from the developer panel.
  if (pixel) lamp.Add<SpotlightToggle>().m_Spotlight = light;
  KVD_Light& driver = lamp.Add<KVD_Light>();
  driver.lightType = type;
  driver._light = light;
  // The flare needs glass as well as the right type: the central beam is a HeadLight too, but
  // passes no glass, so no third flare appears between the two headlamps.
  if (glass && (type == LightType::HeadLight || type == LightType::BrakeLight)) {
    LensFlare& flare = lamp.Add<LensFlare>();
    flare.brightness = 0;  // Dark until the lamp shines.
    driver._lensFlare = flare;
    driver.flareBrightness = type == LightType::HeadLight ? 8.0f : 6.0f;
  }
  // Both headlamps name the same slot of the same renderer, and so do both brake lamps, so each
  // pair addresses one material. Only the indicators have a slot for each side.
  if (glass && slotIndex >= 0) {
    KVD_LightEmission& emission = lamp.Add<KVD_LightEmission>();
    emission.lightRenderer = glass;
    emission.materialIndex = slotIndex;
    emission.glow = glow;
  }
}

/// The daytime lamps under the headlamps, in three shapes of which each spawn shows one: a bar, a hook, three dots.
/// `at` is the right one's place; the left mirrors it.
void AddDaytimeLeds(SceneObject& lamps, const std::string& id, Vec3 at) {
  // Built on the first call and then shared by every car, so a change to this material would show
  // on all their daytime lamps at once.
  static const Asset<Material> led = [] {
    Asset<Material> material = Material::Emissive(Color::Hex(0xf2f6ff), Color::Hex(0xb8c8ff));
    material->name = "DaytimeLed";
    return material;
  }();
  SceneObject& holder = lamps.AddChild("LED");
  // Draws the left and the right lamp into one mesh, so a shape is shown or hidden as a single
  // object. With `at.x` = 0.6 the centres lie at -0.6 and 0.6, and `sideOf` lets a shape mirror
  // its own offsets.
  const auto shape = [&](const char* name, const auto& draw) {
    MeshBuilder mesh;
    mesh.SetColor(colors::kWhite);
    for (float sideOf : {-1.0f, 1.0f}) draw(mesh, Vec3(at.x * sideOf, at.y, at.z), sideOf);
    MeshRenderer& renderer = AddMesh(holder, name, mesh.Build(id + " " + name), led);
    renderer.castShadows = false;
  };
  constexpr float kThin = 0.025f;
  shape("Bar", [](MeshBuilder& mesh, Vec3 c, float) { mesh.Box(c, {0.32f, kThin, kThin}); });
  shape("Hook", [](MeshBuilder& mesh, Vec3 c, float sideOf) {
    mesh.Box(c, {0.26f, kThin, kThin});
    // The upright stands at the outer end of the bar, 0.13 being half of 0.26. It is 0.125 tall
    // around a centre 0.05 up, so its foot at -0.0125 is flush with the underside of the bar.
    mesh.Box(c + Vec3(sideOf * 0.13f, 0.05f, 0), {kThin, 0.1f + kThin, kThin});
  });
  shape("Dots", [](MeshBuilder& mesh, Vec3 c, float) {
    for (float dx : {-0.1f, 0.0f, 0.1f}) mesh.Box(c + Vec3(dx, 0, 0), {0.04f, 0.04f, kThin});
  });
  holder.Add<LedSwitch>();
}

// Places the lamps from the body's measurements. The glow is linked here to `body` alone, the near
// outside renderer; the cockpit shell and the far body carry lamp materials of their own.
void AddLamps(SceneObject& root, const CarSpec& spec, Ref<Renderer> body) {
  const BodyShape shape = ShapeOf(spec);
  SceneObject& lamps = root.AddChild("Lights");
  // Lamps sit 5 cm inside the ends of the car: a length of 4.4 gives 2.15 and -2.15. The sign
  // matters, since AddLamp turns every lamp with a negative z to face backwards.
  const float front = spec.length / 2 - 0.05f;
  const float rear = -spec.length / 2 + 0.05f;
  const float x = spec.width * 0.33f;
  const Color head = Color::Hex(0xfff4de);
  AddLamp(lamps, "HeadLightL", {-x, shape.hoodY - 0.1f, front}, LightType::HeadLight, body, slot::kHeadLamp, head);
  AddLamp(lamps, "HeadLightR", {x, shape.hoodY - 0.1f, front}, LightType::HeadLight, body, slot::kHeadLamp, head);
  // One spot beam in the middle lights the road for both headlamps, which are themselves short
  // point lights. It starts 0.25 m beyond the front end of the car.
  AddLamp(lamps, "ReaLight", {0, shape.hoodY - 0.05f, front + 0.3f}, LightType::HeadLight, {}, -1, head, true);
  const Color red = Color::Hex(0xff2018);
  AddLamp(lamps, "BrakeLightL", {-x, shape.deckY - 0.1f, rear}, LightType::BrakeLight, body, slot::kTailLamp, red);
  AddLamp(lamps, "BrakeLightR", {x, shape.deckY - 0.1f, rear}, LightType::BrakeLight, body, slot::kTailLamp, red);
  AddLamp(lamps, "ReverseLight", {0, shape.deckY - 0.15f, rear}, LightType::ReverseLight, {}, -1, colors::kWhite);
  AddDaytimeLeds(lamps, spec.id, {x, shape.hoodY - 0.24f, front + 0.005f});
  const Color amber = Color::Hex(0xffa020);
  const float side = spec.width * 0.42f;
  // The front and rear indicators of a side share that side's slot, so their glass lights
  // together.
  AddLamp(lamps, "IndicatorFL", {-side, shape.hoodY - 0.2f, front}, LightType::Indicator, body, slot::kIndicatorLeft,
          amber);
  AddLamp(lamps, "IndicatorFR", {side, shape.hoodY - 0.2f, front}, LightType::Indicator, body, slot::kIndicatorRight,
          amber);
  AddLamp(lamps, "IndicatorRL", {-side, shape.deckY - 0.2f, rear}, LightType::Indicator, body, slot::kIndicatorLeft,
          amber);
  AddLamp(lamps, "IndicatorRR", {side, shape.deckY - 0.2f, rear}, LightType::Indicator, body, slot::kIndicatorRight,
          amber);
}

/// Tyre smoke on every wheel, shown while it slides, and the nitro flame at the exhaust, shown while nitro burns.
void AddSmokeAndFlames(SceneObject& root, const CarSpec& spec, KVD_CarControllerV3& car) {
  // One smoke for each row of the ground table: a wheel shows the one of the ground it stands on.
  const Asset<KVD_GroundMaterials> table = KVD_GroundMaterials::Instance();
  // Without a table, or with an empty one, each wheel still gets one smoke.
  const size_t grounds = table ? std::max<size_t>(1, table->frictions.size()) : 1;
  for (const Ref<KVD_WheelCollider>& wheel : car.allWheelColliders) {
    for (size_t row = 0; row < grounds; ++row) {
      SceneObject& holder = wheel->Object().AddChild(row == 0 ? "Smoke" : "Smoke " + std::to_string(row),
                                                     Vec3(0, -spec.wheelRadius - 0.05f, -0.2f), Euler(-60, 0, 0));
      // At 28 particles a second living 1.8 s, about 50 are alive at once, below the cap of 80; a
      // higher rate or lifetime would need a higher cap. The holder lies 5 cm above the road at
      // rest, because the wheel object it hangs from is mounted 0.1 m above the wheel's radius.
      ParticleSystem& smoke =
          holder.Add<ParticleSystem>(ParticleSettings{.rate = 28,
                                                      .maxParticles = 80,
                                                      .area = Vec3(0.2f),
                                                      .spread = 35,
                                                      .speed = 1.2f,
                                                      .lifetime = 1.8f,
                                                      .acceleration = {0, 0.4f, 0},
                                                      .startColor = Color{0.86f, 0.86f, 0.86f, 0.45f},
                                                      .startSize = 0.6f,
                                                      .growth = 4});
      smoke.emissionEnabled = false;
      smoke.castShadows = false;
      // The position in this list is the row of the ground table, so the smokes have to be added
      // in row order.
      wheel->AllWheelParticles.emplace_back(&smoke);
    }
  }
  SceneObject& flame = root.AddChild(
      "NitroFlame", Vec3(-spec.width * 0.28f, spec.clearance + 0.02f, -spec.length / 2 - 0.1f), Euler(0, 180, 0));
  // The particles move with the car, not with the world, so the flame stays at the exhaust at
  // speed. At 5 m/s for 0.16 s it is about 0.8 m long.
  ParticleSystem& fire = flame.Add<ParticleSystem>(ParticleSettings{.rate = 90,
                                                                    .maxParticles = 90,
                                                                    .spread = 6,
                                                                    .speed = 5,
                                                                    .lifetime = 0.16f,
                                                                    .worldSpace = false,
                                                                    .startColor = Color::Hex(0x7fc8ff),
                                                                    .endTint = Color{1, 0.55f, 0.2f, 0},
                                                                    .startSize = 0.22f,
                                                                    .growth = 0.4f});
  fire.castShadows = false;
  // The whole object is off until nitro burns, so its particle system needs no emission switch as
  // the smoke does.
  flame.SetActive(false);
  car.eO = flame;
}

/// The folding soft top of the convertibles that have one: up when the car comes, folded onto the rear deck when the
/// roof button opens it.
void AddFoldingRoof(SceneObject& root, SceneObject& model, const CarSpec& spec) {
  // The cars with a folding roof are known by id, not by body style, so a convertible that
  // HasFoldingRoof does not accept gets no soft top.
  if (!CabrioController::HasFoldingRoof(spec.id)) return;
  const BodyShape shape = ShapeOf(spec);
  const float front = shape.zA + 0.35f;
  const float rear = shape.zC + 0.1f;
  // The cloth rises 92% of the way from belt to roof, plus 5 cm. With the belt at 0.9 and the roof
  // at 1.4 that is 0.9 + 0.46 + 0.05 = 1.41, just above the roof line.
  const float top = shape.beltY + (shape.roofY - shape.beltY) * 0.92f + 0.05f;
  const float half = shape.roofHalfWidth + 0.02f;
  // Hinged at its rear edge, so that folding swings it back and down.
  SceneObject& hinge = model.AddChild("SoftTop", Vec3(0, shape.beltY, rear));
  MeshBuilder mesh;
  mesh.SetColor(Color::Hex(0x202226));
  const float rise = top - shape.beltY;
  // All points are relative to the hinge. The flat top runs from 0.1 to 1.0 of the distance
  // between hinge and front edge, and the sloping rear panel reaches 0.12, so the two overlap and
  // leave no gap.
  mesh.Box({0, rise - 0.025f, (front - rear) * 0.55f}, {half * 2, 0.05f, (front - rear) * 0.9f});
  // The rear panel is drawn twice with opposite winding, so that it shows both from behind the car
  // and from the seats.
  mesh.Quad({-half, 0, 0}, {-half, rise, (front - rear) * 0.12f}, {half, rise, (front - rear) * 0.12f}, {half, 0, 0});
  mesh.Quad({half, 0, 0}, {half, rise, (front - rear) * 0.12f}, {-half, rise, (front - rear) * 0.12f}, {-half, 0, 0});
  MeshRenderer& cloth = AddMesh(hinge, "Cloth", mesh.Build(spec.id + " soft top"), Material::Lit(colors::kWhite));
  cloth.castShadows = true;
  Animator& fold = hinge.Add<Animator>();
  // The animator keeps the pose functions after this function has returned, so they hold a checked
  // reference to the hinge instead of the local one.
  Ref<SceneObject> folding = hinge;
  const auto pose = [folding](float share) {
    if (!folding) return;
    // `share` is 0 when up and 1 when folded. Halfway the top is turned by -85 degrees, with its
    // height at 0.7 and its length at 0.775; shrinking it as it turns makes it a small bundle on
    // the deck.
    folding->SetLocalRotation(Euler(-170 * share, 0, 0));
    folding->SetLocalScale(Vec3(1, 1 - 0.6f * share, 1 - 0.45f * share));
  };
  fold.states = {{.name = "Closed", .seconds = 1, .loops = true, .pose = [pose](float) { pose(0); }},
                 {.name = "Open", .seconds = 1.4f, .pose = [pose](float t) { pose(SmoothStep(0, 1, t)); }},
                 {.name = "Close", .seconds = 1.4f, .pose = [pose](float t) { pose(SmoothStep(0, 1, 1 - t)); }}};
  // Opening names no source state, so it is not tied to "Closed". That matters after the first
  // folding: nothing leads from "Close" back to "Closed", and the roof rests at the end of
  // "Close", which has the same pose.
  fold.transitions = {{.to = "Open", .parameter = "isOpen", .value = 1},
                      {.from = "Open", .to = "Close", .parameter = "isOpen", .value = 0}};
  root.Require<MaterialLoader>().ambulanceDoorObject = hinge;
}

/// The two round gauges behind the cockpit's steering wheel, each with a needle that the dashboard turns.
void AddCockpitGauges(SceneObject& model, const CarSpec& spec) {
  const BodyShape shape = ShapeOf(spec);
  const Asset<Material> face = Resources::Load<Material>("Cars/Shared/Interiors/guage");
  const Asset<Material> needle = Material::Emissive(Color::Hex(0xff6a2a), Color::Hex(0xff6a2a));
  // One dial mesh and one needle mesh serve both main gauges. The ring lies 1 mm nearer the driver
  // than the disc, so the two surfaces do not flicker through each other.
  MeshBuilder dial;
  dial.SetColor(Color::Hex(0x0d0e10)).Disc({}, -kForward, 0.052f, 20);
  dial.SetColor(Color::Hex(0xb8bcc4)).Ring({0, 0, -0.001f}, -kForward, 0.046f, 0.052f, 20);
  const Asset<Mesh> dialMesh = dial.Build("Gauge dial");
  MeshBuilder hand;
  // The box spans y from 0 to 0.022, which puts its root at the origin: turning the object swings
  // the needle about that end. The other gauges reuse the mesh by scaling it.
  hand.Box({0, 0.011f, -0.003f}, {0.0035f, 0.022f, 0.002f});
  const Asset<Mesh> handMesh = hand.Build("Gauge needle");
  // A hooded binnacle on the dashboard, where the driver sees it over the wheel.
  const Vec3 cluster(-spec.width * 0.2f, shape.beltY + 0.1f, shape.zA - 0.3f);
  // The box is 0.06 deep and centred 0.03 ahead of the cluster, so its rear face lies at the
  // cluster's own z. The dials stand 1 mm closer to the driver and are not buried in it.
  MeshBuilder hood;
  hood.SetColor(Color::Hex(0x1f2023)).BevelledBox({0, 0, 0.03f}, {0.32f, 0.13f, 0.06f}, 0.02f);
  AddMesh(model, "Binnacle", hood.Build("Gauge binnacle"), Resources::Load<Material>("Cars/Shared/Interiors/0"))
      .Object()
      .SetLocalPosition(cluster);
  for (int side = 0; side < 2; ++side) {
    const float x = cluster.x + (side == 0 ? -0.075f : 0.075f);
    SceneObject& gauge = model.AddChild(side == 0 ? "SpeedGauge" : "RevGauge", Vec3(x, cluster.y, cluster.z - 0.001f));
    AddMesh(gauge, "Dial", dialMesh, face).castShadows = false;
    // Zero sits low on the left; the needle sweeps clockwise from there.
    SceneObject& zero = gauge.AddChild("Zero", Vec3(0, 0, -0.002f), Euler(0, 0, 125));
    // The rest angle belongs to the "Zero" parent, so the script turns its own object from a plain
    // 0 and needs to know nothing of where the scale begins.
    SceneObject& link = zero.AddChild(side == 0 ? "DashBaglantiKMH" : "DashBaglantiRPM");
    // Both values are units per degree: 225 / 0.9 is 250 degrees, the sweep from +125 to -125, and
    // 8,000 / 33 is about 242. A larger number therefore makes the needle move less.
    if (side == 0) {
      link.Add<DashBaglantiKMH>().KMHGostergeHassasiyet = 0.9f;  // 225 km/h across the dial
    } else {
      link.Add<DashBaglantiRPM>().RPMGostergeHassasiyet = 33;  // 8,000 revolutions across it
    }
    AddMesh(link, "Needle", handMesh, needle).castShadows = false;
  }
  // The indicator arrows over the two dials, green, blinking with the indicators.
  MeshBuilder arrow;
  arrow.Triangle({0.012f, 0, 0}, {-0.006f, 0.009f, 0}, {-0.006f, -0.009f, 0});
  arrow.Triangle({0.012f, 0, 0}, {-0.006f, -0.009f, 0}, {-0.006f, 0.009f, 0});  // seen from either side
  const Asset<Mesh> arrowMesh = arrow.Build("Indicator arrow");
  const Asset<Material> green = Material::Emissive(Color::Hex(0x38e05a), Color::Hex(0x38e05a));
  Signal& signal =
      model.AddChild("IndicatorArrows", Vec3(cluster.x, cluster.y + 0.052f, cluster.z - 0.003f)).Add<Signal>();
  // Side 0 is the right one here, unlike in the gauge loop above. The arrow mesh points to +x, and
  // half a turn makes the left one of it.
  for (int side = 0; side < 2; ++side) {
    SceneObject& lamp = signal.Object().AddChild(side == 0 ? "Right" : "Left", Vec3(side == 0 ? 0.03f : -0.03f, 0, 0),
                                                 Euler(0, 0, side == 0 ? 0 : 180));
    AddMesh(lamp, "Arrow", arrowMesh, green).castShadows = false;
    lamp.SetActive(false);
    (side == 0 ? signal.sag : signal.sol) = lamp;
  }
  // Classic cars keep a large speedometer of the period in the middle of the dashboard as well, read from the seat
  // beside the driver; it is marked in km/h.
  if (spec.style == BodyStyle::Classic) {
    MeshBuilder big;
    big.SetColor(Color::Hex(0xe9e2cf)).Disc({}, -kForward, 0.066f, 24);
    big.SetColor(Color::Hex(0xc9ccd2)).Ring({0, 0, -0.001f}, -kForward, 0.062f, 0.072f, 24);
    SceneObject& centre = model.AddChild("CentreSpeedometer", Vec3(0, cluster.y - 0.02f, cluster.z + 0.02f));
    AddMesh(centre, "Dial", big.Build("Centre dial"), face).castShadows = false;
    SceneObject& zero = centre.AddChild("Zero", Vec3(0, 0, -0.002f), Euler(0, 0, 125));
    SceneObject& pointer = zero.AddChild("Needle");
    pointer.SetLocalScale(Vec3(1.2f, 2.4f, 1));
    AddMesh(pointer, "Hand", handMesh, Material::Glossy(Color::Hex(0x1a1a1a), 0.3f, 0.2f)).castShadows = false;
    // This dial takes degrees per km/h, the inverse of the 0.9 above, so both speedometers agree:
    // 90 km/h turns either needle 100 degrees. The pointer is the small needle stretched 2.4
    // times, about 0.053 long on a face of 0.066.
    pointer.Add<KVD_SpeedOMeterDial>().multiplier = 250.0f / 225;  // 225 km/h across the dial
  }
  // The engine's heat on a small dial between the two, and the lamp that lights the cluster while a beam is on.
  SceneObject& heat = model.AddChild("HeatGauge", Vec3(cluster.x, cluster.y + 0.028f, cluster.z - 0.001f));
  MeshBuilder small;
  small.SetColor(Color::Hex(0x0d0e10)).Disc({}, -kForward, 0.02f, 16);
  small.SetColor(Color::Hex(0xb8bcc4)).Ring({0, 0, -0.001f}, -kForward, 0.017f, 0.02f, 16);
  AddMesh(heat, "Dial", small.Build("Heat dial"), face).castShadows = false;
  // The needle starts at 90 degrees, and each degree of heat takes off 1.5: at 60 the turn is 90
  // and the needle stands at 0, upright. Changing the start angle or the multiplier alone would
  // shift that mark.
  SceneObject& heatNeedle = heat.AddChild("Needle", Vec3(0, 0, -0.002f), Euler(0, 0, 90));
  heatNeedle.SetLocalScale(Vec3(0.7f, 0.75f, 1));
  AddMesh(heatNeedle, "Hand", handMesh, needle).castShadows = false;
  // Made with no brightness and switched off; the dashboard component below receives the light
  // together with its working intensity of 0.6. The short range keeps the light around the
  // cluster.
  Light& lamp = model.AddChild("DashLight", cluster + Vec3(0, 0.05f, -0.08f))
                    .Add<Light>(LightKind::Point, Color::Hex(0xffc98a), 0);
  lamp.range = 0.45f;
  lamp.shadows = false;
  lamp.SetEnabled(false);
  KVD_DashboardObjects& dials = model.Add<KVD_DashboardObjects>();
  dials.engineHeatDial = heatNeedle;
  dials.engineHeatDialMultiplier = 1.5f;  // 60 degrees of heat stand the needle upright
  dials.rotateAround = KVD_DashboardObjects::RotateAround::Z;
  dials.dashboardLights = {Ref<Light>(&lamp)};
  dials.lightIntensity = 0.6f;
}

/// The brake calipers, seen between the spokes at the rear of each disc: red on the fast cars, grey on the others.
/// Each hangs at its wheel's middle under the wheel's physics object, so that it steers but does not roll.
void AddCalipers(const CarSpec& spec, KVD_CarControllerV3& car) {
  // The cars with wheel sets of their own carry their calipers on the sets.
  if (HasSpecialWheels(spec.id)) return;
  const bool sporty = spec.style == BodyStyle::Supercar || spec.style == BodyStyle::Coupe ||
                      spec.style == BodyStyle::Muscle || spec.style == BodyStyle::Convertible;
  const Asset<Material> paint = Material::Glossy(Color::Hex(sporty ? 0xc42a22 : 0x6d7177), 0.4f, 0.6f);
  const float r = spec.wheelRadius;
  for (const Ref<KVD_WheelCollider>& wheel : car.allWheelColliders) {
    // The side is read from the wheel's own x, negative on the left, so the caliper always sits
    // towards the outer face of the wheel.
    const float outward = wheel->Object().LocalPosition().x < 0 ? -1.0f : 1.0f;
    // The caliper lies above and behind the hub by 0.3 of the radius each way, about 0.42 of the
    // radius from the middle, which keeps it inside the rim.
    MeshBuilder mesh;
    mesh.SetColor(colors::kWhite)
        .BevelledBox({outward * 0.1255f, r * 0.3f, -r * 0.3f}, {0.006f, r * 0.34f, r * 0.16f}, 0.002f,
                     Euler(-45, 0, 0));
    // The wheel object sits at the top of the suspension and the wheel model at rest 0.1 m lower;
    // the difference brings the caliper down to the wheel's middle. Subtracting the two local
    // positions works only because the "Wheel Colliders" parent has no offset of its own. The rig
    // must already have set wheelModel.
    SceneObject& caliper = wheel->Object().AddChild(
        "Caliper" + wheel->Object().Name(), wheel->wheelModel->LocalPosition() - wheel->Object().LocalPosition());
    caliper.Add<DetailRange>(0, 45);
    AddMesh(caliper, "Caliper", mesh.Build("Caliper"), paint).castShadows = false;
    caliper.Add<KVD_Caliper>().wheelCollider = wheel;
  }
}

/// A rear wing on two struts, `scale` times its size in metres, standing on its origin.
Asset<Mesh> WingMesh(float span, float scale) {
  MeshBuilder mesh;
  mesh.SetColor(Color::Hex(0x17181b));
  // The blade lies 0.2 above the origin, and the struts run from 0 to 0.2, ending inside it. Every
  // length is multiplied by `scale`, so a mount with the inverse scale shows the wing at its true
  // size.
  mesh.BevelledBox(Vec3(0, 0.2f, 0) * scale, Vec3(span, 0.025f, 0.26f) * scale, 0.01f * scale);
  for (float x : {-span * 0.3f, span * 0.3f}) mesh.Box(Vec3(x, 0.1f, 0) * scale, Vec3(0.03f, 0.2f, 0.12f) * scale);
  return mesh.Build("Active wing");
}

/// The rear wings that rise at speed: the stock wing of "kseng" lifts to its raised place, that of "lfa" plays its
/// rise, and "918" carries one that takes the place of its second spoiler.
void AddActiveWing(SceneObject& model, const CarSpec& spec, CarBodyController& body) {
  // The other cars leave here with the wing fields of the body controller untouched.
  if (spec.id != "kseng" && spec.id != "lfa" && spec.id != "918") return;
  const BodyShape shape = ShapeOf(spec);
  const float span = spec.width * 0.78f;
  const Vec3 deck(0, shape.deckY - 0.02f, -spec.length / 2 + 0.3f);
  const Asset<Material> finish = Material::Glossy(Color::Hex(0x17181b), 0.3f, 0.6f);
  // This wing has no animation: the controller gets the wing and an empty object 0.18 m above it
  // that marks the raised place.
  if (spec.id == "kseng") {
    SceneObject& wing = model.AddChild("ActiveWing", deck);
    AddMesh(wing, "Wing", WingMesh(span, 1), finish).castShadows = false;
    body.spoVolan = wing;
    body.spoVolanTform = model.AddChild("ActiveWingRaised", deck + Vec3(0, 0.18f, 0));
    return;
  }
  // The wing's rise is measured in its mount's units: tenths of a metre on "lfa", metres on "918".
  const bool lfa = spec.id == "lfa";
  // In metres, "lfa" goes from 0.66 to 0.9, a rise of 0.24, and "918" from 0.5 to 0.9, a rise of
  // 0.4. The heights are local to the mount, so they and `unit` have to change together.
  const float unit = lfa ? 0.1f : 1.0f;
  const float low = lfa ? 6.6f : 0.5f;
  const float high = lfa ? 9.0f : 0.9f;
  // Lowering the mount by `low` in metres cancels the wing's local height, so the lowered wing
  // rests exactly on the deck.
  SceneObject& mount = model.AddChild("ActiveWingMount", deck - Vec3(0, low * unit, 0));
  mount.SetLocalScale(Vec3(unit));
  SceneObject& wing = mount.AddChild("ActiveWing", Vec3(0, low, 0));
  AddMesh(wing, "Wing", WingMesh(span, 1 / unit), finish).castShadows = false;
  Animator& rise = mount.Add<Animator>();
  Ref<SceneObject> moving = wing;
  // At t = 0 the pose equals the height the wing was built at, so starting the animation causes no
  // jump.
  rise.states = {{.name = "Rise", .seconds = 1.5f, .pose = [moving, low, high](float t) {
                    if (moving) moving->SetLocalPosition({0, low + (high - low) * t, 0});
                  }}};
  // The animator stays off so that the wing does not rise as soon as the car appears. On "918" the
  // whole mount is hidden too.
  rise.SetEnabled(false);
  body.spoVolan = wing;
  body.lfaSpoAnimObj = mount;
  if (!lfa) mount.SetActive(false);
}

// Adds everything visible or audible to a rig made by BuildCarRig, whose chassis, wheel models,
// "HoodCamera" and "RES" must exist. The outside body comes early because lamps, reflections and
// customization all refer to its renderer, and the customization components come before the decal
// frame and the colour appliers that take them.
void AddBody(SceneObject& root, const CarSpec& spec, KVD_CarControllerV3& car) {
  const std::string meshes = "Meshes/Cars/" + spec.id + "/";
  SceneObject& chassis = *car.chassis;
  // Close up the detailed model, far away a plain one.
  SceneObject& near = chassis.AddChild("Model");
  // The near model ends at 45 and the far one starts there, so one takes over from the other
  // without a gap. Wheels and calipers use the same limit; a different one would leave near wheels
  // on a far body.
  near.Add<DetailRange>(0, 45);
  // Seen from outside, the body with its cabin and a plain steering wheel; from the driver's seat, the same shell
  // (it frames the view) with the cockpit and the detailed wheel that the position screen moves.
  const Asset<Material> trim = Resources::Load<Material>("Cars/Shared/Interiors/0");
  const BodyShape shape = ShapeOf(spec);
  const Vec3 wheelAt(-spec.width * 0.2f, shape.beltY + 0.05f, shape.zA - 0.45f);
  SceneObject& outside = near.AddChild("ExteriorModel");
  MeshRenderer& body = AddMesh(outside, "Exterior", Resources::Load<Mesh>(meshes + "Body"), {});
  body.SetMaterials(BodyMaterials(spec));
  AddMesh(outside, "Cabin", Resources::Load<Mesh>(meshes + "Cockpit"), trim).castShadows = false;
  SceneObject& lowHub = outside.AddChild("SteeringWheelLow", wheelAt, Euler(-22, 0, 0));
  AddMesh(lowHub, "m_SwheelLOW", Resources::Load<Mesh>("Meshes/Cars/SteeringWheelLow"), trim).castShadows = false;
  SceneObject& inside = near.AddChild("CockpitModel");
  MeshRenderer& shell = AddMesh(inside, "Shell", Resources::Load<Mesh>(meshes + "Body"), {});
  // A second call gives the shell lamp materials of its own, apart from those of the outside body,
  // and the far body gets a third set below.
  shell.SetMaterials(BodyMaterials(spec));
  shell.castShadows = false;
  AddMesh(inside, "Cockpit", Resources::Load<Mesh>(meshes + "Cockpit"), trim).castShadows = false;
  SceneObject& wheelHub = inside.AddChild("SteeringWheel", wheelAt, Euler(-22, 0, 0));
  AddMesh(wheelHub, "m_SwheelHIGH", Resources::Load<Mesh>("Meshes/Cars/SteeringWheel"), trim);
  RestingPositionManager& hands = wheelHub.Add<RestingPositionManager>();
  hands.leftHand = wheelHub.AddChild("LeftHand", Vec3(-0.16f, 0.04f, 0));
  hands.rightHand = wheelHub.AddChild("RightHand", Vec3(0.16f, 0.04f, 0));
  // The car starts in the outside view, so the cockpit model is hidden, and the controller is
  // given the plain wheel of the visible model.
  inside.SetActive(false);
  car.SteeringWheel = lowHub;
  AddFoldingRoof(root, near, spec);
  AddCockpitGauges(near, spec);
  near.Add<KVD_Chassis>();
  SceneObject& far = chassis.AddChild("ModelFar");
  far.Add<KVD_Chassis>();
  far.Add<DetailRange>(45, kInfinity);
  MeshRenderer& farBody = AddMesh(far, "Exterior", Resources::Load<Mesh>(meshes + "BodyFar"), {});
  farBody.SetMaterials(BodyMaterials(spec));

  // The order is front left, front right, rear left, rear right, so an even index is a left wheel:
  // 0 and 2 take "WheelL", 1 and 3 "WheelR".
  const Ref<SceneObject> models[] = {car.FrontLeftWheelTransform, car.FrontRightWheelTransform,
                                     car.RearLeftWheelTransform, car.RearRightWheelTransform};
  const std::vector<Asset<Material>> wheelMaterials = {Resources::Load<Material>("Cars/Shared/Wheels/tyre"),
                                                       Resources::Load<Material>("Cars/Shared/Wheels/rim")};
  for (int i = 0; i < 4; ++i) {
    const bool left = i % 2 == 0;
    SceneObject& model = *models[i];
    SceneObject& nearWheel = model.AddChild("Near");
    nearWheel.Add<DetailRange>(0, 45);
    AddMesh(nearWheel, "Wheel", Resources::Load<Mesh>(meshes + (left ? "WheelL" : "WheelR")), {})
        .SetMaterials(wheelMaterials);
    SceneObject& farWheel = model.AddChild("Far");
    farWheel.Add<DetailRange>(45, kInfinity);
    AddMesh(farWheel, "Wheel", Resources::Load<Mesh>(meshes + (left ? "WheelFarL" : "WheelFarR")), {})
        .SetMaterials(wheelMaterials);
  }
  AddCalipers(spec, car);
  AddLamps(root, spec, body);
  AddSmokeAndFlames(root, spec, car);
  AddMirrors(chassis, spec);
  AddExhaust(root, spec);
  AddBlobShadow(root, spec);
  CarPaintCubeMap& reflection = body.Object().Add<CarPaintCubeMap>();
  reflection.Cube1 = Resources::Load<Texture>("ReflectionProbes/CarPaint/CityNight");
  reflection.Cube2 = Resources::Load<Texture>("ReflectionProbes/CarPaint/CityDay");
  reflection.m_Renderer = body;
  CarCustomization& customization = root.Add<CarCustomization>();
  customization.currentCarName = spec.id;
  // The near body is the main paint target and the far body and cockpit shell are listed beside
  // it. All three need the same paint, or the car would change colour with distance or on entering
  // the in-car view.
  customization.carBodyColor = body;
  customization.carBody = {Ref<Renderer>(farBody), Ref<Renderer>(shell)};
  CarCustomizationMaterial& paint = root.Add<CarCustomizationMaterial>();
  paint.carCustomization = customization;
  paint.twoColor = HasTwoToneRoof(spec);
  paint.twoKaputColor = HasTwoToneBonnet(spec);
  paint.secondPaintSlot = slot::kPaint2;
  CarCustomizationPerformance& performance = root.Add<CarCustomizationPerformance>();
  performance.carCustomization = customization;
  performance.kvd = car;
  // The power levels raise the engine torque by these steps, each on top of the one before.
  performance.zerotoHundS1 = cars::AccelerationText(spec, 1.03f);
  // The factors multiply: the second level has 1.03 * 1.06, about 1.09 times the stock torque, and
  // the third about 1.20 times. Each text is worked out from the total.
  performance.zerotoHundS2 = cars::AccelerationText(spec, 1.03f * 1.06f);
  performance.zerotoHundS3 = cars::AccelerationText(spec, 1.03f * 1.06f * 1.1f);
  customization.carMaterial = root.Get<CarCustomizationMaterial>();
  customization.carPerformance = performance;
  AddCarDecalFrame(customization, chassis, inside);
  CarBodyController& bodyController = root.Require<CarBodyController>();
  bodyController.m_CarBodyExterior = outside;
  bodyController.m_CarBodyInterior = inside;
  // Found by the name that BuildCarRig gives it, so renaming the object there would break this
  // link.
  bodyController.hoodCam = root.Find("HoodCamera");
  bodyController.m_SwheelLOW = lowHub;
  bodyController.m_SwheelHIGH = wheelHub;
  AddActiveWing(near, spec, bodyController);
  // The same side and height as the "NitroFlame" object, which sits 5 cm further back; move both
  // if the exhaust moves.
  bodyController.exOne = {-spec.width * 0.28f, spec.clearance + 0.02f, -spec.length / 2 - 0.05f};
  car.engineClipHigh = EngineSound::Note(VoiceOf(spec));
  // The muscle and super cars rumble low at the bottom of the rev range and sing at the top.
  if (spec.style == BodyStyle::Muscle || spec.style == BodyStyle::Supercar) {
    // The low clip is set only together with this mode. A supercar, for one, has the Sport note as
    // its high clip and the Big note as its low one.
    car.audioType = KVD_CarControllerV3::AudioType::TwoSource;
    car.engineClipLow = EngineSound::Note(EngineVoice::Big);
  }
  car.engineClipIdle = EngineSound::Idle(VoiceOf(spec));
  // The seed's parity picks horn 0 or 1, so a given model has the same horn every time it is
  // built.
  car.Object().Find("RES")->Require<AudioSource>().SetClip(EngineSound::Horn(static_cast<int>(spec.seed % 2)));
  AddCarParts(root, spec, car);
  // After the parts, whose calipers, glass and lamps the appliers paint.
  AddCarColourAppliers(customization);
}

/// The parking sensor: a box round the car searched for obstacles, the front and rear marks it measures from, and
/// one beep loop for each nearness, the quickest first.
void AddParkingSensor(SceneObject& root, const CarSpec& spec, KVD_CarControllerV3& car) {
  // On a car 4.4 long the marks stand at 2.05 and -2.05, just inside the bumpers and lying across
  // the car.
  SceneObject& marks = root.AddChild("Colliders");
  for (const auto& [name, z] : {std::pair{"FrontCapsule(Clone)", spec.length / 2 - 0.15f},
                                std::pair{"BackCapsule(Clone)", -spec.length / 2 + 0.15f}}) {
    // Only their bounds are read: they take part in no contact.
    marks.AddChild(name, Vec3(0, spec.clearance + 0.3f, z))
        .Add<CapsuleCollider>(0.25f, spec.width * 0.9f, CapsuleCollider::Axis::X)
        .SetEnabled(false);
  }
  SceneObject& holder = root.AddChild("Sensor", Vec3(0, spec.clearance + 0.45f, 0));
  SensorScript& sensor = holder.Add<SensorScript>();
  // Measured from the centre of the car: lengthwise the box goes 1.5 m past each end, the same as
  // `maxdistance`, so obstacles are found over the whole range in which the sensor measures.
  sensor.reach = {spec.width / 2 + 0.3f, 0.4f, spec.length / 2 + 1.5f};
  sensor.maxdistance = 1.5f;
  const std::pair<const char*, float> beeps[] = {
      {"Audios/SensorBeepFast", 0.3f}, {"Audios/SensorBeepMedium", 0.6f}, {"Audios/SensorBeepSlow", 1.0f}};
  // The array's order becomes the order of the levels, so a new beep has to be inserted by its
  // nearness.
  for (const auto& [clip, rate] : beeps) {
    AudioSource& beep = holder.AddChild("Beep").Add<AudioSource>();
    beep.SetClip(Resources::Load<AudioClip>(clip));
    beep.loop = true;
    sensor.levels.push_back({.AS = beep, .rate = rate});
  }
  holder.Add<SensorConnectorForKVD>().kvd = car;
}

/// Sparks where a car strikes something, and the streak of scratches while it grinds along.
void AddSparkTemplates() {
  // The outer function picks the variant and returns the template callback, which holds the flag
  // by value because it runs long after this function has ended. Sparks fly at 7 m/s for 0.4 s,
  // nearly 3 m before gravity bends them; scratches at 4 m/s for 0.25 s, about 1 m.
  const auto sparks = [](bool grinding) {
    return [grinding](SceneObject& root) {
      ParticleSystem& fire = root.Add<ParticleSystem>(ParticleSettings{.rate = 0,
                                                                       .loop = grinding,
                                                                       .duration = 0.2f,
                                                                       .playOnEnable = false,
                                                                       .maxParticles = 80,
                                                                       .spread = grinding ? 35.0f : 70.0f,
                                                                       .speed = grinding ? 4.0f : 7.0f,
                                                                       .lifetime = grinding ? 0.25f : 0.4f,
                                                                       .acceleration = {0, -9.8f, 0},
                                                                       .startColor = Color::Hex(0xffe9a8),
                                                                       .endTint = Color{1, 0.45f, 0.1f, 0},
                                                                       .startSize = 0.05f,
                                                                       .growth = 0.6f,
                                                                       .stretch = 0.03f});
      fire.castShadows = false;
      // With a rate of 0, no play on enable and emission off, a new spark object shows nothing
      // until it is told to emit.
      fire.emissionEnabled = false;
    };
  };
  Resources::RegisterTemplate("KVD Assets/Sparks", sparks(false));
  Resources::RegisterTemplate("KVD Assets/Scratches", sparks(true));
}

/// The marker that shows a car on the maps of the online modes: small on the minimap, large on the main map.
void AddMapMarkerTemplate() {
  Resources::RegisterTemplate("carSprite", [](SceneObject& root) {
    // Draws a flat arrow facing up with its tip towards +z. For a length of 7 the tip is at 4.2,
    // the two tails at -2.8 and the notch between them at -1.05, with a width of 4.2.
    const auto arrow = [](SceneObject& holder, float length, int layerIndex) {
      MeshBuilder mesh;
      const float w = length * 0.6f;
      mesh.Polygon(
          {{0, 0, length * 0.6f}, {w / 2, 0, -length * 0.4f}, {0, 0, -length * 0.15f}, {-w / 2, 0, -length * 0.4f}},
          kUp);
      holder.SetLayer(layerIndex);
      MeshRenderer& shape = holder.Add<MeshRenderer>(mesh.Build("Car marker"), Material::Unlit(colors::kWhite));
      shape.castShadows = false;
      shape.receiveShadows = false;
    };
    // The marker floats 4 m above its parent's origin. Its two sizes lie on different layers, so
    // each map can show its own arrow without the other.
    root.SetLocalPosition({0, 4, 0});
    arrow(root, 7, layer::kMiniMap);
    arrow(root.AddChild("MainMap", Vec3(0, 1, 0)), 24, layer::kMainMap);
  });
}

// Registers what all cars share. Several callbacks load other entries by path, such as the
// settings that take the spark templates, so a renamed path has to be changed in both places.
void AddSharedAssets() {
  AddSparkTemplates();
  RegisterMirrorPictures();
  // What the driving camera tells the rest of the game as the view changes.
  for (const char* path : {KVD_Camera::kHighQualityEvent, KVD_Camera::kLowQualityEvent, KVD_Camera::kHideHeadEvent,
                           KVD_Camera::kShowHeadEvent}) {
    Resources::Register<GameEvent>(path, [] { return MakeAsset<GameEvent>(); });
  }
  Resources::Register<KVD_Settings>("KVD Assets/KVD_Settings", [] {
    auto settings = MakeAsset<KVD_Settings>();
    settings->behaviorType = KVD_Settings::BehaviorType::Fun;
    settings->controllerType = KVD_Settings::ControllerType::Mobile;
    settings->crashClips = {EngineSound::Crash()};
    settings->gearShiftingClips = {EngineSound::Shift()};
    settings->windClip = EngineSound::Wind();
    settings->brakeClip = EngineSound::Skid();
    settings->NOSClip = EngineSound::Nitro();
    settings->indicatorClip = Resources::Load<AudioClip>("Audios/IndicatorTick");
    // Numbers 5 to 8 are tried and a clip that does not load is skipped, so the list may hold
    // fewer than four pops, or none.
    for (int n = 5; n <= 8; ++n) {
      if (Asset<AudioClip> pop = Resources::Load<AudioClip>("Sounds/Exhaust/" + std::to_string(n))) {
        settings->exhaustFlameClips.push_back(pop);
      }
    }
    settings->contactParticles = Resources::Load<Template>("KVD Assets/Sparks");
    settings->stratchParticles = Resources::Load<Template>("KVD Assets/Scratches");
    return settings;
  });
  Resources::Register<PhysicsMaterial>("PhysicMaterials/OffRoadTyres", [] {
    auto road = MakeAsset<PhysicsMaterial>();
    road->name = "OffRoadTyres";
    return road;
  });
  // The row order is significant: row 0 is the ordinary ground and names no material, row 1 is for
  // off-road tyres. The number of rows also sets how many smoke systems AddSmokeAndFlames gives
  // each wheel, two with this table.
  Resources::Register<KVD_GroundMaterials>("KVD Assets/KVD_GroundMaterials", [] {
    auto grounds = MakeAsset<KVD_GroundMaterials>();
    grounds->frictions.push_back({.groundSound = EngineSound::Skid()});
    // The roads as an off-road car's tyres take them: they pull away harder.
    grounds->frictions.push_back({.groundMaterial = Resources::Load<PhysicsMaterial>("PhysicMaterials/OffRoadTyres"),
                                  .forwardStiffness = 1.2f,
                                  .groundSound = EngineSound::Skid()});
    return grounds;
  });
  Resources::Register<Material>("Cars/Shared/Exteriors/glass",
                                [] { return Material::Glossy(Color::Hex(0x1b2630, 0.82f), 0.1f, 0.95f); });
  Resources::Register<Material>("Cars/Shared/Exteriors/trim", [] { return Material::Lit(Color::Hex(0x26282c)); });
  Resources::Register<Material>("Cars/Shared/Exteriors/chrome",
                                [] { return Material::Glossy(Color::Hex(0xc9ced4), 1, 0.85f); });
  Resources::Register<Material>("Cars/Shared/Exteriors/plate", [] { return Material::Lit(Color::Hex(0xf2f2ee)); });
  // Dark grey trim that still reads as a dashboard and seats in the shade of the cabin, not as a black slab.
  Resources::Register<Material>("Cars/Shared/Interiors/0", [] { return Material::Lit(Color::Hex(0x6a6e75)); });
  Resources::Register<Material>("Cars/Shared/Interiors/guage", [] {
    Asset<Material> face = Material::Unlit(colors::kWhite);
    face->name = "guage";  // the body controller tints the faces it finds by this name
    return face;
  });
  Resources::Register<Material>("Cars/Shared/Wheels/tyre", [] { return Material::Lit(Color::Hex(0x1e1f21)); });
  Resources::Register<Material>("Cars/Shared/Wheels/caliper", [] { return Material::Lit(Color::Hex(0xd0262f)); });
  Resources::Register<Material>("Cars/Shared/Wheels/rim",
                                [] { return Material::Glossy(Color::Hex(0xb8bdc4), 0.9f, 0.75f); });
  // The detailed wheel is for the cockpit, the simpler one for the model seen from outside.
  Resources::Register<Mesh>("Meshes/Cars/SteeringWheel", [] { return SteeringWheelMesh(true); });
  Resources::Register<Mesh>("Meshes/Cars/SteeringWheelLow", [] { return SteeringWheelMesh(false); });
  AddMapMarkerTemplate();
}

}  // namespace

// Builds a complete car under an empty root. The controller is returned still disabled, as the rig
// left it, so the caller can place the car before enabling it. The component belongs to `root`,
// and the reference is good only as long as that object lives.
KVD_CarControllerV3& BuildCar(SceneObject& root, const CarSpec& spec) {
  KVD_CarControllerV3& car = BuildCarRig(root, spec);
  AddBody(root, spec, car);
  AddParkingSensor(root, spec, car);
  root.Add<TrailerConnect>();
  return car;
}

// Registers all car content, to be called before anything loads a car by path. The callbacks build
// from the catalogue on demand, so the registration itself creates no car.
void AddCarTemplates() {
  AddSharedAssets();
  AddNetworkCarOverlay();
  AddTrailerTemplates();
  for (const CarSpec* each : EveryCarSpec()) {
    // The callbacks below capture this reference and run after the loop is over. They refer to the
    // catalogue entry itself, not to the loop variable, so the entries must stay in place for as
    // long as the resources are used.
    const CarSpec& spec = *each;
    const std::string meshes = "Meshes/Cars/" + spec.id + "/";
    Resources::Register<Mesh>(meshes + "Body", [&spec] { return BodyMesh(spec, true); });
    Resources::Register<Mesh>(meshes + "BodyFar", [&spec] { return BodyMesh(spec, false); });
    // The second argument is the side, -1 for left and 1 for right, and the last one chooses the
    // detailed mesh over the far one.
    Resources::Register<Mesh>(meshes + "WheelL", [&spec] { return WheelMesh(spec, -1, true); });
    Resources::Register<Mesh>(meshes + "WheelR", [&spec] { return WheelMesh(spec, 1, true); });
    Resources::Register<Mesh>(meshes + "WheelFarL", [&spec] { return WheelMesh(spec, -1, false); });
    Resources::Register<Mesh>(meshes + "WheelFarR", [&spec] { return WheelMesh(spec, 1, false); });
    Resources::Register<Mesh>(meshes + "Cockpit", [&spec] { return CockpitMesh(spec); });
    // This is the stock paint: BodyMaterials loads it for every body, and PaintedPicture compares
    // the player's colour with it.
    Resources::Register<Material>("Cars/" + spec.id + "/Normal renkler/0",
                                  [&spec] { return Material::CarPaint(spec.paint, 0.35f, 0.88f); });
    // A two-tone model's roof or bonnet: near black over a light body, pale over a dark one.
    if (HasTwoToneRoof(spec) || HasTwoToneBonnet(spec)) {
      Resources::Register<Material>("Cars/" + spec.id + "/Normal renkler/1", [&spec] {
        // Lightness is the plain mean of the three channels. A body of 0.9, 0.9, 0.84 gives 0.88
        // and a near-black second colour; one of 0.6, 0.05, 0.04 gives 0.23 and a pale one.
        const float light = (spec.paint.r + spec.paint.g + spec.paint.b) / 3;
        return Material::CarPaint(light > 0.4f ? Color::Hex(0x17191d) : Color::Hex(0xd8d4cc), 0.35f, 0.88f);
      });
    }
    Resources::RegisterTemplate("Cars/" + spec.id, [&spec](SceneObject& root) { BuildCar(root, spec); });
  }
}

}  // namespace zt::cars
