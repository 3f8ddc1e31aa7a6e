/*
 * Ties the shade's active state to this object's, so deactivating the object in `Close` hides
 * both.
 */
#include "game/ui/widgets/popup_shade.h"

#include "engine/scene/scene_object.h"

namespace zt {

void PopupShade::Close() { Object().SetActive(false); }

void PopupShade::OnEnable() {
  if (shade) shade->SetActive(true);
}

void PopupShade::OnDisable() {
  if (shade) shade->SetActive(false);
}

}  // namespace zt
