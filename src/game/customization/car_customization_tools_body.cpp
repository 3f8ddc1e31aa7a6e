/*
 * Fits and removes a car's spoiler, roof part, van roof box, trailer and exhaust, and times the
 * exhaust's flames and backfire sound. Loading takes the choice from the car's record and applies
 * it without marking it as new, while a workshop choice sets the current index and runs the same
 * update as a change. Spoilers and roof parts are made from templates named by part number, or by
 * the car for factory parts, beside a reference object on the car. Spoiler, roof and exhaust pass
 * the result to Commit, whereas trailer and roof box write the records themselves. OnUpdate ends
 * what an exhaust burst started.
 */
#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/base/clock.h"
#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/render/material.h"
#include "engine/render/particles.h"
#include "engine/render/renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "game/customization/car_customization.h"
#include "game/customization/car_customization_material.h"
#include "game/customization/car_customization_tools.h"
#include "game/customization/car_customization_tools_kinds.h"
#include "game/data/database.h"
#include "game/garage/garage_manager.h"
#include "game/vehicle/car_body_controller.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/trailer_connect.h"
#include "game/workshop/car_customization_market_manager.h"

namespace zt {

namespace {

bool Has(const std::vector<int>& list, int value) { return std::find(list.begin(), list.end(), value) != list.end(); }

// Returns null for an index outside the list, -1 included, so a car with fewer reference objects
// simply gets no part there; PlaceAt accepts that null.
Ref<SceneObject> Reference(const std::vector<Ref<SceneObject>>& references, int index) {
  if (index < 0 || index >= static_cast<int>(references.size())) return nullptr;
  return references[static_cast<size_t>(index)];
}

// Clears the reference as well as destroying the object, because later code tests these references
// to decide whether a part is fitted. A null reference is fine.
void DestroyPlaced(Ref<SceneObject>& placed) {
  if (placed) placed->Destroy();
  placed = nullptr;
}

/// Places a template under the parent of `reference`; null when either is missing.
SceneObject* PlaceAt(const std::string& path, const Ref<SceneObject>& reference) {
  if (!reference || !Resources::Exists<Template>(path)) return nullptr;
  Ref<SceneObject> parent = reference->Parent();
  if (!parent) return nullptr;
  // The new object becomes a sibling of the reference, not its child, so the local pose of the
  // reference can be copied onto it unchanged.
  return &Resources::Load<Template>(path)->Instantiate(*parent);
}

// Both objects must have the same parent, as PlaceAt arranges, since only local values are copied.
void CopyPose(SceneObject& made, const SceneObject& reference) {
  made.SetLocalPosition(reference.LocalPosition());
  made.SetLocalRotation(reference.LocalRotation());
  made.SetLocalScale(reference.LocalScale());
}

// Seconds, compared in OnUpdate with summed frame times. For exhausts 0 to 2 the flame is much
// shorter than the sound (0.04 against 0.7 for exhaust 0), so the emitters have stopped well
// before the flame object is switched off.
float FlameTime(int exhaust) { return exhaust == 0 ? 0.04f : exhaust == 1 ? 0.08f : exhaust == 2 ? 0.09f : 0; }
float SoundTime(int exhaust) { return exhaust == 0 ? 0.7f : exhaust == 1 ? 0.9f : exhaust == 2 ? 1.0f : 0; }

}  // namespace

// ---------------------------------------------------------------------------------------------------------------
// Spoiler

void CarCustomizationTools::LoadCarSpoiler() {
  if (!carCustomization) return;
  // A car with a factory spoiler owns it as spoiler 2.
  LoadKind(kSpoilerKind, &CarCustomizationTools::SpoilerisBuyed, SpoilerOriginal ? 2 : -1);
  // False places the spoiler without resetting the colour and finish held in the edit copy.
  UpdateCarSpoiler(false);
}

void CarCustomizationTools::ChangedCarSpoiler(int index) {
  // Runs before the update, so that a gifted spoiler already counts as owned when Commit deals
  // with the choice.
  AddToBoughtsForPassGifts(index, ToolTypes::Spoiler);
  currentCarSpoiler = index;
  UpdateCarSpoiler(true);
}

void CarCustomizationTools::DefaultCarSpoiler() {
  RevertKind(kSpoilerKind, ToolTypes::Spoiler, &CarCustomizationTools::UpdateCarSpoiler);
}

// Removes the old spoiler first, so -1 ends with none fitted. If a template or reference is
// missing, the car also stays without a spoiler, but currentCarSpoiler keeps the choice.
void CarCustomizationTools::PlaceSpoiler() {
  DestroyPlaced(currentSpoilerObject);
  if (currentCarSpoiler == -1) return;
  CarCustomization& car = *carCustomization;
  // Index 2 means the factory spoiler only on a car flagged as having one; its template is named
  // after the car. On other cars 2 is an ordinary numbered spoiler.
  if (SpoilerOriginal && currentCarSpoiler == 2) {
    const Ref<SceneObject> reference = Reference(spoilerTransforms, 2);
    SceneObject* made = PlaceAt(std::string(SpoilerPath) + car.currentCarName, reference);
    if (!made) return;
    currentSpoilerObject = *made;
    // Without this flag the factory spoiler keeps the pose stored in its template. With it,
    // position and scale come from slot 2, but the rotation is still the template's.
    if (ScaleSpoilerOriginal) {
      made->SetLocalPosition(reference->LocalPosition());
      made->SetLocalScale(reference->LocalScale());
    }
    UpdateOriginalSpos();
    return;
  }
  // Spoiler 8 can have a different mesh per car: with spoInt at 12 the template is
  // "CarSpoiler/12", yet the place is still slot 8 and the index committed is still 8.
  const int templateNumber = currentCarSpoiler == 8 ? spoInt : currentCarSpoiler;
  // Spoiler 10 has no slot of its own number: it hangs under the parent of slot 0 and takes its
  // pose from slot 9. The others use one slot for both.
  const Ref<SceneObject> parentRef = Reference(spoilerTransforms, currentCarSpoiler == 10 ? 0 : currentCarSpoiler);
  const Ref<SceneObject> poseRef = Reference(spoilerTransforms, currentCarSpoiler == 10 ? 9 : currentCarSpoiler);
  SceneObject* made = PlaceAt(std::string(SpoilerPath) + std::to_string(templateNumber), parentRef);
  if (!made) return;
  currentSpoilerObject = *made;
  UpdateOriginalSpos();
  // A missing pose slot is tolerated here: the spoiler stays fitted with the pose of its template.
  if (poseRef) CopyPose(*made, *poseRef);
}

void CarCustomizationTools::UpdateCarSpoiler(bool isUpdate) {
  if (!carCustomization) return;
  // Placing must come first: in the workshop it refreshes originalSpoColor from the new spoiler,
  // and the edit copy takes that colour just below.
  PlaceSpoiler();
  if (isUpdate) {
    // A newly fitted spoiler starts with its own colour and finish.
    if (CarProperty* edit = CarCustomizationMarketManager::EditCopyFor(carCustomization->currentCarName)) {
      edit->carSpoilerColor = originalSpoColor;
      edit->SpomatIndex = 0;
    }
  }
  Commit(kSpoilerKind, currentCarSpoiler, isUpdate);
  if (currentSpoilerObject && carCustomization->carMaterial) carCustomization->carMaterial->LoadInaSpoColor();
}

// Does one of two things by scene. In the workshop it reads the colour of the spoiler just placed,
// before UpdateCarSpoiler calls LoadInaSpoColor; elsewhere it has the car's material component
// load the spoiler colour and leaves originalSpoColor alone.
void CarCustomizationTools::UpdateOriginalSpos() {
  if (!currentSpoilerObject) return;
  Ref<Renderer> renderer = currentSpoilerObject->GetInChildren<Renderer>();
  if (!InWorkshopScene()) {
    if (carCustomization->carMaterial) carCustomization->carMaterial->LoadInaSpoColor();
    return;
  }
  if (!renderer || renderer->MaterialCount() == 0) return;
  material0Spoiler = renderer->OwnMaterial(0);
  const Color colour = material0Spoiler->GetColor("_Color");
  // Stored as four numbers in the order r, g, b, a, the form in which the edit copy holds a
  // spoiler colour.
  originalSpoColor = {colour.r, colour.g, colour.b, colour.a};
}

// Changes only what is shown: currentCarSpoiler stays as it was and nothing is committed. For
// "m36" it returns before the removal, so a spoiler already placed stays.
void CarCustomizationTools::defLoadSpo() {
  if (!carCustomization || carCustomization->currentCarName == "m36") return;
  DestroyPlaced(currentSpoilerObject);
  const Ref<SceneObject> reference = Reference(spoilerTransforms, 2);
  if (SceneObject* made = PlaceAt(std::string(SpoilerPath) + carCustomization->currentCarName, reference)) {
    currentSpoilerObject = *made;
    if (ScaleSpoilerOriginal) {
      made->SetLocalPosition(reference->LocalPosition());
      made->SetLocalScale(reference->LocalScale());
    }
  }
}

// ---------------------------------------------------------------------------------------------------------------
// Roof part

int CarCustomizationTools::RoofSlot(int index) {
  // The upper bounds are inclusive: 11 gives slot 0, 12 gives 1, 16 gives 2 and 17 gives 3. An
  // index of -1 would also give slot 0, which is why PlaceRoof returns on -1 before asking.
  if (index <= 11) return 0;
  if (index <= 15) return 1;
  if (index == 16) return 2;
  return 3;
}

void CarCustomizationTools::LoadCarRoof() {
  if (!carCustomization) return;
  // A car with a factory roof part owns it as roof 0.
  LoadKind(kRoofKind, &CarCustomizationTools::RoofisBuyed, RoofOriginal ? 0 : -1);
  UpdateCarRoof(false);
}

void CarCustomizationTools::ChangedCarRoof(int index) {
  AddToBoughtsForPassGifts(index, ToolTypes::Roof);
  currentCarRoof = index;
  UpdateCarRoof(true);
}

void CarCustomizationTools::DefaultCarRoof() {
  RevertKind(kRoofKind, ToolTypes::Roof, &CarCustomizationTools::UpdateCarRoof);
}

// Handles three cases after removing the old part: the factory part named after the car, parts
// that copy the pose of their slot, and large parts whose pose is worked out from slot 2.
void CarCustomizationTools::PlaceRoof() {
  DestroyPlaced(currentRoofObject);
  if (currentCarRoof == -1) return;
  CarCustomization& car = *carCustomization;
  if (RoofOriginal && currentCarRoof == 0) {
    SceneObject* made = PlaceAt(std::string(RoofPath) + car.currentCarName, Reference(roofTransforms, 0));
    if (!made) return;
    currentRoofObject = *made;
    // The factory part hangs under the parent of slot 0 but can take position and scale from slot
    // 2. This needs exactly three references; otherwise the pose of the template stands.
    if (ScaleRoofOriginal && roofTransforms.size() == 3 && roofTransforms[2]) {
      made->SetLocalPosition(roofTransforms[2]->LocalPosition());
      made->SetLocalScale(roofTransforms[2]->LocalScale());
    }
    return;
  }
  const int slot = RoofSlot(currentCarRoof);
  const std::string path = std::string(RoofPath) + std::to_string(currentCarRoof);
  if (slot < 3) {
    const Ref<SceneObject> reference = Reference(roofTransforms, slot);
    SceneObject* made = PlaceAt(path, reference);
    if (!made) return;
    currentRoofObject = *made;
    // The reference cannot be null here, because PlaceAt would have returned null and ended the
    // method above. The same holds for the slot 2 reads below.
    CopyPose(*made, *reference);
    return;
  }
  // The large roof parts sit above slot 2, scaled down and tilted a little forward.
  const Ref<SceneObject> reference = Reference(roofTransforms, 2);
  SceneObject* made = PlaceAt(path, reference);
  if (!made) return;
  currentRoofObject = *made;
  const Vec3 at = reference->LocalPosition();
  const Quat q = reference->LocalRotation();
  // Height above slot 2, chosen per car by roofy; values other than 1, 2 and 3 keep 0.2. With slot
  // 2 at height 1.5, roofy 2 gives 1.83 and roofy 1 gives 1.4, below the slot.
  float lift = 0.2f;
  if (roofy == 3) lift = 0.5f;
  if (roofy == 2) lift = 0.33f;
  if (roofy == 1) lift = -0.1f;
  made->SetLocalPosition(at + Vec3(0, lift, 0));
  made->SetLocalScale(reference->LocalScale() * Vec3(0.3f, 0.34f, 0.28f));
  made->SetLocalRotation(Euler(q.x + 3.7f, q.y, q.z));
  if (roofrotBool) made->SetLocalRotation(Euler(roofrot, q.y, q.z));
  // The order of these overrides matters. "fiat" drops the lift and sits exactly at slot 2, and a
  // manual height then replaces the height altogether, for "fiat" too, while x and z stay those of
  // the slot.
  if (car.currentCarName == "fiat") made->SetLocalPosition(at);
  if (roofYmanuelBool) made->SetLocalPosition({at.x, roofYmanual, at.z});
}

void CarCustomizationTools::UpdateCarRoof(bool isUpdate) {
  if (!carCustomization) return;
  PlaceRoof();
  Commit(kRoofKind, currentCarRoof, isUpdate);
}

// Display only, with no commit. Parent and pose both come from slot 2 here, unlike PlaceRoof, so
// with fewer than three references the old part is removed and none is put in its place.
void CarCustomizationTools::defLoadRoof() {
  if (!carCustomization) return;
  DestroyPlaced(currentRoofObject);
  const Ref<SceneObject> reference = Reference(roofTransforms, 2);
  if (SceneObject* made = PlaceAt(std::string(RoofPath) + carCustomization->currentCarName, reference)) {
    currentRoofObject = *made;
    if (ScaleRoofOriginal) {
      made->SetLocalPosition(reference->LocalPosition());
      made->SetLocalScale(reference->LocalScale());
    }
  }
}

// ---------------------------------------------------------------------------------------------------------------
// The van's roof box

void CarCustomizationTools::LoadExtOff() {
  if (!carCustomization) return;
  // The value passed is the one the live record already holds, so UpdateExtOff applies the
  // visibility and returns before any write.
  UpdateExtOff(carCustomization->currentCarProperty.currentExtOff);
}

void CarCustomizationTools::UpdateExtOff(int state) {
  if (!carCustomization) return;
  if (carCustomization->currentCarName == "van" && carCustomization->extObject) {
    carCustomization->extObject->SetActive(state == -1);
  }
  // Tracked on cars other than the van too, and set before the early returns below, so it matches
  // the last request even when nothing is stored.
  curExtOff = state;
  // Only the player's own current car writes the store, and only a change; another player's van never does.
  if (carCustomization->currentCarProperty.currentExtOff == state) return;
  if (!OwnsStore() || carCustomization->currentCarName != Database::Instance().CurrentCar()) return;
  if (CarProperty* edit = CarCustomizationMarketManager::EditCopyFor(carCustomization->currentCarName)) {
    edit->currentExtOff = state;
  }
  // The live record must follow the store, since the comparison above uses it to recognise a
  // repeated choice and skip the write.
  carCustomization->currentCarProperty.currentExtOff = state;
  CarCustomizationMarketManager::StoreNow(carCustomization->currentCarName,
                                          [state](CarProperty& stored) { stored.currentExtOff = state; });
}

// ---------------------------------------------------------------------------------------------------------------
// Trailer

void CarCustomizationTools::LoadCarTruckTrailer() {
  if (!carCustomization) return;
  LoadKind(kTrailerKind, &CarCustomizationTools::TrailerisBuyed, -1);
  // With false neither writing branch runs; the call only couples or uncouples the trailer.
  UpdateCarTruckTrailer(false);
}

void CarCustomizationTools::ChangedCarTruckTrailer(int index) {
  // Marks a preview: an unowned trailer is coupled for show but enters no list or record. An owned
  // one is still stored, because that branch does not look at tB.
  tB = false;
  currentCarTrailer = index;
  UpdateCarTruckTrailer(true);
}

void CarCustomizationTools::BuyengedCarTruckTrailer(int index) {
  // Marks a purchase, which lets the update add an unowned trailer to the owned list.
  tB = true;
  currentCarTrailer = index;
  UpdateCarTruckTrailer(true);
}

void CarCustomizationTools::DefaultCarTruckTrailer() {
  tB = false;
  currentCarTrailer = -1;
  // With tB false and -1 absent from the owned list, this uncouples the trailer but writes no
  // record, so the edit copy is put back separately below.
  UpdateCarTruckTrailer(true);
  if (CarProperty* edit = CarCustomizationMarketManager::EditCopyFor(carCustomization->currentCarName)) {
    edit->currentTruckTrailer = -1;
    edit->trucktrailer = baseCarTrailer;
  }
}

// Removes the old trailer, writes the records if the choice calls for it, then couples the chosen
// one. Unlike the other parts it does not go through Commit.
void CarCustomizationTools::UpdateCarTruckTrailer(bool isUpdate) {
  if (!carCustomization) return;
  DestroyPlaced(currentTrailerObject);
  Ref<TrailerConnect> coupling = Object().Get<TrailerConnect>();
  // Taken before the list can grow, so one call never runs both branches. With {0} owned, buying 2
  // makes the list {0, 2}; choosing 2 again takes the owned branch and adds no duplicate.
  const bool owned = Has(baseCarTrailer, currentCarTrailer);
  const std::string id = carCustomization->currentCarName;
  CarProperty* edit = CarCustomizationMarketManager::EditCopyFor(id);
  CarProperty& live = carCustomization->currentCarProperty;
  const int chosen = currentCarTrailer;
  if (owned && isUpdate && OwnsStore()) {
    if (edit) edit->currentTruckTrailer = chosen;
    live.currentTruckTrailer = chosen;
    CarCustomizationMarketManager::StoreNow(id, [chosen](CarProperty& stored) { stored.currentTruckTrailer = chosen; });
  } else if (!owned && isUpdate && tB) {
    // -1 means no trailer and must not enter the owned list, so this case uncouples and leaves
    // early.
    if (chosen == -1) {
      if (coupling) coupling->DisJointTruckTrailer();
      return;
    }
    baseCarTrailer.push_back(chosen);
    const std::vector<int> list = baseCarTrailer;
    if (edit) {
      edit->trucktrailer = list;
      edit->currentTruckTrailer = chosen;
    }
    live.trucktrailer = list;
    live.currentTruckTrailer = chosen;
    // The edit copy and live record change even for a car that may not write the store; only the
    // store write depends on this.
    if (OwnsStore()) {
      CarCustomizationMarketManager::StoreNow(id, [&](CarProperty& stored) {
        stored.trucktrailer = list;
        stored.currentTruckTrailer = chosen;
      });
    }
  }
  if (!coupling) return;
  if (chosen == -1) {
    coupling->DisJointTruckTrailer();
  } else {
    coupling->ConnectTruckTrailder(chosen);
    // The coupling makes the trailer object; keeping a reference here lets the next update destroy
    // it.
    currentTrailerObject = coupling->trailerObject;
  }
}

// ---------------------------------------------------------------------------------------------------------------
// Exhaust

void CarCustomizationTools::LoadCarExhaust() {
  if (!carCustomization) return;
  LoadKind(kExhaustKind, &CarCustomizationTools::ExhaustisBuyed, -1);
  UpdateCarExhaust(false);
}

void CarCustomizationTools::ChangedCarExhaust(int index) {
  AddToBoughtsForPassGifts(index, ToolTypes::Exhaust);
  currentCarExhaust = index;
  if (index != -1) {
    // The burst needs a flame object to play on. If none is placed yet, an update with false makes
    // one first, and the choice is passed on as a change only by the last call.
    if (!currentExhaustObject) UpdateCarExhaust(false);
    BurnExh(index);
    BurnFire(index);
  }
  UpdateCarExhaust(true);
}

void CarCustomizationTools::DefaultCarExhaust() {
  RevertKind(kExhaustKind, ToolTypes::Exhaust, &CarCustomizationTools::UpdateCarExhaust);
}

void CarCustomizationTools::SetUpFlames(SceneObject& flames) {
  Ref<CarBodyController> body = Object().Get<CarBodyController>();
  // Set before the check for a body controller, so the flames can be found and removed later even
  // on a car without one.
  currentExhaustObject = flames;
  if (!body) return;
  // The body refers to the same object, and OnUpdate uses this reference to switch the flames off
  // after a burst.
  body->egzosGameObject = flames;
  if (Ref<ExtFireform> fire = flames.Get<ExtFireform>()) {
    if (fire->transform1) fire->transform1->SetLocalPosition(body->exOne);
    if (fire->transform2) {
      fire->transform2->SetLocalPosition(body->exTwo);
      // A car with one pipe: the second emitter goes far out of sight.
      if (fire->transform2->LocalPosition() == Vec3(0)) fire->transform2->SetLocalPosition(Vec3(-999));
    }
    if (carCustomization->currentCarName == "viper") {
      // The two angles mirror each other about the vertical axis: 260 degrees equals -100, and
      // -260 equals 100.
      if (fire->transform1) fire->transform1->SetLocalEulerAngles({0, 260, 0});
      if (fire->transform2) fire->transform2->SetLocalEulerAngles({0, -260, 0});
    }
  }
}

void CarCustomizationTools::UpdateCarExhaust(bool isUpdate) {
  if (!carCustomization) return;
  const bool workshop = InWorkshopScene();
  Ref<CarBodyController> body = Object().Get<CarBodyController>();
  const std::string flames = std::string(FirePath) + "0";
  // Outside the workshop the flames are remade on each update. Those of a factory exhaust belong
  // to the car body and are not made here, so they must not be destroyed.
  if (!workshop && !ExhaustOriginal) DestroyPlaced(currentExhaustObject);
  Commit(kExhaustKind, currentCarExhaust, isUpdate);
  if (!workshop) {
    if (ExhaustOriginal) {
      if (body) currentExhaustObject = body->egzosGameObject;
    } else if (currentCarExhaust == -1) {
      // Stock exhaust without factory flames: the old flames are already gone, and neither the
      // gear delay nor the exhaust material step below applies.
      return;
    } else if (Resources::Exists<Template>(flames)) {
      SetUpFlames(Resources::Load<Template>(flames)->Instantiate(Object()));
    }
    if (Ref<KVD_CarControllerV3> controller = Object().Get<KVD_CarControllerV3>()) {
      // A lower exhaust number gives a shorter delay. Other values, such as a factory exhaust with
      // -1, leave the controller's delay as it is.
      if (currentCarExhaust == 2) controller->gearShiftingDelay = 0.11f;
      if (currentCarExhaust == 1) controller->gearShiftingDelay = 0.09f;
      if (currentCarExhaust == 0) controller->gearShiftingDelay = 0.07f;
    }
  } else if (!currentExhaustObject && Resources::Exists<Template>(flames)) {
    SceneObject& made = Resources::Load<Template>(flames)->Instantiate(Object());
    SetUpFlames(made);
    made.SetActive(false);
  }
  if ((ExhaustOriginal || currentCarExhaust != -1) && carCustomization->carMaterial) {
    carCustomization->carMaterial->LoadOExhausts();
  }
}

// The index is unused because the exhausts share one flame template; only sound and timing differ
// by number.
void CarCustomizationTools::BurnExh(int) {
  traRec = false;
  if (!currentExhaustObject) return;
  currentExhaustObject->SetActive(true);
  Ref<CarBodyController> body = Object().Get<CarBodyController>();
  // A second pipe is recognised by a non-zero height of exTwo; without one, the second emitter is
  // not played.
  const bool two = body && body->exTwo.y != 0;
  for (int i = 0; i < std::min(2, currentExhaustObject->ChildCount()); ++i) {
    if (i == 1 && !two) break;
    if (Ref<ParticleSystem> fire = currentExhaustObject->Child(i).GetInChildren<ParticleSystem>(Inactive::Include)) {
      fire->Play();
    }
  }
  // Starts the flame timer only once the emitters play; OnUpdate stops them when it runs out.
  traRec = true;
  holdTimer = 0;
}

void CarCustomizationTools::BurnFire(int index) {
  // Cleared first, so that if no sound can be made the timer stays off and GearChanged is not
  // blocked.
  traRec2 = false;
  DestroyPlaced(currentExhaustSound);
  int number = -1;
  if (index == 2) number = 7;
  if (index == 1) number = 6;
  if (index == 0) number = 5;
  // A car with a factory exhaust still has index -1 while no other is chosen, so it gets a sound
  // number of its own. If no rule matches, number stays -1 and the method ends silently.
  if (index == -1 && ExhaustOriginal) number = 8;
  const std::string path = std::string(ExtPath) + std::to_string(number);
  if (number < 0 || !Resources::Exists<Template>(path)) return;
  SceneObject& sound = Resources::Load<Template>(path)->Instantiate(Object());
  currentExhaustSound = sound;
  if (Ref<AudioSource> source = sound.GetInChildren<AudioSource>()) source->Play();
  traRec2 = true;
  holdTimer2 = 0;
}

void CarCustomizationTools::GearChanged(bool isGear) {
  // traRec2 stays true while a backfire sounds, so quick gear changes do not restart it: with
  // exhaust 1, shifts during the 0.9 seconds after a backfire are ignored.
  if (!isGear || traRec2 || !carCustomization) return;
  const int exhaust = carCustomization->currentCarProperty.currentExhaust;
  if (exhaust == -1 && !ExhaustOriginal) return;
  // Without a flame object the gear change still gives the sound.
  if (currentExhaustObject) BurnExh(exhaust);
  BurnFire(exhaust);
}

// Takes the flames away and places nothing instead; the chosen exhaust number and the records
// stay.
void CarCustomizationTools::defLoadExhaust() { DestroyPlaced(currentExhaustObject); }

void CarCustomizationTools::OnUpdate() {
  const float dt = Clock::DeltaTime();
  if (traRec) {
    holdTimer += dt;
    if (holdTimer >= FlameTime(currentCarExhaust)) {
      if (currentExhaustObject) {
        for (const Ref<ParticleSystem>& fire : currentExhaustObject->GetAllInChildren<ParticleSystem>()) fire->Stop();
      }
      traRec = false;
    }
  }
  if (traRec2) {
    holdTimer2 += dt;
    if (holdTimer2 >= SoundTime(currentCarExhaust)) {
      DestroyPlaced(currentExhaustSound);
      traRec3 = true;
      holdTimer3 = 0;
      // From here GearChanged may start the next backfire.
      traRec2 = false;
    }
  }
  if (traRec3) {
    holdTimer3 += dt;
    if (holdTimer3 >= 0.07f) {
      if (Ref<CarBodyController> body = Object().Get<CarBodyController>(); body && body->egzosGameObject) {
        body->egzosGameObject->SetActive(false);
      }
      traRec3 = false;
    }
  }
}

}  // namespace zt
