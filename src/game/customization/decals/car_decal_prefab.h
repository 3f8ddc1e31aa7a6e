#pragma once

#include <string>

#include "engine/base/geometry.h"
#include "engine/scene/component.h"

namespace zt {

class Projector;
class SceneObject;

/// The root of one decal object. Its first child is the trigger box that keeps the decal on the body while it is
/// dragged; its second child is the projector, which throws the sticker along the root's forward axis.
class CarDecalPrefab : public Component {
 public:
  Ref<SceneObject> projectorCollider;
  std::string decalTextureName;  ///< "<category>/<number>".
  int decalCount = -1;           ///< Position in the car's decal list (in the editor: the index given at the spawn).

  /// The projector of the second child, if there is one.
  Ref<Projector> DecalProjector() const;
  /// Names the decal and, in the workshop, registers it with the revert of unbought changes.
  void AddDecal(const std::string& name, int index);
  void DecalInfo(const std::string& name, int index);
  /// Redraws at the pose that the workshop's edit copy records for this sticker.
  void DecalPos();
  void DrawDecalProjectorScene(Vec3 localPosition, Vec3 rotation, Vec3 normal, float size, float ratio);
  /// A decal was removed from the list: the one removed goes, those after it move down by one.
  void RemoveDecal(int index, const std::string& name);

 protected:
  void OnWake() override;
  void OnDestroy() override;

 private:
  bool subscribed_ = false;
};

}  // namespace zt
