/*
 * Decides whether a press and its release were a tap, then follows that tap from the widgets into
 * the 3D scene. The press position is kept until the release, and a tap that starts on a drag
 * panel is used twice: as a ray from the camera that may find the player's own car or character,
 * and as a look at the rearmost widget hit for an invite or kick tag. What a car tap does depends
 * on the car list's current type.
 */
#include "game/online/net/my_garage_touch_control.h"

#include <vector>

#include "engine/base/log.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/event_system.h"
#include "engine/widgets/pointer_events.h"
#include "game/garage/car_ui.h"
#include "game/garage/garage_manager.h"
#include "game/online/net/realtime_lobby_handler.h"
#include "game/online/net/relay_client.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "platform/realtime/network_views.h"

namespace zt {

void MyGarageTouchControl::OnPress(const PointerEvent& press) {
  if (!isActive) return;
  startPos = {press.position, 0};
}

void MyGarageTouchControl::OnRelease(const PointerEvent& release) {
  if (!isActive) return;
  endPos = {release.position, 0};
  // The limit is strict: a release 3 pixels across and 4 down is exactly 5 away and does nothing,
  // while 2 and 3 give about 3.6 and count.
  if (glm::distance(startPos, endPos) < kTapPixels) MyGarage();
}

void MyGarageTouchControl::MyGarage() {
  const Vec2 point(startPos);
  const std::vector<WidgetHit> hits = EventSystem::RaycastAll(point);
  if (hits.empty() || !hits.front().object) return;
  SceneObject& top = *hits.front().object;
  // The frontmost hit must be inside a drag panel, so a widget drawn over the panel blocks the
  // scene tap.
  const bool onPanel = (dragPanelMenu && top.IsWithin(*dragPanelMenu)) ||
                       (dragPanelGarage && top.IsWithin(*dragPanelGarage));
  if (!onPanel) return;
  const Ref<SceneObject> last = hits.back().object;
  if (last) Log::Info("Garage tap over {}", last->Name());
  if (const Ref<Camera> view = cam ? cam : Camera::Main()) {
    if (const auto hit = Physics::Raycast(view->ScreenRay(point), kReach, layer); hit && hit->collider) {
      SceneObject& tapped = hit->collider->Object();
      // Ownership guards only the car and character actions; the tag checks further down run
      // whatever the ray met.
      if (IsOwn(tapped)) {
        // A car's parts carry no tag of their own: the car itself, somewhere above the part, does.
        const auto tagged = [&](std::string_view tag) {
          for (Ref<SceneObject> at = &tapped; at; at = at->Parent()) {
            if (at->HasTag(tag)) return true;
          }
          return false;
        };
        if (tagged("Player")) {
          MyGarageOnClick();
        } else if (tagged("Character")) {
          CharacterOnClick();
        }
      }
    }
  }
  if (!last) return;
  if (last->HasTag("InviteBut")) {
    if (Ref<RealtimeLobbyHandler> lobby = RealtimeLobbyHandler::Instance()) lobby->OpenRoomByFriends();
  } else if (last->HasTag("KickBut")) {
    if (Ref<Button> kick = last->Get<Button>()) kick->Click();
  }
}

bool MyGarageTouchControl::IsOwn(SceneObject& hit) const {
  if (!RelayClient::InRoom()) return true;
  // A network view on the object or above it settles ownership at once, before the lobby's cars
  // are looked at.
  if (const Ref<realtime::NetworkView> view = hit.GetInParents<realtime::NetworkView>()) return view->IsMine();
  // The other members' cars in the room lobby's garage carry no view: they are told apart by where they stand.
  if (Ref<RealtimeLobbyHandler> lobby = RealtimeLobbyHandler::Instance()) {
    for (const auto& [name, car] : lobby->activeCars) {
      if (car && hit.IsWithin(*car)) return false;
    }
  }
  return true;
}

// Clicks only while the engine runs, so a car already standing silent gets no click.
void MyGarageTouchControl::StopShownCar() {
  const Ref<GarageManager> garage = GarageManager::Instance();
  const Ref<SceneObject> car = garage ? garage->currentCar : Ref<SceneObject>();
  const Ref<KVD_CarControllerV3> controller = car ? car->GetInChildren<KVD_CarControllerV3>() : nullptr;
  if (controller && controller->engineRunning && stopCar) stopCar->Click();
}

void MyGarageTouchControl::MyGarageOnClick() {
  const Ref<GarageManager> garage = GarageManager::Instance();
  const Ref<CarUI> lists = garage ? garage->carUIManager : Ref<CarUI>();
  if (!lists) return;
  if (lists->carType == CarPlatformType::Menu) {
    if (myGarageButton) myGarageButton->Click();
  } else if (lists->carType == CarPlatformType::Garage) {
    // The engine is stopped before the back button is clicked, while the garage is still the
    // current state.
    StopShownCar();
    if (garageBackButton) garageBackButton->Click();
  }
}

// Unlike a car tap, this acts only in the garage; from the menu it does nothing.
void MyGarageTouchControl::CharacterOnClick() {
  const Ref<GarageManager> garage = GarageManager::Instance();
  const Ref<CarUI> lists = garage ? garage->carUIManager : Ref<CarUI>();
  if (!lists || lists->carType != CarPlatformType::Garage) return;
  StopShownCar();
  if (garageBackButton) garageBackButton->Click();
}

}  // namespace zt
