/*
 * Fits a car with its rear-view cameras, exhaust effects and ground shadow, placing and sizing
 * them from the car's spec and body shape. RegisterMirrorPictures ties the two names in
 * kMirrorPictures to render textures, and AddMirrors later loads them by those names as camera
 * targets, so registration comes first. The mirrors, smoke, flame, flame light and projected
 * shadow start switched off, the flare starts at zero brightness, and the flat shadow shows from
 * the start. Textures and materials of the shadow are static and shared between cars, while its
 * mesh is built per call.
 */
#include "content/cars/car_effects.h"

#include "content/cars/car_body.h"
#include "content/cars/car_catalogue.h"
#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/painter.h"
#include "engine/render/particles.h"
#include "engine/render/projector.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/resources/resources.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"
#include "game/vehicle/kvd_exhaust.h"
#include "game/vehicle/kvd_light.h"
#include "game/vehicle/kvd_mirror.h"

namespace zt::cars {
namespace {

/// Pixels of the mirrors' pictures: small, since the screen shows them small.
constexpr int kRearSize[] = {252, 88};
constexpr int kWingSize[] = {124, 88};

/// A mirror shows the picture of the frame before, so that the screen never waits for the mirror's own drawing.
Asset<RenderTexture> MirrorPicture(const int (&size)[2], const char* name) {
  Asset<RenderTexture> picture = MakeAsset<RenderTexture>(size[0], size[1], name);
  picture->showsLastFrame = true;
  return picture;
}

}  // namespace

// Index 0 is the wide rear picture and index 1 the narrower wing one, the same numbers AddMirrors
// passes as `picture`; swapping them here alone would stretch both views.
void RegisterMirrorPictures() {
  Resources::Register<RenderTexture>(kMirrorPictures[0], [] { return MirrorPicture(kRearSize, "RearMirror"); });
  Resources::Register<RenderTexture>(kMirrorPictures[1], [] { return MirrorPicture(kWingSize, "WingMirror"); });
}

namespace {

// Angles are in degrees and `at` is in the chassis' space. A yaw of 180 looks straight back, and
// the fixed pitch of 2 tips the view slightly down to the road.
void AddMirrorCamera(SceneObject& mirrors, std::string name, Vec3 at, float yaw, float fieldOfView, int picture) {
  SceneObject& object = mirrors.AddChild(std::move(name), at, Euler(2, yaw, 0));
  Camera& camera = object.Add<Camera>();
  camera.fieldOfView = fieldOfView;
  camera.nearClip = 0.1f;
  camera.farClip = 160;  // the fog hides what lies further behind
  // The guide arrow floats behind the car for the driving camera; the mirrors must not see it.
  camera.cullingMask = kAllLayers & ~MaskOf(layer::kMiniMap, layer::kMainMap, layer::kUi);
  // Loaded by name, so the mirrors of different cars draw into the same picture.
  camera.target = Resources::Load<RenderTexture>(kMirrorPictures[picture]);
  object.Add<KVD_Mirror>().cam = camera;
  object.SetActive(false);
}

}  // namespace

// The order of the two calls sets the child indices that kMirrorPictures relies on. The wing
// camera sits on the left, at negative x, and its yaw of 196 turns it 16 degrees outward from
// straight back. With a width of 1.8 it stands at x = -1.02, which is 0.12 outside the body.
void AddMirrors(SceneObject& chassis, const CarSpec& spec) {
  const BodyShape shape = ShapeOf(spec);
  SceneObject& mirrors = chassis.AddChild("Mirrors");
  AddMirrorCamera(mirrors, "RearView", {0, shape.deckY + 0.25f, -spec.length / 2 - 0.15f}, 180, 34, 0);
  AddMirrorCamera(mirrors, "WingMirror", {-spec.width / 2 - 0.12f, shape.beltY + 0.08f, shape.zA + 0.1f}, 196, 30, 1);
}

void AddExhaust(SceneObject& root, const CarSpec& spec) {
  // Turned by 180 degrees, the pipe's own +z points behind the car, so the children's positive z
  // offsets below lie further out along the flame.
  SceneObject& pipe = root.AddChild(
      "Exhaust", Vec3(-spec.width * 0.28f, spec.clearance + 0.05f, -spec.length / 2 - 0.08f), Euler(-8, 180, 0));
  ParticleSystem& smoke = pipe.Add<ParticleSystem>(ParticleSettings{.rate = 5,
                                                                    .maxParticles = 40,
                                                                    .area = Vec3(0.05f),
                                                                    .spread = 12,
                                                                    .speed = 0.5f,
                                                                    .lifetime = 1.1f,
                                                                    .acceleration = {0, 0.25f, 0},
                                                                    .startColor = Color{0.72f, 0.72f, 0.74f, 0.22f},
                                                                    .startSize = 0.25f,
                                                                    .growth = 3.5f});
  smoke.castShadows = false;
  smoke.emissionEnabled = false;
  SceneObject& fire = pipe.AddChild("Flame");
  // Flame particles live in the pipe's space and so keep up with a moving car. At 70 a second for
  // 0.1 s about 7 are alive at once, well under the cap of 24.
  ParticleSystem& flame = fire.Add<ParticleSystem>(ParticleSettings{.rate = 70,
                                                                    .maxParticles = 24,
                                                                    .spread = 8,
                                                                    .speed = 3.5f,
                                                                    .lifetime = 0.1f,
                                                                    .worldSpace = false,
                                                                    .startColor = Color::Hex(0xFF7A1A),
                                                                    .endTint = Color{1, 0.35f, 0.1f, 0},
                                                                    .startSize = 0.16f,
                                                                    .growth = 0.5f});
  flame.castShadows = false;
  flame.emissionEnabled = false;
  Light& glow = fire.AddChild("FlameLight", Vec3(0, 0, 0.3f)).Add<Light>(LightKind::Point, Color::Hex(0xFF7A1A), 0);
  glow.range = 3;
  glow.shadows = false;
  glow.SetEnabled(false);
  glow.Object().Add<IgnoreTrafficCarsLight>();
  // Holds the flame, its light and its flare together, so one component can drive all three.
  KVD_Exhaust& exhaust = pipe.Add<KVD_Exhaust>();
  exhaust.flame = flame;
  exhaust.flameLight = glow;
  LensFlare& flare = fire.AddChild("FlameFlare", Vec3(0, 0, 0.15f)).Add<LensFlare>();
  flare.brightness = 0;  // Until a flame burns.
  exhaust.lensFlare = flare;
  exhaust.flareBrightness = 3;
  exhaust.flameColor = Color::Hex(0xFF7A1A);
  exhaust.boostFlameColor = Color::Hex(0x7FC8FF);
}

void AddBlobShadow(SceneObject& root, const CarSpec& spec) {
  static const Asset<Texture> blob = Texture::Painted(64, 64, [](Painter& p) {
    p.Rectangle({0, 0, 64, 64}, 30).Fill(Brush::Radial({32, 32}, 34, Color(0, 0, 0, 0.55f), Color(0, 0, 0, 0)));
  });
  static const Asset<Material> shade = [] {
    Asset<Material> material = Material::Transparent(colors::kWhite, blob);
    material->name = "CarShadow";
    return material;
  }();
  // Drawn in its own xy plane; turned flat by the constraint.
  MeshBuilder mesh;
  // Both factors apply to the full size and give half extents, so the blob reaches past the body:
  // a 1.8 by 4.2 car gets 1.116 and 2.436, about 0.22 beyond each side and 0.34 beyond each end.
  const float halfWidth = spec.width * 0.62f;
  const float halfLength = spec.length * 0.58f;
  mesh.Quad({-halfWidth, -halfLength, 0}, {-halfWidth, halfLength, 0}, {halfWidth, halfLength, 0},
            {halfWidth, -halfLength, 0});
  // The pitch of 90 lays the quad's y along the car's length. The 0.03 lift keeps it from
  // flickering against the road surface.
  SceneObject& shadow = root.AddChild("groundRay", Vec3(0, 0.03f, 0), Euler(90, 0, 0));
  MeshRenderer& renderer = shadow.Add<MeshRenderer>(mesh.Build(spec.id + " shadow"), shade);
  renderer.castShadows = false;
  renderer.receiveShadows = false;
  shadow.Add<KVD_ShadowRotConst>();

  // The same soft shadow cast from above onto whatever lies under the car, for ground that is not flat. Off until
  // the scene's shadow switch asks for it.
  static const Asset<Material> cast = [] {
    Asset<Material> material = Material::Transparent(colors::kWhite);
    material->name = "CarShadowProjected";
    material->SetTexture("_ShadowTex", blob);
    return material;
  }();
  SceneObject& projected = root.AddChild("BlobShadowProjector", Vec3(0, 2, 0), Euler(90, 0, 0));
  Projector& projector = projected.Add<Projector>();
  projector.material = cast;
  // The size is half the length and the aspect is width over length, so the projection covers the
  // same footprint as the quad: 2.436 × 0.458 gives back the half width of 1.116.
  projector.orthographicSize = halfLength;
  projector.aspectRatio = halfWidth / halfLength;
  // From 2 above the root, a reach of 3 ends 1 below it, enough for ground that drops away under
  // the car.
  projector.farClip = 3;
  // The car's own body and wheels lie between the projector and the ground and would otherwise be
  // darkened too.
  projector.ignoredLayers = MaskOf(layer::kCar) | MaskOf(layer::kWheel) | MaskOf(layer::kCars);
  projected.SetActive(false);
}

}  // namespace zt::cars
