/*
 * Applies the process-wide mode to a scene when it wakes: objects listed for other modes are
 * destroyed, those of the current mode are activated, and two buttons are set to match. The mode
 * is static, so a menu can choose it before the scene loads, unless the scene names its own in
 * sceneMode. Whatever destroys objects then starts ReleaseMemory to unload what they used.
 */
#include "game/online/mode_manager.h"

#include "engine/base/log.h"
#include "engine/resources/resources.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "game/online/net/lobby.h"
#include "game/online/net/relay_client.h"

namespace zt {

std::string_view ModeTypeName(ModeType type) {
  switch (type) {
    case ModeType::OfflineFree:
      return "OfflineFree";
    case ModeType::Online:
      return "Online";
    case ModeType::Offline:
      return "Offline";
    case ModeType::ParkingRace:
      return "ParkingRace";
    case ModeType::Tutorial:
      return "Tutorial";
    case ModeType::OnlineTrafficDriving:
      return "OnlineTrafficDriving";
  }
  return "?";
}

void ModeManager::OnWake() {
  SingletonBehaviour::OnWake();
  // A duplicate must change neither the shared mode nor the scene's objects.
  if (IsDuplicate()) return;
  if (sceneMode) type = *sceneMode;
  // A scene without mode lists still takes over the mode above, but its objects and buttons stay
  // untouched.
  if (modeObjs.empty()) return;
  Log::Info("Mode is --> {}", ModeTypeName(type));
  SetMode(type);
  SetInteractables(type);
}

void ModeManager::OnDestroy() {
  SingletonBehaviour::OnDestroy();
  // Given up only while it is still this scene's mode: if a Tutorial scene goes after Online was
  // chosen for the next one, Online stays.
  if (sceneMode && type == *sceneMode) type = ModeType::Offline;
}

void ModeManager::SetFreeRideOnlineMode() {
  OVLobbyHandler::Select(OVLobbyType::Realtime);
  type = ModeType::Online;
}

void ModeManager::CloseIfOnline(SceneObject& object) {
  if (RelayClient::InRoom()) object.SetActive(false);
}

void ModeManager::DestroyIfOnline(Ref<SceneObject> object) {
  if (!object || !RelayClient::InRoom()) return;
  object->Destroy();
  StartRoutine(ReleaseMemory(false));
}

void ModeManager::DestroyIfOnline(const std::vector<Ref<SceneObject>>& objects) {
  // Asks the relay for a room rather than reading the mode, so outside a room nothing is
  // destroyed, even in Online.
  if (!RelayClient::InRoom()) return;
  for (const Ref<SceneObject>& object : objects) {
    if (object) object->Destroy();
  }
  StartRoutine(ReleaseMemory(false));
}

void ModeManager::SetMode(ModeType mode) {
  const auto own = modeObjs.find(mode);
  // Compares names, not identities: an object listed under another mode survives when this mode
  // lists one of the same name. A mode without a list keeps nothing of the others.
  const auto kept = [&](const SceneObject& object) {
    if (own == modeObjs.end()) return false;
    for (const Ref<SceneObject>& mine : own->second) {
      if (mine && mine->Name() == object.Name()) return true;
    }
    return false;
  };
  for (const auto& [key, objects] : modeObjs) {
    if (key == mode) continue;
    for (const Ref<SceneObject>& object : objects) {
      if (!object) continue;
      if (kept(*object)) {
        Log::Info("[ModeManager] Not Destroy {}", object->Name());
      } else {
        object->Destroy();
      }
    }
  }
  if (own != modeObjs.end()) {
    for (const Ref<SceneObject>& object : own->second) {
      if (object) object->SetActive(true);
    }
  }
  StartRoutine(ReleaseMemory(true));
}

void ModeManager::SetInteractables(ModeType mode) {
  // Stays empty for ParkingRace, Tutorial and OnlineTrafficDriving, which leave both buttons as
  // the scene set them.
  std::optional<bool> interactable;
  if (mode == ModeType::OfflineFree || mode == ModeType::Online) interactable = false;
  if (mode == ModeType::Offline) interactable = true;
  if (!interactable) return;
  if (SkipButton) SkipButton->interactable = *interactable;
  if (RestartButton) RestartButton->interactable = *interactable;
}

Routine ModeManager::ReleaseMemory(bool log) {
  // Lets the frame that asked for the destruction end first, so that the assets of the destroyed
  // objects can count as unused.
  co_await EndOfFrame();
  Resources::UnloadUnused();
  co_await EndOfFrame();
  if (log) Log::Info("<color=cyan>MEMORY RELEASED..</color>");
}

}  // namespace zt
