#pragma once

#include <vector>

#include "engine/render/line_renderer.h"

namespace zt {

class SceneObject;

/// A line left behind by its object as it moves: a point is added each time the object has moved far enough, and
/// every point fades out of the line after `time` seconds of game time.
class TrailRenderer : public LineRenderer {
 public:
  TrailRenderer() = default;
  TrailRenderer(const TrailRenderer& other) = default;

  /// Forgets the trail so far, so that a jump of the object draws no line.
  void Clear();

  void CopyTo(SceneObject& target) const override;

  float time = 5;                    ///< Seconds that a point stays.
  float minVertexDistance = 0.005f;  ///< Metres the object moves before a new point.

 protected:
  void OnEnable() override;

 private:
  void OnLateUpdate() override;

  std::vector<float> born_;  ///< Game time at which each point was added.
};

}  // namespace zt
