#include "content/online/speed_traps.h"

#include <algorithm>

#include "content/cars/car_catalogue.h"
#include "content/cars/car_templates.h"
#include "content/cities/road_network.h"
#include "content/kit/kit.h"
#include "content/online/mission_places.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/renderer.h"
#include "engine/render/world_text.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/slider.h"
#include "game/online/freeroam/online_driver_ai_controller.h"
#include "game/online/freeroam/online_driver_police_pursuit.h"
#include "game/vehicle/kvd_ai_car_controller.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_relay_network.h"

namespace zt {

namespace {

/// Share of the stretch between two junctions, from its start, where the trap stands...
constexpr float kTrapAt = 0.6f;
constexpr float kRunUp = 450;   ///< ...or this many metres from its start, on a long one...
constexpr float kRunOut = 150;  ///< ...and no nearer its end than this.
/// Metres beyond the first trap where a new interceptor is placed: on ahead, where a speeder is bound.
constexpr float kSpawnBeyond = 300;
constexpr int kTrapsPerCity = 2;
constexpr const char* kInterceptorModel = "c180";

/// The trap: a trigger across the whole road, and a camera on a post at its kerb with the limit under it.
SceneObject& AddTrap(SceneObject& parent, Vec3 position, Vec3 forward, float width, int number) {
  SceneObject& trap = parent.AddChild("SpeedTrap" + std::to_string(number), position, LookRotation(forward));
  trap.SetLayer(layer::kIgnoreRaycast);
  trap.Add<BoxCollider>(Vec3(width, 4, 6), Vec3(0, 2, 0)).SetTrigger(true);
  trap.Add<OnlineDriverPoliceSpeedTriggerController>();
  const float kerb = width / 2 + 1.2f;
  MeshBuilder post;
  post.SetColor(Color::Hex(0x9AA3AE)).Box({kerb, 2.2f, 0}, {0.18f, 4.4f, 0.18f});
  post.SetColor(Color::Hex(0x2A2E35)).Box({kerb - 0.3f, 4.3f, 0}, {0.8f, 0.45f, 0.5f});
  post.SetColor(Color::Hex(0x101216)).Box({kerb - 0.3f, 4.3f, -0.28f}, {0.3f, 0.3f, 0.08f});
  AddMesh(trap, "Camera", post.Build("SpeedTrapCamera"), Material::VertexColored());
  // The limit, facing the cars that come.
  SceneObject& sign = trap.AddChild("Limit", Vec3(kerb, 3.2f, -0.15f), Euler({0, 180, 0}));
  sign.Add<WorldText>("120", 0.55f, Color::Hex(0xE5484D)).castShadows = false;
  return trap;
}

OnlineDriverPolicePursuit::CityPolice AddCity(SceneObject& parent, const RoadNetwork& city) {
  OnlineDriverPolicePursuit::CityPolice police;
  SceneObject& root = parent.AddChild(city.name);
  police.traps = &root.AddChild("SpeedTraps");
  const std::vector<std::pair<Vec3, Vec3>> straights = LongestStraights(city, kTrapsPerCity);
  // An avenue's carriageways from kerb to kerb, with a margin.
  float width = 0;
  for (const Road& road : city.roads) {
    if (road.kind == RoadKind::Avenue) width = std::max(width, 2 * road.HalfWidth() + 3);
  }
  for (size_t i = 0; i < straights.size(); ++i) {
    const auto [a, b] = straights[i];
    const Vec3 forward = Normalized(b - a);
    // On the longest stretch between two junctions: a car passes one just past a junction as it leaves the lights,
    // so nobody could come to it at speed.
    const auto [from, length] = LongestStretch(city, a, b);
    const float at = from + std::max(length * kTrapAt, std::min(kRunUp, length - kRunOut));
    AddTrap(*police.traps, a + forward * at, forward, width, static_cast<int>(i));
    if (i == 0) {
      const float spawnAt = std::min(Distance(a, b) - 10, at + kSpawnBeyond);
      SceneObject& spawn = root.AddChild("InterceptorSpawn", a + forward * spawnAt + Vec3(0, 0.6f, 0));
      police.spawn = &spawn;
    }
  }
  return police;
}

/// The interceptor: a saloon with a light bar, driven by the chase AI on its owner's client and by its stream on the
/// others.
void BuildInterceptor(SceneObject& root) {
  KVD_CarControllerV3& car = cars::BuildCar(root, cars::CarSpecOf(kInterceptorModel));
  // A computer-driven car: no player's network component, name plate or camera.
  for (Component* component : {static_cast<Component*>(root.Get<KVD_RelayNetwork>().Get()),
                               static_cast<Component*>(root.Get<KVD_Relay_Controller>().Get())}) {
    if (component) component->DestroyNow();
  }
  root.SetTag("TrafficCar");
  root.Walk([](SceneObject& part) {
    if (part.Get<Collider>()) part.SetTag("TrafficCar");
  });
  car.externalController = true;
  AddPoliceLightBar(root);
  root.Add<KVD_RelayAINetwork>();
  root.Add<KVD_Relay_AIController>();
  KVD_AICarController& driver = root.Add<KVD_AICarController>();
  OnlineDriverAIController& chase = root.Add<OnlineDriverAIController>();
  chase.distanceFailed = 150;
  chase.distanceCompleted = 30;
  // It keeps the chased car's pace until close, and stands off a car that stands.
  chase.speedLimitDistance = 18;
  chase.speedDistance = 12;
  SetUpPoliceChase(root, driver, chase, 160);
}

/// The chase bar, the police icon and the result, on the driving screen.
void AddScreens(OnlineDriverPolicePursuit& pursuit, SceneObject& canvas) {
  kit::Node screen = kit::Screen(canvas, "PolicePursuit");
  pursuit.pursuitInfoSlider = &AddChaseBar(screen, "PursuitBar", "POLICE", pursuit.pursuitSliderParent);
  pursuit.pursuitSliderPanel = pursuit.pursuitInfoSlider->Object().Parent();
  pursuit.policeCompletedImage = BarFill("PoliceLosing", kit::palette::kGood);
  pursuit.policeFailedImage = BarFill("PoliceClosing", kit::palette::kDanger);

  kit::Node icon = kit::Panel(screen, "PoliceIcon", kit::Flow::Row, {300, 90}).Place({0.5f, 1}, {0, -250});
  kit::Icon(icon, 0xE32A, 52, Color::Hex(0x4F8BFF));
  kit::Label(icon, "POLICE", kit::metrics::kBodySize, Color::Hex(0x4F8BFF));
  pursuit.policeIcon = &icon.object;
  icon.object.SetActive(false);

  kit::Node result = kit::Panel(screen, "PursuitResult", kit::Flow::Column, {760, 200}).Place({0.5f, 1}, {0, -345});
  kit::Node escaped = kit::Label(result, "YOU GOT AWAY!", kit::metrics::kTitleSize, kit::palette::kGood);
  pursuit.policeCompletedText = &escaped.object;
  kit::Node failed = kit::Group(result, "Caught", kit::Flow::Column, 8);
  kit::Label(failed, "CAUGHT!", kit::metrics::kTitleSize, kit::palette::kDanger);
  kit::Label(failed, "FINE: 5,000", kit::metrics::kBodySize, kit::palette::kCash);
  pursuit.policeFailedText = &failed.object;
  pursuit.failedParentPanel = &failed.object;
  pursuit.infoPanel = &result.object;
  result.object.SetActive(false);
}

}  // namespace

void AddInterceptorTemplate() {
  Resources::RegisterTemplate(OnlineDriverPolicePursuit::kInterceptor, BuildInterceptor);
}

void AddSpeedTraps(SceneObject& services, SceneObject& canvas) {
  SceneObject& object = services.AddChild("PolicePursuit");
  OnlineDriverPolicePursuit& pursuit = object.Add<OnlineDriverPolicePursuit>();
  SceneObject& world = services.AddChild("SpeedTraps");
  for (const RoadNetwork& city : {MakeBigCity(), MakeOceanCity()}) pursuit.cities[city.name] = AddCity(world, city);
  AddScreens(pursuit, canvas);
}

}  // namespace zt
