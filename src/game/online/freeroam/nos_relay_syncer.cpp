#include "game/online/freeroam/nos_relay_syncer.h"

#include "engine/base/color.h"
#include "engine/base/log.h"
#include "engine/render/particles.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "game/customization/car_customization_tools.h"
#include "game/online/freeroam/nw_player_syncer.h"
#include "game/vehicle/car_body_controller.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "platform/realtime/network_views.h"

namespace zt {

namespace {

const Color kNitroBlue = Color::Hex(0x7FC8FF);  ///< The exhaust flame's colour under boost.

}  // namespace

void NosRelaySyncer::OnStart() {
  Ref<realtime::NetworkView> view = Get<realtime::NetworkView>();
  isMine = !view || view->IsMine();
  carController = Get<KVD_CarControllerV3>();
  if (isMine) return;
  Asset<Template> flames = Resources::Load<Template>(kFlamePath);
  if (!flames) return;
  SceneObject& made = flames->Instantiate(Object());
  // At the car's twin pipes where it has them, else at its one pipe with the second flame hidden.
  Ref<CarBodyController> body = Get<CarBodyController>();
  Ref<SceneObject> pipe = Object().Find("Exhaust");
  const Vec3 first = body && body->exOne != Vec3(0) ? body->exOne
                     : pipe                         ? pipe->LocalPosition()
                                                    : Vec3(0);
  const Vec3 second = body ? body->exTwo : Vec3(0);
  if (Ref<ExtFireform> fire = made.Get<ExtFireform>()) {
    if (fire->transform1) fire->transform1->SetLocalPosition(first);
    if (fire->transform2) {
      fire->transform2->SetLocalPosition(second);
      fire->transform2->SetActive(second != Vec3(0));
    }
  }
  // The exhaust's backfire is a spark at the pipe, lost behind the car's own bumper from most places: nitro burns
  // as a long blue jet that clears the car's tail, so that a watcher sees it from the side and from above too.
  for (const Ref<ParticleSystem>& jet : made.GetAllInChildren<ParticleSystem>(Inactive::Include)) {
    ParticleSettings& look = jet->settings;
    look.rate = 180;
    look.maxParticles = 120;
    look.speed = 9;
    look.lifetime = 0.22f;
    look.startSize = 0.45f;
    look.growth = 1.3f;
    look.startColor = kNitroBlue;
    look.endTint = Color{0.8f, 0.9f, 1, 0};
  }
  made.SetActive(false);
  exhaust = made;
}

void NosRelaySyncer::OnFixedUpdate() {
  if (isMine || !exhaust || !carController) return;
  if (exhaust->ActiveSelf() != carController->useNos) Show(carController->useNos);
}

void NosRelaySyncer::Show(bool on) {
  exhaust->SetActive(on);
  if (on) {
    for (const Ref<ParticleSystem>& fire : exhaust->GetAllInChildren<ParticleSystem>()) fire->Play();
  }
  Ref<NwPlayerSyncer> owner = Get<NwPlayerSyncer>();
  Log::Info("{}'s nitro flame {}", owner ? owner->myInfo.playerName : std::string(), on ? "shows" : "goes out");
}

}  // namespace zt
