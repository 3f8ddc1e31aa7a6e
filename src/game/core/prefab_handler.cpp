/*
 * Loads interface templates by name, makes instances of them and keeps one instance per name for
 * reuse. The cache does the shared work and calls hooks that its two handlers fill in differently,
 * above all for low memory. PrefabSystem and PrefabEvents sit on top: they ask a handler for an
 * object, and switch it on when the promise resolves. A request made before the cache is ready, or
 * for a missing template, yields a promise left unresolved, so the callbacks wait on it.
 */
#include "game/core/prefab_handler.h"

#include "engine/application.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/resources/resources.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/scene/template.h"
#include "game/levels/level_components.h"
#include "platform/device/device.h"

namespace zt {

namespace {

constexpr std::string_view kObjects = "Prefabs/";
constexpr std::string_view kPopups = "Prefabs/Popups/";

}  // namespace

Promise<Asset<Template>> PrefabCache::Load(const std::string& path) {
  Promise<Asset<Template>> loaded;
  // On failure the log is the only sign; the returned promise stays unresolved.
  if (Asset<Template> made = Resources::Load<Template>(path)) {
    TemplateLoaded(made->Name());
    loaded.Resolve(std::move(made));
  } else {
    Log::Error("Prefab cannot loaded because prefab missing or path is wrong!");
  }
  return loaded;
}

Promise<Asset<Template>> PrefabCache::LoadObjectAsync(const std::string& name) {
  return Load(std::string(kObjects) + name);
}

// Instances are made through here so that the InstanceMade hook sees them before the requester
// does.
SceneObject& PrefabCache::Instantiatee(const Template& made, Ref<SceneObject> parent) {
  SceneObject& instance = made.Instantiate({.parent = parent});
  InstanceMade(instance);
  return instance;
}

// The result can also be empty for a known name, if the stored reference is empty; Get then makes
// a new instance.
Ref<SceneObject> PrefabCache::Cached(const std::string& name) const {
  const auto found = goHolder.find(name);
  return found == goHolder.end() ? Ref<SceneObject>() : found->second;
}

Promise<Ref<SceneObject>> PrefabCache::GetObject(const std::string& name, Ref<SceneObject> parent) {
  return Get(name, parent, false);
}

// The cache key is the bare name, without the folder, so a popup and an object of the same name
// share one entry.
Promise<Ref<SceneObject>> PrefabCache::Get(const std::string& name, Ref<SceneObject> parent, bool popup) {
  Promise<Ref<SceneObject>> made;
  if (!ready_) {
    RequestTooEarly();
    return made;
  }
  // A cached instance comes back as it is: the parent passed in is ignored, and switching it on is
  // left to the caller.
  if (const Ref<SceneObject> cached = Cached(name)) {
    Log::Info("{}{}", popup ? "Getting old popup : " : "Getting old gameobject : ", name);
    made.Resolve(cached);
    return made;
  }
  Load(std::string(popup ? kPopups : kObjects) + name)
      .Then(this, [this, made, name, parent, popup](const Asset<Template>& source) {
        SceneObject& instance = Instantiatee(*source, parent);
        if (popup) Log::Info("Checking NNGO");
        // An instance already stored under the name is kept. The caller still receives the one
        // just made, which then lies outside the cache and is not reached by the removal methods.
        if (!Cached(name)) {
          goHolder[name] = instance;
          Log::Info("{}{}", popup ? "New Popup Created: " : "New Gameobject Created: ", name);
        } else if (popup) {
          Log::Info("NNNGO Is not null");
        }
        // Gives the instance the name it was requested by, which is what PrefabSystem::Unload
        // builds its path from and what RemoveObject uses as the cache key.
        instance.SetName(name);
        made.Resolve(Ref<SceneObject>(instance));
      });
  return made;
}

// The entry goes in either case; clearCache decides only whether a sweep of unused resources
// follows. Callers removing many objects pass false and sweep once at the end.
void PrefabCache::DestroyLoadedObjectInstances(const std::string& name, bool clearCache) {
  if (!ready_) {
    RemovalTooEarly();
    return;
  }
  if (const Ref<SceneObject> cached = Cached(name)) {
    cached->Destroy();
    goHolder.erase(name);
    if (clearCache) StartRoutine(ManualCollectGarbage(), "ManualCollectGarbage");
    Log::Info("Object removed from memory: {}", name);
  } else {
    Log::Info("Object instance not created or missing: {}", name);
  }
}

void PrefabCache::UnloadAllPrefabs() {
  Log::Info("UIPANELS DESTROYING");
  if (!ready_) {
    Log::Info("Low Memory Received: goholder is null");
    return;
  }
  // Some entries may be empty by now, hence the tolerant call. The sweep is started after the
  // cache has let go of its references.
  for (const auto& [name, instance] : goHolder) DestroyIfAny(instance);
  goHolder.clear();
  StartRoutine(ManualCollectGarbage(), "ManualCollectGarbage");
}

void PrefabCache::CheckDevice(SceneObject& instance) {
  const int megabytes = Device::SystemMemoryMegabytes();
  // The limit is inclusive: a device reporting 1024 megabytes gets the component, one reporting
  // 1025 does not.
  if (megabytes > 1024) return;
  Log::Info("Device memsize :{}", megabytes);
  instance.GetOrAdd<RemoveOnDisable>();
}

Promise<Ref<SceneObject>> OvPrefabHandler::GetPopup(const std::string& name, Ref<SceneObject> parent) {
  return Get(name, parent, true);
}

Promise<Asset<Template>> OvPrefabHandler::LoadPopupAsync(const std::string& name) {
  return Load(std::string(kPopups) + name);
}

void OvPrefabHandler::RequestTooEarly() { Log::Error("GET OBJECT FAILED!! EXCEPTION --> the loader has not woken"); }

// Sweeps unused resources but keeps the cached instances, unlike PrefabHandler, which destroys
// them first.
void OvPrefabHandler::ReleaseMemOnLowMemory() { StartRoutine(ManualCollectGarbage(), "ManualCollectGarbage"); }

Routine OvPrefabHandler::ManualCollectGarbage() {
  // Lets the current frame finish before the sweep; the other handler sweeps before its first
  // wait.
  co_await EndOfFrame();
  Resources::UnloadUnused();
  co_await EndOfFrame();
  Log::Info("MEMORY RELEASED..");
}

void PrefabHandler::TemplateLoaded(const std::string& name) { Log::Info("Prefab loaded: {}", name); }

// Records the newest instance in the shared system, which this call creates if there is none yet.
void PrefabHandler::InstanceMade(SceneObject& instance) { PrefabSystem::Instance().prefabObject = instance; }

void PrefabHandler::RemovalTooEarly() { Log::Error("PrefabHandler: the cache is made when the handler starts"); }

void PrefabHandler::ReleaseMemOnLowMemory() {
  Log::Info("Low Memory Received: Starting clear memory process.");
  std::vector<std::string> names;
  // The names are copied because each removal erases from goHolder. Looping over the map itself
  // would break the iterator, and the key passed by reference would be gone before the removal
  // logs it.
  for (const auto& [name, instance] : goHolder) names.push_back(name);
  for (const std::string& name : names) DestroyLoadedObjectInstances(name, false);
  StartRoutine(ManualCollectGarbage(), "ManualCollectGarbage");
  Log::Info("RELEASING THE MEMORY..");
}

Routine PrefabHandler::ManualCollectGarbage() {
  Resources::UnloadUnused();
  co_await EndOfFrame();
  Log::Info("MEMORY RELEASED..");
}

void PReference::Register() {
  // Keyed by object name, so a later object of the same name replaces the earlier one. Without a
  // reference holder in the scene, nothing is registered.
  if (const Ref<PrefabReferences> references = FindComponent<PrefabReferences>(Inactive::Include)) {
    references->pReferences[Object().Name()] = Object();
  }
}

PrefabSystem& PrefabSystem::Instance() {
  // An enabled system already in the scene is preferred; a new object is made only when the search
  // finds none.
  if (!_instance) _instance = FindComponent<PrefabSystem>(Inactive::Skip);
  if (!_instance) {
    _instance = SceneObject::Create("PrefabSystem").Add<PrefabSystem>();
    _instance->Object().KeepAcrossScenes();
  }
  return *_instance;
}

void PrefabSystem::OnWake() {
  // Instance() may have found this very component before it woke, so it must compare with itself
  // and not merely test for a value; otherwise it would destroy its own object.
  if (_instance && _instance.Get() != this) {
    Object().Destroy();
    return;
  }
  _instance = this;
  Object().Root().KeepAcrossScenes();
}

void PrefabSystem::OnDestroy() {
  // A duplicate that destroys itself must not clear the reference to the one that stays.
  if (_instance.Get() == this) _instance = nullptr;
}

void PrefabSystem::Create(const std::string& name, std::function<void(SceneObject&)>) {
  try {
    // The name serves twice, as the key of the anchor to parent under and as the template to load.
    // An unknown name makes at() throw, which ends in the log below like the other failures here.
    const Ref<SceneObject> anchor = pReference ? pReference->prefabs.at(name) : Ref<SceneObject>();
    if (!anchor) throw std::out_of_range("no anchor named " + name);
    Log::Info("[Prefab] {}", anchor->Path());
    if (!pHandler) throw std::logic_error("no loader");
    pHandler->GetObject(name, anchor).Then(this, [](const Ref<SceneObject>& instance) {
      if (!instance) return;
      instance->SetActive(true);
      Log::Info("[Prefabs System] Create");
      Instance().prefabObject = instance;
    });
  } catch (const std::exception& error) {
    Log::Error("[Prefab System Error]{}", error.what());
  }
}

void PrefabSystem::Unload(const SceneObject& object) {
  const std::string path = std::string(kObjects) + object.Name();
  // An object whose name matches no template is ignored. The path uses the object's name, so a
  // renamed instance is not found.
  if (!Resources::Exists<Template>(path)) return;
  Log::Info("{}", Resources::Load<Template>(path)->Name());
  // The store frees a template once nothing else holds it.
  Resources::UnloadUnused();
}

bool PrefabEvents::CheckGameVersion() {
  // "1.2.3" becomes 123, while "1.2" becomes 12, so universalVersion has to be written with the
  // same number of digits as the application's version.
  const std::string digits = ReplaceAll(Application::Version(), ".", "");
  const std::optional<int> version = ParseInt(digits);
  if (!version) throw std::invalid_argument("the version is not made of digits and dots: " + Application::Version());
  GameVersion = *version;
  if (GameVersion >= universalVersion) return true;
  if (NotUpToDate) NotUpToDate->SetActive(true);
  return false;
}

// The anchor gives both the template's name and the parent. On a repeated call the cached instance
// is switched on again and the callback runs again.
void PrefabEvents::CreateObject(SceneObject& anchor, Created callback) {
  if (!pHandler) return;
  pHandler->GetObject(anchor.Name(), anchor).Then(this, [callback](const Ref<SceneObject>& instance) {
    if (!instance) return;
    instance->SetActive(true);
    if (callback) callback(*instance);
  });
}

// Same as above but with no parent given.
void PrefabEvents::CreateObject(const std::string& name, Created callback) {
  if (!pHandler) return;
  pHandler->GetObject(name).Then(this, [callback](const Ref<SceneObject>& instance) {
    if (!instance) return;
    instance->SetActive(true);
    if (callback) callback(*instance);
  });
}

void PrefabEvents::CreateMultiplayerPanel(SceneObject& panel) {
  // An outdated game stops here with the notice shown, and a version that cannot be parsed throws
  // out of this call.
  if (!CheckGameVersion()) return;
  // Raised on each successful request, including those answered from the cache.
  CreateObject(panel, [](SceneObject& created) { multiplayerPanelCreated.Raise(created); });
}

void PrefabEvents::CreateLevelsPanel(SceneObject& panel) {
  if (const Ref<SceneObject> iap = Object().Find("IAP")) iap->SetActive(true);
  CreateObject(panel, {});
}

void PrefabEvents::CreatePanel(SceneObject& panel) { CreateObject(panel, {}); }

void PrefabEvents::CreatePopup(const std::string& popupName, int, SceneObject& anchor, Created callback) {
  if (!pHandler) return;
  // Takes the popup path, so the template comes from the popups folder.
  pHandler->GetPopup(popupName, anchor).Then(this, [callback](const Ref<SceneObject>& popup) {
    if (!popup) return;
    popup->SetActive(true);
    if (callback) callback(*popup);
  });
}

void PrefabEvents::RemoveObject(const std::string& name) {
  if (!pHandler) return;
  // Passing true already starts a sweep on the handler; the one below is a second sweep, a second
  // later.
  pHandler->DestroyLoadedObjectInstances(name, true);
  // The routine belongs to this object, so it is started only while the object is active.
  if (Object().ActiveInHierarchy()) StartRoutine(DelayedCleanUp(), "DelayedCleanUp");
}

// Works with the anchor as well as with the instance, since both carry the name used as the cache
// key.
void PrefabEvents::RemoveObject(SceneObject& anchor) { RemoveObject(anchor.Name()); }

Routine PrefabEvents::DelayedCleanUp() {
  co_await Seconds(1);
  Resources::UnloadUnused();
}

void PrefabEvents::ResourcesUnload() { StartRoutine(DelayedCleanUp(), "DelayedCleanUp"); }

}  // namespace zt
