#pragma once

#include <string>
#include <vector>

#include "engine/base/ordered_map.h"
#include "game/core/singleton.h"

namespace zt {

/// The scene's registry of objects by key, so that components find each other without references.
class ScriptManager : public SingletonBehaviour<ScriptManager> {
 public:
  OrderedMap<std::string, Ref<Tracked>> dict;

  /// Fails, keeping the first entry, when the key is taken.
  void AddObject(const std::string& key, Ref<Tracked> value);
  /// The object under a key that must be present, as an `M`; null when it is another kind of object.
  template <class M>
  M* GetValueObject(const std::string& key) const {
    return dynamic_cast<M*>(dict.at(key).Get());
  }
  /// Null when there is no registry or no such key.
  template <class M>
  static M* GetObject(const std::string& key) {
    Ref<ScriptManager> registry = Instance();
    if (!registry || !registry->dict.contains(key)) return nullptr;
    return registry->GetValueObject<M>(key);
  }
  void GetValue(const std::string&) {}
};

/// Registers the objects its scene lists under their keys, and removes those keys again when it goes.
class AddScriptManager : public Component {
 public:
  std::vector<std::pair<std::string, Ref<Tracked>>> addScript;

 protected:
  void OnWake() override;
  void OnDestroy() override;
};

/// Shows its object only the first time it starts on this device.
class ShowOneTime : public Component {
 public:
  std::string UniqueId;

 protected:
  void OnStart() override;
};

/// Keeps its button from being pressed while it is enabled.
class ButtonInteractLock : public Component {
 public:
  Ref<class Button> level_button_comp;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace zt
