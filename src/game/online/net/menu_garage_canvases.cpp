#include "game/online/net/menu_garage_canvases.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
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

/// Slides a world canvas along its own width until it stands whole inside the camera's view, a small margin in.
void SlideIntoView(SceneObject& object, const Camera& camera) {
  const Rect view = camera.PixelRect();
  const float margin = 0.012f * view.height;  // pixels
  // Twice, as the view's perspective makes a slide's pixels a little more or less than it was reckoned to be.
  for (int pass = 0; pass < 2; ++pass) {
    const std::array<Vec3, 4> corners = RectOf(object).WorldCorners();
    float left = kInfinity, right = -kInfinity;
    for (const Vec3& corner : corners) {
      const float x = camera.WorldToScreen(corner).x;
      left = std::min(left, x);
      right = std::max(right, x);
    }
    float slide = 0;  // pixels, to the right
    if (left < view.x + margin) {
      slide = view.x + margin - left;
    } else if (right > view.x + view.width - margin) {
      slide = view.x + view.width - margin - right;
    }
    if (slide == 0) return;
    // Along the canvas's own width; its face may be mirrored, so the pixels it spans carry their sign.
    const Vec3 across = corners[3] - corners[0];
    const float spanned = camera.WorldToScreen(corners[3]).x - camera.WorldToScreen(corners[0]).x;
    if (std::abs(spanned) < 1) return;
    object.SetPosition(object.Position() + across * (slide / spanned));
  }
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

void MenuGaragePlayerCanvas::OnWake() {
  FaceLobbyCamera(Object());
  home_ = Object().LocalPosition();
  plate_ = Object().Find("Plate");
}

void MenuGaragePlayerCanvas::OnLateUpdate() {
  const Ref<RealtimeLobbyHandler> handler = RealtimeLobbyHandler::Instance();
  const Ref<Camera> camera = handler ? handler->mainCamera : Ref<Camera>();
  if (!camera) return;
  Object().SetLocalPosition(home_);
  const Rect view = camera->PixelRect();
  const Vec3 held = camera->WorldToScreen(Object().Position());
  const bool inView = held.z > 0 && held.x >= view.x && held.x <= view.x + view.width;
  if (plate_ && plate_->ActiveSelf() != inView) plate_->SetActive(inView);
  if (!inView) return;
  SlideIntoView(Object(), *camera);
}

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

void MenuGarageInviteCanvas::OnLateUpdate() {
  const Ref<RealtimeLobbyHandler> handler = RealtimeLobbyHandler::Instance();
  const Ref<Camera> camera = handler ? handler->mainCamera : Ref<Camera>();
  if (!camera || !image) return;
  // As a name plate does, a card over a place near the view's edge slides in to stand whole; one over a place out of
  // view, or one that the panel would cover in part, is not drawn.
  Object().SetPosition(home_);
  const Rect view = camera->PixelRect();
  const Vec3 held = camera->WorldToScreen(home_);
  // A place whose card would stand at least half in view.
  const std::array<Vec3, 4> corners = RectOf(Object()).WorldCorners();
  const float half = std::abs(camera->WorldToScreen(corners[3]).x - camera->WorldToScreen(corners[0]).x) / 2;
  bool shown = held.z > 0 && held.x >= view.x - half && held.x <= view.Max().x + half;
  if (shown) SlideIntoView(Object(), *camera);
  if (shown && coveredBy && coveredBy->ActiveInHierarchy()) {
    Vec2 low{kInfinity}, high{-kInfinity};
    for (const Vec3& corner : RectOf(Object()).WorldCorners()) {
      const Vec3 seen = camera->WorldToScreen(corner);
      low = glm::min(low, Vec2(seen));
      high = glm::max(high, Vec2(seen));
    }
    const Rect cover = RectOf(*coveredBy).ScreenRect();
    shown = high.x <= cover.x || low.x >= cover.Max().x || high.y <= cover.y || low.y >= cover.Max().y;
  }
  if (image->ActiveSelf() != shown) image->SetActive(shown);
}

void MenuGarageInviteCanvas::Initialize(float x, float y, float z) {
  image = Object().FindDescendant(kImage);
  FaceLobbyCamera(Object());
  UpdateButton(x, y, z);
}

void MenuGarageInviteCanvas::UpdateButton(float x, float y, float z) {
  home_ = {x, y, z};
  Object().SetPosition(home_);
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
