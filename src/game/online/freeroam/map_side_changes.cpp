/*
 * Moves the main map's camera and picture between the big and the small side of a map. The slider
 * and the side triggers both end in Show, and wantedScene turns all of it off for a map without
 * halves.
 */
#include "game/online/freeroam/map_side_changes.h"

#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/slider.h"

namespace zt {

void MapSideChanges::OnStart() {
  if (mapChangesObj) mapChangesObj->SetActive(false);
  if (!wantedScene) return;
  if (mapChangesObj) mapChangesObj->SetActive(true);
  if (mainMapSp) mainMapSp->Object().SetActive(true);
  if (mainMapCamera) mainMapCamera->cullingMask = MaskOf(layer::kMainMap);
  if (recovery) recovery->onClick.Bind(this, &MapSideChanges::changeSideOnCollide, 1);
}

void MapSideChanges::Show(bool big, bool moveMiniMap) {
  if (mainMapCamera) {
    mainMapCamera->Object().SetLocalPosition(big ? bigSidePos : smallSidePos);
    mainMapCamera->orthographicSize = big ? bigCameraSize : smallCameraSize;
  }
  const Vec3 at = big ? mainMapSPBig : mainMapSPSmall;
  if (mainMapSp) mainMapSp->Object().SetPosition(at);
  // Only a change by trigger or recovery button moves the minimap picture; the slider merely looks
  // at the other half.
  if (moveMiniMap && miniMapSp) miniMapSp->Object().SetPosition(at);
}

void MapSideChanges::changeSide() {
  if (!wantedScene || !slider) return;
  Show(slider->Value() == 0, false);
}

void MapSideChanges::changeSideOnCollide(int side) {
  if (!wantedScene) return;
  Show(side == 1, true);
  // Brings the slider in line without its change event, which would otherwise run changeSide for a
  // move already made.
  if (slider) slider->SetValueWithoutNotify(side == 1 ? 0 : 1);
}

}  // namespace zt
