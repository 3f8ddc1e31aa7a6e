#include "content/cities/cities.h"

#include "content/cities/city_maps.h"

#include "content/cities/city_parts.h"
#include "content/cities/city_world.h"
#include "content/cities/navigation_roads.h"
#include "content/cities/traffic_cars.h"
#include "content/cities/walkers.h"
#include "content/kit/kit.h"
#include "content/levels/level_templates.h"
#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/base/random.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/particles.h"
#include "engine/render/texture.h"
#include "engine/resources/resources.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "game/core/game_event.h"
#include "game/levels/level_selector.h"
#include "game/levels/open_level.h"
#include "game/online/load_scene_relay.h"
#include "game/online/net/matched_modes.h"
#include "game/ui/settings/first_start_quality.h"
#include "game/vehicle/off_road_car_controller.h"
#include "platform/navigation/navigation.h"
#include "platform/traffic/traffic_system.h"
#include "platform/weather/weather_system.h"

namespace zt {

namespace {

/// What sets one city apart from the other.
struct CityLook {
  float startTime;  ///< 0..1 of a day.
  bool dusk;
  uint64_t seed;
};

std::vector<Asset<WeatherType>> WeatherTypes() {
  auto type = [](std::string name, float clouds, float rain, float snow, float fog, float dimming) {
    return MakeAsset<WeatherType>(WeatherType{std::move(name), clouds, rain, snow, fog, dimming});
  };
  return {type("Clear", 0.15f, 0, 0, 0, 0),          type("Cloudy", 0.7f, 0, 0, 0.1f, 0.35f),
          type("Rain", 0.9f, 0.7f, 0, 0.3f, 0.6f),   type("Storm", 1, 1, 0, 0.45f, 0.75f),
          type("Snow", 0.85f, 0, 0.8f, 0.35f, 0.5f), type("Fog", 0.5f, 0, 0, 0.85f, 0.4f)};
}

ParticleSystem& Precipitation(SceneObject& parent, std::string name, bool snow) {
  SceneObject& holder = parent.AddChild(std::move(name), Vec3(0, 10, 0), Euler(90, 0, 0));
  holder.SetLayer(layer::kTransparentFx);
  ParticleSettings settings;
  settings.playOnEnable = false;
  settings.area = {46, 46, 0};
  settings.spread = snow ? 25.0f : 4.0f;
  settings.speed = snow ? 2.2f : 22.0f;
  settings.lifetime = snow ? 6.5f : 0.9f;
  settings.maxParticles = snow ? 1800 : 1400;
  settings.startColor = snow ? Color(1, 1, 1, 0.9f) : Color(0.75f, 0.82f, 0.9f, 0.55f);
  settings.endTint = {1, 1, 1, 0.6f};
  settings.startSize = snow ? 0.09f : 0.035f;
  settings.stretch = snow ? 0.0f : 0.035f;
  settings.rate = 0;
  ParticleSystem& particles = holder.Add<ParticleSystem>(settings);
  particles.castShadows = false;
  return particles;
}

void BuildCity(Scene& scene, RoadNetwork network, const CityLook& look) {
  SceneObject& root = scene.Add("City");
  CityMaterials materials = MakeCityMaterials();
  CityChunks chunks(materials);
  SceneObject& colliders = root.AddChild("Colliders");
  CityContext city{network, materials, chunks, root, colliders, Random(look.seed), look.dusk};

  // Lanes first: the lights point at them.
  TrafficSystem& traffic = root.Add<TrafficSystem>();
  network.MakeTraffic(traffic);
  NavigationGraph& graph = root.Add<NavigationGraph>();
  network.MakeGraph(graph.graph);

  AddEdges(city);
  AddRoadSurfaces(city);
  AddLots(city);
  AddShops(city);
  AddFixtures(city);
  AddTrafficLights(city, traffic, root.AddChild("Lights"));
  AddSigns(city, root.AddChild("Signs"));
  AddWindTurbines(city);
  std::vector<Ref<SceneObject>> night = chunks.Build(root.AddChild("Static"));
  AddOcclusion(city);
  OffRoadCarController& offRoad = root.Add<OffRoadCarController>();
  offRoad.roadMat = Resources::Load<PhysicsMaterial>("PhysicMaterials/OffRoadTyres");
  for (const Ref<SceneObject>& collider : colliders.Children()) {
    if (collider->Layer() == layer::kRoad) offRoad.roadArray.push_back(collider);
  }

  // Sky, sun and weather.
  Environment& environment = root.Add<Environment>();
  environment.sky = Material::Sky(Color(0.2f, 0.42f, 0.82f), Color(0.7f, 0.82f, 0.94f), Color(0.36f, 0.37f, 0.38f));
  environment.fog = true;
  SceneObject& sunObject = root.AddChild("Sun", Vec3(0, 200, 0), Euler(50, -60, 0));
  Light& sun = sunObject.Add<Light>(LightKind::Directional, Color(1, 0.96f, 0.88f), 1.1f);
  // The sun's glare in the sky, where the driver looks into it; buildings and hills in front hide it.
  LensFlare& glare = sunObject.Add<LensFlare>();
  glare.skyDistance = 600;
  glare.brightness = 0.9f;
  glare.color = Color(1, 0.93f, 0.8f);
  static const Asset<Material> unfogged = [] {
    Asset<Material> material = Material::Glow(colors::kWhite, Texture::SoftDot());
    material->name = "SunGlare";
    material->fog = false;
    return material;
  }();
  glare.SetMaterials({unfogged});
  SceneObject& weatherObject = root.AddChild("Weather");
  WeatherSystem& weather = weatherObject.Add<WeatherSystem>();
  weather.weatherTypes = WeatherTypes();
  weather.sun = &sun;
  weather.environment = &environment;
  weather.rain = &Precipitation(weatherObject, "Rain", false);
  weather.snow = &Precipitation(weatherObject, "Snow", true);
  weather.SetTimeOfDay(look.startTime);
  weather.weatherGeneration = false;
  for (const Asset<Material>& glowing : {materials.office, materials.housing, materials.industrial}) {
    weather.nightGlow.push_back({glowing, Color(1.0f, 0.9f, 0.7f)});
  }
  weather.nightGlow.push_back({materials.lampGlow, Color(1.0f, 0.86f, 0.6f)});
  // Snow lies white on the ground and the greens, greyer on the roads that traffic keeps clear.
  weather.snowCover.push_back({materials.painted, Color(0.62f, 0.65f, 0.7f)});
  for (const Asset<Material>& road : {materials.street, materials.avenue, materials.asphalt, materials.promenade}) {
    weather.snowCover.push_back({road, Color(0.22f, 0.23f, 0.25f)});
  }
  weather.nightObjects = night;

  AddCityLife(scene, city, traffic, weather, MakeTrafficCarTemplates());
}

/// A number in 0..1 that stays the same for one whole number.
float Hash01(int n) {
  unsigned x = static_cast<unsigned>(n) * 2654435761u;
  x ^= x >> 13;
  x *= 0x5bd1e995u;
  x ^= x >> 15;
  return static_cast<float>(x & 0xFFFFu) / 65535.0f;
}

/// What a car's paint reflects in the city: the street below, a skyline of blocks on the horizon and the sky above.
/// By night the blocks' windows and the street lamps glow.
Asset<Texture> CityPanorama(bool night) {
  return Texture::Computed(
      256, 128,
      [night](Vec2 uv) {
        const float horizon = 0.5f;
        const int block = static_cast<int>(uv.x * 40);
        const float roof = horizon + 0.03f + 0.1f * Hash01(block);
        if (uv.y < horizon) {
          // The street, with the lamps' pools of light along the kerb at night.
          const Color road = night ? Color(0.05f, 0.05f, 0.06f) : Color(0.5f, 0.52f, 0.55f);
          const float lamp = night ? std::pow(std::max(0.0f, std::cos(uv.x * 6.2832f * 12)), 24.0f) : 0;
          const float nearKerb = Clamp01((uv.y - (horizon - 0.08f)) / 0.08f);
          return Lerp(road, Color(1.0f, 0.75f, 0.4f), lamp * nearKerb * 0.8f);
        }
        if (uv.y < roof) {
          const Color wall = night ? Color(0.04f, 0.045f, 0.07f)
                                   : Lerp(Color(0.7f, 0.75f, 0.82f), Color(0.86f, 0.86f, 0.88f), Hash01(block + 7));
          if (!night) return wall;
          const int wx = static_cast<int>(uv.x * 256), wy = static_cast<int>(uv.y * 128);
          const bool window = wx % 3 == 1 && wy % 3 == 1 && Hash01(wx * 131 + wy) > 0.55f;
          return window ? Color(1.0f, 0.82f, 0.5f) : wall;
        }
        const float up = Clamp01((uv.y - horizon) / (1 - horizon));
        if (night) return Lerp(Color(0.1f, 0.12f, 0.2f), Color(0.02f, 0.03f, 0.08f), up);
        return Lerp(Color(0.86f, 0.91f, 0.97f), Color(0.3f, 0.52f, 0.88f), up);
      },
      {.name = night ? "CityNightPanorama" : "CityDayPanorama", .wrap = TextureWrap::Repeat});
}

/// Materials and pictures that the city's components load by path.
void AddCityResources() {
  Resources::Register<Texture>("ReflectionProbes/CarPaint/CityNight", [] { return CityPanorama(true); });
  Resources::Register<Texture>("ReflectionProbes/CarPaint/CityDay", [] { return CityPanorama(false); });
  Resources::Register<Material>("ReflectionProbes/gokyuzu_gunduz4", [] {
    return Material::Sky(Color(0.2f, 0.42f, 0.82f), Color(0.7f, 0.82f, 0.94f), Color(0.55f, 0.6f, 0.66f));
  });
  for (const char* path : {"ReflectionProbes/AllCars/ReflectionProbe-0", "ReflectionProbes/ReflectionProbe-1"}) {
    Resources::Register<Texture>(path, [] {
      return Texture::Computed(64, 32,
                               [](Vec2 uv) {
                                 float v = uv.y * 2 - 1;
                                 return v > 0 ? Lerp(Color(0.8f, 0.86f, 0.92f), Color(0.25f, 0.45f, 0.8f), v)
                                              : Color(0.3f, 0.3f, 0.31f);
                               },
                               {.name = "SkyPanorama", .wrap = TextureWrap::Repeat});
    });
  }
  // The roads by quality: the cheapest is matt, the best shines like the city's own asphalt.
  const std::pair<const char*, float> roads[] = {{"low", 0}, {"medium", 0.1f}, {"high", 0.2f}, {"ultra", 0.3f}};
  for (auto [name, gloss] : roads) {
    float shine = gloss;
    Resources::Register<Material>(std::string("Materials/Roads/") + name, [shine] {
      Asset<Material> road = MakeCityMaterials().street;
      road->values.glossiness = shine;
      return road;
    });
  }
}

/// The big city by day, watched down three streets (the centre, the housing and the ring) at the chase view's height,
/// lens and far plane, for the first start's choice of quality.
void AddQualityProbe(Scene& scene) {
  // First, so that it wakes before the city.
  FirstStartQuality& probe = scene.Add("FirstStartQuality").Add<FirstStartQuality>();
  BuildCity(scene, MakeBigCity(), {.startTime = 0.42f, .dusk = false, .seed = 7});
  SceneObject& eye = scene.Add("QualityEye");
  eye.SetTag("MainCamera");
  Camera& camera = eye.Add<Camera>();
  camera.fieldOfView = 50;
  camera.farClip = 900;
  camera.cullingMask = kAllLayers & ~MaskOf(layer::kMiniMap, layer::kMainMap);
  // Each view's first frame, which is not timed, builds what that view draws; the rest would go unused.
  camera.rehearsed = false;
  probe.eye = camera;
  // The beam of the car that the chase view follows, some metres ahead of the eye and below it: lit per pixel on the
  // road ahead, it is the dearest part of what the drive draws beyond the city itself.
  SceneObject& beam = eye.AddChild("Headlamp", {0, -1.7f, 8.5f});
  Light& headlamp = beam.Add<Light>(LightKind::Spot, Color::Hex(0xfff4de), 2.2f);
  headlamp.mode = LightMode::Pixel;
  headlamp.range = 45;
  headlamp.spotAngle = 80;
  headlamp.shadows = false;
  probe.views = {{{3.5f, 2.6f, -60}, {3.5f, 1.3f, 40}},
                 {{-448, 2.6f, 500}, {-448, 1.3f, 600}},
                 {{906, 2.6f, -400}, {906, 1.3f, -300}}};
}

}  // namespace

namespace {

/// The mode loader of a city map, with a thin bar along the bottom edge that follows the mode's scene until it
/// stands.
LoadAdditive& AddModeLoader(Scene& scene) {
  LoadAdditive& loader = scene.Add("ModeLoader").Add<LoadAdditive>();
  kit::Node canvas = kit::Canvas("ModeLoading", 40);
  SceneObject& track = AddRectChild(canvas, "Bar", {0, 8}, {0.5f, 0});
  RectTransform& rect = RectOf(track);
  rect.SetAnchors({0, 0}, {1, 0});
  rect.SetPivot({0.5f, 0});
  rect.SetSizeDelta({0, 8});
  Image& back = track.Add<Image>();
  back.color = kit::palette::kPanel.WithAlpha(0.6f);
  back.raycastTarget = false;
  Image& fill = AddStretchedChild(track, "Fill").Add<Image>();
  fill.type = ImageType::Filled;
  fill.fillMethod = FillMethod::Horizontal;
  fill.fillAmount = 0;
  fill.color = kit::palette::kAccent;
  fill.raycastTarget = false;
  LoadSceneRelay& bar = canvas.object.Add<LoadSceneRelay>();
  bar.FilledImage = fill;
  loader.loadingCanvas = canvas.object;
  loader.loadingBar = bar;
  canvas.object.SetActive(false);
  return loader;
}

}  // namespace

void AddCities() {
  AddCityResources();
  AddSeasonalTemplates();
  AddWalkerTemplates();
  AddNavigationRoadTemplates();
  Resources::Register<GameEvent>("Events/World/publicOption", [] { return MakeAsset<GameEvent>(); });
  AddCityMapPictures();
  Scenes::Register("BigCityMeshCombine", [](Scene& scene) {
    BuildCity(scene, MakeBigCity(), {.startTime = 0.42f, .dusk = false, .seed = 7});
    AddCityMap(scene, MakeBigCity());
    // Adds the scene of the current mode, such as the offline levels, over the map.
    AddModeLoader(scene);
  });
  Scenes::Register(std::string(FirstStartQuality::kSceneName), AddQualityProbe);
  Scenes::Register("ocean_city_dusk", [](Scene& scene) {
    BuildCity(scene, MakeOceanCity(), {.startTime = 0.74f, .dusk = true, .seed = 11});
    AddCityMap(scene, MakeOceanCity());
    AddNavigationRoadLoader(scene);
    // The older families' levels come with their own scene, when one of them is being opened.
    OlderLevelSceneLoader& levels = scene.Add("OlderLevels").Add<OlderLevelSceneLoader>();
    levels.sceneName = "OlderLevelGameplay";
    levels.levels = OlderLevelTemplateIds();
    // A room's city adds the online city's own parts over the map, and a matched room its mode's scene.
    LoadAdditive& modes = AddModeLoader(scene);
    modes.modes = {"onlineGameplay"};
    for (const MatchedMode& mode : matched_modes::All()) {
      if (mode.mapScene == "ocean_city_dusk") modes.modes.emplace_back(mode.currentMode);
    }
  });
}

}  // namespace zt
