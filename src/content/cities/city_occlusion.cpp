#include "content/cities/city_parts.h"
#include "engine/base/math.h"
#include "engine/physics/collider.h"
#include "engine/render/occlusion.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"
#include "game/world/optimisation.h"

namespace zt {

void AddOcclusion(CityContext& city) {
  SceneObject& holder = city.root.AddChild("Occlusion");
  holder.Add<Occluder>().boxes = city.occluders;
  OcclusionControlManager& manager = holder.Add<OcclusionControlManager>();

  // One gate across each road that leads from the streets onto a highway out of town: out there nothing stands close
  // enough to hide anything, so the camera is spared the test until the car comes back in by another. A junction is
  // out on the highway where two highway roads meet; a slip road alone joins the town's streets.
  const RoadNetwork& network = city.network;
  auto onHighway = [&](int junction) {
    int highways = 0;
    for (int road : network.junctions.at(junction).roads) {
      if (network.roads.at(road).kind == RoadKind::Highway) ++highways;
    }
    return highways >= 2;
  };
  for (int r = 0; r < static_cast<int>(network.roads.size()); ++r) {
    const Road& road = network.roads[r];
    if (onHighway(road.from) == onHighway(road.to)) continue;
    const std::vector<Vec3> centre = network.TrimmedCentre(r);
    const Vec3 a = centre.front(), b = centre.back();
    const Vec3 middle = (a + b) * 0.5f;
    SceneObject& gate = holder.AddChild("OcclusionGate", middle + Vec3(0, 2, 0), LookRotation(Normalized(b - a)));
    gate.SetLayer(layer::kIgnoreRaycast);
    gate.Add<BoxCollider>(Vec3(road.HalfWidth() * 2 + 2, 4, 2)).SetTrigger(true);
    gate.Add<OcclusionControl>().manager = &manager;
  }
}

}  // namespace zt
