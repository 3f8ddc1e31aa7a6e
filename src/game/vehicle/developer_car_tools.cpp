#include "game/vehicle/developer_car_tools.h"

#include <string>

#include "engine/widgets/text.h"

namespace zt {

void ToolsNumberController::OnStart() {
  int number = 0;
  for (const Ref<Text>& text : txtList) {
    ++number;
    if (text) text->text = std::to_string(number);
  }
}

}  // namespace zt
