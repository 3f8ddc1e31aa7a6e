/*
 * Sends events to the analytics service behind one on/off switch and mirrors them to the developer
 * console. Startup registers the console commands and hooks scene loading, so a loaded scene leads
 * to a LevelLoaded event without its own code asking for one. The switch gates only the sending:
 * LastLoadedScene and the console echo are updated either way.
 */
#include "game/core/analytics_manager.h"

#include "engine/base/json_fields.h"
#include "engine/base/log.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene.h"
#include "game/core/dev_console.h"
#include "game/core/developer_settings.h"
#include "game/core/json_utils.h"
#include "platform/device/analytics.h"

namespace zt {

namespace {

constexpr Color kCyan{0, 1, 1, 1};

}  // namespace

void AnalyticsManager::OnStart() {
  // The "analytic" entry doubles as the mark that setup has run; a second start returns here,
  // before it could add another scene-load subscription.
  if (DevConsole::ActionsNoArg.contains("analytic")) return;
  DevConsole::ActionsNoArg["analytic"] = [] { Instance().SetActivated(!Instance().Activated()); };
  const std::string& prefix = DeveloperSettings::Current().accessPrefix;
  DevConsole::ActionsNoArg[prefix + "_cheat"] = [] {
    zt::Log::Info("OPEN CHEAT");
    showCheatPanel.Raise();
  };
  DevConsole::ActionsNoArg[prefix + "_debug"] = [] { showDebugPanel.Raise(); };
  DevConsole::ActionsNoArg[prefix + "_socket_server"] = [] { showServerPanel.Raise(); };
  Scenes::loaded.Add(this, [this](Scene&, LoadMode) { OnSceneLoaded(); });
  SetActivated(activated_);
}

void AnalyticsManager::SetActivated(bool activated) {
  activated_ = activated;
  zt::Log::Info("{}", activated ? "[ANALYTIC] Analytics Enabled" : "Analytics Disabled");
}

void AnalyticsManager::OnSceneLoaded() {
  // The name comes from the "LoadingLevel" preference, not from the loaded scene, so a load that
  // does not write that key first reports the previous value.
  LastLoadedScene = Prefs::GetString("LoadingLevel", "");
  if (activated_) Analytics::LogEvent("LevelLoaded", Json::Object{{"Name", LastLoadedScene}});
}

void AnalyticsManager::Log(std::string_view key, const std::vector<std::string>& names,
                           const std::vector<Json>& values) {
  try {
    Json parameters = Json::Object{};
    for (size_t i = 0; i < names.size(); ++i) {
      if (parameters.Has(names[i])) throw std::invalid_argument("the parameter " + names[i] + " is given twice");
      // With names {"a", "b"} and values {1}, at(1) throws and the half-built event is dropped.
      // Surplus values raise no error and are left out of the event.
      parameters.Set(names[i], values.at(i));
    }
    if (activated_) Analytics::LogEvent(key, parameters);
  } catch (const std::exception& error) {
    zt::Log::Error("[ANALYTIC] {}", error.what());
  }
  // Outside the try block, so a rejected or switched-off event is still echoed, with the lists as
  // the caller gave them.
  DevConsole::Log(fmt::format("[ANALYTIC] Log {}: {} :{}", key, Utils::ToJson(names), Json(Json::Array(values)).Dump()),
                  kCyan);
}

// This machine's push service delivers the game's own local notifications: there is no subscription to ask for.
void PushNotification::OnStart() { zt::Log::Info("[PushNotification] UserID {}", userId); }

}  // namespace zt
