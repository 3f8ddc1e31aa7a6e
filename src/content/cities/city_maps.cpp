#include "content/cities/city_maps.h"

#include <memory>

#include "content/cities/road_network.h"
#include "engine/base/math.h"
#include "engine/render/painter.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/resources/resources.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/core/resource_handler.h"

namespace zt {

namespace {

constexpr int kPicture = 1024;  ///< Pixels a side.
constexpr float kMargin = 160;  ///< Metres of land or sea shown round the city's edge.
/// The main map's lens over its rig, as the driving screen places it: high above, tilted a little forward.
constexpr Vec3 kMainMapLens{0, 700, 123.4f};

struct Plan {
  Vec2 min, max;  ///< x and z, metres, with the margin.
};

Plan PlanOf(const RoadNetwork& network) { return {network.min - Vec2(kMargin), network.max + Vec2(kMargin)}; }

Color DistrictColour(District district) {
  switch (district) {
    case District::Park:
      return Color::Hex(0x5b8f4e);
    case District::Shore:
      return Color::Hex(0xd8c99a);
    case District::Industrial:
      return Color::Hex(0x8c8a86);
    case District::Centre:
      return Color::Hex(0xb9b3aa);
    default:
      return Color::Hex(0xc9c1b3);
  }
}

/// The city from above: land and sea, the lots by district and the roads by kind, north up. The picture is painted
/// when it is first drawn, so it keeps the city's plan with it.
Asset<Sprite> PaintPlan(RoadNetwork made, const std::string& name) {
  const auto city = std::make_shared<const RoadNetwork>(std::move(made));
  const RoadNetwork& network = *city;
  const Plan plan = PlanOf(network);
  const Vec2 size = plan.max - plan.min;
  const auto px = [plan, size](Vec2 at) {
    return Vec2((at.x - plan.min.x) / size.x * kPicture, (plan.max.y - at.y) / size.y * kPicture);
  };
  return Sprite::Of(
      Texture::Painted(kPicture, kPicture,
                       [city, px, plan](Painter& painter) {
                         const RoadNetwork& network = *city;
                         painter.Background(Color::Hex(0x9db38a));
                         if (network.seaLevelZ < kInfinity) {
                           const Vec2 shore = px({plan.min.x, network.seaLevelZ});
                           painter.Rectangle({0, 0, kPicture, shore.y}).Fill(Color::Hex(0x3f7fb5));
                         }
                         for (const Lot& lot : network.lots) {
                           const Vec2 a = px({lot.min.x, lot.max.y}), b = px({lot.max.x, lot.min.y});
                           painter.Rectangle({a.x, a.y, b.x - a.x, b.y - a.y}, 3).Fill(DistrictColour(lot.district));
                         }
                         for (const Road& road : network.roads) {
                           std::vector<Vec2> line;
                           for (const Vec3& point : road.centre) line.push_back(px({point.x, point.z}));
                           const float width = road.HalfWidth() * 2 * kPicture / (plan.max.x - plan.min.x);
                           const Color paint =
                               road.kind == RoadKind::Highway ? Color::Hex(0xf2c14e) : Color::Hex(0x4a4f57);
                           painter.Polyline(line).Stroke(paint, std::max(2.0f, width));
                         }
                       },
                       {.name = name, .filter = TextureFilter::Linear}),
      1);
}

}  // namespace

void AddCityMapPictures() {
  for (auto [scene, make] :
       {std::pair{"BigCityMeshCombine", &MakeBigCity}, std::pair{"ocean_city_dusk", &MakeOceanCity}}) {
    const std::string name = scene;
    Resources::Register<Sprite>(ResourceHandler::PathOf(RT::MinimapSpr, name),
                                [name, make] { return PaintPlan(make(), name + " plan"); });
  }
}

void AddCityMap(Scene& scene, const RoadNetwork& network) {
  SceneObject& holder = scene.Add("MapManager");
  MapManager& maps = holder.Add<MapManager>();
  const auto picture = [&holder](std::string name, int layer) {
    SceneObject& object = holder.AddChild(std::move(name));
    object.SetLayer(layer);
    SpriteRenderer& renderer = object.Add<SpriteRenderer>();
    renderer.castShadows = false;
    renderer.receiveShadows = false;
    return Ref<SpriteRenderer>(&renderer);
  };
  maps.minimap = picture("MiniMapPicture", layer::kMiniMap);
  maps.mainmap = picture("MainMapPicture", layer::kMainMap);
  const Plan plan = PlanOf(network);
  const Vec2 middle = (plan.min + plan.max) * 0.5f, size = plan.max - plan.min;
  MapTransformProperties place;
  // Flat under the streets, north up, one picture pixel to its share of the plan.
  place.pos = {middle.x, -1.5f, middle.y};
  place.localScale = {size.x / kPicture, size.y / kPicture, 1};
  place.rot = Euler(90, 0, 0);
  place.spriteName = scene.Name();
  place.mainMapCamePos = kMainMapLens;
  // Both main maps show 840 m of city top to bottom round the car, as the driving screen's map does offline.
  place.CameraSize = 420;
  maps.stringMapTransformDict.SetData({scene.Name()}, {place});
}

MapMaxPlayerCount CityRoomPlayerLimits() { return MapMaxPlayerCount({Weather::Day, Weather::BigCity}, {8, 10}); }

MapSpriteSelection CityMapPictures() {
  return MapSpriteSelection({Weather::Day, Weather::BigCity},
                            {ResourceHandler::Get<Sprite>(RT::MinimapSpr, "ocean_city_dusk"),
                             ResourceHandler::Get<Sprite>(RT::MinimapSpr, "BigCityMeshCombine")});
}

}  // namespace zt
