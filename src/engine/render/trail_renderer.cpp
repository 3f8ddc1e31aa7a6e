/*
 * Keeps a line's points and their times of birth in step: each late update drops expired points
 * from the front and appends the object's position once it is far enough from the last point.
 */
#include "engine/render/trail_renderer.h"

#include "engine/base/clock.h"
#include "engine/base/math.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/scene_object.h"

namespace zt {

void TrailRenderer::Clear() {
  born_.clear();
  SetPoints({});
}

void TrailRenderer::OnEnable() {
  LineRenderer::OnEnable();
  Clear();
}

void TrailRenderer::OnLateUpdate() {
  const float now = Clock::Time();
  std::vector<Vec3> points = Points();
  size_t expired = 0;
  while (expired < born_.size() && now - born_[expired] > time) ++expired;
  // Points are added in order of time, so the expired ones come first. Erasing equally many from
  // both lists keeps their indices matched.
  points.erase(points.begin(), points.begin() + static_cast<long>(expired));
  born_.erase(born_.begin(), born_.begin() + static_cast<long>(expired));
  const Vec3 at = Object().Position();
  if (points.empty() || Distance(points.back(), at) >= minVertexDistance) {
    points.push_back(at);
    born_.push_back(now);
  }
  if (expired > 0 || points.size() != Points().size()) SetPoints(std::move(points));
}

void TrailRenderer::CopyTo(SceneObject& target) const { target.Add<TrailRenderer>(*this); }

}  // namespace zt
