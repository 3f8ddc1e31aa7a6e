#pragma once

#include <string_view>

#include "engine/scene/component.h"

namespace zt {

class SceneObject;

/// Tells the player, on the menu that an online scene fell back to, that the connection to the online city was lost
/// there: a room's players otherwise find themselves in the menu without a word. Its panel shows once per loss.
class ConnectionLostNotice : public Component {
 public:
  Ref<SceneObject> panel;

  static constexpr const char* kText = "The connection to the online city was lost.";

  /// Called where an online scene heard that the relay connection dropped: a loss that the game had not asked for
  /// (`cause` is the realtime client's "connection lost") is told on the next menu, and logged at once.
  static void Report(std::string_view cause);
  static bool Pending() { return pending_; }

 protected:
  void OnStart() override;

 private:
  static inline bool pending_ = false;
};

}  // namespace zt
