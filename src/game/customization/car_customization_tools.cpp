/*
 * Puts a car's chosen parts onto the scene object and keeps three versions of each choice in step:
 * the component's own fields, the edit copy and the stored record. Loading copies the live record
 * into the fields, then applies them. A change sets the current index and runs that part's update
 * method, which ends in Commit; there the owned list decides between storing the choice and
 * putting it in the cart. The part kinds share this path through Kind, whose member pointers
 * select the fields to read and write.
 */
#include "game/customization/car_customization_tools.h"

#include <algorithm>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/base/log.h"
#include "engine/resources/resources.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/customization/car_customization.h"
#include "game/customization/car_customization_material.h"
#include "game/customization/car_customization_tools_kinds.h"
#include "game/data/database.h"
#include "game/progression/dq_manager.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/workshop/car_customization_market_manager.h"

namespace zt {

// The exact scene name decides this, so renaming the scene would change how horns load and whether
// Commit syncs the cart.
bool InWorkshopScene() { return Scenes::Active().Name() == "0-ASIL MENU"; }

// True only for the player's own car that also has a record in the database. Commit and
// RepairOwned ask this before they write to the store.
bool CarCustomizationTools::OwnsStore() const {
  if (!carCustomization || !carCustomization->IsMyCar()) return false;
  const Database::CarProperties records = Database::Instance().CarCustomizationInfos();
  return records.contains(carCustomization->currentCarName);
}

void CarCustomizationTools::OnWake() {
  if (!carCustomization) carCustomization = Object().Get<CarCustomization>();
  if (!carCustomization) return;
  const Ref<SceneObject> wheels[] = {carCustomization->FL, carCustomization->FR, carCustomization->RL,
                                     carCustomization->RR};
  // Same order as the wheels array. A missing wheel leaves its recorded scale untouched.
  Vec3* recorded[] = {&FLD, &FRD, &RLD, &RRD};
  for (int i = 0; i < 4; ++i) {
    if (wheels[i]) *recorded[i] = wheels[i]->LocalScale();
  }
  if (Ref<KVD_CarControllerV3> controller = Object().Get<KVD_CarControllerV3>()) {
    controller->_exhaustParticle.OnGearChange.Add(this, &CarCustomizationTools::GearChanged);
  }
}

void CarCustomizationTools::LoadInfoTools() {
  if (!carCustomization) return;
  const std::string& car = carCustomization->currentCarName;
  // Stopping the routine by name first keeps a repeated load from running two copies at once. The
  // rims, rings and plate-off routines follow the same pattern.
  StopRoutine("LoadPlate");
  StartRoutine(LoadPlateRoutine(), "LoadPlate");
  LoadPoliceLights();
  if (haveBodyKit) LoadCarBodyKit();
  // Names are compared whole, so "ram" excludes only the car with exactly that name. The noWrap
  // list works the same way.
  static const std::vector<std::string> noRims = {"bus", "van", "truck", "ram", "old car 1", "old car 2"};
  if (std::find(noRims.begin(), noRims.end(), car) == noRims.end()) {
    StopRoutine("LoadRims");
    StartRoutine(LoadRims(), "LoadRims");
    StopRoutine("LoadRings");
    StartRoutine(LoadRingsRoutine(), "LoadRings");
  }
  LoadCarHorn();
  if (car != "m36") LoadCarSpoiler();
  LoadCarRoof();
  StopRoutine("LoadPlateOff");
  StartRoutine(LoadPlateOffRoutine(), "LoadPlateOff");
  if (car == "van") LoadExtOff();
  if (car == "truck") LoadCarTruckTrailer();
  LoadCarExhaust();
  static const std::vector<std::string> noWrap = {"newoldmustang", "350z_rbff",         "sky_tunff", "lancerff",
                                                  "supraff",       "ambulance_transit", "bus",       "policemustang"};
  if (std::find(noWrap.begin(), noWrap.end(), car) == noWrap.end()) LoadCarWrap();
}

// ---------------------------------------------------------------------------------------------------------------
// The shared pattern of a part kind

void CarCustomizationTools::Commit(const Kind& kind, int index, bool isUpdate) {
  // Without isUpdate nothing is recorded, which lets a load reuse the update methods without
  // touching the records.
  if (!isUpdate || !carCustomization) return;
  const std::vector<int>& owned = this->*kind.owned;
  // The kind's alwaysOwned index counts as owned even when the list lacks it.
  const bool isOwned = index == kind.alwaysOwned || std::find(owned.begin(), owned.end(), index) != owned.end();
  Ref<CarCustomizationMarketManager> market = CarCustomizationMarketManager::Instance();
  CarProperty* edit = CarCustomizationMarketManager::EditCopyFor(carCustomization->currentCarName);
  if (isOwned) {
    if (kind.syncs && InWorkshopScene()) {
      if (edit) edit->*kind.recordOwned = owned;
      if (market) market->RemoveCartforTools(kind.cartKey);
    }
    if (edit) edit->*kind.recordCurrent = index;
    if (!OwnsStore()) return;
    // Filled inside the callback before the record is overwritten; reading it afterwards would
    // give the new index, and no change would ever be seen.
    int before = -1;
    CarCustomizationMarketManager::StoreNow(carCustomization->currentCarName, [&](CarProperty& stored) {
      before = stored.*kind.recordCurrent;
      stored.*kind.recordCurrent = index;
    });
    if (kind.questOnChange && before != index) {
      Log::Info("{} changed", kind.cartKey);
      DQManager::DailyQuestSubEventInvoke(kind.questOnChange, 1);
    }
    // Unlike the change quest, this one also counts when the same part is fitted again; the empty
    // slot -1 never counts.
    if (kind.questOnFit && index != -1) DQManager::DailyQuestSubEventInvoke(kind.questOnFit, 1);
  } else if (index != -1) {
    // An unowned part reaches only the cart and the edit copy, not the store. With owned {-1, 2}
    // and index 5, the edit copy gets {-1, 2, 5} and current 5.
    if (market) market->AddCart(kind.cartKey);
    if (edit) {
      // A copy, so the component's own list stays without the unpaid part and the next Commit
      // still treats it as unowned.
      std::vector<int> withChoice = owned;
      withChoice.push_back(index);
      edit->*kind.recordOwned = withChoice;
      edit->*kind.recordCurrent = index;
    }
  }
}

// Makes sure the required index is in the stored list and selects it if the component's list lacks
// it. Returns the extended list so that a second repair can build on the first: from {3},
// requiring -1 and then 7 gives {3, -1} and then {3, -1, 7}, with 7 current.
std::vector<int> CarCustomizationTools::RepairOwned(const Kind& kind, int required, std::vector<int> stored) {
  const std::vector<int>& owned = this->*kind.owned;
  if (std::find(owned.begin(), owned.end(), required) != owned.end()) return stored;
  if (std::find(stored.begin(), stored.end(), required) == stored.end()) stored.push_back(required);
  this->*kind.current = required;
  // Only the player's own stored car is repaired; another player's car is shown as it is.
  if (!OwnsStore()) return stored;
  if (CarProperty* edit = CarCustomizationMarketManager::EditCopyFor(carCustomization->currentCarName)) {
    edit->*kind.recordOwned = stored;
    edit->*kind.recordCurrent = required;
  }
  CarCustomizationMarketManager::StoreNow(carCustomization->currentCarName, [&](CarProperty& kept) {
    kept.*kind.recordOwned = stored;
    kept.*kind.recordCurrent = required;
  });
  return stored;
}

// The caller must have checked carCustomization, which is used here unguarded. The bought flag
// becomes true when the current index is missing from the owned list, and it is computed before
// the factory repair can change that index. A factoryIndex of -1 means there is no factory part.
void CarCustomizationTools::LoadKind(const Kind& kind, bool CarCustomizationTools::*bought, int factoryIndex) {
  const CarProperty& record = carCustomization->currentCarProperty;
  this->*kind.current = record.*kind.recordCurrent;
  this->*kind.owned = record.*kind.recordOwned;
  // The component's own list stays as loaded; the stored list gathers both repairs, so that a first load of a car
  // with a factory part owns the empty slot and the factory part alike.
  const std::vector<int> stored = RepairOwned(kind, -1, this->*kind.owned);
  const std::vector<int>& owned = this->*kind.owned;
  this->*bought = std::find(owned.begin(), owned.end(), this->*kind.current) == owned.end();
  if (factoryIndex != -1) RepairOwned(kind, factoryIndex, stored);
}

// The gift check runs first so that the update already sees a gifted -1 as owned. The edit copy is
// written last, and its list is replaced by the component's, which drops unpaid parts added by
// earlier previews.
void CarCustomizationTools::RevertKind(const Kind& kind, ToolTypes type, void (CarCustomizationTools::*update)(bool)) {
  if (!carCustomization) return;
  AddToBoughtsForPassGifts(-1, type);
  this->*kind.current = -1;
  (this->*update)(true);
  if (CarProperty* edit = CarCustomizationMarketManager::EditCopyFor(carCustomization->currentCarName)) {
    edit->*kind.recordCurrent = -1;
    edit->*kind.recordOwned = this->*kind.owned;
  }
}

// Adds a pass gift to the component's list, the edit copy and the store together. An item already
// in the edit copy's list ends the call early, so repeated calls add no duplicates there.
void CarCustomizationTools::AddToBoughtsForPassGifts(int itemId, ToolTypes toolType) {
  if (!passGiftCheck || !passGiftCheck(toolType, std::to_string(itemId)) || !carCustomization) return;
  const Kind* kind = KindOf(toolType);
  if (!kind || !kind->giftable) return;
  CarProperty* edit = CarCustomizationMarketManager::EditCopyFor(carCustomization->currentCarName);
  if (!edit) return;
  std::vector<int>& editOwned = edit->*kind->recordOwned;
  if (std::find(editOwned.begin(), editOwned.end(), itemId) != editOwned.end()) return;
  (this->*kind->owned).push_back(itemId);
  editOwned.push_back(itemId);
  CarCustomizationMarketManager::StoreNow(carCustomization->currentCarName,
                                          [&](CarProperty& stored) { (stored.*kind->recordOwned).push_back(itemId); });
}

void CarCustomizationTools::NeonBuyOff(int index) {
  if (carCustomization && carCustomization->carMaterial) carCustomization->carMaterial->baseNeonIndex = index;
}

// ---------------------------------------------------------------------------------------------------------------
// Horn

void CarCustomizationTools::LoadCarHorn() {
  if (!carCustomization) return;
  if (InWorkshopScene()) {
    if (Ref<SceneObject> res = Object().Find("RES")) {
      if (Ref<AudioSource> source = res->Get<AudioSource>(); source && source->Clip())
        defHorname = source->Clip()->Name();
    }
  }
  const CarProperty& record = carCustomization->currentCarProperty;
  currentCarHorn = record.currentCarHorn;
  baseCarHorn = record.carHorn;
  // True when the current horn is not in the owned list.
  HornisBuyed = std::find(baseCarHorn.begin(), baseCarHorn.end(), currentCarHorn) == baseCarHorn.end();
  UpdateCarHorn(false);
}

void CarCustomizationTools::ChangedCarHorn(int index) {
  // Must come before the update, so that Commit finds a gifted horn in the owned list instead of
  // adding it to the cart.
  AddToBoughtsForPassGifts(index, ToolTypes::Horn);
  currentCarHorn = index;
  UpdateCarHorn(true);
}

void CarCustomizationTools::DefaultCarHorn() {
  RevertKind(kHornKind, ToolTypes::Horn, &CarCustomizationTools::UpdateCarHorn);
}

void CarCustomizationTools::UpdateCarHorn(bool isUpdate) {
  // The workshop scene keeps its clip, and -1 leaves the existing clip in place elsewhere.
  if (!InWorkshopScene() && currentCarHorn != -1) {
    Ref<SceneHornArray> horns = SceneHornArray::Instance();
    Ref<SceneObject> res = Object().Find("RES");
    Ref<AudioSource> source = res ? res->Get<AudioSource>() : nullptr;
    // The resource fallback below is tried only when no horn list exists; an index beyond an
    // existing list leaves the clip unchanged.
    if (source && horns && currentCarHorn >= 0 && currentCarHorn < static_cast<int>(horns->horns.size())) {
      source->SetClip(horns->horns[static_cast<size_t>(currentCarHorn)]);
    } else if (const std::string clip = "Horns/" + std::to_string(currentCarHorn);
               source && !horns && Resources::Exists<AudioClip>(clip)) {
      // A scene without its own horn list takes the game's.
      source->SetClip(Resources::Load<AudioClip>(clip));
    }
  }
  Commit(kHornKind, currentCarHorn, isUpdate);
}

}  // namespace zt
