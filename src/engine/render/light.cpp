/*
 * Keeps one list, shared by all lights, that a light joins when enabled and leaves when disabled;
 * `Active` lets callers read it.
 */
#include "engine/render/light.h"

#include "engine/render/internal/active_list.h"
#include "engine/scene/scene_object.h"

namespace zt {
namespace {

ActiveList<Light> lights;

}  // namespace

const std::vector<Light*>& Light::Active() { return lights.Items(); }
void Light::OnEnable() { lights.Add(this); }
void Light::OnDisable() { lights.Remove(this); }

void Light::CopyTo(SceneObject& target) const { target.Add<Light>(*this); }

}  // namespace zt
