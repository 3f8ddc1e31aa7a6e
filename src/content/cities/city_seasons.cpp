/*
 * Builds a city's winter and Halloween decorations: snowmen to find, a festival square with
 * strings of bulbs, and pumpkins along the parks. AddSeasons creates a parent for each season,
 * switched off, lets the helpers fill it, and then hands both to SeasonalDecorations. The helpers
 * get their places from LotsOf, which picks the lots, and AroundLot, which walks their edges.
 * AddSeasonalTemplates has to run before AddSeasons, because the pumpkins load the template it
 * registers.
 */
#include <cmath>

#include "content/cities/city_parts.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "game/world/seasonal_events.h"
#include "game/world/world_utilities.h"
#include "platform/synth/tones.h"

namespace zt {

namespace {

constexpr float kSlab = 0.15f;  ///< The pavement's height over the road.

// A lot's second coordinate is the world's z.
Vec3 OnPavement(Vec2 xz) { return {xz.x, kSlab, xz.y}; }

/// Points every `step` metres around a lot, `inset` metres inside its kerb.
std::vector<Vec3> AroundLot(const Lot& lot, float inset, float step) {
  // The lot must be wider and deeper than twice the inset, otherwise the corners change places.
  const Vec2 a = lot.min + Vec2(inset), b = lot.max - Vec2(inset);
  // The first corner is repeated at the end, so that the fourth side closes the loop.
  const Vec2 corners[] = {a, {b.x, a.y}, b, {a.x, b.y}, a};
  std::vector<Vec3> points;
  for (int side = 0; side < 4; ++side) {
    const Vec2 from = corners[side], to = corners[side + 1];
    const float length = Length(to - from);
    // Spacing starts afresh at each corner, and a side leaves its end to the next one, so no
    // corner comes twice. With an inset of 2 and a step of 14, a lot of 40 by 30 gives 3 + 2 + 3 +
    // 2 = 10 points. The step must be above zero.
    for (float t = 0; t < length; t += step) points.push_back(OnPavement(Lerp(from, to, t / length)));
  }
  return points;
}

/// The lots of a district, largest first.
std::vector<const Lot*> LotsOf(const RoadNetwork& network, District district) {
  // The pointers lead into `network.lots`, so they hold only as long as that list is not changed.
  std::vector<const Lot*> found;
  for (const Lot& lot : network.lots) {
    if (lot.district == district) found.push_back(&lot);
  }
  // The stable sort leaves lots of equal size in the network's order, so the same city always gets
  // the same decorations.
  std::stable_sort(found.begin(), found.end(), [](const Lot* x, const Lot* y) {
    return (x->max - x->min).x * (x->max - x->min).y > (y->max - y->min).x * (y->max - y->min).y;
  });
  return found;
}

// The mesh is built on the first call and then shared by all snowmen.
Asset<Mesh> SnowmanMesh() {
  static Asset<Mesh> mesh = [] {
    MeshBuilder builder;
    builder.SetColor(Color::Hex(0xF4F7FB)).Sphere({0, 0.45f, 0}, 0.5f, 10).Sphere({0, 1.15f, 0}, 0.36f, 10);
    builder.Sphere({0, 1.7f, 0}, 0.25f, 10);
    builder.SetColor(Color::Hex(0xF08A24)).Cone({0, 1.7f, 0.2f}, {0, 1.7f, 0.48f}, 0.05f, 0, 6);
    builder.SetColor(Color::Hex(0x202226))
        .Cylinder({0, 1.9f, 0}, {0, 2.2f, 0}, 0.17f, 10)
        .Cylinder({0, 1.88f, 0}, {0, 1.92f, 0}, 0.27f, 10);
    builder.SetColor(Color::Hex(0xC8333A)).Cylinder({0, 1.42f, 0}, {0, 1.52f, 0}, 0.3f, 10);
    return builder.Build("Snowman");
  }();
  return mesh;
}

/// The ten snowmen of the hunt along the parks' paths; which of them show is the hunt's own rule.
void AddSnowmen(CityContext& city, SceneObject& winter) {
  SceneObject& holder = winter.AddChild("Snowmen");
  std::vector<Vec3> spots;
  for (const Lot* lot : LotsOf(city.network, District::Park)) {
    for (const Vec3& point : AroundLot(*lot, 2.2f, 37)) spots.push_back(point);
  }
  // A city without parks keeps the empty holder, and the remainder below never divides by zero.
  if (spots.empty()) return;
  const Asset<Material> snow = Material::VertexColored();
  for (int id = 1; id <= 10; ++id) {
    // Steps of seven spread the snowmen over the parks instead of lining them up. With 25 spots
    // the first five take 0, 7, 14, 21 and 3. All ten differ if there are at least ten spots and
    // their number is not a multiple of seven.
    const Vec3 at = spots.at(static_cast<size_t>((id - 1) * 7) % spots.size());
    SceneObject& snowman = holder.AddChild("Snowman" + std::to_string(id), at, Euler(0, 36.0f * id, 0));
    snowman.SetLayer(layer::kIgnoreRaycast);
    // The box is shifted up by half its height, so it stands on the pavement with the snowman.
    snowman.Add<BoxCollider>(Vec3(1.4f, 2.4f, 1.4f), Vec3(0, 1.2f, 0)).SetTrigger(true);
    // A found snowman goes for good, and lets go of its mesh.
    AddMesh(snowman, "Body", SnowmanMesh(), snow).Object().Add<MeshFilterDestroy>();
    snowman.Add<FindCarController>().snowID = id;
  }
}

/// Strings of bulbs around the busiest square, lit while the player is in it, and a gate that sparkles.
void AddFestival(CityContext& city, SceneObject& winter) {
  // The largest park is used, or the largest lot of the centre if there is no park. Without
  // either, the city has no festival.
  std::vector<const Lot*> squares = LotsOf(city.network, District::Park);
  if (squares.empty()) squares = LotsOf(city.network, District::Centre);
  if (squares.empty()) return;
  const Lot& lot = *squares.front();
  SceneObject& festival = winter.AddChild("Festival");
  const Vec2 c = (lot.min + lot.max) * 0.5f, size = lot.max - lot.min;
  SceneObject& area = festival.AddChild("FestivalArea", OnPavement(c) + Vec3(0, 4, 0));
  area.SetLayer(layer::kIgnoreRaycast);
  // The area reaches 12 m beyond the lot on each side, so the bulbs light up before the player is
  // among the poles. It is 8 m high and centred 4 m up, which puts its floor on the pavement.
  area.Add<BoxCollider>(Vec3(size.x + 24, 8, size.y + 24)).SetTrigger(true);
  CityPointLightTrigger& trigger = area.Add<CityPointLightTrigger>();

  // Poles along the kerb carry the strings; the bulbs, one glowing mesh for each colour, show only while lit.
  MeshBuilder poles;
  poles.SetColor(Color::Hex(0x2B2E33));
  const std::vector<Vec3> posts = AroundLot(lot, 0.8f, 12);
  const Color warm[] = {Color::Hex(0xFFD27A), Color::Hex(0xFF6B5A), Color::Hex(0x7AD8FF), Color::Hex(0x9CFF8A)};
  MeshBuilder bulbs[4];
  for (size_t i = 0; i < posts.size(); ++i) {
    poles.Cylinder(posts[i], posts[i] + Vec3(0, 4.2f, 0), 0.06f, 6, Caps::Open);
    // The remainder joins the last post to the first, closing the ring.
    const Vec3 a = posts[i] + Vec3(0, 4.1f, 0), b = posts[(i + 1) % posts.size()] + Vec3(0, 4.1f, 0);
    for (int k = 1; k < 8; ++k) {
      const float t = k / 8.0f;
      // A parabola that is zero at the posts and deepest halfway: at t = 0.5 it gives 0.9 * 4 *
      // 0.25 = 0.9 m.
      const Vec3 sag = Lerp(a, b, t) - Vec3(0, 0.9f * 4 * t * (1 - t), 0);
      // Adding the post's index shifts the order of colours from one string to the next. The
      // colours are kept in separate meshes because each has its own glowing material.
      bulbs[(i + k) % 4].SetColor(warm[(i + k) % 4]).Sphere(sag, 0.14f, 5, Shading::Flat);
    }
  }
  AddMesh(festival, "Poles", poles.Build("FestivalPoles"), Material::Lit(Color::Hex(0x2B2E33)));
  SceneObject& lights = festival.AddChild("StringLights");
  for (int c = 0; c < 4; ++c) {
    AddMesh(lights, "Bulbs" + std::to_string(c), bulbs[c].Build("FestivalBulbs"), Material::Emissive(warm[c], warm[c]))
        .castShadows = false;
  }
  // The bulbs start dark, and the trigger gets their common parent, so one switch covers all four
  // colours.
  lights.SetActive(false);
  trigger.lights.push_back(lights);

  // The gate on the square's south side, its sparkles flashing five times a second.
  const Vec3 gateAt = OnPavement({c.x, lot.min.y + 1.2f});
  SceneObject& gate = festival.AddChild("FestivalGate", gateAt);
  MeshBuilder arch;
  arch.SetColor(Color::Hex(0xC8333A))
      .Box({-3, 2.5f, 0}, {0.35f, 5, 0.35f})
      .Box({3, 2.5f, 0}, {0.35f, 5, 0.35f})
      .Box({0, 5.2f, 0}, {6.8f, 0.5f, 0.4f});
  AddMesh(gate, "Arch", arch.Build("FestivalArch"), Material::Lit(Color::Hex(0xC8333A)));
  MeshBuilder stars;
  stars.SetColor(Color(1, 1, 1));
  // Thirteen stars half a metre apart span the arch from -3 to 3, with every other one 0.25 m
  // higher.
  for (int k = 0; k < 13; ++k) stars.Sphere({-3 + 0.5f * k, 5.7f + 0.25f * (k % 2), 0.1f}, 0.2f, 4, Shading::Flat);
  SceneObject& sparkle = gate.AddChild("Sparkles");
  AddMesh(sparkle, "Stars", stars.Build("FestivalSparkles"), Material::Emissive(Color(1, 1, 1), Color(1, 0.9f, 0.5f)))
      .castShadows = false;
  gate.Add<FestivalNightGateParticle>().particleObject = sparkle;
}

// Built once and shared, as the snowman's mesh is.
Asset<Mesh> PumpkinMesh() {
  static Asset<Mesh> mesh = [] {
    MeshBuilder builder;
    builder.SetColor(Color::Hex(0xF07A1A));
    for (int k = 0; k < 6; ++k) {
      const float a = k * 60.0f * kDegToRad;
      // Six balls of radius 0.3 stand only 0.12 m from the middle, so they melt into one body with
      // ribs.
      builder.Sphere({0.12f * std::cos(a), 0.32f, 0.12f * std::sin(a)}, 0.3f, 8);
    }
    builder.SetColor(Color::Hex(0x3C7A2A)).Cylinder({0, 0.58f, 0}, {0.03f, 0.72f, 0}, 0.05f, 6);
    return builder.Build("Pumpkin");
  }();
  return mesh;
}

// Fills in one pumpkin whenever the template is used. The trigger and PumpkinCollide sit together
// on a child, apart from the visible body.
void BuildPumpkin(SceneObject& root) {
  AddMesh(root, "Pumpkin", PumpkinMesh(), Material::VertexColored());
  SceneObject& trigger = root.AddChild("Trigger", Vec3(0, 0.5f, 0));
  trigger.SetLayer(layer::kIgnoreRaycast);
  trigger.Add<SphereCollider>(0.9f).SetTrigger(true);
  trigger.Add<PumpkinCollide>();
}

Asset<AudioClip> CollectSound() {
  return MakeAsset<AudioClip>("PumpkinCollect", 0.5f, [](std::span<float> samples) {
    // MIDI notes 67, 71 and 74 are G, B and D, a rising major chord. Each starts 0.08 s after the
    // one before and lasts 0.2 s, so the last ends at 0.36 s, inside the clip's half second.
    for (auto [start, note] : {std::pair{0.0f, 67.0f}, std::pair{0.08f, 71.0f}, std::pair{0.16f, 74.0f}}) {
      synth::Add(samples, {.start = start,
                           .length = 0.2f,
                           .frequency = synth::Midi(note),
                           .volume = 0.1f,
                           .wave = synth::Wave::Triangle,
                           .envelope = {.attack = 0.01f, .decay = 0.1f, .sustain = 0.3f, .release = 0.08f}});
    }
  });
}

/// Pumpkins that keep turning up along the parks' paths.
void AddPumpkins(CityContext& city, SceneObject& halloween) {
  SceneObject& holder = halloween.AddChild("Pumpkins");
  PumpkinSystemController& pumpkins = holder.Add<PumpkinSystemController>();
  holder.Add<AudioSource>().SetClip(CollectSound());
  // The path must match the one in AddSeasonalTemplates letter for letter.
  pumpkins.prefab = Resources::Load<Template>("Prefabs/Seasonal/Pumpkin");
  pumpkins.pumpkinParent = holder.AddChild("Standing");
  SceneObject& path = holder.AddChild("Path");
  int node = 0;
  for (const Lot* lot : LotsOf(city.network, District::Park)) {
    // The numbers start at 1 and run on from lot to lot, so each node has its own name and the
    // largest park comes first.
    for (const Vec3& point : AroundLot(*lot, 2.0f, 14)) path.AddChild("Node" + std::to_string(++node), point);
  }
  pumpkins.pathParent = path;
}

}  // namespace

void AddSeasonalTemplates() { Resources::RegisterTemplate("Prefabs/Seasonal/Pumpkin", BuildPumpkin); }

// The order matters: the decorations must exist before the search at the end can find them by
// path.
void AddSeasons(CityContext& city) {
  SceneObject& seasons = city.root.AddChild("Seasons");
  SeasonalDecorations& calendar = seasons.Add<SeasonalDecorations>();
  SceneObject& winter = seasons.AddChild("Winter");
  // Switched off before it is filled, so nothing of the season shows until it is turned on.
  winter.SetActive(false);
  AddSnowmen(city, winter);
  AddFestival(city, winter);
  SceneObject& halloween = seasons.AddChild("Halloween");
  halloween.SetActive(false);
  AddPumpkins(city, halloween);
  calendar.winter = winter;
  calendar.halloween = halloween;
  // The hunts are the player's own: in a shared room their pieces are taken away.
  MultiObjectDestroy& offlineOnly = seasons.Add<MultiObjectDestroy>();
  // The paths repeat the names given in AddSnowmen and AddPumpkins, so renaming a holder there
  // means changing it here. The festival is not listed and stays in shared rooms.
  for (const char* path : {"Winter/Snowmen", "Halloween/Pumpkins"}) {
    if (Ref<SceneObject> pieces = seasons.Find(path)) offlineOnly.Container.push_back(pieces);
  }
}

}  // namespace zt
