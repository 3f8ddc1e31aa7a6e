/*
 * Keeps a list of the enabled projectors and gives each a matrix from the world to its picture
 * box, built from the object's position and rotation.
 */
#include "engine/render/projector.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/base/math.h"
#include "engine/render/internal/active_list.h"
#include "engine/scene/scene_object.h"

namespace zt {
namespace {

ActiveList<Projector> projectors;

}  // namespace

const std::vector<Projector*>& Projector::Active() { return projectors.Items(); }
void Projector::OnEnable() { projectors.Add(this); }
void Projector::OnDisable() { projectors.Remove(this); }

Mat4 Projector::WorldToPicture() const {
  const Mat4 pose = glm::translate(Mat4(1), Object().Position()) * glm::mat4_cast(Object().Rotation());
  const float aspect = std::abs(aspectRatio) > 1e-6f ? aspectRatio : 1;
  Mat4 projection;
  if (orthographic) {
    const float h = std::max(orthographicSize, 1e-6f);
    // Keeps the division below finite when the clip distances coincide.
    const float depth = std::max(farClip - nearClip, 1e-6f);
    // Negative aspect turns the x scale round, which mirrors the picture.
    projection = glm::scale(Mat4(1), Vec3(1 / (h * aspect), 1 / h, 2 / depth));
    // The translation acts first and centres the depth range, then the scale stretches it: with
    // clips 0 and 1, z = 0.25 becomes (0.25 - 0.5) * 2 = -0.5.
    projection = glm::translate(projection, Vec3(0, 0, -(nearClip + farClip) / 2));
  } else {
    // A perspective cannot start at depth 0, which is the default `nearClip`.
    const float nearest = std::max(nearClip, 0.01f);
    projection = glm::perspectiveLH_NO(Clamp(fieldOfView, 0.1f, 179.0f) * kDegToRad, std::abs(aspect), nearest,
                                       std::max(farClip, nearest + 0.01f));
    if (aspect < 0) projection = glm::scale(Mat4(1), Vec3(-1, 1, 1)) * projection;
  }
  return projection * glm::inverse(pose);
}

void Projector::CopyTo(SceneObject& target) const { target.Add<Projector>(*this); }

}  // namespace zt
