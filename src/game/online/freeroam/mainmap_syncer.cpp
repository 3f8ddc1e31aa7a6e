/*
 * Colours and scales the car markers on the main map and keeps the nickname labels turned to its
 * camera. Colours come from a room property that names an entry in a shared table; registered cars
 * and room players are matched by nickname. A colour can be applied only once both the player's
 * registration and his car's marker exist, so the tinting is repeated from several entry points
 * and skips what is not there yet.
 */
#include "game/online/freeroam/mainmap_syncer.h"

#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world_text.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "game/data/orvane_prefs.h"
#include "game/data/player_manager.h"
#include "game/online/freeroam/players.h"
#include "game/online/net/relay_client.h"
#include "game/online/net/room_properties.h"
#include "platform/realtime/network_views.h"
#include "platform/realtime/realtime_client.h"

namespace zt {

namespace {

Ref<SpriteRenderer> MarkerOf(const Ref<SceneObject>& car) {
  // The marker hangs under an object created at run time, so it may not exist yet; the result is
  // then empty and callers must check it.
  Ref<SceneObject> marker = car ? car->Find("Serializer(Clone)/MainMapIcon") : Ref<SceneObject>();
  return marker ? marker->Get<SpriteRenderer>() : Ref<SpriteRenderer>();
}

/// The room colour of a player; nothing for a name the colour table lacks.
std::optional<Color> ColourOf(const realtime::Player& player) {
  const std::string key = room_properties::TextOf(player.properties, player_keys::ColorInfo);
  const auto found = PlayerManager::pColors.find(key);
  if (found == PlayerManager::pColors.end()) return std::nullopt;
  return found->second;
}

void Tint(const Ref<SceneObject>& car, const realtime::Player& player) {
  const std::optional<Color> colour = ColourOf(player);
  Ref<SpriteRenderer> marker = MarkerOf(car);
  // If either is missing, the marker keeps the colour it has.
  if (colour && marker) marker->color = *colour;
}

}  // namespace

void MainmapSyncer::OnStart() {
  instance_ = this;
  Ref<realtime::NetworkView> view = Object().Root().Get<realtime::NetworkView>();
  // A car without a network view counts as the local player's own, like one whose view is his.
  // Other cars get no camera.
  if (!view || view->IsMine()) {
    if (Ref<SceneObject> camera = FindObject("MainMapCamera")) miniCam = camera->Get<Camera>();
    cameraDefaultYValue = 360;
  }
  currentYVal = 300;
  icon = MarkerOf(&Object().Root());
}

void MainmapSyncer::OnDestroy() {
  // A marker started later may have taken the place, and destroying an older one must not clear
  // it.
  if (instance_.Get() == this) instance_ = nullptr;
}

void MainmapSyncer::SetAllPlayersColors() {
  if (!Players::allPlayers || !RelayClient::InRoom()) return;
  const auto& room = RelayClient::Client().Players();
  for (const PlayerInfo& entry : *Players::allPlayers) {
    for (const realtime::Player& player : room) {
      if (player.nickname == entry.playerName) Tint(entry.playerObj, player);
    }
  }
}

void MainmapSyncer::SetMainMap() {
  if (RelayClient::InRoom()) {
    realtime::RealtimeClient& client = RelayClient::Client();
    if (const realtime::Player* me = client.FindPlayer(client.ActorNumber())) {
      if (const std::optional<Color> colour = ColourOf(*me); colour && icon) icon->color = *colour;
    }
  }
  startCamera = true;
  SetAllPlayersColors();
}

void MainmapSyncer::SetMainmapForInLocal(const std::string& playerName) {
  // Runs before the checks below, so colours are refreshed even when the named player is not
  // registered or the mode rules out scaling.
  SetAllPlayersColors();
  const PlayerInfo* player = Players::FindByName(playerName);
  if (!player || OrvanePrefs::GetString("currentMode", "offlineGameplay") == "OTD") return;
  if (Ref<SpriteRenderer> marker = MarkerOf(player->playerObj)) {
    // With the default values the marker gets scale 13 on the clicked map and 25 otherwise.
    marker->Object().SetLocalScale(isClickedToMap ? scaleMinVal : scaleMaxVal);
  }
}

void MainmapSyncer::OnPlayerEnteredRoom(const realtime::Player& player) {
  // A player whose name is not registered yet is tinted when the name arrives.
  if (const PlayerInfo* entry = Players::FindByName(player.nickname)) Tint(entry->playerObj, player);
}

void OnlineMainmapNameSyncer::OnStart() {
  if (!mapCamera) mapCamera = FindObject("MainMapCamera");
  const auto found = maps.find(Scenes::Active().Name());
  // The label and its holder are then left as they were set up.
  if (found == maps.end()) return;
  const MainmapHolderSize& place = found->second;
  if (mainmapObj) {
    mainmapObj->SetLocalScale(place.scale);
    mainmapObj->SetLocalPosition(place.position);
  }
  if (name) {
    name->box = place.nameSize;
    name->Object().SetLocalScale(place.nameScale);
  }
}

void OnlineMainmapNameSyncer::OnLateUpdate() {
  // After the cameras have followed their cars, before the frame is drawn.
  if (mainmapObj && mapCamera) mainmapObj->SetRotation(mapCamera->Rotation());
}

}  // namespace zt
