#pragma once

#include <string>

#include "engine/scene/component.h"

namespace zt {

/// Puts the English of a hint that names how the player points into the text on its object before it translates:
/// a finger where the screen takes touches, the mouse elsewhere.
class PointerText : public Component {
 public:
  std::string touch;
  std::string mouse;

 protected:
  void OnWake() override;
};

}  // namespace zt
