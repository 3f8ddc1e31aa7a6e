/*
 * Copies the active player car's state onto the gauges in each late update. When the player's car
 * changes, the cockpit needles are bound anew before they are turned. The needles and the speed
 * quest follow only while the driver has control and no external controller acts; the copied
 * values, fill bars and switch lamps follow the car regardless. With no scene manager or no active
 * car, nothing is touched.
 */
#include "game/vehicle/kvd_dashboard_inputs.h"

#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "game/progression/dq_manager.h"
#include "game/vehicle/cockpit_gauges.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "game/vehicle/kvd_settings.h"

namespace zt {
namespace {

void Glow(const Ref<Text>& lamp, bool on) {
  if (lamp) lamp->color = on ? Color::Hex(0xf2a516) : colors::kWhite;
}

}  // namespace

// A car without one of these gauges gets an empty needle, which also drops the previous car's one.
void KVD_DashboardInputs::NeedleKur(SceneObject& car) {
  rpmBag = car.GetInChildren<DashBaglantiRPM>(Inactive::Include);
  kmhBag = car.GetInChildren<DashBaglantiKMH>(Inactive::Include);
  RPMNeedleIN = rpmBag ? Ref<SceneObject>(&rpmBag->Object()) : Ref<SceneObject>();
  KMHNeedleIN = kmhBag ? Ref<SceneObject>(&kmhBag->Object()) : Ref<SceneObject>();
}

void KVD_DashboardInputs::OnLateUpdate() {
  Ref<KVD_SceneManager> registry = KVD_SceneManager::Instance();
  if (!registry || !registry->activePlayerVehicle) return;
  const KVD_CarControllerV3& car = *registry->activePlayerVehicle;
  if (boundCar_ != registry->activePlayerVehicle) {
    boundCar_ = registry->activePlayerVehicle;
    NeedleKur(boundCar_->Object());
  }
  if (car.canControl && !car.externalController) {
    const auto turn = [](const Ref<SceneObject>& needle, float value, float divisor) {
      if (!needle || divisor == 0) return;
      const Vec3 angles = needle->LocalEulerAngles();
      // Only z turns; x and y keep the needle's mounting tilt. With a divisor of 30, 6000 rpm
      // gives z = -200.
      needle->SetLocalEulerAngles({angles.x, angles.y, -(value / divisor)});
    };
    if (rpmBag) turn(RPMNeedleIN, car.engineRPM, rpmBag->RPMGostergeHassasiyet);
    const Asset<KVD_Settings> settings = KVD_Settings::Instance();
    const bool mph = settings && settings->units == KVD_Settings::Units::MPH;
    if (kmhBag) turn(KMHNeedleIN, mph ? car.speed * 0.62f : car.speed, kmhBag->KMHGostergeHassasiyet);
    // Tests the unconverted speed, so the quest needs the same pace when the gauge shows mph.
    if (!isDailyQuestSpeedEvent && car.speed >= kQuestSpeed) {
      isDailyQuestSpeedEvent = true;
      DQManager::DailyQuestSubEventInvoke("DQSub_ID37", 1);
    }
  }
  KMH = car.speed;
  RPM = car.engineRPM;
  Gear = car.currentGear;
  NGear = car.NGear;
  // The bar's full length lies 10% above the rev limit: with a limit of 7000, 7000 rpm fills 7000
  // / 7700, about 0.91.
  if (rpmFill) rpmFill->fillAmount = Clamp01(RPM / (car.maxEngineRPM * 1.1f));
  if (nosFill) nosFill->fillAmount = car.maxNosSize > 0 ? Clamp01(car.nosAmount / car.maxNosSize) : 0;
  Glow(lightsLamp, car.lowBeamHeadLightsOn || car.highBeamHeadLightsOn);
  using I = KVD_CarControllerV3::IndicatorsOn;
  const bool blinkOn = car.indicatorTimer < 0.5f;
  Glow(leftSignal, (car.indicatorsOn == I::Left || car.indicatorsOn == I::All) && blinkOn);
  Glow(rightSignal, (car.indicatorsOn == I::Right || car.indicatorsOn == I::All) && blinkOn);
  Glow(beltLamp, car.isSeatBeltUsed);
}

}  // namespace zt
