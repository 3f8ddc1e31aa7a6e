#pragma once

#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ordered_map.h"
#include "engine/scene/component.h"

namespace zt {

class BoxCollider;

/// One arena level: its root and the candidate safe zones. Each zone carries a zone trigger and has its centre mark
/// as its first child. For a match the controller replaces `levelObject` by the five zones in round order.
struct OBRLevelInfo {
  std::string levelID;
  Ref<SceneObject> levelParent;
  std::vector<Ref<SceneObject>> levelObject;
};

/// The arena's box collider of each car: entry 0 is the box's centre, entry 1 its size, both in the car's space.
class OBRColliderManager {
 public:
  OrderedMap<std::string, std::vector<Vec3>> carColliderInfos;

  /// Sets the car's entry, adding it when absent.
  void AddVar(const std::string& carName, std::vector<Vec3> infos);
  /// Sets every entry of the other table here the same way.
  void Merge(const OBRColliderManager& obrColliderManager);
};

/// Decides at scene start which variant runs, and switches each variant's objects on and the other's off.
class OBRManager : public Component {
 public:
  bool isTeamMatch = false;
  std::vector<Ref<SceneObject>> freeForAll;  ///< The solo variant's objects.
  std::vector<Ref<SceneObject>> teamMatch;   ///< The team variant's objects.

  static Ref<OBRManager> Instance();

  /// Debugging: logs whether this client is the master.
  void GetMaster() const;
  /// Debugging: logs the room's players and which of them is the master.
  void GetPlayerList() const;

 protected:
  void OnWake() override;
  void OnDestroy() override;

 private:
  static inline Ref<OBRManager> instance_;
};

/// Put on a car's arena collider when the table had no entry for it, so that the box can be fitted by hand and
/// written back.
class OBRCarColliderEditor : public Component {
 public:
  Ref<BoxCollider> box;
  std::string carName;
  OBRColliderManager* so = nullptr;  ///< The table to write; the resource's, which outlives the scene.

  void AddInfo();
};

}  // namespace zt
