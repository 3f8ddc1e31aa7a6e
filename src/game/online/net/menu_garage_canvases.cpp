#include "game/online/net/menu_garage_canvases.h"

#include "engine/base/log.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "game/online/net/realtime_lobby_handler.h"
#include "game/online/net/relay_client.h"
#include "game/social/friend_panel.h"
#include "game/vehicle/billboards.h"

namespace zt {

namespace {

Ref<Text> ChildText(SceneObject& parent, const char* name) {
  const Ref<SceneObject> child = parent.FindDescendant(name);
  return child ? child->Get<Text>() : Ref<Text>();
}

}  // namespace

void FaceLobbyCamera(SceneObject& object) {
  const Ref<RealtimeLobbyHandler> handler = RealtimeLobbyHandler::Instance();
  const Ref<Camera> camera = handler ? handler->mainCamera : Ref<Camera>();
  if (const Ref<LookAt> look = object.Get<LookAt>(); look && camera) look->Target = camera->Object();
  for (const Ref<Canvas>& canvas : object.GetAllInChildren<Canvas>(Inactive::Include)) {
    if (!canvas->IsScreenSpace()) canvas->worldCamera = camera;
  }
}

// ---- MenuGaragePlayerCanvas

void MenuGaragePlayerCanvas::OnWake() { FaceLobbyCamera(Object()); }

void MenuGaragePlayerCanvas::Initialize(const std::string& playerName) {
  if (const Ref<SceneObject> kick = Object().FindDescendant(kKick)) {
    kick->SetActive(RelayClient::IsMasterClient());
    if (const Ref<Button> button = kick->Get<Button>()) {
      button->onClick.RemoveAll(this);
      button->onClick.Add(this, [playerName] { OnClick_Kick(playerName); });
    }
  }
  // The name alone: the plate's layout indents it, where a tab would show as a box.
  if (const Ref<Text> name = ChildText(Object(), kCurrent)) name->text = playerName;
  // The member's own avatar, as he published it.
  const Ref<SceneObject> avatar = Object().FindDescendant(kAvatar);
  const Ref<Image> picture = avatar ? avatar->Get<Image>() : Ref<Image>();
  if (!picture || !RelayClient::InRoom()) return;
  for (const realtime::Player& player : RelayClient::Client().Players()) {
    if (player.userId != playerName) continue;
    // The summary is published with each room, where "iconName" may still hold an icon from before a change.
    if (const std::optional<std::string> icon = IconOf(player)) picture->sprite = ProfileIcon(*icon);
    return;
  }
}

void MenuGaragePlayerCanvas::OnClick_Kick(const std::string& kickName) {
  if (!RelayClient::InRoom()) return;
  for (const realtime::Player& player : RelayClient::Client().Players()) {
    if (player.userId != kickName) continue;
    Log::Info("Kicking {} from the room", kickName);
    // The relay lets only the master do this.
    RelayClient::Client().Kick(player.actor);
    return;
  }
}

// ---- MenuGarageInviteCanvas

void MenuGarageInviteCanvas::OnWake() { FaceLobbyCamera(Object()); }

void MenuGarageInviteCanvas::Initialize(float x, float y, float z) {
  image = Object().FindDescendant(kImage);
  FaceLobbyCamera(Object());
  UpdateButton(x, y, z);
}

void MenuGarageInviteCanvas::UpdateButton(float x, float y, float z) {
  Object().SetPosition({x, y, z});
  UpdateButtonTexts();
}

void MenuGarageInviteCanvas::UpdateButtonTexts() {
  if (!image) image = Object().FindDescendant(kImage);
  if (!image) return;
  const bool inRoom = RelayClient::InRoom();
  const Ref<Text> most = ChildText(*image, RealtimeLobbyHandler::max);
  const Ref<Text> now = ChildText(*image, RealtimeLobbyHandler::current);
  if (most) most->text = inRoom ? std::to_string(RelayClient::Client().RoomMaxPlayers()) : "6";
  if (now) now->text = inRoom ? std::to_string(RelayClient::Client().Players().size()) : "1";
}

}  // namespace zt
