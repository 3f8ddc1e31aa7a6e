#include "engine/widgets/internal/projection.h"

#include "engine/scene/scene_object.h"
#include "engine/widgets/canvas.h"

namespace zt::widgets {

// TODO(render): project through the canvas's camera once cameras draw; until then a world canvas maps like a screen
// one, its x and y taken as pixels.
Vec2 WorldToScreen(const Canvas& /*canvas*/, Vec3 point) { return Vec2(point); }

std::optional<Vec2> ScreenToPlane(const Canvas& /*canvas*/, const SceneObject& object, Vec2 point) {
  const Vec3 local = object.InverseTransformPoint({point, object.Position().z});
  return Vec2(local);
}

}  // namespace zt::widgets
