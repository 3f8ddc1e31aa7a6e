#include "game/ui/widgets/switch_face.h"

#include "engine/widgets/toggle.h"

namespace zt {

void SwitchFace::OnWake() {
  if (toggle) toggle->onValueChanged.Add(this, &SwitchFace::Show);
}

void SwitchFace::Show() {
  if (toggle && onFace) onFace->SetActive(toggle->IsOn());
}

}  // namespace zt
