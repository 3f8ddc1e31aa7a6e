/*
 * Enters a joint in the current physics world while it is enabled, and lets the copy map redirect
 * a copy's connected body.
 */
#include "engine/physics/joint.h"

#include "engine/physics/internal/world.h"
#include "engine/scene/copy_map.h"
#include "engine/scene/scene_object.h"

namespace zt {

void Joint::CopyTo(SceneObject& target) const { target.Add<Joint>(*this); }
void Joint::OnCopied(const CopyMap& twins) { twins.Remap(connectedBody); }
void Joint::OnEnable() { physics::World::Current().Add(*this); }
void Joint::OnDisable() { physics::World::Current().Remove(*this); }

}  // namespace zt
