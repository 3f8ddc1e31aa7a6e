#pragma once

#include "game/core/singleton.h"

namespace zt {

/// The profile icon shop: the icon chosen in it and what it costs.
// TODO(online): the icon list, buying, the backend's icon change and the top panel's picture are not built yet;
// only the chosen icon's price is offered, for the cost label.
class ProfileIconManager : public SingletonBehaviour<ProfileIconManager> {
 public:
  bool isGold = false;
  float price = 0;
};

}  // namespace zt
