#include "game/ui/widgets/script_manager.h"

#include "engine/prefs/prefs.h"
#include "engine/widgets/button.h"

namespace zt {

void ScriptManager::AddObject(const std::string& key, Ref<Tracked> value) {
  if (dict.contains(key)) throw std::invalid_argument("ScriptManager already holds \"" + key + "\"");
  dict[key] = value;
}

void AddScriptManager::OnWake() {
  Ref<ScriptManager> registry = ScriptManager::Instance();
  if (!registry) return;
  for (const auto& [key, value] : addScript) {
    if (!registry->dict.contains(key)) registry->AddObject(key, value);
  }
}

void AddScriptManager::OnDestroy() {
  Ref<ScriptManager> registry = ScriptManager::Instance();
  if (!registry) return;
  for (const auto& [key, value] : addScript) registry->dict.erase(key);
}

void ShowOneTime::OnStart() {
  const std::string key = "1Time_Class_" + UniqueId;
  if (Prefs::GetInt(key, 0) == 0) {
    Prefs::SetInt(key, 1);
  } else {
    Object().SetActive(false);
  }
}

void ButtonInteractLock::OnEnable() {
  if (level_button_comp) level_button_comp->interactable = false;
}

void ButtonInteractLock::OnDisable() {
  if (level_button_comp) level_button_comp->interactable = true;
}

}  // namespace zt
