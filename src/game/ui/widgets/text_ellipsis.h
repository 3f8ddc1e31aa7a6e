#pragma once

#include <string>

#include "engine/base/geometry.h"
#include "engine/scene/component.h"

namespace zt {

/// Ends a text that runs past the bottom of its rectangle with "…" after the last letter that fits, instead of
/// cutting its last line off. Code writes the whole text; this shortens it once the text has its place.
class TextEllipsis : public Component {
 public:
  static constexpr const char* kEllipsis = "\u2026";

 protected:
  void OnLateUpdate() override;

 private:
  std::string whole_;    ///< The text as code wrote it.
  std::string written_;  ///< What this last wrote; anything else is new text to fit.
  Vec2 fitted_{};        ///< The rectangle's size that `written_` fits.
};

}  // namespace zt
