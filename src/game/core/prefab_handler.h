#pragma once

#include <functional>
#include <string>
#include <unordered_map>

#include "engine/base/event.h"
#include "engine/base/ref.h"
#include "engine/scene/component.h"
#include "platform/promise.h"

namespace zt {

class Routine;
class Template;

/// Makes panels from templates of the resource store ("Prefabs/<name>") on demand, keeps the one live instance of
/// each name, and destroys them again on request. Loads finish at once, so a request's promise is settled when it
/// returns; a missing template's promise never settles. The two loaders below differ only in what they add to this.
class PrefabCache : public Component {
 public:
  Promise<Ref<SceneObject>> GetObject(const std::string& name, Ref<SceneObject> parent = {});
  Promise<Asset<Template>> LoadObjectAsync(const std::string& name);
  SceneObject& Instantiatee(const Template& made, Ref<SceneObject> parent);
  /// Destroys the instance of `name`, and with `clearCache` frees the assets no longer used.
  void DestroyLoadedObjectInstances(const std::string& name, bool clearCache);
  void UnloadAllPrefabs();
  /// On a device of 1024 MB or less, marks an instance to be let go when it is hidden.
  void CheckDevice(SceneObject& instance);

  /// The live instance of a name, if any.
  Ref<SceneObject> Cached(const std::string& name) const;

 protected:
  Promise<Ref<SceneObject>> Get(const std::string& name, Ref<SceneObject> parent, bool popup);
  Promise<Asset<Template>> Load(const std::string& path);
  /// Whether the cache exists yet; each loader makes it at its own time.
  bool Ready() const { return ready_; }
  void MakeCache() {
    goHolder.clear();
    ready_ = true;
  }
  /// What a loader adds once a template is found and once an instance is made.
  virtual void TemplateLoaded(const std::string&) {}
  virtual void InstanceMade(SceneObject&) {}
  /// A request, or a removal, that came before the cache.
  virtual void RequestTooEarly() {}
  virtual void RemovalTooEarly() {}
  virtual Routine ManualCollectGarbage() = 0;

  std::unordered_map<std::string, Ref<SceneObject>> goHolder;

 private:
  bool ready_ = false;
};

/// The menu's loader, with popups from "Prefabs/Popups/<name>". Its cache is made at wake.
class OvPrefabHandler : public PrefabCache {
 public:
  Promise<Ref<SceneObject>> GetPopup(const std::string& name, Ref<SceneObject> parent = {});
  Promise<Asset<Template>> LoadPopupAsync(const std::string& name);
  void ReleaseMemOnLowMemory();

 protected:
  void OnWake() override { MakeCache(); }
  void RequestTooEarly() override;
  Routine ManualCollectGarbage() override;
};

/// The older loader: no popups, its cache made at start, each new instance handed to `PrefabSystem`.
class PrefabHandler : public PrefabCache {
 public:
  /// Starts the cache afresh, forgetting the instances it held.
  void Dict() { MakeCache(); }
  /// Destroys every cached instance, then frees what they used.
  void ReleaseMemOnLowMemory();

 protected:
  void OnStart() override { MakeCache(); }
  void TemplateLoaded(const std::string& name) override;
  void InstanceMade(SceneObject& instance) override;
  void RemovalTooEarly() override;
  Routine ManualCollectGarbage() override;
};

/// The anchors of the older loader's panels, by name.
class PrefabReferences : public Component {
 public:
  std::unordered_map<std::string, Ref<SceneObject>> pReferences;
  std::unordered_map<std::string, Ref<SceneObject>> prefabs;
};

/// Lists its own object in the first `PrefabReferences` under the object's name.
class PReference : public Component {
 public:
  void Register();
};

/// Marks an object made by the loaders; it does nothing.
class PrefabControl : public Component {};

/// The older loader's registry, kept across scenes: makes a panel under the anchor of its name and keeps the last one
/// made in `prefabObject`.
class PrefabSystem : public Component {
 public:
  Ref<SceneObject> prefabObject;
  Promise<Ref<SceneObject>> pObject;
  Ref<PrefabHandler> pHandler;
  Ref<PrefabReferences> pReference;

  /// The stored registry, else the first one found, else a new one on its own object.
  static PrefabSystem& Instance();

  void CreatePreb(const std::string& name) { Create(name, {}); }
  /// The result arrives only in `prefabObject`; `callback` is not called.
  void Create(const std::string& name, std::function<void(SceneObject&)> callback);
  void GetPrefabObject(Ref<PrefabReferences> reference) { pReference = std::move(reference); }
  void GetObject(Ref<SceneObject> object) { prefabObject = std::move(object); }
  /// Lets go of the template the object was made from.
  void Unload(const SceneObject& object);

 protected:
  void OnWake() override;
  void OnDestroy() override;

 private:
  static inline Ref<PrefabSystem> _instance;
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
  void RemoveObject(SceneObject& anchor);
  void ResourcesUnload();

  /// Raised with a new multiplayer panel, for its leaderboard to refresh.
  static inline Event<SceneObject&> multiplayerPanelCreated;

 private:
  Routine DelayedCleanUp();
};

}  // namespace zt
