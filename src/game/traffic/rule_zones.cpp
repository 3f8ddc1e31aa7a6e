#include "game/traffic/rule_zones.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/base/log.h"
#include "engine/physics/collider.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "engine/scene/search.h"
#include "game/traffic/light_rules.h"
#include "game/traffic/navigation/ts_traffic_light.h"
#include "game/traffic/sign_rules.h"
#include "platform/traffic/traffic_system.h"

namespace zt {

namespace {

SceneObject& Zone(SceneObject& parent, std::string name, Vec3 centre, Quat rotation, Vec3 size) {
  SceneObject& zone = parent.AddChild(std::move(name));
  zone.SetPosition(centre);
  zone.SetRotation(rotation);
  zone.SetLayer(layer::kIgnoreRaycast);
  BoxCollider& box = zone.Add<BoxCollider>(size);
  box.SetTrigger(true);
  return zone;
}

Vec3 Flat(Vec3 v) {
  v.y = 0;
  float length = std::sqrt(v.x * v.x + v.z * v.z);
  return length > 1e-5f ? v / length : kForward;
}

}  // namespace

void CityRuleZones::OnStart() { Place(); }

void CityRuleZones::Place() {
  if (placed_) return;
  placed_ = true;
  SceneObject& root = Object();

  for (const Ref<TSTrafficLight>& light : FindComponents<TSTrafficLight>(Inactive::Include)) {
    if (!light || !light->manager || light->pointsNormalLight.empty()) continue;
    SceneObject& at = light->Object();
    Vec3 heading = Flat(at.Rotation() * kForward);  // The driver's way: the lamps face back along it.
    Vec3 right = Vec3(heading.z, 0, -heading.x);
    Vec3 sum{};
    float low = std::numeric_limits<float>::max(), high = -low;
    int count = 0;
    for (const TSTrafficLight::TSPointReference& ref : light->pointsNormalLight) {
      Vec3 p = light->manager->Point(ref.lane, ref.connector, ref.point).position;
      sum += p;
      float side = Dot(p, right);
      low = std::min(low, side);
      high = std::max(high, side);
      ++count;
    }
    Vec3 stopLine = sum / static_cast<float>(count);
    stopLine += right * ((low + high) / 2 - Dot(stopLine, right));
    stopLine.y = 0;
    float width = high - low + 3.6f;
    Quat along = LookRotation(heading);

    TrafficLightRule& rule = at.AddChild("TrafficLightRule").Add<TrafficLightRule>();
    SceneObject& facing = rule.Object().AddChild("Facing");
    facing.SetRotation(LookRotation(-heading));
    rule.TrafficLight = facing;
    rule.CurrentLight = TrafficLightRuleAndTrafficConnector::FromLight(*light, LightType::Green);
    SceneObject& trigger = Zone(rule.Object(), "LightTrigger",
                                stopLine + heading * lightTriggerAhead + Vec3(0, 1.5f, 0), along, {width, 3, 1.5f});
    trigger.Add<LightTrigger>().trafficLightRule = rule;

    PedestrianCrossingRule& crossing = at.AddChild("PedestrianCrossingRule").Add<PedestrianCrossingRule>();
    crossing.TrafficLight = facing;
    crossing.CurrentLight = rule.CurrentLight;
    SceneObject& zebra = Zone(crossing.Object(), "PedestrianCrossingTrigger",
                              stopLine + heading * crossingAhead + Vec3(0, 1.5f, 0), along, {width, 3, crossingDepth});
    zebra.Add<PedestrianCrossingTrigger>().rule = crossing;

    TrafficLightRuleAndTrafficConnector& connector = at.GetOrAdd<TrafficLightRuleAndTrafficConnector>();
    connector.trafficLight = light;
    connector.trafficLightRule = rule;
    connector.crossingRule = crossing;
    ++lights;
  }

  if (Ref<SceneObject> signs = FindObject("City/Signs")) {
    for (const Ref<SceneObject>& sign : signs->Children()) {
      const std::string& name = sign->Name();
      Vec3 heading = Flat(sign->Rotation() * kForward);
      Vec3 right = Vec3(heading.z, 0, -heading.x);
      Vec3 base = sign->Position();
      base.y = 0;
      if (name == "StopSign") {
        // Across the arriving lanes, from the sign back over the stop line. Its yaw is a quarter turn left of the
        // driver's, so the addressed driver reads 90 degrees and one coming the other way 270.
        Vec3 centre = base - right * (stopZoneWidth / 2 + 0.9f) - heading * (stopZoneDepth / 2 - 2) + Vec3(0, 1.5f, 0);
        Vec3 left = -right;
        SceneObject& zone = Zone(root, "StopRule", centre, LookRotation(left), {stopZoneDepth, 3, stopZoneWidth});
        zone.Add<StopRule>();
        ++stops;
      } else if (name.rfind("SpeedLimit", 0) == 0) {
        int limit = 0;
        std::from_chars(name.data() + 10, name.data() + name.size(), limit);
        if (limit <= 0) continue;
        Vec3 centre = base - right * (speedZoneWidth / 2) + Vec3(0, 1.5f, 0);
        SceneObject& zone = Zone(root, name, centre, LookRotation(heading), {speedZoneWidth, 3, 2});
        zone.Add<SpeedLimitRule>().SpeedLimit = limit;
        ++speedZones;
      }
    }
  }
  Log::Info("Rule zones: {} lights, {} stops, {} speed zones", lights, stops, speedZones);
}

}  // namespace zt
