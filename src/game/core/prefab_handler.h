#pragma once

#include <functional>
#include <string>
#include <unordered_map>

#include "engine/base/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/template.h"
#include "platform/promise.h"

namespace zt {

/// Makes menu panels and popups from templates of the resource store ("Prefabs/<name>", "Prefabs/Popups/<name>") on
/// demand, keeps the one live instance of each name, and destroys them again on request. Loads finish at once, so a
/// request's promise is settled when it returns; a missing template's promise never settles.
class OvPrefabHandler : public Component {
 public:
  Promise<Ref<SceneObject>> GetObject(const std::string& name, Ref<SceneObject> parent = {});
  Promise<Ref<SceneObject>> GetPopup(const std::string& name, Ref<SceneObject> parent = {});
  Promise<Asset<Template>> LoadObjectAsync(const std::string& name);
  Promise<Asset<Template>> LoadPopupAsync(const std::string& name);
  SceneObject& Instantiatee(const Template& made, Ref<SceneObject> parent);
  /// Destroys the instance of `name`, and with `clearCache` frees the assets no longer used.
  void DestroyLoadedObjectInstances(const std::string& name, bool clearCache);
  void UnloadAllPrefabs();
  void ReleaseMemOnLowMemory();

  /// The live instance of a name, if any.
  Ref<SceneObject> Cached(const std::string& name) const;

 protected:
  void OnWake() override;

 private:
  Promise<Ref<SceneObject>> Get(const std::string& name, Ref<SceneObject> parent, bool popup);
  Promise<Asset<Template>> Load(const std::string& path);
  Routine ManualCollectGarbage();

  std::unordered_map<std::string, Ref<SceneObject>> goHolder;
  bool ready_ = false;
};

/// The menu's side of it: create a panel named like its anchor, open a popup, remove one, check the version.
class PrefabEvents : public Component {
 public:
  using Created = std::function<void(SceneObject&)>;

  int GameVersion = 0;
  static inline int universalVersion = 0;  ///< The lowest accepted version.
  Ref<SceneObject> NotUpToDate;
  Ref<OvPrefabHandler> pHandler;

  /// The version text without its dots, read as one number ("1.2.3" is 123); shows the notice when too low.
  bool CheckGameVersion();
  void CreateMultiplayerPanel(SceneObject& panel);
  void CreateLevelsPanel(SceneObject& panel);
  void CreatePanel(SceneObject& panel);
  void CreateObject(SceneObject& anchor, Created callback);
  void CreateObject(const std::string& name, Created callback);
  /// `priority` has no effect.
  void CreatePopup(const std::string& popupName, int priority, SceneObject& anchor, Created callback);
  void RemoveObject(const std::string& name);
  void RemoveObject(SceneObject& anchor) { RemoveObject(anchor.Name()); }
  void ResourcesUnload();

  /// Raised with a new multiplayer panel, for its leaderboard to refresh.
  static inline Event<SceneObject&> multiplayerPanelCreated;

 private:
  Routine DelayedCleanUp();
};

}  // namespace zt
