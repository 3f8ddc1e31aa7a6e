#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace zt {

class Text;

/// Numbers the rows of a tool list: on its first frame each text of `txtList` shows its place, from "1".
class ToolsNumberController : public Component {
 public:
  std::vector<Ref<Text>> txtList;

 protected:
  void OnStart() override;
};

/// Marks the object that holds the coating tools of a car; it does nothing itself.
class CarCoatManager : public Component {};

/// Marks the developer's car tools; it does nothing itself.
class CarDebugger : public Component {};

}  // namespace zt
