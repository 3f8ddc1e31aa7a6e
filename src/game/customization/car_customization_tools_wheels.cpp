/*
 * Fits the chosen rims and rings to the car's four wheels. The loading routines wait for
 * materials, copy the recorded choice into this class and call the same update method that an edit
 * calls, with false in place of true. The rim update works in a fixed order: a car with its own
 * wheel set gets that set first, since the mesh and scale steps write to whichever wheel objects
 * the car then points at. Rings are made under those same wheel objects, and the earlier four are
 * destroyed before new ones are placed.
 */
#include <algorithm>
#include <array>

#include "engine/base/log.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "game/customization/car_customization.h"
#include "game/customization/car_customization_material.h"
#include "game/customization/car_customization_performance.h"
#include "game/customization/car_customization_tools.h"
#include "game/customization/car_customization_tools_kinds.h"
#include "game/data/database.h"
#include "game/vehicle/kvd_caliper.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_wheel_collider.h"
#include "game/workshop/car_customization_market_manager.h"
#include "game/world/material_loaders.h"

namespace zt {

namespace {

/// The rims every car can fit, by rim number: right and left mesh names. Rims 0 to 3 and 5 to 9 are the car's own.
struct SharedRim {
  int index;
  const char* right;
  const char* left;
};
// RimMeshNames searches this from the front and takes the first match, so a number may stand only
// once. The size is part of the type: rim 4 plus rims 10 to 41 make 33, and it must grow with each
// rim added.
constexpr std::array<SharedRim, 33> kSharedRims = {{
    {4, "may2_wh_r", "may2_wh_l"},          {10, "merc_n_r", "merc_n_l"},
    {11, "wh_tun03_R", "wh_tun03_L"},       {12, "wh_tun01_R", "wh_tun01_L"},
    {13, "wh_tun02_R", "wh_tun02_L"},       {14, "hca38_wh_r", "hca38_wh_l"},
    {15, "abt2_wh_r", "abt2_wh_l"},         {16, "wh_supra_r", "wh_supra_l"},
    {17, "lc500_wh_r", "lc500_wh_l"},       {18, "s90n_wh_r", "s90n_wh_l"},
    {19, "918_wh_r", "918_wh_l"},           {20, "granlusso_wh_r", "granlusso_wh_l"},
    {21, "wh_m4n_r", "wh_m4n_l"},           {22, "rx7_r", "rx7_l"},
    {23, "wh_911_r", "wh_911_l"},           {24, "wh_priora_r", "wh_priora_l"},
    {25, "wh_octavia_r", "wh_octavia_l"},   {26, "wh_w140_r", "wh_w140_l"},
    {27, "wh_roadster_r", "wh_roadster_l"}, {28, "wh_culinan_r", "wh_culinan_l"},
    {29, "wh_s680_r", "wh_s680_l"},         {30, "wh_ftype_r", "wh_ftype_l"},
    {31, "e60_wh_r", "e60_wh_l"},           {32, "wh_ae86_r", "wh_ae86_l"},
    {33, "wh_rav4n_r", "wh_rav4n_l"},       {34, "wh_rav4_r", "wh_rav4_l"},
    {35, "wh_rs5_r", "wh_rs5_l"},           {36, "xct_wh_r", "xct_wh_l"},
    {37, "wh_e34_r", "wh_e34_l"},           {38, "wh_arteon_r", "wh_arteon_l"},
    {39, "wh_vosvos_r", "wh_vosvos_l"},     {40, "gtr_wh_r", "gtr_wh_l"},
    {41, "amgs_wh_r", "amgs_wh_l"},
}};

// The cars on which rim 30 means the wh_fiat meshes instead of the table's wh_ftype pair.
bool IsFiatRimCar(const std::string& car) {
  return car == "kseng" || car == "lambo" || car == "fiat" || car == "cadillac";
}

/// The first mesh with a name in a template, inactive parts included.
Asset<Mesh> MeshOfTemplate(const std::string& name) {
  // A missing template gives null, which PlaceRimMeshes takes as a sign to leave the wheel's
  // present mesh alone.
  const std::string path = std::string(CarCustomizationTools::jantPath) + name;
  if (!Resources::Exists<Template>(path)) return nullptr;
  SceneObject& prototype = Resources::Load<Template>(path)->Prototype();
  for (const Ref<MeshRenderer>& renderer : prototype.GetAllInChildren<MeshRenderer>(Inactive::Include)) {
    if (renderer->mesh && !renderer->mesh->name.empty()) return renderer->mesh;
  }
  return nullptr;
}

/// Waits for the materials of `object` when it has loaders, else one frame.
Wait MaterialWait(Ref<SceneObject> object) {
  // The object only decides whether to wait. The condition itself covers all loaders, not just the
  // ones on this object.
  if (object && object->Get<MaterialAssetLoader>()) return Until([] { return MaterialAssetLoader::AllFinished(); });
  return NextFrame();
}

}  // namespace

// The left name comes first in the pair, the reverse of the order in kSharedRims. The car's own
// lists are shifted by one slot: rim 0 is slot 1, rim 8 is slot 9, and rim 9 wraps round to slot
// 0. Since at() throws on a short list, a car needs ten entries for all of its own rims to be
// reachable.
std::pair<std::string, std::string> CarCustomizationTools::RimMeshNames(int index) const {
  const CarCustomization& car = *carCustomization;
  if (index == -1) return {car.JantDefL, car.JantDefR};
  if ((index >= 0 && index <= 3) || (index >= 5 && index <= 8)) {
    return {car.JantL.at(static_cast<size_t>(index + 1)), car.JantR.at(static_cast<size_t>(index + 1))};
  }
  if (index == 9) return {car.JantL.at(0), car.JantR.at(0)};
  // A car whose first left rim is this mesh has its sides swapped, so shared rims are swapped too:
  // for rim 10 its left wheel gets merc_n_r instead of merc_n_l.
  const bool mirrored = car.JantL.at(0) == "wh_mercn_r";
  // This has to come before the table search, which would otherwise answer with its own entry for
  // 30.
  if (index == 30 && IsFiatRimCar(car.currentCarName)) {
    return mirrored ? std::pair<std::string, std::string>{"wh_fiat_l", "wh_fiat_r"}
                    : std::pair<std::string, std::string>{"wh_fiat_r", "wh_fiat_l"};
  }
  for (const SharedRim& rim : kSharedRims) {
    if (rim.index == index) {
      return mirrored ? std::pair<std::string, std::string>{rim.right, rim.left}
                      : std::pair<std::string, std::string>{rim.left, rim.right};
    }
  }
  // An unknown number keeps the names that PlaceRimMeshes stored last.
  return {jantNameL, jantNameR};
}

Routine CarCustomizationTools::LoadRims() {
  // With no car there is no wheel to ask, and the empty reference turns the wait into a single
  // frame.
  co_await MaterialWait(carCustomization ? carCustomization->FL : Ref<SceneObject>{});
  // Checked again because the car may have gone while the routine was suspended.
  if (!carCustomization) co_return;
  if (Resources::Exists<Material>(std::string(jantPath) + "white")) {
    whiteMat = Resources::Load<Material>(std::string(jantPath) + "white");
  }
  const CarProperty& record = carCustomization->currentCarProperty;
  currentCarJant = record.currentCarJant;
  baseCarJant = record.carJant;
  // True when the fitted rim is not in the record's carJant list.
  JantisBuyed = std::find(baseCarJant.begin(), baseCarJant.end(), currentCarJant) == baseCarJant.end();
  UpdateCarJant(false);
  const std::string& car = carCustomization->currentCarName;
  // A police car or ambulance lights its own beacon, never the local player's car.
  if ((car == "police_mustang" || car == "ambulance_transit") && carCustomization->realCakar) {
    carCustomization->realCakar->SetActive(true);
  }
}

// UpdateCarJant takes no rim number and reads currentCarJant, so the field must be set before the
// call.
void CarCustomizationTools::ChangedCarJant(int index) {
  AddToBoughtsForPassGifts(index, ToolTypes::Jant);
  currentCarJant = index;
  UpdateCarJant(true);
}

void CarCustomizationTools::DefaultCarJant() {
  RevertKind(kJantKind, ToolTypes::Jant, &CarCustomizationTools::UpdateCarJant);
}

bool HasSpecialWheels(const std::string& carId) { return carId == "kseng" || carId == "lambo" || carId == "cadillac"; }

// Replaces the wheel set and then repoints everything that refers to a wheel: the car, the
// controller, the colliders and the caliper list. The set's children must stand in the order front
// left, front right, rear right, rear left, because every array here is matched to them by
// position.
void CarCustomizationTools::PlaceSpecialWheels() {
  CarCustomization& car = *carCustomization;
  Ref<KVD_CarControllerV3> controller = car.Object().Get<KVD_CarControllerV3>();
  // Cleared before the early return below, so that a missing template leaves wT null and
  // PlaceRimMeshes does not mistake the old set for a standing one.
  if (wT) wT->Destroy();
  wT = nullptr;
  // For kseng the stock rim loads "kseng" and any other rim loads "ksengwh", both under jantPath.
  const std::string path = std::string(jantPath) + car.currentCarName + (currentCarJant == -1 ? "" : "wh");
  if (!car.carBodyColor || !controller || !Resources::Exists<Template>(path)) return;
  const Ref<KVD_WheelCollider> colliders[] = {controller->FrontLeftWheelCollider, controller->FrontRightWheelCollider,
                                              controller->RearRightWheelCollider, controller->RearLeftWheelCollider};
  // Calipers of an earlier set ride on the wheels' pivots; they go with the set they came from.
  for (const Ref<KVD_WheelCollider>& wheel : colliders) {
    if (!wheel) continue;
    for (const Ref<SceneObject>& child : wheel->Object().Children()) {
      if (child && child->Name().starts_with("Pivot_")) child->Destroy();
    }
  }
  // The calipers learn their wheels before they wake.
  SceneObject& set = Resources::Load<Template>(path)->Instantiate(
      {.parent = car.carBodyColor->Object().Parent()}, [&](SceneObject& made) {
        const std::vector<Ref<SceneObject>> wheels = made.Children();
        // Bounded by the real number of children as well as by 4, so a short set is not overrun. A
        // caliper is looked for only on the first child of each wheel.
        for (size_t i = 0; i < 4 && i < wheels.size(); ++i) {
          const std::vector<Ref<SceneObject>> parts =
              wheels[i] ? wheels[i]->Children() : std::vector<Ref<SceneObject>>{};
          Ref<KVD_Caliper> caliper = parts.empty() || !parts.front() ? nullptr : parts.front()->Get<KVD_Caliper>();
          if (caliper) caliper->wheelCollider = colliders[i];
        }
      });
  // Stored before the child count is checked, so even an incomplete set is destroyed on the next
  // call.
  wT = set;
  const std::vector<Ref<SceneObject>> wheels = set.Children();
  if (wheels.size() < 4) return;
  const auto child = [&](size_t i) { return wheels[i]; };
  Ref<SpecialWheels> members = set.Get<SpecialWheels>();
  // With the stock rim the set's SpecialWheels component names the rim objects; otherwise the four
  // wheels themselves are used.
  if (currentCarJant == -1 && members) {
    car.carJantObject = members->FL;
    car.carJantObjects = {members->FR, members->RR, members->RL};
  } else {
    car.carJantObject = child(0);
    car.carJantObjects = {child(1), child(2), child(3)};
  }
  // The car's own wheels give way to the set's.
  const Ref<SceneObject> models[] = {controller->FrontLeftWheelTransform, controller->FrontRightWheelTransform,
                                     controller->RearRightWheelTransform, controller->RearLeftWheelTransform};
  // The models were read before the controller is repointed below. Read afterwards, they would be
  // the new wheels, and the old ones would stay visible. The parent check spares wheels that
  // already belong to the set.
  for (size_t i = 0; i < 4; ++i) {
    if (models[i] && models[i]->Parent() != Ref<SceneObject>(set)) models[i]->SetActive(false);
  }
  car.FL = child(0);
  car.FR = child(1);
  car.RR = child(2);
  car.RL = child(3);
  controller->FrontLeftWheelTransform = child(0);
  controller->FrontRightWheelTransform = child(1);
  controller->RearRightWheelTransform = child(2);
  controller->RearLeftWheelTransform = child(3);
  for (size_t i = 0; i < 4; ++i) {
    if (colliders[i]) colliders[i]->wheelModel = child(i);
  }
  // The caliper is the wheel's first child; a wheel without children gives an empty reference.
  const auto caliperOf = [&](size_t i) {
    const std::vector<Ref<SceneObject>> parts = child(i)->Children();
    return parts.empty() ? Ref<SceneObject>{} : parts.front();
  };
  car.carCaliberObject = caliperOf(0);
  // After the front left come rear right, rear left and front right, which is not the order used
  // for carJantObjects.
  car.carCaliberObjects = {caliperOf(2), caliperOf(3), caliperOf(1)};
}

void CarCustomizationTools::PlaceRimMeshes() {
  CarCustomization& car = *carCustomization;
  const auto [left, right] = RimMeshNames(currentCarJant);
  // The names are kept even when no mesh is placed, as RimMeshNames falls back on them.
  jantNameL = left;
  jantNameR = right;
  // The stock set of a car with its own wheels keeps the set's own wheels.
  if (currentCarJant == -1 && wT) return;
  const Asset<Mesh> leftMesh = MeshOfTemplate(left);
  const Asset<Mesh> rightMesh = MeshOfTemplate(right);
  const std::pair<Ref<SceneObject>, const Asset<Mesh>*> wheels[] = {
      {car.FL, &leftMesh}, {car.RL, &leftMesh}, {car.FR, &rightMesh}, {car.RR, &rightMesh}};
  for (const auto& [wheel, mesh] : wheels) {
    // Each side is judged alone: if only the left mesh is found, the left wheels change and the
    // right ones keep theirs.
    if (!wheel || !*mesh) continue;
    if (Ref<MeshRenderer> renderer = wheel->Get<MeshRenderer>()) renderer->mesh = *mesh;
  }
}

// Scales are worked out from the recorded sizes, not from the present ones, so repeated calls do
// not build up.
void CarCustomizationTools::ApplyWheelScales() {
  CarCustomization& car = *carCustomization;
  const Ref<SceneObject> wheels[] = {car.FL, car.FR, car.RL, car.RR};
  // The order must match the wheels array above.
  const Vec3 recorded[] = {FLD, FRD, RLD, RRD};
  // Shared rims come at one size; the car's own rims and the stock one are made for its wheels.
  const bool shared = currentCarJant == 4 || currentCarJant >= 10;
  float fit = shared ? sharedRimScale : 1.0f;
  float factor = 1;
  // This branch wins over the one for rim 24. With jDurum set and jJeepDurum clear, rim 2 gets
  // 1.25 times the recorded size and rim 12 gets 1.25 times sharedRimScale; the stock rim keeps a
  // factor of 1.
  if (jDurum) {
    if (currentCarJant != -1) factor = jJeepDurum ? 1.35f : 1.25f;
  } else if (currentCarJant == 24) {
    // Rim 24 is made smaller on purpose: its 0.85 is the wheel's scale, in place of the shared rims' fit.
    factor = 0.85f;
    fit = 1.0f;
    yirmiD = true;
  } else {
    yirmiD = false;
  }
  for (int i = 0; i < 4; ++i) {
    if (wheels[i]) wheels[i]->SetLocalScale(recorded[i] * (factor * fit));
  }
}

void CarCustomizationTools::UpdateCarJant(bool isUpdate) {
  // The steps below use carCustomization without checking it again.
  if (!carCustomization) return;
  const bool ownSet = HasSpecialWheels(carCustomization->currentCarName);
  if (ownSet) PlaceSpecialWheels();
  PlaceRimMeshes();
  Commit(kJantKind, currentCarJant, isUpdate);
  ApplyWheelScales();
  // Called once the wheels are in place; it acts for rim 30 alone.
  if (carCustomization->carPerformance) carCustomization->carPerformance->ConfigSpacer(currentCarJant);
  if (carCustomization->carMaterial) {
    carCustomization->carMaterial->LJC();
    // PlaceSpecialWheels has just brought in new caliper objects, so they need fitting again.
    if (ownSet) carCustomization->carMaterial->RefitCalipers();
  }
}

// ---------------------------------------------------------------------------------------------------------------
// Rings

Routine CarCustomizationTools::LoadRingsRoutine() {
  co_await MaterialWait(carCustomization ? carCustomization->FL : Ref<SceneObject>{});
  if (!carCustomization) co_return;
  const CarProperty& record = carCustomization->currentCarProperty;
  // Set before UpdateCarRing, which takes its ring number from this field.
  currentCarRing = record.currentCarRing;
  baseCarRing = record.carRing;
  RingisBuyed = std::find(baseCarRing.begin(), baseCarRing.end(), currentCarRing) == baseCarRing.end();
  UpdateCarRing(false);
}

void CarCustomizationTools::ChangedCarRing(int index) {
  currentCarRing = index;
  UpdateCarRing(true);
}

void CarCustomizationTools::DefaultCarRing() {
  RevertKind(kRingKind, ToolTypes::Ring, &CarCustomizationTools::UpdateCarRing);
}

void CarCustomizationTools::PlaceRings() {
  CarCustomization& car = *carCustomization;
  // The slots run rear right, front right, rear left, front left, and must stay in step with the
  // wheels array below, which is read with the same index.
  Ref<SceneObject>* placed[] = {&currentR1ingObject, &currentR2ingObject, &currentL1ingObject, &currentL2ingObject};
  for (Ref<SceneObject>* ring : placed) {
    if (*ring) (*ring)->Destroy();
    *ring = nullptr;
  }
  for (const Ref<SceneObject>& stock : car.defRingObjects) {
    // The stock rings show only for -1. They are hidden before the templates are looked up.
    if (stock) stock->SetActive(currentCarRing == -1);
  }
  if (currentCarRing == -1) return;
  const std::string ring = std::string(ringPath) + std::to_string(currentCarRing);
  const std::string rightRef = std::string(TFringPath) + std::to_string(car.RingType);
  const std::string leftRef = std::string(TFlingPath) + std::to_string(car.RingType);
  // All three templates are needed: the ring goes by its number, the two placements by the car's
  // RingType.
  if (!Resources::Exists<Template>(ring) || !Resources::Exists<Template>(rightRef) ||
      !Resources::Exists<Template>(leftRef)) {
    return;
  }
  Log::Info("CCREATED: {}", currentCarRing);
  // The references are read for their placement only; they never stand in the scene.
  const SceneObject& right = Resources::Load<Template>(rightRef)->Prototype();
  const SceneObject& left = Resources::Load<Template>(leftRef)->Prototype();
  const std::pair<Ref<SceneObject>, const SceneObject*> wheels[] = {
      {car.RR, &right}, {car.FR, &right}, {car.RL, &left}, {car.FL, &left}};
  for (int i = 0; i < 4; ++i) {
    const auto& [wheel, reference] = wheels[i];
    // A missing wheel leaves its slot null, as cleared above.
    if (!wheel) continue;
    SceneObject& made = Resources::Load<Template>(ring)->Instantiate(*wheel);
    made.SetLocalPosition(reference->LocalPosition());
    made.SetLocalRotation(reference->LocalRotation());
    Vec3 scale = reference->LocalScale();
    // The change is made to a copy, so the shared reference keeps its own scale and the 0.0012
    // does not add up over several calls.
    if (car.RingType == 1 && currentCarRing == 1) scale.y += 0.0012f;
    made.SetLocalScale(scale);
    *placed[i] = made;
  }
}

void CarCustomizationTools::UpdateCarRing(bool isUpdate) {
  if (!carCustomization) return;
  Log::Info("CCR: {}", currentCarRing);
  PlaceRings();
  // The rear-right ring stands for the whole set here. With neither it nor ringOriginal there is
  // nothing to load materials for.
  if ((currentR1ingObject || ringOriginal) && carCustomization->carMaterial) {
    carCustomization->carMaterial->LoadORings();
  }
  Commit(kRingKind, currentCarRing, isUpdate);
}

}  // namespace zt
