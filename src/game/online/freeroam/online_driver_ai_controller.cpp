/*
 * Ties the interceptor's chase to the pursuit coordinator: its start hands over the car, the
 * overridden hooks move the bar, and the verdict settles the result and asks for the target's
 * removal.
 */
#include "game/online/freeroam/online_driver_ai_controller.h"

#include "engine/scene/scene_object.h"
#include "game/online/freeroam/online_driver_police_pursuit.h"
#include "game/online/net/local_car.h"

namespace zt {

void OnlineDriverAIController::OnWake() {
  if (instance_ && instance_.Get() != this) {
    Object().Destroy();
    return;
  }
  instance_ = this;
}

void OnlineDriverAIController::OnDestroy() {
  // A duplicate turned away in OnWake ends here too, and must leave the surviving instance
  // registered.
  if (instance_.Get() == this) instance_ = {};
}

void OnlineDriverAIController::OnStart() {
  if (Ref<OnlineDriverPolicePursuit> pursuit = OnlineDriverPolicePursuit::Instance()) pursuit->AICarComponent(*this);
  ChaseReferee::OnStart();
}

bool OnlineDriverAIController::MovesCar() const { return local_car::IsMine(Object()); }

void OnlineDriverAIController::ShowBar() {
  if (Ref<OnlineDriverPolicePursuit> pursuit = OnlineDriverPolicePursuit::Instance()) pursuit->SliderOnOff(false, true);
}

void OnlineDriverAIController::ShowProgress(float seconds, bool closing) {
  if (Ref<OnlineDriverPolicePursuit> pursuit = OnlineDriverPolicePursuit::Instance()) {
    pursuit->SliderControl(seconds, closing);
  }
}

void OnlineDriverAIController::Decided(bool escaped) {
  Ref<OnlineDriverPolicePursuit> pursuit = OnlineDriverPolicePursuit::Instance();
  if (!pursuit) return;
  // Both calls are needed: the first settles the bar and the fine, the second asks every client to
  // drop the car as a target.
  pursuit->SliderOnOff(escaped, false);
  pursuit->TargetZoneDeleteRequest();
}

}  // namespace zt
