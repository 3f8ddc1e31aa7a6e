#include "game/ui/widgets/shown.h"

#include "engine/widgets/text.h"

namespace zt {

void Write(const Ref<Text>& text, const std::string& value) {
  if (text) text->text = value;
}

}  // namespace zt
