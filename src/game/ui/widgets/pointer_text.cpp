#include "game/ui/widgets/pointer_text.h"

#include "engine/base/ref.h"
#include "engine/widgets/text.h"
#include "platform/device/device.h"

namespace zt {

// Before any enable, so that the object's translation starts from the chosen English.
void PointerText::OnWake() {
  if (const Ref<Text> text = Get<Text>()) text->text = Device::HasTouchScreen() ? touch : mouse;
}

}  // namespace zt
