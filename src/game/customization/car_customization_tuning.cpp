// The tuning half of CarCustomizationPerformance: suspension, camber, spacers and rim size.
#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/physics/wheel_collider.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/customization/car_customization.h"
#include "game/customization/car_customization_performance.h"
#include "game/customization/car_customization_tools.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_wheel_collider.h"
#include "game/workshop/car_customization_market_manager.h"

namespace zt {

namespace {

// These values index the stock arrays and the loops from 0 to 3, so their order must match the
// pointer arrays in RecordStock.
enum Wheel { kFL = 0, kFR = 1, kRL = 2, kRR = 3 };

// The menu is the only scene where this code moves the wheel models and the body itself; elsewhere
// it changes just the colliders, springs, camber and scales.
bool InMenu() { return Scenes::Active().Name() == "0-ASIL MENU"; }

bool IsAny(const std::string& id, std::initializer_list<const char*> ids) {
  return std::any_of(ids.begin(), ids.end(), [&](const char* other) { return id == other; });
}

/// Cars whose wheels were modelled at a tenth of the usual spacer travel.
bool FineSpacerCar(const std::string& id) {
  // A spacer of 0.05 moves these cars' colliders by 0.005, and their models by a tenth of the
  // usual share as well.
  return IsAny(id, {"kseng", "lambo", "cadillac", "old_mustang", "old car 2"});
}

// The result may be empty, so most callers test it. Any number other than the first three gives
// the rear right.
Ref<KVD_WheelCollider> WheelOf(const KVD_CarControllerV3& car, int wheel) {
  switch (wheel) {
    case kFL:
      return car.FrontLeftWheelCollider;
    case kFR:
      return car.FrontRightWheelCollider;
    case kRL:
      return car.RearLeftWheelCollider;
    default:
      return car.RearRightWheelCollider;
  }
}

Ref<SceneObject> ModelOf(const KVD_CarControllerV3& car, int wheel) {
  switch (wheel) {
    case kFL:
      return car.FrontLeftWheelTransform;
    case kFR:
      return car.FrontRightWheelTransform;
    case kRL:
      return car.RearLeftWheelTransform;
    default:
      return car.RearRightWheelTransform;
  }
}

}  // namespace

// Takes the baseline from which spacers, rim size and the menu pose are computed. It must run
// before the first change, or an edited value would be kept as stock.
void CarCustomizationPerformance::RecordStock() {
  // Without a controller the flag stays clear, so a later call can still record.
  if (stockRecorded_ || !kvd) return;
  stockRecorded_ = true;
  float* colliders[] = {&FLtemp, &FRtemp, &RLtemp, &RRtemp};
  float* models[] = {&FFLtemp, &FFRtemp, &RFLtemp, &RFRtemp};
  for (int w = 0; w < 4; ++w) {
    if (Ref<KVD_WheelCollider> wheel = WheelOf(*kvd, w)) {
      *colliders[w] = wheel->Object().LocalPosition().x;
      stockTargets_[w] = wheel->wheelCollider().suspensionSpring.targetPosition;
      stockCamber_[w] = wheel->camber;
    }
    if (Ref<SceneObject> model = ModelOf(*kvd, w)) *models[w] = model->LocalPosition().x;
  }
  // The front-left model's scale serves for all four wheels in UpdateJantSize.
  if (Ref<SceneObject> model = ModelOf(*kvd, kFL)) JantScale = model->LocalScale();
  if (kvd->chassis) stockChassis_ = kvd->chassis->LocalPosition();
}

// The market's copy holds edits, while currentCarProperty keeps the values that a revert goes back
// to. Without a market this is null and callers skip the write.
CarProperty* CarCustomizationPerformance::EditCopy() const {
  Ref<CarCustomizationMarketManager> market = CarCustomizationMarketManager::Instance();
  return market ? &market->buyedCarProperty : nullptr;
}

// The tools' present choice comes first, since it can differ from the record while the player is
// editing.
bool CarCustomizationPerformance::BodyKitFitted() const {
  if (!carCustomization) return false;
  if (carCustomization->carTools) return carCustomization->carTools->currentCarBodyKit == 1;
  return carCustomization->currentCarProperty.carBodyKit == 1;
}

// The factor counts only for an edit with the kit fitted. A load, which passes 0, gets 1.
float CarCustomizationPerformance::BodyKitFactor(float factor, int isUpdate) const {
  return isUpdate && BodyKitFitted() ? factor : 1.0f;
}

// Needs kvd, which the callers have checked; a missing wheel is skipped.
void CarCustomizationPerformance::SetSpring(int wheel, float target) {
  if (Ref<KVD_WheelCollider> w = WheelOf(*kvd, wheel)) w->wheelCollider().suspensionSpring.targetPosition = target;
}

// The collider and the model take separate positions because a model's travel is scaled
// differently from its collider's.
void CarCustomizationPerformance::SetWheelX(int wheel, float colliderX, float modelX) {
  if (Ref<KVD_WheelCollider> w = WheelOf(*kvd, wheel)) {
    // Only x is replaced, so the wheel keeps its height and its place along the car.
    Vec3 p = w->Object().LocalPosition();
    p.x = colliderX;
    w->Object().SetLocalPosition(p);
  }
  if (!InMenu()) return;
  if (Ref<SceneObject> model = ModelOf(*kvd, wheel)) {
    Vec3 p = model->LocalPosition();
    p.x = modelX;
    model->SetLocalPosition(p);
  }
}

// Shows suspension and camber on the models by hand. Everything is set from stock values and not
// added to the last pose, so it can be called after each edit.
void CarCustomizationPerformance::PoseInMenu() {
  if (!kvd || !InMenu()) return;
  RecordStock();
  // Suspension: a wheel pushed further into its travel lets the body down by that share of the travel.
  float drop[4] = {};
  for (int w = 0; w < 4; ++w) {
    Ref<KVD_WheelCollider> wheel = WheelOf(*kvd, w);
    if (!wheel) continue;
    const WheelCollider& physics = wheel->wheelCollider();
    // A target raised from 0.5 to 0.7 over a travel of 0.2 gives a drop of 0.04. A target below
    // stock gives a negative drop and lifts the body.
    drop[w] = (physics.suspensionSpring.targetPosition - stockTargets_[w]) * physics.suspensionDistance;
    if (Ref<SceneObject> model = ModelOf(*kvd, w)) {
      // Wheels at negative x get the opposite sign so that both sides lean alike: a camber of 5
      // becomes -5 on one side and 5 on the other.
      const float tilt = wheel->Object().LocalPosition().x < 0 ? -wheel->camber : wheel->camber;
      model->SetLocalRotation(AngleAxis(tilt, kForward));
    }
  }
  if (kvd->chassis) {
    // Left and right are averaged, so the body can pitch but never roll.
    const float front = (drop[kFL] + drop[kFR]) / 2;
    const float rear = (drop[kRL] + drop[kRR]) / 2;
    // The floor of 0.5 keeps axles that lie close together from giving an extreme pitch. The
    // front-left and rear-left colliders must exist here.
    const float wheelbase = std::max(0.5f, std::abs(WheelOf(*kvd, kFL)->Object().LocalPosition().z -
                                                    WheelOf(*kvd, kRL)->Object().LocalPosition().z));
    // With a front drop of 0.04 and a rear drop of 0 the body sinks by 0.02. Over a wheelbase of
    // 2.5 the nose then dips by about 0.9 degrees.
    kvd->chassis->SetLocalPosition(stockChassis_ - Vec3(0, (front + rear) / 2, 0));
    // A lower nose turns the body forward about its right axis.
    kvd->chassis->SetLocalRotation(AngleAxis(std::atan2(front - rear, wheelbase) * kRadToDeg, kRight));
  }
}

// ---------------------------------------------------------------------------------------------------------------
// Edits

void CarCustomizationPerformance::ChangedFrontSuspension(float value) {
  // The value goes into the field first because the update methods read it from there. The 1 marks
  // an edit, which is also written to the market's copy; the load methods pass 0.
  carFrontSuspension = value;
  UpdateFrontSuspension(1);
}
void CarCustomizationPerformance::ChangedRearSuspension(float value) {
  carRearSuspension = value;
  UpdateRearSuspension(1);
}
void CarCustomizationPerformance::ChangedCamber(float value) {
  carCamber = value;
  UpdateCamber(1);
}
void CarCustomizationPerformance::ChangedSpacerFront(float value) {
  carSpacerFront = value;
  UpdateSpacerFront(1);
}
void CarCustomizationPerformance::ChangedSpacerRear(float value) {
  carSpacerRear = value;
  UpdateSpacerRear(1);
}
void CarCustomizationPerformance::ChangedJantSize(float value) {
  carJantSize = value;
  UpdateJantSize(1);
}

// LoadTuning should have run before this. The springs are set before PoseInMenu reaches
// RecordStock, so without an earlier record the new target would be taken for the stock one.
void CarCustomizationPerformance::UpdateFrontSuspension(int isUpdate) {
  if (!kvd) return;
  SetSpring(kFR, carFrontSuspension);
  SetSpring(kFL, carFrontSuspension);
  if (CarProperty* copy = isUpdate ? EditCopy() : nullptr) copy->carFrontSuspension = carFrontSuspension;
  PoseInMenu();
}

void CarCustomizationPerformance::UpdateRearSuspension(int isUpdate) {
  if (!kvd) return;
  SetSpring(kRR, carRearSuspension);
  SetSpring(kRL, carRearSuspension);
  if (CarProperty* copy = isUpdate ? EditCopy() : nullptr) copy->carRearSuspension = carRearSuspension;
  PoseInMenu();
}

// All four wheels store the same signed value; the mirroring by side happens only in PoseInMenu.
void CarCustomizationPerformance::UpdateCamber(int isUpdate) {
  if (!kvd) return;
  for (int w = 0; w < 4; ++w) {
    if (Ref<KVD_WheelCollider> wheel = WheelOf(*kvd, w)) wheel->camber = carCamber;
  }
  if (CarProperty* copy = isUpdate ? EditCopy() : nullptr) copy->carCamber = carCamber;
  kvd->SleepingRigid = false;
  PoseInMenu();
}

void CarCustomizationPerformance::UpdateJantSize(int isUpdate) {
  if (!kvd) return;
  RecordStock();
  Log::Error("BUYUDU");
  for (int w = 0; w < 4; ++w) {
    // Scaled from the recorded size, so applying 1.1 twice still gives 1.1. The collider's object
    // takes the plain factor on all axes.
    if (Ref<SceneObject> model = ModelOf(*kvd, w)) model->SetLocalScale(JantScale * carJantSize);
    if (Ref<KVD_WheelCollider> wheel = WheelOf(*kvd, w)) wheel->Object().SetLocalScale(Vec3(carJantSize));
  }
  if (isUpdate && carCustomization && carCustomization->carTools) carCustomization->carTools->yirmiD = true;
  if (CarProperty* copy = isUpdate ? EditCopy() : nullptr) copy->carJantSize = carJantSize;
}

// The left side subtracts and the right side adds, so a positive spacer moves both wheels outward
// from their stock places.
void CarCustomizationPerformance::UpdateSpacerFront(int isUpdate) {
  if (!kvd || !carCustomization) return;
  RecordStock();
  const float s = carSpacerFront;
  const float m = kModelSpacerScale;
  if (FineSpacerCar(carCustomization->currentCarName)) {
    SetWheelX(kFL, FLtemp - s / 10, FFLtemp - m * s);
    SetWheelX(kFR, FRtemp + s / 10, FFRtemp + m * s);
  } else {
    // The body kit factor changes the models' travel alone; the colliders still move by the full
    // spacer.
    const float bk = BodyKitFactor(carCustomization->FrontBK, isUpdate);
    SetWheelX(kFL, FLtemp - s, FFLtemp - m * 10 * bk * s);
    SetWheelX(kFR, FRtemp + s, FFRtemp + m * 10 * bk * s);
  }
  if (CarProperty* copy = isUpdate ? EditCopy() : nullptr) copy->carSpacerFront = s;
}

// The cases are tried in order and the first match wins, so a special car must be tested before
// the general branch.
void CarCustomizationPerformance::UpdateSpacerRear(int isUpdate) {
  if (!kvd || !carCustomization) return;
  RecordStock();
  const std::string& id = carCustomization->currentCarName;
  Log::Error("NN:{}", id);
  const float s = carSpacerRear;
  const float m = kModelSpacerScale;
  if (id == "bus") {
    // The bus has its rear wheels set in by 0.12 on each side. From a front stock x of -0.9, a
    // spacer of 0.05 gives -0.9 - 0.05 + 0.12 = -0.83.
    SetWheelX(kRL, FLtemp - s + 0.12f, FFLtemp + 0.12f - m * 10 * s);
    SetWheelX(kRR, FRtemp + s - 0.12f, FFRtemp - 0.12f + m * 10 * s);
  } else if (id == "truck" || id == "ram" || id == "newrmcar") {
    // These carry their rear wheels at fixed places; the value is ignored.
    const float left = id == "newrmcar" ? -0.83f : -0.87f;
    // The sides need not be equal: truck uses -0.87 and 0.87, ram -0.87 and 0.9, newrmcar -0.83
    // and 0.84. Collider and model share the same number.
    const float right = id == "truck" ? 0.87f : id == "ram" ? 0.9f : 0.84f;
    SetWheelX(kRL, left, left);
    SetWheelX(kRR, right, right);
  } else if (id == "meganegt" || carCustomization->JantDefL == "wh_veneno_r") {
    // Here the rear wheels start from their own stock places, unlike in the general branch. The
    // test on the stock rim name catches any car that wears it.
    SetWheelX(kRL, RLtemp - s, RFLtemp - m * 10 * s);
    SetWheelX(kRR, RRtemp + s, RFRtemp + m * 10 * s);
  } else if (FineSpacerCar(id)) {
    SetWheelX(kRL, RLtemp - s / 10, FFLtemp - m * s);
    SetWheelX(kRR, RRtemp + s / 10, FFRtemp + m * s);
  } else {
    // The rear wheels are placed from the front wheels' stock track.
    const float bk = BodyKitFactor(carCustomization->RearBK, isUpdate);
    SetWheelX(kRL, FLtemp - s, FFLtemp - m * 10 * bk * s);
    SetWheelX(kRR, FRtemp + s, FFRtemp + m * 10 * bk * s);
  }
  // The value is saved even for the cars with fixed rear wheels, where it moves nothing.
  if (CarProperty* copy = isUpdate ? EditCopy() : nullptr) copy->carSpacerRear = s;
}

// Corrects the right-hand wheels for rim 30, and is called by UpdateCarJant after the rims are
// placed. Both are worked out from the front right's stock x.
void CarCustomizationPerformance::ConfigSpacer(int rimIndex) {
  if (rimIndex != 30 || !kvd || !carCustomization) return;
  const std::string& id = carCustomization->currentCarName;
  // These cars are left out because UpdateSpacerRear places their wheels by rules of their own.
  if (IsAny(id, {"bus", "truck", "ram", "newrmcar", "lambo", "kseng", "cadillac", "old_mustang", "old car 2"})) return;
  RecordStock();
  const float m = kModelSpacerScale;
  // SetWheelX is not used because in the menu it would move the model too, and the 0.03 is meant
  // for the collider alone.
  auto colliderX = [&](int wheel, float x) {
    if (Ref<KVD_WheelCollider> w = WheelOf(*kvd, wheel)) {
      Vec3 p = w->Object().LocalPosition();
      p.x = x;
      w->Object().SetLocalPosition(p);
    }
  };
  if (BodyKitFitted()) {
    Log::Info("BKOTHER30");
    // With a stock x of 0.8 and a rear spacer of 0.02 the collider goes to 0.85 with the kit, and
    // to 0.79 without it.
    colliderX(kRR, FRtemp + carSpacerRear + 0.03f);
    colliderX(kFR, FRtemp + carSpacerFront + 0.03f);
    if (InMenu()) Log::Info("BKOTHER30MEN");
  } else {
    Log::Info("OTHER30");
    colliderX(kRR, FRtemp + carSpacerRear - 0.03f);
    colliderX(kFR, FRtemp + carSpacerFront - 0.03f);
    if (InMenu()) {
      for (auto [wheel, spacer] : {std::pair{kRR, carSpacerRear}, std::pair{kFR, carSpacerFront}}) {
        if (Ref<SceneObject> model = ModelOf(*kvd, wheel)) {
          Vec3 p = model->LocalPosition();
          // The same formula as the spacer updates with a body kit factor of 1.
          p.x = FFRtemp + m * 10 * spacer;
          model->SetLocalPosition(p);
        }
      }
    }
  }
}

// ---------------------------------------------------------------------------------------------------------------
// Loading from the live record

void CarCustomizationPerformance::LoadTuning() {
  if (!kvd || !carCustomization) return;
  // Must come before the load calls below, which change the very springs and positions being
  // recorded.
  RecordStock();
  CarProperty& record = carCustomization->currentCarProperty;
  carFrontSuspension = record.carFrontSuspension;
  carRearSuspension = record.carRearSuspension;
  carCamber = record.carCamber;
  carSpacerFront = record.carSpacerFront;
  carSpacerRear = record.carSpacerRear;
  carJantSize = record.carJantSize;
  LoadFrontSuspension();
  LoadRearSuspension();
  LoadCamber();
  LoadSpacerFront();
  LoadSpacerRear();
  LoadJantSize();
  // Read from the recorded stock, since by now the spring may hold the player's own setting.
  info.carFrontSusDef = stockTargets_[kFR];
}

void CarCustomizationPerformance::LoadFrontSuspension() {
  // Zero or less means no setting yet. The spring's present target is taken and written to the
  // live record, so a later revert finds a real value.
  if (carFrontSuspension <= 0) {
    carFrontSuspension = WheelOf(*kvd, kFR)->wheelCollider().suspensionSpring.targetPosition;
    carCustomization->currentCarProperty.carFrontSuspension = carFrontSuspension;
  }
  UpdateFrontSuspension(0);
}

void CarCustomizationPerformance::LoadRearSuspension() {
  if (carRearSuspension <= 0) {
    carRearSuspension = WheelOf(*kvd, kRR)->wheelCollider().suspensionSpring.targetPosition;
    carCustomization->currentCarProperty.carRearSuspension = carRearSuspension;
  }
  UpdateRearSuspension(0);
}

void CarCustomizationPerformance::LoadCamber() {
  // Only exactly -1 means unset, so other negative cambers are kept. The value has just been read
  // from the front-left wheel, so nothing is applied.
  if (carCamber == -1) {
    carCamber = WheelOf(*kvd, kFL)->camber;
    carCustomization->currentCarProperty.carCamber = carCamber;
    return;
  }
  UpdateCamber(0);
}

void CarCustomizationPerformance::LoadSpacerFront() {
  // An unset spacer becomes 0 in the field and in the live record, and the wheels stay where they
  // are.
  if (carSpacerFront == -1) {
    carSpacerFront = 0;
    carCustomization->currentCarProperty.carSpacerFront = 0;
    return;
  }
  UpdateSpacerFront(0);
}

void CarCustomizationPerformance::LoadSpacerRear() {
  if (carSpacerRear == -1) {
    carSpacerRear = 0;
    carCustomization->currentCarProperty.carSpacerRear = 0;
    return;
  }
  UpdateSpacerRear(0);
}

void CarCustomizationPerformance::LoadJantSize() {
  // An unset size becomes 1; applying 0 would shrink the wheels to nothing.
  if (carJantSize <= 0) {
    carJantSize = 1;
    carCustomization->currentCarProperty.carJantSize = 1;
    return;
  }
  UpdateJantSize(0);
}

// ---------------------------------------------------------------------------------------------------------------
// Reverts

namespace {

// Copies one setting from the live record to the market's copy and to this object, then applies it
// as an edit. Without a market the car itself is still put back.
template <class Apply>
void Revert(CarCustomizationPerformance& self, float CarProperty::*field, float CarCustomizationPerformance::*value,
            Apply apply) {
  if (!self.carCustomization) return;
  const float stored = self.carCustomization->currentCarProperty.*field;
  if (Ref<CarCustomizationMarketManager> market = CarCustomizationMarketManager::Instance()) {
    market->buyedCarProperty.*field = stored;
  }
  self.*value = stored;
  (self.*apply)(1);
}

}  // namespace

// The record field, the value and the update method must belong to the same setting. All the
// fields are floats, so a mixed-up trio would still compile.
void CarCustomizationPerformance::DefaultFrontSuspension() {
  Revert(*this, &CarProperty::carFrontSuspension, &CarCustomizationPerformance::carFrontSuspension,
         &CarCustomizationPerformance::UpdateFrontSuspension);
}
void CarCustomizationPerformance::DefaultRearSuspension() {
  Revert(*this, &CarProperty::carRearSuspension, &CarCustomizationPerformance::carRearSuspension,
         &CarCustomizationPerformance::UpdateRearSuspension);
}
void CarCustomizationPerformance::DefaultCamber() {
  Revert(*this, &CarProperty::carCamber, &CarCustomizationPerformance::carCamber,
         &CarCustomizationPerformance::UpdateCamber);
}
void CarCustomizationPerformance::DefaultSpacerFront() {
  Revert(*this, &CarProperty::carSpacerFront, &CarCustomizationPerformance::carSpacerFront,
         &CarCustomizationPerformance::UpdateSpacerFront);
}
void CarCustomizationPerformance::DefaultSpacerRear() {
  Revert(*this, &CarProperty::carSpacerRear, &CarCustomizationPerformance::carSpacerRear,
         &CarCustomizationPerformance::UpdateSpacerRear);
}
// Because the revert counts as an edit, it also sets yirmiD on the tools, as a size change does.
void CarCustomizationPerformance::DefaultJantSize() {
  Revert(*this, &CarProperty::carJantSize, &CarCustomizationPerformance::carJantSize,
         &CarCustomizationPerformance::UpdateJantSize);
}

std::vector<float> CarCustomizationPerformance::SuspensionDownLimitCreate(float stockTarget) {
  if (stockTarget >= 0.7f) return {0.82f, 0.25f};
  if (stockTarget >= 0.6f) return {0.77f, 0.22f};
  return {0.74f, 0.2f};
}

}  // namespace zt
