#include "game/core/prefab_handler.h"

#include "engine/application.h"
#include "engine/base/log.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"

namespace zt {

namespace {

constexpr std::string_view kObjects = "Prefabs/";
constexpr std::string_view kPopups = "Prefabs/Popups/";

}  // namespace

void OvPrefabHandler::OnWake() {
  goHolder.clear();
  ready_ = true;
}

Promise<Asset<Template>> OvPrefabHandler::Load(const std::string& path) {
  Promise<Asset<Template>> loaded;
  if (Asset<Template> made = Resources::Load<Template>(path)) {
    loaded.Resolve(std::move(made));
  } else {
    Log::Error("Prefab cannot loaded because prefab missing or path is wrong!");
  }
  return loaded;
}

Promise<Asset<Template>> OvPrefabHandler::LoadObjectAsync(const std::string& name) {
  return Load(std::string(kObjects) + name);
}

Promise<Asset<Template>> OvPrefabHandler::LoadPopupAsync(const std::string& name) {
  return Load(std::string(kPopups) + name);
}

SceneObject& OvPrefabHandler::Instantiatee(const Template& made, Ref<SceneObject> parent) {
  return made.Instantiate({.parent = parent});
}

Ref<SceneObject> OvPrefabHandler::Cached(const std::string& name) const {
  const auto found = goHolder.find(name);
  return found == goHolder.end() ? Ref<SceneObject>() : found->second;
}

Promise<Ref<SceneObject>> OvPrefabHandler::GetObject(const std::string& name, Ref<SceneObject> parent) {
  return Get(name, parent, false);
}

Promise<Ref<SceneObject>> OvPrefabHandler::GetPopup(const std::string& name, Ref<SceneObject> parent) {
  return Get(name, parent, true);
}

Promise<Ref<SceneObject>> OvPrefabHandler::Get(const std::string& name, Ref<SceneObject> parent, bool popup) {
  Promise<Ref<SceneObject>> made;
  if (!ready_) {
    Log::Error("GET OBJECT FAILED!! EXCEPTION --> the loader has not woken");
    return made;
  }
  if (const Ref<SceneObject> cached = Cached(name)) {
    Log::Info("{}{}", popup ? "Getting old popup : " : "Getting old gameobject : ", name);
    made.Resolve(cached);
    return made;
  }
  (popup ? LoadPopupAsync(name) : LoadObjectAsync(name))
      .Then(this, [this, made, name, parent, popup](const Asset<Template>& source) {
        SceneObject& instance = Instantiatee(*source, parent);
        if (popup) Log::Info("Checking NNGO");
        if (!Cached(name)) {
          goHolder[name] = instance;
          Log::Info("{}{}", popup ? "New Popup Created: " : "New Gameobject Created: ", name);
        } else if (popup) {
          Log::Info("NNNGO Is not null");
        }
        instance.SetName(name);
        made.Resolve(Ref<SceneObject>(instance));
      });
  return made;
}

void OvPrefabHandler::DestroyLoadedObjectInstances(const std::string& name, bool clearCache) {
  if (!ready_) return;
  if (const Ref<SceneObject> cached = Cached(name)) {
    cached->Destroy();
    goHolder.erase(name);
    if (clearCache) StartRoutine(ManualCollectGarbage(), "ManualCollectGarbage");
    Log::Info("Object removed from memory: {}", name);
  } else {
    Log::Info("Object instance not created or missing: {}", name);
  }
}

void OvPrefabHandler::UnloadAllPrefabs() {
  Log::Info("UIPANELS DESTROYING");
  for (const auto& [name, instance] : goHolder) DestroyIfAny(instance);
  goHolder.clear();
  StartRoutine(ManualCollectGarbage(), "ManualCollectGarbage");
}

void OvPrefabHandler::ReleaseMemOnLowMemory() { StartRoutine(ManualCollectGarbage(), "ManualCollectGarbage"); }

Routine OvPrefabHandler::ManualCollectGarbage() {
  co_await EndOfFrame();
  Resources::UnloadUnused();
  co_await EndOfFrame();
  Log::Info("MEMORY RELEASED..");
}

bool PrefabEvents::CheckGameVersion() {
  const std::string digits = ReplaceAll(Application::Version(), ".", "");
  const std::optional<int> version = ParseInt(digits);
  if (!version) throw std::invalid_argument("the version is not made of digits and dots: " + Application::Version());
  GameVersion = *version;
  if (GameVersion >= universalVersion) return true;
  if (NotUpToDate) NotUpToDate->SetActive(true);
  return false;
}

void PrefabEvents::CreateObject(SceneObject& anchor, Created callback) {
  if (!pHandler) return;
  pHandler->GetObject(anchor.Name(), anchor).Then(this, [callback](const Ref<SceneObject>& instance) {
    if (!instance) return;
    instance->SetActive(true);
    if (callback) callback(*instance);
  });
}

void PrefabEvents::CreateObject(const std::string& name, Created callback) {
  if (!pHandler) return;
  pHandler->GetObject(name).Then(this, [callback](const Ref<SceneObject>& instance) {
    if (!instance) return;
    instance->SetActive(true);
    if (callback) callback(*instance);
  });
}

void PrefabEvents::CreateMultiplayerPanel(SceneObject& panel) {
  if (!CheckGameVersion()) return;
  CreateObject(panel, [](SceneObject& created) { multiplayerPanelCreated.Raise(created); });
}

void PrefabEvents::CreateLevelsPanel(SceneObject& panel) {
  if (const Ref<SceneObject> iap = Object().Find("IAP")) iap->SetActive(true);
  CreateObject(panel, {});
}

void PrefabEvents::CreatePanel(SceneObject& panel) { CreateObject(panel, {}); }

void PrefabEvents::CreatePopup(const std::string& popupName, int, SceneObject& anchor, Created callback) {
  if (!pHandler) return;
  pHandler->GetPopup(popupName, anchor).Then(this, [callback](const Ref<SceneObject>& popup) {
    if (!popup) return;
    popup->SetActive(true);
    if (callback) callback(*popup);
  });
}

void PrefabEvents::RemoveObject(const std::string& name) {
  if (!pHandler) return;
  pHandler->DestroyLoadedObjectInstances(name, true);
  if (Object().ActiveInHierarchy()) StartRoutine(DelayedCleanUp(), "DelayedCleanUp");
}

Routine PrefabEvents::DelayedCleanUp() {
  co_await Seconds(1);
  Resources::UnloadUnused();
}

void PrefabEvents::ResourcesUnload() { StartRoutine(DelayedCleanUp(), "DelayedCleanUp"); }

}  // namespace zt
