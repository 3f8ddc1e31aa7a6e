#pragma once

#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/scene/component.h"

namespace zt {

class Text;

/// Gives a row of fitted captions, such as the buttons of one row, one size: the largest at which each of them fits
/// its own box. Each caption alone would shrink by its own length, so that neighbours read in different sizes.
class SharedTextSize : public Component {
 public:
  std::vector<Ref<Text>> texts;

  /// The size that the captions share now; 0 before the first fitting.
  int Shared() const { return shared_; }

 protected:
  void OnLateUpdate() override;

 private:
  struct Seen {
    std::string text;
    Vec2 box{};
    bool active = false;
    int ownMax = 0;  ///< The caption's own largest size, before the row's was set.
  };
  std::vector<Seen> seen_;
  int shared_ = 0;
};

}  // namespace zt
