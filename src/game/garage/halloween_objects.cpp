/*
 * Applies the seasonal look chosen by the backend to garage wallpapers and scenes. A wallpaper
 * picks its material and picture once, on waking. The props component checks its own switch at the
 * start and again on the workshop's event, removes its object when the switch is off, and
 * otherwise loads the props for the place it is in and spawns them under itself.
 */
#include "game/garage/halloween_objects.h"

#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/widgets/image.h"
#include "game/core/game_event.h"
#include "game/data/external_database.h"
#include "game/garage/garage_customizer.h"
#include "platform/realtime/network_views.h"
#include "platform/realtime/realtime_client.h"

namespace zt {
namespace {

/// The room's "Map" when the game is in a realtime room; nothing outside one.
std::optional<int> RoomMap() {
  // Three outcomes: empty outside a room, the number when "Map" is an int32, and -1 when it is
  // absent or of another type.
  realtime::NetworkSession* session = realtime::NetworkSession::Main();
  if (!session || !session->Client().InRoom()) return std::nullopt;
  for (const auto& [key, value] : session->Client().RoomProperties()) {
    if (key != "Map") continue;
    if (value.Is<int32_t>()) return value.As<int32_t>();
    return -1;
  }
  return -1;
}

}  // namespace

void GarageWallpaperHalloweenSpecial::OnWake() {
  const ExternalDatabase& mirror = ExternalDatabase::Instance();
  // Halloween is asked first and wins if both themes are active.
  if (mirror.isHallowenActive()) {
    Apply(halloweenMat, halloweenSp);
  } else if (mirror.is100yearsActive()) {
    Apply(hunderedyearsMat, hunderedyearsSp);
  } else {
    Apply(normalMat, normalSp);
  }
}

void GarageWallpaperHalloweenSpecial::Apply(const Asset<Material>& material, const Asset<Sprite>& sprite) {
  // A material already in place ends the call, so the picture is not touched either; a theme
  // without a material leaves the wallpaper as it is.
  if (!wallpaperItem || !material || wallpaperItem->material == material) return;
  wallpaperItem->material = material;
  if (wallpaperItem->img) wallpaperItem->img->sprite = sprite;
}

bool HalloweenObjects::IsOn() {
  const ExternalDatabase::Infos infos = ExternalDatabase::Instance().infosFromServer();
  const auto found = infos.find("HalloweenStatus");
  // A missing entry counts as off, and so does any other text, such as "true" or "01".
  return found != infos.end() && found->second == "1";
}

void HalloweenObjects::OnStart() {
  if (!IsOn()) {
    Object().Destroy();
    return;
  }
  // The menu is handled first and returns, so the room is asked about only in other scenes.
  if (Scenes::Active().Name() == "0-ASIL MENU") {
    garageHalloweenProps = Resources::Load<Template>("Prefabs/GarageHalloweenProps");
    if (garageHalloweenProps) garageHalloweenProps->Instantiate(Object());
    return;
  }
  // Only the night map of an online city dresses up.
  if (RoomMap() != 1) return;
  if (closeBridgeObjectsEvent) closeBridgeObjectsEvent->Raise();
  halloweenProps = Resources::Load<Template>("Prefabs/HalloweenProps");
  if (halloweenProps) halloweenProps->Instantiate(Object());
}

// Does not rely on `OnStart` having run, so it checks the switch for itself.
void HalloweenObjects::WorkshopOnEnable() {
  if (!IsOn()) {
    Object().Destroy();
    return;
  }
  workshopHalloweenProps = Resources::Load<Template>("Prefabs/WorkshopHalloweenProps");
  if (!workshopHalloweenProps) return;
  SceneObject& props = workshopHalloweenProps->Instantiate(Object());
  props.SetLocalPosition({-52.49f, 10.1f, -81.7f});
  props.SetLocalScale(Vec3(1.1f));
  // Only the x angle is replaced; y and z are read back so that the template's own turn is kept.
  const Vec3 angles = props.EulerAngles();
  props.SetEulerAngles({-90, angles.y, angles.z});
}

// The references are dropped before the unload, since assets still held here would count as used.
void HalloweenObjects::OnDestroy() {
  halloweenProps = nullptr;
  workshopHalloweenProps = nullptr;
  garageHalloweenProps = nullptr;
  Resources::UnloadUnused();
}

}  // namespace zt
