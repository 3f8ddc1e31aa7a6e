/*
 * Shows the licence plate, wrap, body kit and police lights on a car, previews changes to them and
 * passes those changes on. A Load call copies the choice held in
 * carCustomization->currentCarProperty into a current and a base value; a Changed call sets the
 * current value and runs an Update method with 1. The Update methods that take such a flag touch
 * neither cart nor records when it is 0; with 1 they may add a cart line, fill the market
 * manager's edit copy or write to the store. DefaultPlate, DefaultCarWrap and DefaultCarBodyKit go
 * back to the base values, so the matching Load call has to come first.
 */
#include <algorithm>
#include <array>

#include "engine/base/color.h"
#include "engine/base/log.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/render/world_text.h"
#include "engine/resources/resources.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "game/customization/car_customization.h"
#include "game/customization/car_customization_material.h"
#include "game/customization/car_customization_tools.h"
#include "game/data/database.h"
#include "game/progression/dq_manager.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_wheel_collider.h"
#include "game/workshop/car_customization_market_manager.h"
#include "game/world/material_loaders.h"

namespace zt {

namespace {

/// Plate faces by type, and the flags that types 1 to 4 may carry.
constexpr std::array<const char*, 5> kPlateFaces = {"tr", "pf", "tpg", "pd", "tpk"};

// Both names mean a plate without a flag. "pf" is also a plate face, so it passes KnownPlateName
// as a material; without this test UpdatePlateMaterial would look for a flag texture of that name.
bool NoFlag(const std::string& material) { return material == "platetexture_default" || material == "pf"; }

// The result can be null, so callers test it before they write.
CarProperty* Edit(const CarCustomization& car) {
  return CarCustomizationMarketManager::EditCopyFor(car.currentCarName);
}

// With no market manager instance the line is dropped silently, while the caller still goes on to
// fill the edit copy.
void AddCartLine(const char* key) {
  if (Ref<CarCustomizationMarketManager> market = CarCustomizationMarketManager::Instance()) market->AddCart(key);
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------------
// Licence plate

const std::vector<std::string>& CarCustomizationTools::PlateFlagNames() {
  // The list is both the choice offered and the list of names let through by KnownPlateName.
  // UpdatePlateMaterial appends an entry other than the first to "PlateTexture2/", so a new flag
  // needs a texture of exactly that name.
  static const std::vector<std::string> flags = {"platetexture_default",
                                                 "flag1",
                                                 "flag2",
                                                 "flag3",
                                                 "flag4",
                                                 "flag5",
                                                 "flag6",
                                                 "flag7",
                                                 "flag8",
                                                 "flag9",
                                                 "flag10",
                                                 "flag11"};
  return flags;
}

// Faces and flags are accepted alike, whatever the plate type. The match is exact, so an empty
// string is refused, and a pass does not say that the texture exists.
bool CarCustomizationTools::KnownPlateName(const std::string& name) {
  const std::vector<std::string>& flags = PlateFlagNames();
  return std::find(kPlateFaces.begin(), kPlateFaces.end(), name) != kPlateFaces.end() ||
         std::find(flags.begin(), flags.end(), name) != flags.end();
}

void CarCustomizationTools::LoadPlate() {
  // Stopping by name first means a repeated call restarts the load instead of running two side by
  // side.
  StopRoutine("LoadPlate");
  StartRoutine(LoadPlateRoutine(), "LoadPlate");
}

void CarCustomizationTools::LoadPlateOff() {
  // This routine has its own name, so restarting it leaves a running LoadPlate alone.
  StopRoutine("LoadPlateOff");
  StartRoutine(LoadPlateOffRoutine(), "LoadPlateOff");
}

Routine CarCustomizationTools::LoadPlateRoutine() {
  // In the workshop isPlate is cleared, so each call loads the plate again. Elsewhere the first
  // complete load sets isPlate and later calls end early, and nothing is loaded until a call has
  // found a camera other than 2.
  if (InWorkshopScene()) {
    isCamera = true;
    isPlate = false;
  } else if (Database::Instance().CurrentCamera() != 2) {
    isCamera = true;
  }
  if (!isCamera || isPlate || !carCustomization || !carCustomization->carPlate) co_return;
  isPlate = true;
  // If the plate has a material loader, the routine waits until all loaders have finished before
  // it touches the plate's materials; otherwise one frame is enough. The record is read after the
  // wait, so a change made meanwhile is still picked up.
  if (carCustomization->carPlate->Object().Get<MaterialAssetLoader>()) {
    co_await Until([] { return MaterialAssetLoader::AllFinished(); });
  } else {
    co_await NextFrame();
  }
  const CarProperty& record = carCustomization->currentCarProperty;
  plateText = basePlateNameText = record.carCurrentPlateName.value_or("");
  // Names from a record reach resource paths: only the game's own plate names are taken.
  const std::string stored = record.carCurrentPlate.value_or("");
  plateMaterial = basePlateMaterialName = KnownPlateName(stored) ? stored : "";
  // Out-of-range types go to the nearest end here, so a stored 7 loads as 4. The type has to be
  // settled before the next line, which picks the default material by it.
  plateType = basePlateType = std::clamp(record.carCurrentPlateType, 0, 4);
  // Example: a stored "abc" was emptied above, so it becomes "tr" with type 0 and
  // "platetexture_default" with type 2. A stored "flag3" is kept with either.
  if (plateMaterial.empty()) plateMaterial = basePlateMaterialName = plateType == 0 ? "tr" : "platetexture_default";
  if (plateText.empty() && carCustomization->carPlateText) {
    plateText = basePlateNameText = carCustomization->carPlateText->text;
  }
  plateTexture = nullptr;
  // The order matters: UpdatePlateType lays the type's face into material slot 1, and
  // UpdatePlateMaterial then replaces it on a type 0 plate. The 0 keeps a load out of the cart.
  UpdatePlateName(0);
  UpdatePlateType(0);
  UpdatePlateMaterial(0);
}

Routine CarCustomizationTools::LoadPlateOffRoutine() {
  co_await NextFrame();
  if (!carCustomization) co_return;
  UpdatePlateOff(carCustomization->currentCarProperty.currentCarPlateOff);
}

void CarCustomizationTools::PlateNameTextChanged(const std::string& text) {
  plateText = text;
  UpdatePlateName(1);
}

void CarCustomizationTools::PlateTypeChanged(int type) {
  plateType = type;
  UpdatePlateType(1);
}

void CarCustomizationTools::PlateMaterialChanged(const std::string& name) {
  // The name becomes part of a texture path, so an unknown one is ignored and the plate stays as
  // it was.
  if (!KnownPlateName(name)) return;
  plateMaterial = name;
  plateTexture = nullptr;
  plateTexture2 = nullptr;
  UpdatePlateMaterial(1);
}

// Writes the text on the main plate and on the further text objects. An update reaches the cart
// and the edit copy but leaves basePlateNameText alone, so DefaultPlate can still go back to the
// loaded name.
void CarCustomizationTools::UpdatePlateName(int isUpdate) {
  if (!carCustomization) return;
  if (carCustomization->carPlateText) carCustomization->carPlateText->text = plateText;
  for (const Ref<WorldText>& text : carCustomization->carPlateTextObjects) {
    if (text) text->text = plateText;
  }
  if (!isUpdate) return;
  AddCartLine("CarPlate");
  if (CarProperty* edit = Edit(*carCustomization)) edit->carCurrentPlateName = plateText;
}

// Needs a carCustomization, a plateType from 0 to 4 and the unscaled size in pFF; UpdatePlateType
// sees to all three before it calls this.
void CarCustomizationTools::LayOutPlates() {
  CarCustomization& car = *carCustomization;
  const bool wide = plateType == 1 || plateType == 2;
  const bool narrow = plateType == 3 || plateType == 4;
  const Vec3 scale = wide ? pFF * Vec3(1.3f, 0.9f, 1) : narrow ? pFF * Vec3(0.9f, 1, 1) : pFF;
  std::vector<Ref<WorldText>> texts = car.carPlateTextObjects;
  // The main text joins a copy of the list, so the car's own list does not grow with each layout.
  // It may be null, which the loop skips.
  texts.insert(texts.begin(), car.carPlateText);
  for (const Ref<WorldText>& text : texts) {
    if (!text) continue;
    text->autoSize = plateType <= 2;
    text->wrap = plateType > 2;
    // Metres: the plate text box, leaving room for a flag on the left of the flag types.
    text->box = plateType <= 2 ? Vec2(0.44f, 0.1f) : Vec2(0.28f, 0.12f);
    // The plate's font sizes are points, 22 on the wide types and 19 on the flag types, at 4 mm of text a point.
    constexpr float kMetresPerPoint = 0.004f;
    // Gives 22 * 0.004 = 0.088 for types 0 to 2 and 19 * 0.004 = 0.076 for types 3 and 4.
    text->fontSize = (plateType <= 2 ? 22.0f : 19.0f) * kMetresPerPoint;
    text->Object().SetLocalPosition({plateType == 0 ? 0.0f : 0.035f, 0, text->Object().LocalPosition().z});
  }
  // The type is the index into kPlateFaces, so type 3 loads "PlateTexture/pd"; at() throws on an
  // index outside the array.
  const Asset<Texture> face = Resources::Load<Texture>(std::string("PlateTexture/") + kPlateFaces.at(plateType));
  const Asset<Texture> overlay = Resources::Load<Texture>("PlateTexture/ct2");
  std::vector<Ref<Renderer>> plates = car.carPlateObject;
  plates.insert(plates.begin(), car.carPlate);
  for (const Ref<Renderer>& plate : plates) {
    // Slots 1 and 2 are written below, so a renderer with fewer than three materials is left out
    // entirely and keeps its scale too.
    if (!plate || plate->MaterialCount() < 3) continue;
    plate->OwnMaterial(1)->SetTexture("_MainTex", face);
    plate->OwnMaterial(2)->SetTexture("_MainTex", overlay);
    plate->Object().SetLocalScale(scale);
  }
}

void CarCustomizationTools::UpdatePlateType(int isUpdate) {
  if (!carCustomization || !carCustomization->carPlate) return;
  // Unlike the clamp on load, a type outside the range falls back to the plain plate: 7 becomes 0
  // here, not 4.
  if (plateType < 0 || plateType > 4) plateType = 0;
  // The plate's own scale is captured once, before the first layout changes it. Read again later,
  // it would compound: two layouts of type 1 would widen the plate by 1.3 * 1.3 = 1.69 instead of
  // 1.3.
  if (!pPF) {
    pFF = carCustomization->carPlate->Object().LocalScale();
    pPF = true;
  }
  LayOutPlates();
  // This switches only holders that exist already. On a first load they are still null, and
  // UpdatePlateMaterial creates them and sets their state.
  const bool flags = plateType > 0 && !NoFlag(plateMaterial);
  if (plateflagObj1) plateflagObj1->SetActive(flags);
  if (plateflagObj2) plateflagObj2->SetActive(flags);
  if (!isUpdate) return;
  // LayOutPlates has just put the type's standard face back, so the chosen material must be
  // applied again. Passing 1 also writes carCurrentPlate, which keeps material and type together
  // in the edit copy.
  UpdatePlateMaterial(1);
  AddCartLine("CarPlate");
  if (CarProperty* edit = Edit(*carCustomization)) edit->carCurrentPlateType = plateType;
}

void CarCustomizationTools::UpdatePlateMaterial(int isUpdate) {
  if (!carCustomization || !carCustomization->carPlate) return;
  CarCustomization& car = *carCustomization;
  // The flag holders are made on first need and then reused. Each hangs under the parent of a
  // plate text, so the position set in UpdatePlateFlagScale is relative to that parent.
  if (!plateflagObj1 && Resources::Exists<Template>("PlateTexture2/Flag")) {
    if (car.carPlateText && car.carPlateText->Object().Parent()) {
      plateflagObj1 =
          Resources::Load<Template>("PlateTexture2/Flag")->Instantiate(*car.carPlateText->Object().Parent());
    }
    if (!car.carPlateTextObjects.empty() && car.carPlateTextObjects[0] &&
        car.carPlateTextObjects[0]->Object().Parent()) {
      plateflagObj2 =
          Resources::Load<Template>("PlateTexture2/Flag")->Instantiate(*car.carPlateTextObjects[0]->Object().Parent());
    }
  }
  const bool flag = plateType != 0 && !NoFlag(plateMaterial);
  if (plateType != 0) {
    // Types 1 to 4 show the material as a flag beside the text and leave the face alone. With no
    // flag, or a texture that fails to load, the result is null and the holders are hidden.
    plateTexture2 = flag ? Resources::Load<Texture>("PlateTexture2/" + plateMaterial) : nullptr;
    for (const Ref<SceneObject>& holder : {plateflagObj1, plateflagObj2}) {
      if (!holder) continue;
      holder->SetActive(flag && plateTexture2);
      if (Ref<Renderer> renderer = holder->GetInChildren<Renderer>(Inactive::Include); renderer && plateTexture2) {
        renderer->OwnMaterial(0)->SetTexture("_MainTex", plateTexture2);
      }
    }
  } else {
    // On type 0 the material is the face itself. If a name has no texture under "PlateTexture/",
    // slot 1 keeps the face it had.
    plateTexture = Resources::Load<Texture>("PlateTexture/" + plateMaterial);
    std::vector<Ref<Renderer>> plates = car.carPlateObject;
    plates.insert(plates.begin(), car.carPlate);
    for (const Ref<Renderer>& plate : plates) {
      if (plate && plate->MaterialCount() >= 2 && plateTexture)
        plate->OwnMaterial(1)->SetTexture("_MainTex", plateTexture);
    }
    if (plateflagObj1) plateflagObj1->SetActive(false);
    if (plateflagObj2) plateflagObj2->SetActive(false);
  }
  UpdatePlateFlagScale();
  if (!isUpdate) return;
  AddCartLine("CarPlate");
  if (CarProperty* edit = Edit(car)) edit->carCurrentPlate = plateMaterial;
}

// Only the position changes, not the scale. Types 1 and 2 put the flag at x = -0.19, types 3 and 4
// at -0.13.
void CarCustomizationTools::UpdatePlateFlagScale() {
  if (plateType == 0 || !plateflagObj1) return;
  // The flag stands at the left end of the plate, the letters beside it.
  const Vec3 at = plateType <= 2 ? Vec3(-0.19f, 0, -0.003f) : Vec3(-0.13f, 0, -0.003f);
  for (const Ref<SceneObject>& holder : {plateflagObj1, plateflagObj2}) {
    if (holder) holder->SetLocalPosition(at);
  }
}

// -1 means the plate is shown; any other value hides the main plate and the first of the further
// ones.
void CarCustomizationTools::UpdatePlateOff(int value) {
  if (!carCustomization) return;
  CarCustomization& car = *carCustomization;
  if (car.carPlate) car.carPlate->Object().SetActive(value == -1);
  if (!car.carPlateObject.empty() && car.carPlateObject[0]) car.carPlateObject[0]->Object().SetActive(value == -1);
  curPlateOff = value;
  // A load shows what is stored already: only a change is written.
  if (car.currentCarProperty.currentCarPlateOff == value) {
    if (CarProperty* edit = Edit(car)) edit->currentCarPlateOff = value;
    return;
  }
  // A changed value is recorded only if this component owns the store and the car is the
  // database's current one. Otherwise just the view and curPlateOff change, and the edit copy
  // stays as it was.
  if (!OwnsStore() || car.currentCarName != Database::Instance().CurrentCar()) return;
  if (CarProperty* edit = Edit(car)) edit->currentCarPlateOff = value;
  car.currentCarProperty.currentCarPlateOff = value;
  CarCustomizationMarketManager::StoreNow(car.currentCarName,
                                          [value](CarProperty& stored) { stored.currentCarPlateOff = value; });
}

void CarCustomizationTools::DefaultPlate() {
  if (!carCustomization) return;
  CarCustomization& car = *carCustomization;
  plateText = basePlateNameText;
  plateMaterial = basePlateMaterialName;
  plateType = basePlateType;
  // Same order as on load, with 0, so going back adds no cart line; the edit copy is then set from
  // the base values by hand.
  UpdatePlateName(0);
  UpdatePlateType(0);
  UpdatePlateMaterial(0);
  if (CarProperty* edit = Edit(car)) {
    edit->carCurrentPlate = basePlateMaterialName;
    edit->carCurrentPlateType = basePlateType;
    edit->carCurrentPlateName = basePlateNameText;
  }
}

// ---------------------------------------------------------------------------------------------------------------
// Wrap

std::vector<Ref<Renderer>> CarCustomizationTools::BodyRenderers() const {
  // Null renderers are left out here, so ApplyWrap can use each entry without a test. Without a
  // carCustomization the list is empty.
  std::vector<Ref<Renderer>> bodies;
  if (!carCustomization) return bodies;
  if (carCustomization->carBodyColor) bodies.push_back(carCustomization->carBodyColor);
  for (const Ref<Renderer>& body : carCustomization->carBody) {
    if (body) bodies.push_back(body);
  }
  return bodies;
}

void CarCustomizationTools::LoadCarWrap() {
  if (!carCustomization) return;
  const int stored = carCustomization->currentCarProperty.currentWrap;
  // A wrap number from a record reaches a resource path: outside the catalogue it is no wrap.
  currentCarWrap = baseCarWrap =
      Resources::Exists<Texture>(std::string(wrapPath) + std::to_string(stored)) ? stored : -1;
  // The base value is set before this call, so DefaultCarWrap returns to the checked number and
  // not to an unusable stored one.
  UpdateCarWrap(0);
}

void CarCustomizationTools::ChangedCarWrap(int wrap) {
  currentCarWrap = wrap;
  UpdateCarWrap(1);
}

void CarCustomizationTools::UpdateCarWrap(int WrapisUpdate) {
  if (!carCustomization) return;
  CarCustomization& car = *carCustomization;
  const std::string path = std::string(wrapPath) + std::to_string(currentCarWrap);
  // A null texture is a valid outcome, for wrap -1 or a missing file: ApplyWrap then clears the
  // wrap from the body.
  wrapTex = currentCarWrap >= 0 && Resources::Exists<Texture>(path) ? Resources::Load<Texture>(path) : nullptr;
  // On load a car with the Candy finish does not get its wrap applied, though wrapTex is still
  // set. A change by the player is applied on any finish.
  if (WrapisUpdate || car.currentCarProperty.matIndex != static_cast<int>(Spesifications::Candy)) {
    ApplyWrap();
  } else {
    Log::Info("BOM");
  }
  if (!WrapisUpdate) return;
  Ref<CarCustomizationMarketManager> market = CarCustomizationMarketManager::Instance();
  const int wrap = currentCarWrap;
  // Example with 4 in the record: choosing 7 adds a cart line and leaves baseCarWrap at 4;
  // choosing 4 again takes this branch and removes the line.
  if (wrap == -1 || wrap == car.currentCarProperty.currentWrap) {
    // No wrap, or the stored one again: free, stored at once, and no line left to pay for.
    if (market) market->RemoveCartforTools("CarWrap");
    if (CarProperty* edit = Edit(car)) edit->currentWrap = wrap;
    if (OwnsStore())
      CarCustomizationMarketManager::StoreNow(car.currentCarName, [wrap](CarProperty& s) { s.currentWrap = wrap; });
    baseCarWrap = wrap;
    return;
  }
  Log::Info("CAR WRAP ADDCART: {}", wrap);
  AddCartLine("CarWrap");
  if (CarProperty* edit = Edit(car)) edit->currentWrap = wrap;
}

// The wrap is drawn through the paint's emission: texture as map, white as colour, keyword on.
// Without a texture all three are reset, so the same method puts a wrap on and takes it off.
void CarCustomizationTools::ApplyWrap() {
  for (const Ref<Renderer>& body : BodyRenderers()) {
    if (body->MaterialCount() == 0) continue;
    Asset<Material> paint = body->SharedMaterial(0);
    if (!paint) continue;
    paint->SetKeyword("_EMISSION", static_cast<bool>(wrapTex));
    paint->SetTexture("_EmissionMap", wrapTex);
    paint->SetColor("_EmissionColor", wrapTex ? colors::kWhite : colors::kBlack);
  }
  // Comes last, so that kit parts have their emission cleared after the body paint was written.
  WrapKitControl();
}

void CarCustomizationTools::WrapKitControl() {
  if (!haveBodyKit || !wrapTex || !carCustomization || !carCustomization->bodyKit) return;
  // The body kit keeps its own finish under a wrap.
  for (const Ref<Renderer>& kit : carCustomization->bodyKit->GetAllInChildren<Renderer>(Inactive::Include)) {
    if (kit->MaterialCount() == 0) continue;
    Asset<Material> own = kit->OwnMaterial(0);
    own->SetKeyword("_EMISSION", false);
    own->SetTexture("_EmissionMap", nullptr);
    own->SetColor("_EmissionColor", colors::kBlack);
  }
}

// Commits the current wrap without a cart line. ApplyWrap draws wrapTex, which is not looked up
// here, so UpdateCarWrap must already have run for this wrap number.
void CarCustomizationTools::ApplyWrapPass() {
  if (!carCustomization) return;
  const int wrap = currentCarWrap;
  if (CarProperty* edit = Edit(*carCustomization)) edit->currentWrap = wrap;
  if (OwnsStore()) {
    CarCustomizationMarketManager::StoreNow(carCustomization->currentCarName,
                                            [wrap](CarProperty& s) { s.currentWrap = wrap; });
  }
  baseCarWrap = wrap;
  ApplyWrap();
}

void CarCustomizationTools::DefaultCarWrap() {
  if (!carCustomization) return;
  currentCarWrap = baseCarWrap;
  const std::string path = std::string(wrapPath) + std::to_string(currentCarWrap);
  // The texture is looked up here instead of through UpdateCarWrap, so the Candy exception and the
  // cart and store steps are not involved.
  wrapTex = currentCarWrap >= 0 && Resources::Exists<Texture>(path) ? Resources::Load<Texture>(path) : nullptr;
  ApplyWrap();
  if (CarProperty* edit = Edit(*carCustomization)) edit->currentWrap = baseCarWrap;
}

// ---------------------------------------------------------------------------------------------------------------
// Body kit

void CarCustomizationTools::LoadCarBodyKit() {
  if (!carCustomization) return;
  // -1 stands for a kit not bought, 0 for bought but off and 1 for fitted; other stored values are
  // clamped, so 5 loads as 1.
  currentCarBodyKit = baseCarBodyKit = std::clamp(carCustomization->currentCarProperty.carBodyKit, -1, 1);
  bkisBuyed = baseCarBodyKit != -1;
  UpdateCarBodyKit(0);
}

void CarCustomizationTools::ChangedCarBodyKit(int value) {
  currentCarBodyKit = value;
  UpdateCarBodyKit(1);
}

// Puts the kit in the cart and the edit copy only. baseCarBodyKit stays -1, so DefaultCarBodyKit
// can still take the kit off again.
void CarCustomizationTools::CarBodyKitBuyed() {
  bkisBuyed = true;
  AddCartLine("CarBodyKit");
  if (CarProperty* edit = Edit(*carCustomization)) edit->carBodyKit = currentCarBodyKit == -1 ? 1 : currentCarBodyKit;
}

void CarCustomizationTools::DefaultCarBodyKit() {
  currentCarBodyKit = baseCarBodyKit;
  UpdateCarBodyKit(0);
  if (CarProperty* edit = Edit(*carCustomization)) edit->carBodyKit = baseCarBodyKit;
  bkisBuyed = baseCarBodyKit != -1;
}

// Shifts are relative, so each call with 1 needs exactly one with -1 to undo it, using the same
// offsets. With FrontTBK at 0.05, a front left wheel at x = -0.75 goes to -0.80 and back.
// UpdateCarBodyKit keeps the pairing through setBodyKit.
void CarCustomizationTools::MoveWheelsForBodyKit(float sign) {
  CarCustomization& car = *carCustomization;
  Ref<KVD_CarControllerV3> controller = Object().Get<KVD_CarControllerV3>();
  // The wheel models move, left ones to -x and right ones to +x: the controller's, which a car's own wheel set
  // replaces, else the holders of the rim renderers.
  const auto model = [&](Ref<SceneObject> driven, Ref<SceneObject> rim) -> Ref<SceneObject> {
    if (driven) return driven;
    // Climbs from the rim to the ancestor directly below this object, so the whole wheel moves and
    // not just the rim. The result is null if there is no rim or it does not hang under this
    // object.
    for (Ref<SceneObject> up = rim ? rim->Parent() : nullptr; up; up = up->Parent()) {
      if (up->Parent() == Ref<SceneObject>(Object())) return up;
    }
    return nullptr;
  };
  const std::pair<Ref<SceneObject>, float> models[] = {
      {model(controller ? controller->FrontLeftWheelTransform : nullptr, car.FL), -car.FrontTBK},
      {model(controller ? controller->RearLeftWheelTransform : nullptr, car.RL), -car.RearTBK},
      {model(controller ? controller->FrontRightWheelTransform : nullptr, car.FR), car.FrontTBK},
      {model(controller ? controller->RearRightWheelTransform : nullptr, car.RR), car.RearTBK}};
  for (const auto& [wheel, offset] : models) {
    if (wheel) wheel->SetLocalPosition(wheel->LocalPosition() + Vec3(offset * sign, 0, 0));
  }
  // The colliders use their own offsets, FrontTTBK and RearTTBK, and are found only through the
  // controller. Without one, the visible wheels can still move.
  if (Ref<KVD_CarControllerV3> controller = Object().Get<KVD_CarControllerV3>()) {
    const std::pair<Ref<KVD_WheelCollider>, float> colliders[] = {{controller->FrontLeftWheelCollider, -car.FrontTTBK},
                                                                  {controller->RearLeftWheelCollider, -car.RearTTBK},
                                                                  {controller->FrontRightWheelCollider, car.FrontTTBK},
                                                                  {controller->RearRightWheelCollider, car.RearTTBK}};
    for (const auto& [collider, offset] : colliders) {
      if (collider) collider->Object().SetLocalPosition(collider->Object().LocalPosition() + Vec3(offset * sign, 0, 0));
    }
  }
}

void CarCustomizationTools::UpdateCarBodyKit(int isUpdate) {
  if (!carCustomization) return;
  CarCustomization& car = *carCustomization;
  if (currentCarBodyKit == 1) {
    if (car.bodyKit) car.bodyKit->SetActive(true);
    car.isCarBodyKitActive = true;
    // Without this guard, choosing the kit twice would push the wheels out twice.
    if (!setBodyKit) {
      setBodyKit = true;
      MoveWheelsForBodyKit(1);
    }
  } else {
    if (car.bodyKit) car.bodyKit->SetActive(false);
    car.isCarBodyKitActive = false;
    if (setBodyKit) {
      setBodyKit = false;
      MoveWheelsForBodyKit(-1);
    }
  }
  if (!isUpdate) return;
  // A kit that is not bought goes to the cart when chosen, and choosing anything else records
  // nothing. Once base is 0 or 1, switching is free and goes straight to the store below.
  if (baseCarBodyKit == -1) {
    if (currentCarBodyKit == 1) CarBodyKitBuyed();
    return;
  }
  const int value = currentCarBodyKit;
  if (CarProperty* edit = Edit(car)) edit->carBodyKit = value;
  if (OwnsStore())
    CarCustomizationMarketManager::StoreNow(car.currentCarName, [value](CarProperty& s) { s.carBodyKit = value; });
  baseCarBodyKit = value;
  // Counts for each stored choice of 1, even if the kit was on already; putting an unbought kit in
  // the cart does not get here.
  if (value == 1) DQManager::DailyQuestSubEventInvoke("DQSub_ID26", 1);
}

// ---------------------------------------------------------------------------------------------------------------
// Police lights

void CarCustomizationTools::LoadPoliceLights() {
  if (!carCustomization) return;
  // Uses the body kit's scale: -1 for not bought, 0 for off and 1 for on.
  currentPoliceLight = basePoliceLight = std::clamp(carCustomization->currentCarProperty.carPoliceLight, -1, 1);
  isBuyed = basePoliceLight != -1;
  UpdatePoliceLight(0);
}

void CarCustomizationTools::ChangedPoliceLight(int value) {
  currentPoliceLight = value;
  UpdatePoliceLight(1);
}

// UpdatePoliceLight adds no cart line for lights that are not bought, so a purchase has to come
// through here. A current value of -1 is recorded as 1, because buying also switches them on.
void CarCustomizationTools::PoliceLightsBuyed() {
  isBuyed = true;
  AddCartLine("CarPoliceLights");
  if (CarProperty* edit = Edit(*carCustomization))
    edit->carPoliceLight = currentPoliceLight == -1 ? 1 : currentPoliceLight;
}

void CarCustomizationTools::DefaultCakar() {
  currentPoliceLight = -1;
  UpdatePoliceLight(0);
  if (CarProperty* edit = Edit(*carCustomization)) edit->carPoliceLight = -1;
  isBuyed = basePoliceLight != -1;
}

void CarCustomizationTools::UpdatePoliceLight(int isUpdate) {
  if (!carCustomization) return;
  CarCustomization& car = *carCustomization;
  if (car.cakar) car.cakar->SetActive(currentPoliceLight == 1);
  car.isCakarActive = currentPoliceLight == 1;
  // While base is -1 a change is only a preview. Bought lights are stored at once, with no cart
  // line.
  if (!isUpdate || basePoliceLight == -1) return;
  const int value = currentPoliceLight;
  if (CarProperty* edit = Edit(car)) edit->carPoliceLight = value;
  if (OwnsStore())
    CarCustomizationMarketManager::StoreNow(car.currentCarName, [value](CarProperty& s) { s.carPoliceLight = value; });
  basePoliceLight = value;
  if (value == 1) DQManager::DailyQuestSubEventInvoke("DQSub_ID26", 1);
}

}  // namespace zt
