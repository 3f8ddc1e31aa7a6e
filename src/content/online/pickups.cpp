/*
 * Builds the cash packages that lie on the streets of an online room's city, and the screen parts
 * shown when one is won. AddPickups makes one manager, then gives each city an inactive subtree of
 * street slots and packages, filed in the manager under the city's name. The two subtrees repeat
 * the same view ids, so they must not be active together. One UI system, on the manager's object,
 * serves both cities with the confetti pool, the cash sound and the gift panel.
 */
#include "content/online/pickups.h"

#include "content/cities/road_network.h"
#include "content/kit/kit.h"
#include "content/online/mission_places.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/particles.h"
#include "engine/render/renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/text.h"
#include "game/online/freeroam/pickup_item_ui_system.h"
#include "game/online/freeroam/pickup_items.h"
#include "game/ui/widgets/lang_text.h"
#include "platform/realtime/network_views.h"
#include "platform/ui_effects/ui_gradient.h"

namespace zt {

namespace {

constexpr int kSlots = 18;     ///< Street places per city, more than packages, so that a package moves on.
constexpr int kPackages = 6;   ///< Packages per city.
// AddPackage adds the package's index to this. The quest timer in quest_areas.cpp takes 330, so
// more than 30 packages would run into its id.
constexpr int kFirstViewId = 300;  ///< The packages' scene views: 300 to 305, the same in both cities.
constexpr int kConfetti = 4;   ///< Bursts that can show at once.

/// The roads a package may lie on: open streets and avenues, out of the tunnels.
std::vector<int> PackageRoads(const RoadNetwork& city) {
  std::vector<int> roads;
  for (int i = 0; i < static_cast<int>(city.roads.size()); ++i) {
    const Road& road = city.roads[i];
    if (road.tunnel || (road.kind != RoadKind::Street && road.kind != RoadKind::Avenue)) continue;
    roads.push_back(i);
  }
  return roads;
}

// Built on the first call and shared by every package after that. The ribbon is 1.46 across on a
// box of 1.4, so it stands 0.03 out of each face instead of lying in the same plane.
Asset<Mesh> GiftMesh() {
  static Asset<Mesh> mesh = [] {
    MeshBuilder builder;
    builder.SetColor(Color::Hex(0x2FB36A)).BevelledBox({0, 0.7f, 0}, {1.4f, 1.4f, 1.4f}, 0.08f);
    // The ribbon both ways round, and its bow.
    builder.SetColor(kit::palette::kAccent)
        .Box({0, 0.7f, 0}, {1.46f, 1.46f, 0.3f})
        .Box({0, 0.7f, 0}, {0.3f, 1.46f, 1.46f})
        .Box({-0.22f, 1.52f, 0}, {0.36f, 0.2f, 0.22f}, Euler({0, 0, 25}))
        .Box({0.22f, 1.52f, 0}, {0.36f, 0.2f, 0.22f}, Euler({0, 0, -25}));
    return builder.Build("PickupGift");
  }();
  return mesh;
}

void AddPackage(SceneObject& parent, int index) {
  SceneObject& package = parent.AddChild("Package_" + std::to_string(index));
  package.Add<realtime::NetworkView>().SetSceneViewId(kFirstViewId + index);
  package.Add<PickupItemSpawn>();
  PickupItemRelay& relay = package.Add<PickupItemRelay>();
  relay.view = package.Get<realtime::NetworkView>();

  // The gift is a child of its own, so that it can be switched off while the network view and the
  // relay on the package stay active.
  SceneObject& gift = package.AddChild("Gift");
  gift.SetLayer(layer::kIgnoreRaycast);
  // The trigger is 3 wide and reaches from the ground to 3 up, well past the 1.4 box, so a car
  // need not hit the gift squarely.
  gift.Add<BoxCollider>(Vec3(3, 3, 3), Vec3(0, 1.5f, 0)).SetTrigger(true);
  gift.Add<PickupItemTrigger>().pickupItemInfo = {PickupItemType::Cash, 0};
  AddMesh(gift, "Box", GiftMesh(), Material::VertexColored());
  AddBeacon(gift, kit::palette::kCash, 1.6f, 10);
  relay.itemChildObject = gift;
  // Only a point above the package, beside the gift rather than under it; the particle systems
  // themselves are in the pool that AddConfetti makes.
  relay.confettiEffect = package.AddChild("Confetti", Vec3(0, 1.6f, 0));
}

void AddCity(PickupItemManager& manager, SceneObject& services, const RoadNetwork& city) {
  SceneObject& root = services.AddChild("Pickups_" + city.name);
  SceneObject& slots = root.AddChild("SpawnPoints");
  const std::vector<int> roads = PackageRoads(city);
  // Spreads the slots over the whole list: 100 roads give a step of 5 and the roads 3, 8, 13 up to
  // 88. Under 18 roads the step stays 1 and the modulo wraps, so some roads are used again. With
  // no roads the loop's test stops it before the modulo divides by zero.
  const int step = std::max(1, static_cast<int>(roads.size()) / kSlots);
  for (int i = 0; i < kSlots && !roads.empty(); ++i) {
    const Spot spot = KerbSpot(city, roads.at((3 + i * step) % static_cast<int>(roads.size())), 0.4f);
    slots.AddChild("SpawnPoint_" + std::to_string(i), spot.position, spot.Rotation()).Add<SpawnPointPickupItem>();
  }
  SceneObject& packages = root.AddChild("Packages");
  for (int i = 0; i < kPackages; ++i) AddPackage(packages, i);
  root.SetActive(false);
  manager.cities[city.name] = Ref<SceneObject>(&root);
}

void AddConfetti(PickupItemUISystem& ui, SceneObject& services) {
  SceneObject& pool = services.AddChild("PickupConfetti");
  ParticleSettings burst;
  burst.rate = 0;
  burst.burst = 90;
  burst.loop = false;
  burst.duration = 0.1f;
  // Switching a burst on does not start it; it has to be played as well.
  burst.playOnEnable = false;
  burst.spread = 70;
  burst.speed = 7;
  burst.lifetime = 1;
  burst.acceleration = {0, -9, 0};
  burst.startSize = 0.18f;
  burst.spin = 360;
  burst.palette = {kit::palette::kAccent, kit::palette::kCash, Color::Hex(0x4DA3FF), Color::Hex(0xFF5C8A)};
  for (int i = 0; i < kConfetti; ++i) {
    // Bursts upwards: the system's +z turned to the sky.
    SceneObject& confetti = pool.AddChild("Confetti_" + std::to_string(i), Vec3(), Euler({-90, 0, 0}));
    confetti.Add<ParticleSystem>(burst);
    confetti.SetActive(false);
    ui.confetti.push_back(Ref<SceneObject>(&confetti));
  }
  // The sound sits on the pool, which stays active, so switching a burst off does not cut it
  // short.
  ui.audioSource = pool.Add<AudioSource>();
  ui.audioSource->SetClip(Resources::Load<AudioClip>("Audios/CashCount"));
}

/// The gift panel at the top of the drive: a gift, its caption and the cash won, revealed left to right.
void AddGiftPanel(PickupItemUISystem& ui, SceneObject& canvas) {
  kit::Node panel = kit::Panel(canvas, "PickupGiftPanel", kit::Flow::Row, {720, 150});
  // Over the middle of the drive, clear of the switches along the top and the own car's name plate.
  panel.Place({0.5f, 0.5f}, {0, 60});
  ui.uiPanel = panel.object;
  ui.canvas = panel.object.GetOrAdd<CanvasGroup>();
  kit::Node icon = kit::Icon(panel, kit::icons::kGift, 84, kit::palette::kAccent);
  icon.Width(110);
  kit::Node words = kit::Group(panel, "Words", kit::Flow::Column, 4);
  words.Grow();
  kit::Node caption = kit::Label(words, "GIFT PACKAGE", kit::metrics::kSmallSize, kit::palette::kTextMuted);
  kit::Node amount = kit::Group(words, "Amount", kit::Flow::Row, 12);
  kit::Icon(amount, kit::icons::kCash, 48, kit::palette::kCash).Width(56);
  kit::Node value = kit::Value(amount, "AmountText", "", kit::metrics::kTitleSize, kit::palette::kCash);
  value.Grow();
  // The amount is written by code, so the translation must leave this text alone.
  if (Ref<LangText> lang = value.object.Get<LangText>()) lang->ignore = true;
  ui.amountText = value.object.Get<Text>();
  // The amount's whole row is one entry, so its cash icon and its number are revealed together.
  for (const kit::Node* node : {&icon, &caption, &amount}) ui.uis.push_back(node->object.GetOrAdd<UiReveal>());
  panel.object.SetActive(false);
}

}  // namespace

void AddPickups(SceneObject& services, SceneObject& canvas) {
  SceneObject& object = services.AddChild("PickupItemManager");
  PickupItemManager& manager = object.Add<PickupItemManager>();
  // The networks are temporaries that end with this loop, so nothing that AddCity builds may keep
  // a reference to them.
  for (const RoadNetwork& city : {MakeBigCity(), MakeOceanCity()}) AddCity(manager, services, city);
  PickupItemUISystem& ui = object.Add<PickupItemUISystem>();
  AddConfetti(ui, services);
  AddGiftPanel(ui, canvas);
}

}  // namespace zt
