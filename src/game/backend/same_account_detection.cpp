/*
 * Handles the push that another device has connected: it destroys the socket manager's object,
 * then shows the popup, from which ReloadToMenu goes back to the menu. The first instance to wake
 * is the one that subscribes; later copies destroy themselves before that.
 */
#include "game/backend/same_account_detection.h"

#include "engine/base/log.h"
#include "engine/scene/scene_object.h"
#include "game/backend/api.h"
#include "game/backend/socket_manager.h"
#include "game/core/scene_loader.h"

namespace zt {

void SameAccountDetection::OnWake() {
  if (instance_ && instance_.Get() != this) {
    Object().Destroy();
    return;
  }
  instance_ = Ref<SameAccountDetection>(this);
  Object().KeepAcrossScenes();
  API::OnAnotherDeviceConnect.Add(this, &SameAccountDetection::OnAnotherDeviceDetect);
}

void SameAccountDetection::OnDestroy() {
  // A destroyed duplicate must not clear the reference to the kept instance.
  if (instance_.Get() == this) instance_ = {};
}

void SameAccountDetection::OnAnotherDeviceDetect(const AnotherDeviceConnect& anotherDevice) {
  Log::Error("ANOTHER DEVİCE IN GAME deviceid: {}", anotherDevice.deviceId);
  if (const Ref<OVSocketManager> sockets = OVSocketManager::Instance()) sockets->Object().Destroy();
  if (sameAccountPopup) sameAccountPopup->SetActive(true);
}

void SameAccountDetection::ReloadToMenu() {
  if (sameAccountPopup && sameAccountPopup->ActiveSelf()) sameAccountPopup->SetActive(false);
  SceneLoaderUtils::LoadThroughLoadingScreen("0-ASIL MENU");
}

}  // namespace zt
