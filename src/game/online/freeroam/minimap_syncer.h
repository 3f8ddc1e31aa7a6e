#pragma once

#include "engine/base/event.h"
#include "engine/scene/component.h"

namespace zt {

/// The per-car minimap service of the online city: the height of the minimap camera over the own car, and the news
/// that the main map opened or closed, on which markers switch between minimap and main-map size.
/// TODO(online): the per-car ownership test, the follow offset and the player-name matches of the room.
class MinimapSyncer : public Component {
 public:
  /// The last syncer to start, or empty.
  static Ref<MinimapSyncer> Instance() { return instance_; }

  float currentYVal = 300;  ///< Metres over the car.
  Event<bool> minimapZoom;  ///< True when the main map opens, false when it closes.

  void MainMapOpen() { minimapZoom.Raise(true); }
  void MainMapClose() { minimapZoom.Raise(false); }

 protected:
  void OnStart() override {
    currentYVal = 300;
    instance_ = this;
  }

 private:
  static inline Ref<MinimapSyncer> instance_;
};

}  // namespace zt
