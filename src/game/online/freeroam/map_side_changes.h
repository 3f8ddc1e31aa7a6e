#pragma once

#include "engine/scene/component.h"

namespace zt {

/// The main map's switch between the two halves of a map that has halves.
/// TODO(online): the camera places and sizes of both halves, the map pictures and the slider; until then no map has
/// halves and a change of side does nothing.
class MapSideChanges : public Component {
 public:
  bool wantedScene = false;  ///< Whether this scene's map has two halves.

  void changeSideOnCollide(int side) {
    if (!wantedScene) return;
    lastSide_ = side;
  }
  int LastSide() const { return lastSide_; }

 private:
  int lastSide_ = 0;
};

}  // namespace zt
