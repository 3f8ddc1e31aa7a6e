/*
 * Decides after each scene load whether the in-game menu button shows, and opens the room's own
 * menu when it is pressed. OnEnable and OnDisable tie OnSceneLoaded to the scene-load event. That
 * handler sets the button at once and, while the client is outside a room, starts
 * CheckRelayRoomStatus for a later second look. Both go by the same pair of tests, InRoom and
 * IsRoomScene.
 */
#include "game/ui/menu/menu_settings.h"

#include "engine/base/log.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "game/core/language_handler.h"
#include "game/online/net/authentication_relay.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "platform/realtime/network_views.h"
#include "platform/realtime/realtime_client.h"

namespace zt {
namespace {

// Either test is enough: a scene called "OnlineGameplay" counts even when the relay does not
// recognise the map.
bool IsRoomScene(const std::string& loadedScene) {
  return AuthenticationRelay::InOneOfTheRealtimeMaps() || loadedScene == "OnlineGameplay";
}

}  // namespace

bool MenuSettings::InRoom() {
  const realtime::NetworkSession* session = realtime::NetworkSession::Main();
  // A missing session counts as not being in a room, so callers need no null check of their own.
  return session && session->Client().InRoom();
}

void MenuSettings::OnWake() { Object().Root().KeepAcrossScenes(); }

void MenuSettings::OnEnable() { Scenes::loaded.Add(this, &MenuSettings::OnSceneLoaded); }

void MenuSettings::OnDisable() { Scenes::loaded.Remove(this, &MenuSettings::OnSceneLoaded); }

void MenuSettings::Show(bool shown) {
  if (ppppp) ppppp->SetActive(shown);
}

void MenuSettings::OnSceneLoaded(Scene& scene, LoadMode) {
  // A scene that loads half-built must not stop the next load's check, so nothing here escapes.
  try {
    if (!InRoom()) {
      Log::Info("[MenuSettings] The client is not in a room.");
      Show(false);
      StartRoutine(CheckRelayRoomStatus(scene.Name()), "CheckRelayRoomStatus");
    } else if (IsRoomScene(scene.Name())) {
      Show(true);
    } else {
      Show(false);
      Log::Info("In room, no matching scene name.");
    }
    if (Ref<LanguageHandler> language = LanguageHandler::Instance()) language->ChangeLanguageWithFindd();
  } catch (const std::exception& error) {
    Log::Info("[MenuSettings] scene load check skipped: {}", error.what());
  }
}

// Takes the name by value, so the routine keeps its own copy through the wait instead of relying
// on the loaded scene.
Routine MenuSettings::CheckRelayRoomStatus(std::string sceneName) {
  co_await Seconds(3);
  if (!InRoom() || !IsRoomScene(sceneName)) co_return;
  Show(true);
  Ref<KVD_SceneManager> manager = KVD_SceneManager::Instance();
  // The button is already on by now; leaving here, for want of a car or because its engine runs,
  // only keeps `objectsToEnable` as they were.
  if (!manager || !manager->activePlayerVehicle || manager->activePlayerVehicle->engineRunning) co_return;
  for (const Ref<SceneObject>& object : objectsToEnable) {
    if (object) object->SetActive(true);
  }
}

void MenuSettings::OpenRoomMenu() {
  if (!InRoom()) {
    // The room went while the button still showed: say so, and put the button away.
    Show(false);
    if (notInRoomNotice) notInRoomNotice->SetActive(true);
    return;
  }
  // The room's city carries its own menu: going on, the driving options and the way out.
  Ref<SceneObject> canvas = FindObject("OnlineCanvas");
  if (Ref<SceneObject> roomMenu = canvas ? canvas->Find("RoomMenu") : Ref<SceneObject>()) {
    roomMenu->SetActive(true);
  } else {
    Log::Info("[MenuSettings] This room's scene has no room menu.");
  }
}

}  // namespace zt
