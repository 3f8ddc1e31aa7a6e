#include "game/traffic/car_rules.h"

#include "engine/base/log.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_scene_manager.h"

namespace zt {

void SeatBeltRule::OnWake() {
  if (!isOTD) SeatBeltActive();
}

void SeatBeltRule::SeatBeltActive() {
  CallEvery("CheckSeatBeltOff", 3, interval, [this] { CheckSeatBeltOff(); });
  CallEvery("CheckSeatBeltOn", 0, 3, [this] { CheckSeatBeltOn(); });
}

void SeatBeltRule::CheckSeatBeltOff() {
  if (CarInfo::IsSeatBeltOn() || CarInfo::CarSpeed() <= 10) return;
  Failed();
  CancelCalls("CheckSeatBeltOn");
}

void SeatBeltRule::CheckSeatBeltOn() {
  if (isPassed || !CarInfo::IsSeatBeltOn()) return;
  Passed();
  CancelCalls("CheckSeatBeltOn");
  CancelCalls("CheckSeatBeltOff");
  isPassed = true;
}

void SeatBeltRule::SeatBeltOn() {
  if (Ref<KVD_CarControllerV3> car = CarInfo::Current()) car->isSeatBeltUsed = true;
}

void SeatBeltCheck::FastenSeatBelt() {
  _isFasten = true;
  Log::Info("Emniyet Kemeri Bağlandı");
}

void NightLightRule::OnWake() {
  if (instance && instance.Get() != this) {
    Destroy();
    return;
  }
  instance = this;
  CallEvery("CheckLight", 1, static_cast<float>(CheckingFrequency), [this] { CheckLight(); });
}

void NightLightRule::OnDestroy() {
  if (instance.Get() == this) instance = nullptr;
}

void NightLightRule::CheckLight() {
  Ref<KVD_CarControllerV3> car = CarInfo::Current();
  if (!car) return;
  bool lit = car->lowBeamHeadLightsOn || car->highBeamHeadLightsOn;
  if (!lit && car->speed > 10) {
    Failed();
    return;
  }
  if (!RulePassed && lit && car->speed > 10) {
    RulePassed = true;
    Passed();
  }
}

}  // namespace zt
