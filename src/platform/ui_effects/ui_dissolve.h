#pragma once

#include "engine/base/color.h"
#include "engine/widgets/widget.h"

namespace zt {

class SceneObject;

/// Burns a widget away in scattered cells as `factor` runs from 0 (whole) to 1 (gone); each cell glows `edgeColor`
/// just before it goes.
class UiDissolve : public MeshEffect {
 public:
  float factor = 0;
  float cellSize = 6;       ///< Canvas units; the widget's triangles are cut down to about this size.
  float edgeWidth = 0.12f;  ///< Share of the factor over which a cell glows before it goes.
  Color edgeColor = Color::Hex(0xFFB020);
  float seconds = 0.6f;  ///< Game time that `Play` takes from 0 to 1.

  /// Runs the factor from 0 to 1 over `seconds`.
  void Play();
  bool IsPlaying() const { return playing_; }

  void Modify(WidgetMesh& mesh) const override;
  void CopyTo(SceneObject& target) const override;

 protected:
  void OnUpdate() override;

 private:
  bool playing_ = false;
};

}  // namespace zt
