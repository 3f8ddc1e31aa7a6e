#pragma once

#include "engine/scene/component.h"

namespace zt {

/// Turns the city's clock to night while its level runs.
class LevelNight : public Component {
 public:
  float timeOfDay = 0.93f;  ///< 0..1 of a day; 0.5 is noon.

 protected:
  void OnStart() override;
};

}  // namespace zt
