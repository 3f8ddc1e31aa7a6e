#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "game/missions/scheduler/driver_mission_type.h"

namespace zt {

class AudioClip;
class ChaseReferee;
class KVD_AICarController;
class BoxCollider;
class Material;
class SceneObject;
class Slider;
struct Sprite;
struct RoadNetwork;

/// Where a car stands at a kerb and which way it faces.
struct Spot {
  Vec3 position{};
  Vec3 forward = kForward;
  Quat Rotation() const { return LookRotation(forward); }
};

/// A spot at share `t` of a road, in its kerb lane going from `from` to `to`, on the ground.
Spot KerbSpot(const RoadNetwork& city, int road, float t);

/// The colour that marks a kind of mission: its zones, beacons and map markers.
Color MissionColour(DriverMissionType kind);
/// The see-through tint of a mission's markers.
Asset<Material> MarkerMaterial(Color colour);
/// A see-through column over a zone, seen from afar.
void AddBeacon(SceneObject& parent, Color colour, float radius, float height);
/// A box trigger that the car sets off, on the layer that rays pass.
BoxCollider& AddZone(SceneObject& object, Vec3 size);
/// A person waiting at a mission place, `at` in `parent`: a slot that loads the figure "Prefabs/AIThings/<figure>"
/// whenever it is shown.
SceneObject& AddGiverFigure(SceneObject& parent, std::string name, std::string figure, Vec3 at);

/// The longest straight run of one avenue line: its two ends, from junction to junction, on the ground.
std::pair<Vec3, Vec3> LongestStraight(const RoadNetwork& city);
/// The `count` longest avenue lines, longest first.
std::vector<std::pair<Vec3, Vec3>> LongestStraights(const RoadNetwork& city, size_t count);
/// Metres from `a` of the junctions on the straight line from `a` to `b`, in order, with both ends.
std::vector<float> JunctionsAlong(const RoadNetwork& city, Vec3 a, Vec3 b);
/// The longest stretch between two junctions of the straight from `a` to `b`: where it begins, in metres from `a`,
/// and its length.
std::pair<float, float> LongestStretch(const RoadNetwork& city, Vec3 a, Vec3 b);

/// A straight run of one road that no junction or bend breaks, driven one way: from where it leaves a junction or a
/// bend to where it runs into a junction, beyond which the road goes on straight.
struct OpenRun {
  Vec3 from{}, to{};  ///< On the road's centre line, on the ground.
  int road = -1;
  int junction = -1;  ///< The junction it runs into.
  float runOut = 0;   ///< Metres of straight road on beyond that junction.
  float Length() const;
};
/// Every such run of the city's roads that has at least `runOut` metres of straight road beyond its end, the longest
/// first; of equal ones, the first found.
std::vector<OpenRun> OpenRuns(const RoadNetwork& city, float runOut);

/// A bar's fill in one colour.
Asset<Sprite> BarFill(std::string name, Color colour);
/// A chase bar under the mission's information bar, hidden: a caption and a track that fills over the stretch.
Slider& AddChaseBar(SceneObject& screen, std::string name, std::string_view caption, Ref<SceneObject>& holderOut);

/// The two siren loops of a police car.
std::vector<Asset<AudioClip>> PoliceSirens();
/// A blue and red light bar on a car's roof.
void AddPoliceLightBar(SceneObject& car);

/// A police car's chase: its driver after the cars tagged "Player" at up to `topSpeed` km/h, kept clear of cars by its
/// rays, and its referee's ground check and sirens.
void SetUpPoliceChase(SceneObject& car, KVD_AICarController& driver, ChaseReferee& referee, float topSpeed);

}  // namespace zt
