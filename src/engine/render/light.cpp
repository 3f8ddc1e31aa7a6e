#include "engine/render/light.h"

#include "engine/render/internal/active_list.h"

namespace zt {
namespace {

ActiveList<Light> lights;

}  // namespace

const std::vector<Light*>& Light::Active() { return lights.Items(); }
void Light::OnEnable() { lights.Add(this); }
void Light::OnDisable() { lights.Remove(this); }

}  // namespace zt
