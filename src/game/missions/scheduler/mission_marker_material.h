#pragma once

#include "engine/base/color.h"
#include "engine/scene/component.h"

namespace zt {

class MeshRenderer;
class MinimapSyncer;

/// On a see-through mission marker: fully opaque while the main map is open, where it is seen from high above, and
/// its own colour again once the map closes.
class DriverMissionFindMaterialControl : public Component {
 public:
  Ref<MeshRenderer> meshRenderer;
  Color color;        ///< The marker's colour, read when it is enabled.
  Color opaqueColor;  ///< The same colour at full alpha.

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void MinimapZoom(bool open);
  Ref<MinimapSyncer> syncer_;
};

}  // namespace zt
