/*
 * Places one decal at a time on the shown car and carries it from a tap to the stored record.
 * ShootHitscan passes a hit to LeaveDecal, which puts a working record at the back of decalList
 * and spawns a projector; ParentDecal then hangs it on the car and sets decal. Edits change that
 * last record until OnDecalSave stores the result in the market's edit copy or CancelPlacement
 * drops it. A catalogue pick must come first: it sets the static choice in CarDecalEvents, zeroes
 * count and turns on the body collider that takes the taps.
 */
#include "game/customization/decals/car_decal_controller.h"

#include "engine/base/color.h"
#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/projector.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "game/customization/car_customization.h"
#include "game/customization/decals/car_decal_config.h"
#include "game/customization/decals/car_decal_events.h"
#include "game/customization/decals/car_decal_prefab.h"
#include "game/customization/decals/decal_color_pick.h"
#include "game/customization/decals/decal_material.h"
#include "game/garage/garage_manager.h"
#include "game/workshop/car_customization_market_manager.h"

namespace zt {

namespace {

Ref<CarDecalController> instance;

CarProperty* EditCopy() {
  Ref<CarCustomizationMarketManager> market = CarCustomizationMarketManager::Instance();
  return market ? &market->buyedCarProperty : nullptr;
}

/// The body mesh in a form that rays can hit.
Asset<CollisionMesh> CollisionOf(const Mesh& mesh) {
  auto shape = MakeAsset<CollisionMesh>();
  const MeshData& data = mesh.Data();
  shape->vertices.reserve(data.vertices.size());
  // Positions are copied one for one and in order, so the submesh indices stay valid without an
  // offset when they are joined below.
  for (const Vertex& v : data.vertices) shape->vertices.push_back(v.position);
  for (const std::vector<uint32_t>& submesh : data.submeshes) {
    shape->indices.insert(shape->indices.end(), submesh.begin(), submesh.end());
  }
  return shape;
}

}  // namespace

Ref<CarDecalController> CarDecalController::Instance() { return instance; }

void CarDecalController::OnWake() {
  if (!instance) instance = this;
  CarDecalReset();
}

void CarDecalController::OnDestroy() {
  if (instance.Get() == this) instance = nullptr;
}

void CarDecalController::OnEnable() {
  // Touch and mouse raise separate static events, but both end in the same two handlers, so the
  // record follows whichever input moved the decal. OnDisable must remove exactly what is added
  // here.
  CarDecalZoomAndRotate::onDecalSizeChange.Add(this, &CarDecalController::ChangeColliderSize);
  CarDecalSwipe::onDecalPosChange.Add(this, &CarDecalController::ChangeDecalPos);
  PCCarDecalZoomAndRotate::onDecalSizeChange.Add(this, &CarDecalController::ChangeColliderSize);
  PCCarDecalSwipe::onDecalPosChange.Add(this, &CarDecalController::ChangeDecalPos);
  GarageManager::carSpawned.Add(this, &CarDecalController::CarDecalReset);
  // After a purchase the stored list is the edit copy's, so the counts start from it again.
  if (Ref<CarCustomizationMarketManager> market = CarCustomizationMarketManager::Instance()) {
    market->carCustomizationBuyedEvent.Add(this, &CarDecalController::CarDecalReset);
  }
}

void CarDecalController::OnDisable() {
  CarDecalZoomAndRotate::onDecalSizeChange.Remove(this, &CarDecalController::ChangeColliderSize);
  CarDecalSwipe::onDecalPosChange.Remove(this, &CarDecalController::ChangeDecalPos);
  PCCarDecalZoomAndRotate::onDecalSizeChange.Remove(this, &CarDecalController::ChangeColliderSize);
  PCCarDecalSwipe::onDecalPosChange.Remove(this, &CarDecalController::ChangeDecalPos);
  GarageManager::carSpawned.Remove(this, &CarDecalController::CarDecalReset);
  if (Ref<CarCustomizationMarketManager> market = CarCustomizationMarketManager::Instance()) {
    market->carCustomizationBuyedEvent.Remove(this, &CarDecalController::CarDecalReset);
  }
  BodyColliderOff();
}

CarCustomization* CarDecalController::ShownCar() const {
  Ref<GarageManager> garage = GarageManager::Instance();
  if (!garage || !garage->currentCar) return nullptr;
  return garage->currentCar->Get<CarCustomization>().Get();
}

Ref<SceneObject> CarDecalController::CarBody() {
  CarCustomization* car = ShownCar();
  if (!car || !car->carBodyColor) return {};
  // The shown car changes in the garage: the cache holds for one car only.
  if (!_carBody || !_carBody->IsWithin(car->Object())) {
    _carBody = car->carBodyColor->Object();
    // The cached collider belongs to the previous car's body. If it were kept, BodyColliderOn
    // would switch on the wrong car's collider.
    meshColliderOnCarBody = {};
  }
  return _carBody;
}

void CarDecalController::ShootHitscan(const RaycastHit& hit, Vec3 point) {
  if (!isEntry_) return;
  const Quat rotation = FromToRotation(kForward, hit.normal);
  LeaveDecal(point, rotation, hit, true);
}

// Hits off the tagged body and taps with no decal chosen are refused before count changes, so a
// failed tap does not use up the pick.
void CarDecalController::LeaveDecal(Vec3 position, Quat rotation, const RaycastHit& hit, bool entry) {
  if (!entry || !hit.collider || !hit.collider->Object().HasTag("Player")) return;
  if (!CarDecalEvents::isSelect) {
    Log::Error("Decal Seçimi yapılmadı!!");
    return;
  }
  Log::Info("Decal ekleniyor.");
  // A pick leaves count at 0. The first accepted tap sees 0, goes on and leaves 1; a second sees 1
  // and stops here, so one pick spawns one decal.
  if (count++ != 0) return;
  Decal record;
  record.decalName = CarDecalEvents::decalName;
  record.hitNormals = hit.normal;
  record.decalPos = position;
  record.decalRot = EulerAngles(rotation);
  record.decalSize = decalSize;
  record.aspectRatio = 1;
  record.decalScale = Vec3(0);
  record.decalColor = Vec3(1);
  CarProperty* copy = EditCopy();
  // Reloaded from the stored list, so that saving adds one entry to what the car carries now. With
  // no list yet it starts empty.
  prevDecal = copy && copy->carCurrentSticker ? *copy->carCurrentSticker : std::vector<Decal>{};
  // Must come before the spawn: SpawnProjector reads its size from the last record, and
  // ParentDecal replaces its world pose with the local one.
  decalList.push_back(record);
  SpawnProjector(position, hit, record.decalName, colors::kWhite);
}

void CarDecalController::SpawnProjector(Vec3 point, const RaycastHit& hit, const std::string& name,
                                        std::optional<Color> tint) {
  if (!projector) return;
  Log::Info("Decal eklendi.");
  if (saveDecalButton) saveDecalButton->interactable = true;
  SceneObject& object = projector->Instantiate(Object().Position(), Quat{});
  if (Ref<CarDecalPrefab> prefab = object.Get<CarDecalPrefab>()) prefab->AddDecal(name, sumDecalCount);
  // Listeners get the object before it has its position, material and parent.
  onSpawnDecal.Raise(object);
  carDecalBehaviours = carDecalBehaviours | CarDecalBehaviours::IsDecalSelected;
  object.SetPosition(point);
  // The normal points out of the body, so its opposite makes the projector look into the surface.
  object.SetRotation(LookRotation(-hit.normal));
  object.SetActive(true);
  Ref<CarDecalPrefab> prefab = object.Get<CarDecalPrefab>();
  Ref<Projector> shown = prefab ? prefab->DecalProjector() : Ref<Projector>{};
  if (shown) {
    // The clone keeps this decal's tint off the material it was picked with. With no picked
    // material, one is made from the name.
    shown->material = decalMat ? decalMat->Clone() : decal_material::Make(name);
    if (decal_material::IsTinted(name)) {
      const Color color = tint.value_or(decalDefColor);
      Log::Error("Çıkartma siyah. Materyalin rengi değişecek! {}", name);
      Log::Info("Tint {} {} {}", color.r, color.g, color.b);
      shown->material->SetColor("_Color", color);
    }
    if (!decalList.empty()) shown->orthographicSize = decalList.back().decalSize;
    shown->farClip = decalDepth;
  }
  ParentDecal(object, hit);
  BodyColliderOn();
}

// Gives the decal a holder of its own with an identity local transform, so the recorded local pose
// is relative to carDecalParent and stays true when the car moves. Without a collider, a car or a
// decal parent it returns early and does not set decal.
void CarDecalController::ParentDecal(SceneObject& object, const RaycastHit& hit) {
  if (!hit.collider) return;
  CarCustomization* car = ShownCar();
  if (!car || !car->carDecalParent) return;
  SceneObject& holder = car->carDecalParent->AddChild("DecalHolder");
  holder.SetLocalPosition({});
  holder.SetLocalRotation(Quat{});
  holder.SetLocalScale(Vec3(1));
  object.SetParent(holder, Keep::World);
  // Index 3 is the front view, where the local roll is dropped: angles of (40, 180, 12) become
  // (40, 180, 0).
  if (decalUI && decalUI->Iter() == 3) {
    Vec3 angles = object.LocalEulerAngles();
    angles.z = 0;
    object.SetLocalEulerAngles(angles);
  }
  Log::Info("Child {} {} {}", object.LocalEulerAngles().x, object.LocalEulerAngles().y, object.LocalEulerAngles().z);
  if (!decalList.empty()) {
    Decal& record = decalList.back();
    record.decalPos = object.LocalPosition();
    record.decalRot = object.LocalEulerAngles();
    record.decalScale = object.LocalScale();
    _finalDecal = record;
  }
  decal = object;
}

// Joins two sources: name, size, aspect and colour come from the last working record, which the
// edit handlers keep current, while the pose is read from the object itself. Does nothing unless a
// decal is being placed.
void CarDecalController::OnDecalSave() {
  if (!decal || decalList.empty()) return;
  _finalDecal = decalList.back();
  _finalDecal.decalPos = decal->LocalPosition();
  _finalDecal.decalRot = decal->LocalEulerAngles();
  _finalDecal.decalScale = decal->LocalScale();
  prevDecal.push_back(_finalDecal);
  decalList.push_back(_finalDecal);
  // Must come before DecalCountController, which counts from the edit copy; otherwise the text
  // would miss the new decal.
  if (CarProperty* copy = EditCopy()) copy->carCurrentSticker = prevDecal;
  if (currentDecalUI) currentDecalUI->CreateImageToAddGrid(sumDecalCount);
  CurrentDecalText(DecalCountController());
  Log::Info("Decal Kayıt Edildi.");
  if (saveDecalButton) saveDecalButton->interactable = false;
  if (carDecalConfigManager) carDecalConfigManager->isDecal = false;
  ChooseDecalUIReset();
  // Raised only after the row is made, so the projector and its row share one index: with
  // sumDecalCount at 2 both get 2, and the next decal gets 3.
  ++sumDecalCount;
  if (Ref<BoxCollider> box = decal->GetInChildren<BoxCollider>(Inactive::Include)) box->SetEnabled(false);
  BodyColliderOff();
  if (decalColorManager) decalColorManager->CloseColorPickPanel();
  // Drops only the reference; the decal stays on the car. While it is empty, a second save or a
  // flip does nothing.
  decal = {};
}

void CarDecalController::CancelPlacement() {
  if (decal) {
    // The parent is the holder that ParentDecal made for this decal alone, so destroying it takes
    // the decal along and leaves the others.
    if (Ref<SceneObject> holder = decal->Parent()) {
      holder->Destroy();
    } else {
      decal->Destroy();
    }
    // Only a spawned decal added a working record.
    if (!decalList.empty()) decalList.pop_back();
  }
  decal = {};
  count = 0;
  // With the choice cleared, LeaveDecal refuses taps although count is 0, until a new pick sets
  // isSelect.
  CarDecalEvents::isSelect = false;
  if (saveDecalButton) saveDecalButton->interactable = false;
  if (carDecalConfigManager) carDecalConfigManager->isDecal = false;
  BodyColliderOff();
  if (decalColorManager) decalColorManager->CloseColorPickPanel();
  ChooseDecalUIReset();
}

void CarDecalController::DecalFlipping() {
  if (!saveDecalButton || !saveDecalButton->interactable || !decal || decalList.empty()) return;
  Ref<CarDecalPrefab> prefab = decal->Get<CarDecalPrefab>();
  Ref<Projector> shown = prefab ? prefab->DecalProjector() : Ref<Projector>{};
  if (!shown) return;
  // A negative aspect ratio mirrors the picture: 1 becomes -1, and a second flip brings back 1.
  // The record must follow, since OnDecalSave does not read the aspect from the projector.
  shown->aspectRatio = -shown->aspectRatio;
  decalList.back().aspectRatio = shown->aspectRatio;
}

void CarDecalController::DecalResetRot() {
  // Only the object turns here; the record catches up when OnDecalSave reads the local angles.
  if (decal) decal->SetLocalEulerAngles({0, 90, 0});
}

void CarDecalController::ChangeDecalColor(Color color) {
  if (decalList.empty()) return;
  Decal& record = decalList.back();
  Log::Info("****Color {} {} {}", color.r, color.g, color.b);
  Log::Info("****2222Color {} {} {}", record.decalColor.r, record.decalColor.g, record.decalColor.b);
  record.decalColor = Vec3(color.r, color.g, color.b);
}

void CarDecalController::ChangeColliderSize(float size) {
  if (!decalList.empty()) decalList.back().decalSize = size;
}

void CarDecalController::ChangeDecalPos(Vec3 position) {
  if (!decalList.empty()) decalList.back().decalPos = position;
}

// Counts stored entries that have a name, so a list of 4 with one unnamed gives 3. No market or no
// list gives 0.
int CarDecalController::DecalCountController() {
  currentDecalCount = 0;
  CarProperty* copy = EditCopy();
  currentDecalList = copy && copy->carCurrentSticker ? *copy->carCurrentSticker : std::vector<Decal>{};
  for (const Decal& entry : currentDecalList) {
    if (!entry.decalName.empty()) ++currentDecalCount;
  }
  return currentDecalCount;
}

void CarDecalController::CurrentDecalText(int value) {
  if (currentDecalCountText) currentDecalCountText->text = std::to_string(value) + "/" + std::to_string(kMaxDecals);
}

// Seeds decalList with the stored decals so that numbering goes on from them: with 3 stored, the
// next decal gets index 3. Later saves raise sumDecalCount but not buyedDecalCount.
void CarDecalController::CarDecalReset() {
  carDecalBehaviours = CarDecalBehaviours::None;
  sumDecalCount = 0;
  buyedDecalCount = 0;
  decalList.clear();
  prevDecal.clear();
  decal = {};
  CarProperty* copy = EditCopy();
  if (copy && copy->carCurrentSticker && !copy->carCurrentSticker->empty()) {
    decalList = *copy->carCurrentSticker;
    sumDecalCount = static_cast<int>(decalList.size());
    buyedDecalCount = sumDecalCount;
  }
  CurrentDecalText(sumDecalCount);
}

// Each count drops only if the index lay inside it. With buyedDecalCount 2 and sumDecalCount 4,
// removing index 3 leaves 2 and 3, while removing index 0 leaves 1 and 3.
void CarDecalController::StoredDecalRemoved(int index) {
  if (index < 0) return;
  if (static_cast<size_t>(index) < decalList.size()) decalList.erase(decalList.begin() + index);
  if (static_cast<size_t>(index) < prevDecal.size()) prevDecal.erase(prevDecal.begin() + index);
  if (buyedDecalCount > index) --buyedDecalCount;
  if (sumDecalCount > index) --sumDecalCount;
}

void CarDecalController::OnDecalEditingEnd() {
  carDecalBehaviours = (carDecalBehaviours & ~CarDecalBehaviours::IsDecalSelected) | CarDecalBehaviours::IsEditingEnds;
}

void CarDecalController::ChooseDecalPanel() {
  if (dragPanel) {
    dragPanel->SetActive(true);
    dragPanel->MoveToLastSibling();  // Over everything else of the screen while a decal is placed.
  }
  // The body takes the taps that place the decal.
  BodyColliderOn();
  // Keep this list equal to the one in ChooseDecalUIReset, or a panel hidden here would not come
  // back.
  for (const Ref<SceneObject>& panel : {chooseLeftRightPanel, addDecalPanel, backButton, backgarageButton}) {
    if (panel) panel->SetActive(false);
  }
}

void CarDecalController::ChooseDecalUIReset() {
  if (dragPanel) dragPanel->SetActive(false);
  isDragPanelActive = false;
  for (const Ref<SceneObject>& panel : {chooseLeftRightPanel, addDecalPanel, backButton, backgarageButton}) {
    if (panel) panel->SetActive(true);
  }
}

void CarDecalController::BodyColliderOn() {
  CarCustomization* car = ShownCar();
  // Must run before the cached collider is used, because CarBody clears that cache when the car
  // has changed.
  Ref<SceneObject> body = CarBody();
  if (!car || !body) return;
  for (const Ref<Rigidbody>& rigid : car->Object().GetAllInChildren<Rigidbody>(Inactive::Include)) {
    rigid->SetKinematic(true);
  }
  if (!meshColliderOnCarBody) meshColliderOnCarBody = body->Get<MeshCollider>();
  if (meshColliderOnCarBody) {
    meshColliderOnCarBody->SetEnabled(true);
    return;
  }
  Ref<MeshRenderer> renderer = body->Get<MeshRenderer>();
  if (!renderer || !renderer->mesh) return;
  MeshCollider& collider = body->Add<MeshCollider>(CollisionOf(*renderer->mesh), false);
  // A trigger does not push other objects. The tag set next is the one LeaveDecal tests; without
  // it a tap on the body would be refused.
  collider.SetTrigger(true);
  body->SetTag("Player");
  meshColliderOnCarBody = collider;
}

void CarDecalController::BodyColliderOff() {
  if (meshColliderOnCarBody) meshColliderOnCarBody->SetEnabled(false);
  // The bodies stay kinematic: the decal editor lives in the showroom, which holds its car still.
}

}  // namespace zt
