/*
 * Compares before setting, because it runs every frame and should switch the face only on a
 * change.
 */
#include "game/ui/widgets/switch_face.h"

#include "engine/scene/scene_object.h"
#include "engine/widgets/toggle.h"

namespace zt {

void SwitchFace::Show() {
  if (toggle && onFace && onFace->ActiveSelf() != toggle->IsOn()) onFace->SetActive(toggle->IsOn());
}

}  // namespace zt
