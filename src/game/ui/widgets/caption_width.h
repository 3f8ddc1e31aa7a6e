#pragma once

#include <string>

#include "engine/scene/component.h"

namespace zt {

class Text;

/// Asks its object's layout group for a width that holds its caption's words on one line at the caption's own size,
/// beside the margins that the caption keeps from the object's edges: a button of a row gets the room that its words
/// need in the player's language. A row short of room gives it less, down to `leastWidth`, and the caption shrinks.
class CaptionWidth : public Component {
 public:
  Ref<Text> caption;
  float leastWidth = 0;  ///< Canvas units.

 protected:
  void OnLateUpdate() override;

 private:
  std::string measured_;  ///< The words that the width was taken for.
  int measuredSize_ = 0;
};

}  // namespace zt
