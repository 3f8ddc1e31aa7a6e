/*
 * Turns sign-in events into their effects: success sets the mission manager's flag and hides the
 * popup, failure shows a translated notice if a login screen exists. The instance that stays adds
 * its handlers after the duplicate check, so copies in later scenes never subscribe.
 */
#include "game/backend/servis_kontrol.h"

#include "engine/application.h"
#include "engine/base/log.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "game/backend/login_system.h"
#include "game/core/language_handler.h"
#include "game/progression/game_mission_manager.h"

namespace zt {

Ref<ServisKontrol> ServisKontrol::Instance() {
  if (!_instance) _instance = FindComponent<ServisKontrol>(Inactive::Include);
  return _instance;
}

void ServisKontrol::OnWake() {
  // Instance() may have found and stored this object before it woke, so only a different one makes
  // this a duplicate.
  if (_instance && _instance.Get() != this) {
    Object().Destroy();
    return;
  }
  _instance = Ref<ServisKontrol>(this);
  Object().KeepAcrossScenes();
  Screen::KeepAwake();
  SignIn.Add(this, &ServisKontrol::GameMissionSignIn);
  SignInFailed.Add(this, [] {
    if (const Ref<LoginSystem> login = LoginSystem::Instance())
      login->ShowInfo(LanguageHandler::GetString("COULD NOT SIGN IN"));
  });
}

void ServisKontrol::OnDestroy() {
  if (_instance.Get() == this) _instance = {};
}

void ServisKontrol::GameMissionSignIn() { GameMissionManager::signIn = true; }

Routine ServisKontrol::SoketBekleyici() {
  Log::Error("Waiting for 3 seconds");
  co_await Seconds(3);
  SignIn.Raise();
}

void ServisKontrolReferans::OnWake() { ServisKontrol::SignIn.Add(this, &ServisKontrolReferans::SignIn); }

void ServisKontrolReferans::SignIn() {
  if (bulutsuzPopup) bulutsuzPopup->SetActive(false);
}

}  // namespace zt
