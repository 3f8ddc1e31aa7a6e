/*
 * Holds the record of one car and applies it to the car's parts. CarSpawned takes the record from
 * the local store, LoadOnline takes it from another player, and both lead to LoadInfo, which
 * cleans the record and then runs decals, paint, performance and tools in turn. Those components
 * read the shared currentCarProperty, so it has to be filled and cleaned before they run. Without
 * a stored record the car takes the factory path through ColorSet5, which measures the original
 * paint before it is replaced.
 */
#include "game/customization/car_customization.h"
#include "game/online/net/local_car.h"

#include <algorithm>
#include <cmath>

#include "engine/base/ordered_map.h"
#include "engine/base/ref.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "game/customization/car_customization_material.h"
#include "game/customization/car_customization_performance.h"
#include "game/customization/car_customization_tools.h"
#include "game/customization/car_property.h"
#include "game/customization/decals/car_decal_controller.h"
#include "game/customization/decals/car_decal_handler.h"
#include "game/data/database.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "platform/realtime/network_views.h"

namespace zt {

// The remote flag wins over ownership, so a car shown with another player's record does not count
// as the player's own.
bool CarCustomization::IsMyCar() const { return !isRemote && local_car::IsMine(Object()); }

namespace {

// Tests every element, the finish at index 4 included, so a colour that stays can be converted to
// numbers and indices later. Elements beyond the fourth are kept.
void DropShort(std::optional<std::vector<float>>& colour) {
  if (!colour) return;
  const bool readable = std::all_of(colour->begin(), colour->end(), [](float value) { return std::isfinite(value); });
  if (colour->size() < 4 || !readable) colour.reset();
}

/// A tuning value outside what the workshop's sliders can give is unset, so the car keeps its stock setting.
void TuningOrUnset(float& value, float lowest, float highest, float unset) {
  if (value == unset) return;
  // NaN compares false with both limits, so it needs the finite test of its own.
  if (!std::isfinite(value) || value < lowest || value > highest) value = unset;
}

// A level past the table falls to stock and not to the highest level: 6 with a highest of 5 gives
// 0.
int LevelOrStock(int level, int highest) { return level < 0 || level > highest ? 0 : level; }

/// A part number outside the catalogue is the stock part.
void PartOrStock(int& index, int highest) {
  // Stock is -1 and catalogue numbers run from 0 to highest inclusive: with a highest of 41, 41
  // stays and 42 becomes -1.
  if (index < -1 || index > highest) index = -1;
}

/// The owned lists only ever hold part numbers; a list longer than any player can buy is cut.
void TrimOwned(std::vector<int>& owned) {
  constexpr size_t kLongest = 64;
  if (owned.size() > kLongest) owned.resize(kLongest);
}

// The member pointer picks the level to read, so the four getters share one lookup. A car without
// a record reads as 0, the stock level.
int StoredLevel(const std::string& carId, int CarProperty::*level) {
  const Database::CarProperties records = Database::Instance().CarCustomizationInfos();
  const auto found = records.find(carId);
  return found == records.end() ? 0 : found->second.*level;
}

}  // namespace

// Repeating this on a cleaned record changes nothing, which matters because a peer's record passes
// here twice: from SanitizeFromPeer and again from LoadInfo.
void SanitizeForDisplay(CarProperty& record) {
  for (auto* colour :
       {&record.carBodyColor, &record.carBody2Color, &record.carBodyCandyColor, &record.carLightColor,
        &record.carCaliberColor, &record.carRingColor, &record.carExhaustColor, &record.carJantColor,
        &record.carJantCandyColor, &record.carTireColor, &record.carSpoilerColor, &record.carSpoilerCandyColor,
        &record.carSpoilerColor2, &record.carWindowColor, &record.carNeonColor}) {
    DropShort(*colour);
  }
  if (record.matIndex < 0 || record.matIndex >= kFinishCount) record.matIndex = 0;
  if (record.carBodyColor && record.carBodyColor->size() >= 5) {
    const float finish = (*record.carBodyColor)[4];
    // A fraction inside the range is kept: 3.7 stays here and is cut to 3 when the material code
    // converts it to a finish.
    if (!(finish >= 0 && finish < kFinishCount)) (*record.carBodyColor)[4] = 0;
  }
  record.carCurrentPowerLvl = LevelOrStock(record.carCurrentPowerLvl, 5);
  record.carCurrentBrakeLvl = LevelOrStock(record.carCurrentBrakeLvl, 5);
  record.carCurrentGripLvl = LevelOrStock(record.carCurrentGripLvl, 5);
  record.carCurrentNitroLvl = LevelOrStock(record.carCurrentNitroLvl, 3);
  // The second argument is the highest valid part number, so it has to grow with the catalogue;
  // otherwise a newly added part would be shown as stock.
  PartOrStock(record.currentCarJant, 41);
  PartOrStock(record.currentCarRing, 5);
  PartOrStock(record.currentCarHorn, 26);
  PartOrStock(record.currentCarSpoiler, 10);
  PartOrStock(record.currentCarRoof, 17);
  PartOrStock(record.currentExhaust, 3);
  PartOrStock(record.currentTruckTrailer, 3);
  PartOrStock(record.currentWrap, 37);
  PartOrStock(record.currentCarRearLightColor, 3);
  PartOrStock(record.carBodyKit, 1);
  PartOrStock(record.carPoliceLight, 1);
  // Plate types have no -1 for stock; 0 is the fallback.
  if (record.carCurrentPlateType < 0 || record.carCurrentPlateType > 4) record.carCurrentPlateType = 0;
  for (std::vector<int>* owned :
       {&record.carJant, &record.carRing, &record.carHorn, &record.carSpoiler, &record.carRoof, &record.carExhaust,
        &record.trucktrailer, &record.carRearLightColor}) {
    TrimOwned(*owned);
  }
}

void SanitizeFromPeer(CarProperty& record) {
  // The widest ranges of the workshop's sliders, over every car.
  TuningOrUnset(record.carFrontSuspension, 0.2f, 0.82f, -1);
  // The ranges here all begin above -1, so the unset mark cannot be mistaken for a real setting.
  TuningOrUnset(record.carRearSuspension, 0.2f, 0.82f, -1);
  TuningOrUnset(record.carCamber, 0, 8, -1);
  TuningOrUnset(record.carSpacerFront, -0.07f, 0.05f, -1);
  TuningOrUnset(record.carSpacerRear, -0.07f, 0.05f, -1);
  TuningOrUnset(record.carJantSize, 0.92f, 1.09f, -1);
  // Cut here and not in SanitizeForDisplay, so the limit is not applied to the local player's own
  // record.
  if (record.carCurrentSticker && record.carCurrentSticker->size() > CarDecalController::kMaxDecals) {
    record.carCurrentSticker->resize(CarDecalController::kMaxDecals);
  }
  SanitizeForDisplay(record);
}

void CarCustomization::OnWake() {
  // The name is the key of the stored record, so what cloning adds to it has to go: "bus (Clone)"
  // loses the seven characters of "(Clone)" and then the space left at the end, giving "bus". A
  // name that is already set is kept.
  if (currentCarName.empty()) {
    std::string name = Object().Name();
    if (const auto clone = name.find("(Clone)"); clone != std::string::npos) name.erase(clone, 7);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    currentCarName = name;
  }
  // Only references still empty are looked up on the object; ones already assigned stay.
  if (!carMaterial) carMaterial = Object().Get<CarCustomizationMaterial>();
  if (!carPerformance) carPerformance = Object().Get<CarCustomizationPerformance>();
  if (!carTools) carTools = Object().Get<CarCustomizationTools>();
  // Another player's car in a room shows that player's record, which arrives with their name.
  if (Ref<realtime::NetworkView> view = Object().Get<realtime::NetworkView>(); view && !view->IsMine()) isRemote = true;
}

void CarCustomization::OnStart() {
  // A spawner applies its car at once; anything else (a shown car) is applied here.
  if (!isLoad) CarSpawned();
}

void CarCustomization::CarSpawned() {
  // A remote car searches an empty map, so it takes the factory look until LoadOnline brings its
  // record, even when the local player owns the same model.
  const Database::CarProperties records =
      isRemote ? Database::CarProperties{} : Database::Instance().CarCustomizationInfos();
  if (const auto found = records.find(currentCarName); found != records.end()) {
    currentCarProperty = found->second;
    LoadInfo();
  } else {
    // Cleared so that nothing from a record applied earlier shows through the factory look.
    currentCarProperty = CarProperty{};
    if (carDecalHandler) carDecalHandler->AwakeDelayed(this);
    ColorSet5();
    if (carPerformance) carPerformance->LoadPerformance();
    if (carTools) carTools->LoadInfoTools();
    // A factory look applies no record: only an applied record announces the car.
    isLoad = true;
  }
}

void CarCustomization::LoadOnline(const CarProperty& record) {
  // Set before anything is applied: IsMyCar then answers false throughout LoadInfo, which keeps
  // the paint code from saving to the local store and the car from being announced.
  isRemote = true;
  currentCarProperty = record;
  SanitizeFromPeer(currentCarProperty);
  LoadInfo();
}

void CarCustomization::LoadInfo() {
  SanitizeForDisplay(currentCarProperty);
  // Each car draws its own record (never the first car that a search finds).
  if (carDecalHandler) carDecalHandler->AwakeDelayed(this);
  if (carMaterial) carMaterial->LoadInfo();
  if (carPerformance) carPerformance->LoadPerformance();
  if (carTools) carTools->LoadInfoTools();
  // Set before the event, so its listeners find a loaded car. The paint component also ignores
  // camera changes until this is true.
  isLoad = true;
  if (announce && IsMyCar()) {
    if (Ref<KVD_CarControllerV3> car = Object().Get<KVD_CarControllerV3>()) KVD_SceneManager::carSpawned.Raise(*car);
  }
}

void CarCustomization::RemoveFrontSuspension() {
  // The four Remove methods hand over to the performance component, and do nothing on a car
  // without one.
  if (carPerformance) carPerformance->DefaultFrontSuspension();
}
void CarCustomization::RemoveRearSuspension() {
  if (carPerformance) carPerformance->DefaultRearSuspension();
}
void CarCustomization::RemoveCamber() {
  if (carPerformance) carPerformance->DefaultCamber();
}
void CarCustomization::RemoveCarJantSize() {
  if (carPerformance) carPerformance->DefaultJantSize();
}

// Both brightness values are measured only while the working materials do not exist yet. A later
// call keeps the first measurement, since the slots may by then hold paint that was already
// limited.
void CarCustomization::ColorSet5() {
  if (!carMaterial) return;
  // The factory paint's value before it is limited for show: a purchase keeps the limited colour only when it was
  // brighter.
  if (!carMaterial->normalMat && carBodyColor && carBodyColor->SharedMaterial(0)) {
    tempBodyV = carBodyColor->SharedMaterial(0)->GetColor(CarCustomizationMaterial::kColor).ToHsv().v;
  }
  const Ref<Renderer> rim = FL ? FL->Get<Renderer>() : Ref<Renderer>();
  // A car may have no front-left rim, or one with too few materials for the rim slot; tempJantV
  // then keeps its value.
  if (!carMaterial->_material0Jant && rim && rim->MaterialCount() > CarCustomizationMaterial::kRimSlot) {
    tempJantV =
        rim->SharedMaterial(CarCustomizationMaterial::kRimSlot)->GetColor(CarCustomizationMaterial::kColor).ToHsv().v;
  }
  // Has to come after the measuring: it puts working materials on the body and limits their
  // brightness, so a factory value of 0.9 would read as 0.5 afterwards.
  carMaterial->LoadInfo();
}

// Reads the stored record and not a car in the scene, so levels on a shown or remote car have no
// effect on the answer.
int CarCustomizationManager::GetPowerLevel(const std::string& carId) {
  return StoredLevel(carId, &CarProperty::carCurrentPowerLvl);
}
int CarCustomizationManager::GetBrakeLevel(const std::string& carId) {
  return StoredLevel(carId, &CarProperty::carCurrentBrakeLvl);
}
int CarCustomizationManager::GetGripLevel(const std::string& carId) {
  return StoredLevel(carId, &CarProperty::carCurrentGripLvl);
}
int CarCustomizationManager::GetNitroLevel(const std::string& carId) {
  return StoredLevel(carId, &CarProperty::carCurrentNitroLvl);
}

}  // namespace zt
