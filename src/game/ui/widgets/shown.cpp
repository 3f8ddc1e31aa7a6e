/*
 * Guards both calls against a null reference, so callers can pass optional parts without testing
 * them.
 */
#include "game/ui/widgets/shown.h"

#include "engine/scene/scene_object.h"
#include "engine/widgets/text.h"

namespace zt {

void Show(const Ref<SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void Write(const Ref<Text>& text, const std::string& value) {
  if (text) text->text = value;
}

}  // namespace zt
