#pragma once

#include <any>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/event.h"
#include "engine/base/json.h"
#include "engine/scene/component.h"
#include "game/core/persistent_singleton.h"

namespace zt {

/// The one gateway for analytics events. It also reports every scene load, echoes each event to the developer
/// console, and registers the console's analytics switch and the three hidden developer commands.
class AnalyticsManager : public PersistentSingleton<AnalyticsManager> {
 public:
  std::string LastLoadedScene;

  bool Activated() const { return activated_; }
  void SetActivated(bool activated);

  /// Sends `key` with the parameters names[i] = values[i]. A repeated name or a missing value sends nothing.
  void Log(std::string_view key, const std::vector<std::string>& names, const std::vector<Json>& values);
  void Log(std::string_view key) { Log(key, std::vector<std::string>{}, std::vector<Json>{}); }
  void Log(std::string_view key, const std::string& name, Json value) {
    Log(key, std::vector<std::string>{name}, std::vector<Json>{std::move(value)});
  }

  /// The hidden commands show these; the menu's information bar fills them.
  static inline Event<> showCheatPanel;
  static inline Event<> showDebugPanel;
  static inline Event<> showServerPanel;

 protected:
  void OnStart() override;

 private:
  void OnSceneLoaded();

  bool activated_ = true;
};

/// Starts the push service when its scene loads and logs the device's subscription id.
class PushNotification : public Component {
 public:
  std::string userId;

 protected:
  void OnStart() override;
};

}  // namespace zt
