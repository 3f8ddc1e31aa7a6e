/*
 * Stores a marker's colour and a copy with alpha 1 when enabled, then switches the material
 * between the two at each minimap zoom event.
 */
#include "game/missions/scheduler/mission_marker_material.h"

#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "game/online/freeroam/minimap_syncer.h"

namespace zt {

void DriverMissionFindMaterialControl::OnEnable() {
  meshRenderer = Get<MeshRenderer>();
  if (!meshRenderer || meshRenderer->MaterialCount() == 0) return;
  color = meshRenderer->OwnMaterial()->GetColor("_Color");
  opaqueColor = Color(color.r, color.g, color.b, 1);
  syncer_ = MinimapSyncer::Instance();
  if (syncer_) syncer_->minimapZoom.Add(this, &DriverMissionFindMaterialControl::MinimapZoom);
}

void DriverMissionFindMaterialControl::OnDisable() {
  // Unsubscribes from the syncer stored at enabling, so the removal reaches the right object even
  // if `Instance` has changed since.
  if (syncer_) syncer_->minimapZoom.RemoveAll(this);
  syncer_ = {};
}

void DriverMissionFindMaterialControl::MinimapZoom(bool open) {
  if (meshRenderer && meshRenderer->MaterialCount() > 0) meshRenderer->OwnMaterial()->SetColor("_Color", open ? opaqueColor : color);
}

}  // namespace zt
