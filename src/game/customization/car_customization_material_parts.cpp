/*
 * Puts the colours and finishes of a car's separate parts (rims, spoiler, rings, exhaust flames,
 * neon, lamps, calipers, tyre smoke and windows) on its renderers, lights and particles. A load
 * finds the part, reads the live record, fills an unset colour from the part itself and keeps the
 * result as the base that reverts return to. A workshop edit changes the working value and passes
 * it to an update with `isUpdate` true, which dresses the part and also writes the edit copy;
 * loads pass false. Loads must come first, because they create the materials and bases that the
 * edits and reverts work on.
 */
#include <algorithm>

#include "engine/base/color.h"
#include "engine/base/log.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/particles.h"
#include "engine/render/renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "game/customization/car_customization.h"
#include "game/customization/car_customization_material.h"
#include "game/customization/car_customization_performance.h"
#include "game/customization/car_customization_tools.h"
#include "game/data/database.h"
#include "game/progression/dq_manager.h"
#include "game/vehicle/car_body_controller.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_light.h"
#include "game/vehicle/kvd_wheel_collider.h"
#include "game/workshop/car_customization_market_manager.h"

namespace zt {

namespace {

// Reads a stored colour, where the first four numbers are the channels. A fifth number, if
// present, is ignored, and a list shorter than four counts as unset and gives `fallback`.
Color ColorOf(const std::vector<float>& values, Color fallback) {
  if (values.size() < 4) return fallback;
  return {values[0], values[1], values[2], values[3]};
}

// Gives the four-number form of a colour, so a list rebuilt through here (an unset record, a
// revert) has no fifth element even if the one it replaces had.
std::vector<float> Four(Color c) { return {c.r, c.g, c.b, c.a}; }

/// A part's metallic and gloss under a finish; Normal gives back the part's own.
void ApplyFinish(Material& material, int finish, float baseMetallic, float baseSmoothness) {
  // Both tables are indexed by finish, so `kFinishCount` must not exceed their five entries. Entry
  // 0 is a placeholder: finish 0 is not `known` and takes the base values. Finish 1, for example,
  // gives metallic 0.218 and gloss 0.32, while finish 0 or an index out of range gives back what
  // the part had by itself.
  static constexpr float kMetallicOf[] = {0, 0.218f, 1, 1, 0.3f};
  static constexpr float kGlossOf[] = {0, 0.32f, 1, 1, 0.7f};
  const bool known = finish > 0 && finish < kFinishCount;
  material.SetFloat(CarCustomizationMaterial::kMetallic, known ? kMetallicOf[finish] : baseMetallic);
  material.SetFloat(CarCustomizationMaterial::kGlossiness, known ? kGlossOf[finish] : baseSmoothness);
}

// Looks the edit copy up again by car name at each call. The result can be null, so callers test
// it before writing; without an edit copy a change shows on the car but is recorded nowhere here.
CarProperty* EditOf(const CarCustomization& car) {
  return CarCustomizationMarketManager::EditCopyFor(car.currentCarName);
}

// Does nothing when there is no market manager, so a part can be changed without a cart being
// present.
void AddLine(const char* key) {
  if (Ref<CarCustomizationMarketManager> market = CarCustomizationMarketManager::Instance()) market->AddCart(key);
}

void RemoveLine(const char* key) {
  if (Ref<CarCustomizationMarketManager> market = CarCustomizationMarketManager::Instance()) {
    market->RemoveCartforTools(key);
  }
}

/// Fills an unset record colour with the part's own and makes it the base: the record ends up with every colour.
void Fill(std::vector<float>& colour, std::optional<std::vector<float>> CarProperty::*field, Color own,
          CarCustomization& car, Color& base) {
  // Fewer than four numbers means the record has no usable colour. The part's own then goes to the
  // working value and the live record, but to the edit copy only if that has no colour yet, so a
  // colour already picked there is kept.
  if (colour.size() < 4) {
    colour = Four(own);
    car.currentCarProperty.*field = colour;
    if (CarProperty* edit = EditOf(car); edit && !(edit->*field)) edit->*field = colour;
  }
  // Runs for a stored colour as well as a filled one, so after this call `base` is what a revert
  // shows in both cases.
  base = ColorOf(colour, own);
}

// Collects the wheel renderers that really have a rim slot. With `kRimSlot` at 1 a renderer needs
// at least two materials; missing wheels and those with fewer are left out, so the list may be
// shorter than four or empty.
std::vector<Ref<Renderer>> RimRenderers(const CarCustomization& car) {
  std::vector<Ref<Renderer>> rims;
  for (const Ref<SceneObject>& wheel : {car.FL, car.FR, car.RL, car.RR}) {
    if (Ref<Renderer> renderer = wheel ? wheel->Get<Renderer>() : nullptr;
        renderer && renderer->MaterialCount() > CarCustomizationMaterial::kRimSlot) {
      rims.push_back(renderer);
    }
  }
  return rims;
}

// Takes inactive particle systems too, so flames that are switched off at this moment are found
// and coloured as well. A body without an exhaust object gives an empty list.
std::vector<Ref<ParticleSystem>> Flames(const CarCustomization& car) {
  Ref<CarBodyController> body = car.Object().Get<CarBodyController>();
  if (!body || !body->egzosGameObject) return {};
  return body->egzosGameObject->GetAllInChildren<ParticleSystem>(Inactive::Include);
}

// The main glow comes first when it exists, and its material is the one `LoadNeonColor` takes for
// all the others.
std::vector<Ref<Renderer>> NeonRenderers(const CarCustomization& car) {
  std::vector<Ref<Renderer>> glows;
  if (Ref<Renderer> main = car.carNeonObject ? car.carNeonObject->Get<Renderer>() : nullptr) glows.push_back(main);
  for (const Ref<SceneObject>& extra : car.carNeonObjects) {
    if (Ref<Renderer> renderer = extra ? extra->Get<Renderer>() : nullptr) glows.push_back(renderer);
  }
  return glows;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------------
// Rims

void CarCustomizationMaterial::LJC() {
  // The loader leaves before marking the part as loaded when the camera gate is shut or no rim is
  // found, so such a call does not use up the one load per record.
  if (!carCustomization || !MayLoad(isLoadJant)) return;
  CarCustomization& car = *carCustomization;
  const std::vector<Ref<Renderer>> rims = RimRenderers(car);
  if (rims.empty()) return;
  isLoadJant = true;
  // One rim material for this car's four wheels, never the one all cars share.
  // Its metallic and gloss are the rims' own only before a finish changed them.
  if (!_material0Jant) {
    // Must happen before any finish is applied. On a later load the material already carries the
    // values of the last finish, and reading them again would make those the rims' own.
    _material0Jant = rims.front()->OwnMaterial(kRimSlot);
    _baseJMetallic = _material0Jant->GetFloat(kMetallic);
    _baseJSmoothness = _material0Jant->GetFloat(kGlossiness);
  }
  const CarProperty& record = car.currentCarProperty;
  jantColor = record.carJantColor.value_or(std::vector<float>{});
  JantCandycolor = record.carJantCandyColor.value_or(std::vector<float>{});
  // A stored finish outside the valid range is pulled to the nearest valid index: -1 becomes 0,
  // and anything too large becomes the last finish.
  jantMatIndex = std::clamp(record.JantmatIndex, 0, kFinishCount - 1);
  baseJantMatIndex = jantMatIndex;
  Fill(jantColor, &CarProperty::carJantColor, _material0Jant->GetColor(kColor), car, _baseJantColor);
  // For finishes up to `Mat` the loaded colour is darkened to an HSV value of at most 0.5. A
  // stored pure red (1, 0, 0) becomes (0.5, 0, 0), and that darker red is also the base for
  // reverts.
  if (jantMatIndex <= static_cast<int>(Spesifications::Mat)) {
    // The capped colour replaces the record's own: the live record, and an edit copy that holds the same colour.
    const Color clamped = ClampValue(_baseJantColor);
    // Keeps the colour as it was before the cap, to compare with the edit copy. If the edit copy
    // holds another colour, the player has a different choice there, and it must not be
    // overwritten.
    const std::vector<float> loaded = jantColor;
    jantColor = Four(clamped);
    _baseJantColor = clamped;
    car.currentCarProperty.carJantColor = jantColor;
    if (CarProperty* edit = EditOf(car); edit && edit->carJantColor == loaded) edit->carJantColor = jantColor;
  }
  if (jantMatIndex == static_cast<int>(Spesifications::Candy) && JantcandyMat) {
    Log::Info("Load Jant Color Candy");
    // The candy tint is filled from the coat, not from the rim material, since it is the coat's
    // edge colour. It is filled only under Candy, so a record with another finish does not gain a
    // tint here.
    Fill(JantCandycolor, &CarProperty::carJantCandyColor, JantcandyMat->GetColor(kFresnelColor), car,
         baseJantCandyColor);
  }
  // Covers a tint that is stored while another finish is worn: the base is then known if the
  // player switches to Candy later.
  if (JantCandycolor.size() >= 4) baseJantCandyColor = ColorOf(JantCandycolor, baseJantCandyColor);
  // The order puts the right material on the rims first and then colours it. All three pass false,
  // because showing what the record holds is not an edit.
  UpdateJantMaterialProperty(false);
  UpdateJantColor(false);
  UpdateJantCandyColor(false);
}

namespace {

/// The material that a rim or spoiler wears under a finish: its own for Normal, Mat and Crome, else the coat's.
const Asset<Material>& WornUnder(int finish, const Asset<Material>& own, const Asset<Material>& candy,
                                 const Asset<Material>& carbon) {
  // Falls back to the part's own material when the coat for the finish is absent, so the caller
  // gets a material to put on even then. It returns a reference to one of its arguments, which
  // must therefore outlive the result; the callers pass members.
  if (finish == static_cast<int>(Spesifications::Candy) && candy) return candy;
  if (finish == static_cast<int>(Spesifications::Carbon) && carbon) return carbon;
  return own;
}

}  // namespace

void CarCustomizationMaterial::UpdateJantMaterialProperty(bool isUpdate) {
  if (!_material0Jant || !carCustomization) return;
  // The finish values go on the rims' own material, with the index capped at `Crome`. Candy and
  // Carbon bring their look with a material of their own, chosen just below.
  ApplyFinish(*_material0Jant, std::min(jantMatIndex, static_cast<int>(Spesifications::Crome)), _baseJMetallic,
              _baseJSmoothness);
  const Asset<Material>& worn = WornUnder(jantMatIndex, _material0Jant, JantcandyMat, JantcarbonMat);
  for (const Ref<Renderer>& rim : RimRenderers(*carCustomization)) rim->SetMaterial(worn, kRimSlot);
  // The material being put on may not have been worn since the colour last changed, so it gets the
  // current colour at once. Under Candy the edge tint follows for the same reason.
  worn->SetColor(kColor, ColorOf(jantColor, _baseJantColor));
  if (jantMatIndex == static_cast<int>(Spesifications::Candy)) UpdateJantCandyColor(false);
  // From here on only workshop edits: colour and finish are written together, so the edit copy
  // matches what the car shows.
  if (!isUpdate) return;
  if (CarProperty* edit = EditOf(*carCustomization)) {
    edit->carJantColor = jantColor;
    edit->JantmatIndex = jantMatIndex;
  }
}

void CarCustomizationMaterial::UpdateJantColor(bool isUpdate) {
  const Color colour = ColorOf(jantColor, _baseJantColor);
  // Colours the coats that are not worn as well as the one that is, so that a change of finish
  // keeps the colour. Absent coats are skipped.
  for (const Asset<Material>& material : {_material0Jant, JantcandyMat, JantcarbonMat}) {
    if (material) material->SetColor(kColor, colour);
  }
  if (!isUpdate) return;
  if (CarProperty* edit = EditOf(*carCustomization)) {
    edit->carJantColor = jantColor;
    edit->JantmatIndex = jantMatIndex;
  }
}

void CarCustomizationMaterial::UpdateJantCandyColor(bool isUpdate) {
  // The tint exists only on the candy coat. Under another finish the call changes neither the
  // material nor the edit copy, even with `isUpdate` true.
  if (jantMatIndex != static_cast<int>(Spesifications::Candy) || !JantcandyMat) return;
  if (JantCandycolor.size() >= 4) JantcandyMat->SetColor(kFresnelColor, ColorOf(JantCandycolor, baseJantCandyColor));
  if (!isUpdate) return;
  if (CarProperty* edit = EditOf(*carCustomization)) edit->carJantCandyColor = JantCandycolor;
}

void CarCustomizationMaterial::ChangeJantColor(Color picked) {
  // `ColorOf` reads the first four numbers when this is shown; the fifth is only carried along
  // into the record.
  jantColor = {picked.r, picked.g, picked.b, picked.a, static_cast<float>(matIndex)};
  UpdateJantColor(true);
  AddLine("CarJantColor");
}

void CarCustomizationMaterial::ChangedJantCandyColor(Color picked) {
  // The working tint is replaced whatever the finish, but it reaches the coat and the edit copy
  // only while the rims wear Candy. No cart line is added here.
  JantCandycolor = {picked.r, picked.g, picked.b, picked.a};
  UpdateJantCandyColor(true);
}

void CarCustomizationMaterial::ChangeJantMaterial(int finish) {
  // An index out of range is dropped before anything changes, so the rims, the edit copy and the
  // cart stay as they were.
  if (finish < 0 || finish >= kFinishCount) return;
  jantMatIndex = finish;
  UpdateJantMaterialProperty(true);
  // The cart follows the difference from the committed finish, not the number of clicks. With a
  // base of 0, choosing 2 adds the line and going back to 0 takes it out again.
  if (jantMatIndex == baseJantMatIndex) {
    RemoveLine("JantCoatColor");
  } else {
    AddLine("JantCoatColor");
  }
}

void CarCustomizationMaterial::Default_JantColor() {
  // Going through `UpdateJantColor` restores the colour on every coat, so the finish worn at the
  // moment does not matter. The finish itself is left alone; `Default_JantCoatColor` reverts that.
  jantColor = Four(_baseJantColor);
  UpdateJantColor(false);
  if (CarProperty* edit = EditOf(*carCustomization)) edit->carJantColor = jantColor;
  // The candy tint goes back with the colour.
  if (jantMatIndex == static_cast<int>(Spesifications::Candy) && !JantCandycolor.empty()) {
    // Uses the edit path on purpose of its effect: it puts the base tint on the coat and into the
    // edit copy in one call.
    ChangedJantCandyColor(baseJantCandyColor);
  }
}

void CarCustomizationMaterial::Default_JantCoatColor() {
  // Reverts the finish alone. The rims get back the material of the committed finish in the
  // current `jantColor`, and the edit copy only has its index rewritten.
  jantMatIndex = baseJantMatIndex;
  UpdateJantMaterialProperty(false);
  if (CarProperty* edit = EditOf(*carCustomization)) edit->JantmatIndex = baseJantMatIndex;
}

// ---------------------------------------------------------------------------------------------------------------
// Spoiler

namespace {

/// The renderer that takes the spoiler's paint: spoiler 10 takes it on its blade alone.
Ref<Renderer> SpoilerTarget(const CarCustomization& car) {
  // Both a car without tools and a car without a fitted spoiler end as a null object here, which
  // the later steps carry through to a null result.
  Ref<SceneObject> spoiler = car.carTools ? car.carTools->currentSpoilerObject : Ref<SceneObject>{};
  if (Ref<SpoilerSpec> spec = spoiler ? spoiler->Get<SpoilerSpec>() : nullptr; spec && spec->onuncu)
    spoiler = spec->onuncu;
  // A renderer without materials is refused, so callers can use slot 0 of the result without
  // checking again.
  Ref<Renderer> renderer = spoiler ? spoiler->GetInChildren<Renderer>() : nullptr;
  return renderer && renderer->MaterialCount() > 0 ? renderer : nullptr;
}

}  // namespace

void CarCustomizationMaterial::LoadInaSpoColor() {
  // The fitted spoiler is known only through the tools component, so the load waits until that
  // exists.
  if (!carCustomization || !carCustomization->carTools || !MayLoad(isLoadSpoiler)) return;
  CarCustomization& car = *carCustomization;
  Ref<Renderer> renderer = SpoilerTarget(car);
  if (!renderer) return;
  isLoadSpoiler = true;
  // A spoiler fitted anew comes with its own material; one dressed earlier keeps the one it was given.
  const Asset<Material> shared = renderer->SharedMaterial(0);
  // Decides whether this is a new spoiler by the material it wears. If it is none of this car's
  // three, the material and its metallic and gloss are taken anew, because the old base values
  // belong to another spoiler.
  if (!material0Spoiler || (shared != material0Spoiler && shared != SpocandyMat && shared != SpocarbonMat)) {
    material0Spoiler = renderer->OwnMaterial(0);
    _baseSMetallic = material0Spoiler->GetFloat(kMetallic);
    _baseSSmoothness = material0Spoiler->GetFloat(kGlossiness);
  } else {
    // Puts the part's own material back on a spoiler seen before, for example one that wore Candy,
    // without reading its metallic and gloss: an earlier finish may have changed them, and the
    // saved bases are still right.
    renderer->SetMaterial(material0Spoiler, 0);
  }
  const CarProperty& record = car.currentCarProperty;
  // The record keeps two spoiler colours and `currentTruckTrailer` picks between them: 1 uses
  // `carSpoilerColor2`, any other value `carSpoilerColor`. The member pointer lets the read and
  // the fill below use the same one. Finish and candy tint are shared by both.
  auto field = record.currentTruckTrailer == 1 ? &CarProperty::carSpoilerColor2 : &CarProperty::carSpoilerColor;
  spoilerColor = (record.*field).value_or(std::vector<float>{});
  SpoCandycolor = record.carSpoilerCandyColor.value_or(std::vector<float>{});
  spoMatIndex = baseSpoMatIndex = std::clamp(record.SpomatIndex, 0, kFinishCount - 1);
  Fill(spoilerColor, field, material0Spoiler->GetColor(kColor), car, _baseSpoilerColor);
  if (spoMatIndex == static_cast<int>(Spesifications::Candy) && SpocandyMat) {
    Fill(SpoCandycolor, &CarProperty::carSpoilerCandyColor, SpocandyMat->GetColor(kFresnelColor), car,
         baseSpoCandyColor);
  }
  if (SpoCandycolor.size() >= 4) baseSpoCandyColor = ColorOf(SpoCandycolor, baseSpoCandyColor);
  UpdateSpoilerMaterialProperty(false);
  UpdateSpoilerColor(false);
  UpdateSpoilerCandyColor(false);
}

void CarCustomizationMaterial::UpdateSpoilerMaterialProperty(bool isUpdate) {
  if (!material0Spoiler || !carCustomization) return;
  // Works like the rims: the own material takes the values of a finish up to `Crome`, and the
  // coats replace the material for Candy and Carbon.
  ApplyFinish(*material0Spoiler, std::min(spoMatIndex, static_cast<int>(Spesifications::Crome)), _baseSMetallic,
              _baseSSmoothness);
  const Asset<Material>& worn = WornUnder(spoMatIndex, material0Spoiler, SpocandyMat, SpocarbonMat);
  // The target is looked up at each call because the fitted spoiler can change. If there is none,
  // the materials are still updated and the finish is still recorded.
  if (Ref<Renderer> target = SpoilerTarget(*carCustomization)) target->SetMaterial(worn, 0);
  worn->SetColor(kColor, ColorOf(spoilerColor, _baseSpoilerColor));
  if (spoMatIndex == static_cast<int>(Spesifications::Candy)) UpdateSpoilerCandyColor(false);
  if (!isUpdate) return;
  // The edit copy's own `currentTruckTrailer` decides which colour field is written, not the live
  // record's.
  if (CarProperty* edit = EditOf(*carCustomization)) {
    (edit->currentTruckTrailer == 1 ? edit->carSpoilerColor2 : edit->carSpoilerColor) = spoilerColor;
    edit->SpomatIndex = spoMatIndex;
  }
}

void CarCustomizationMaterial::UpdateSpoilerCandyColor(bool isUpdate) {
  // Same rule as for the rims: outside Candy, or without a candy coat, neither the material nor
  // the edit copy is touched.
  if (spoMatIndex != static_cast<int>(Spesifications::Candy) || !SpocandyMat) return;
  if (SpoCandycolor.size() >= 4) SpocandyMat->SetColor(kFresnelColor, ColorOf(SpoCandycolor, baseSpoCandyColor));
  if (!isUpdate) return;
  if (CarProperty* edit = EditOf(*carCustomization)) edit->carSpoilerCandyColor = SpoCandycolor;
}

void CarCustomizationMaterial::ChangedSpoilerCandyColor(Color picked) {
  SpoCandycolor = {picked.r, picked.g, picked.b, picked.a};
  UpdateSpoilerCandyColor(true);
}

void CarCustomizationMaterial::ChangeSpoilerMaterial(int finish) {
  if (finish < 0 || finish >= kFinishCount) return;
  // Order matters: the new index is set first, since the update reads it to choose the material
  // and to write the edit copy, and the cart check then compares it with the base.
  spoMatIndex = finish;
  UpdateSpoilerMaterialProperty(true);
  if (spoMatIndex == baseSpoMatIndex) {
    RemoveLine("SpoilerCoatColor");
  } else {
    AddLine("SpoilerCoatColor");
  }
}

void CarCustomizationMaterial::Default_SpoilerCoatColor() {
  // Leaves the colour as it is and takes back only the finish, on the spoiler and in the edit
  // copy.
  spoMatIndex = baseSpoMatIndex;
  UpdateSpoilerMaterialProperty(false);
  if (CarProperty* edit = EditOf(*carCustomization)) edit->SpomatIndex = baseSpoMatIndex;
}

void CarCustomizationMaterial::UpdateSpoilerColor(bool isUpdate) {
  const Color colour = ColorOf(spoilerColor, _baseSpoilerColor);
  // All three materials take the colour, worn or not, so the spoiler keeps it when its finish
  // changes.
  for (const Asset<Material>& material : {material0Spoiler, SpocandyMat, SpocarbonMat}) {
    if (material) material->SetColor(kColor, colour);
  }
  if (!isUpdate) return;
  if (CarProperty* edit = EditOf(*carCustomization)) {
    (edit->currentTruckTrailer == 1 ? edit->carSpoilerColor2 : edit->carSpoilerColor) = spoilerColor;
    edit->SpomatIndex = spoMatIndex;
  }
}

void CarCustomizationMaterial::ChangeSpoilerColor(Color picked) {
  spoilerColor = {picked.r, picked.g, picked.b, picked.a, static_cast<float>(matIndex)};
  UpdateSpoilerColor(true);
  AddLine("CarSpoilerColor");
}

void CarCustomizationMaterial::Default_SpoilerColor() {
  spoilerColor = Four(_baseSpoilerColor);
  // Unlike the rim colour revert, this one also takes the finish back. The index has to be reset
  // before the two updates so that they dress the spoiler in the committed material.
  spoMatIndex = baseSpoMatIndex;
  UpdateSpoilerMaterialProperty(false);
  UpdateSpoilerColor(false);
  if (CarProperty* edit = EditOf(*carCustomization)) {
    (edit->currentTruckTrailer == 1 ? edit->carSpoilerColor2 : edit->carSpoilerColor) = spoilerColor;
    edit->SpomatIndex = baseSpoMatIndex;
  }
  // Checked against the finish just restored: the tint goes back only if the committed finish is
  // Candy and a tint is present.
  if (spoMatIndex == static_cast<int>(Spesifications::Candy) && !SpoCandycolor.empty()) {
    ChangedSpoilerCandyColor(baseSpoCandyColor);
  }
}

// ---------------------------------------------------------------------------------------------------------------
// Rings

void CarCustomizationMaterial::LoadORings() {
  if (!carCustomization || !carCustomization->carTools || !MayLoad(isLoadRing)) return;
  CarCustomization& car = *carCustomization;
  Ref<SceneObject> ring = car.carTools->currentR1ingObject;
  // Fitted rings come before the default ones. The first right ring, or else the first default
  // ring, stands for the whole set when the material and the base colour are taken.
  if (!ring && !car.defRingObjects.empty()) ring = car.defRingObjects.front();
  Ref<Renderer> renderer = ring ? ring->GetInChildren<Renderer>() : nullptr;
  if (!renderer || renderer->MaterialCount() == 0) return;
  isLoadRing = true;
  // Works on a copy, so colouring these rings leaves the shared material unchanged.
  // `UpdateRingColor` then puts the copy on each ring.
  material0Ring = renderer->SharedMaterial(0)->Clone();
  ringColor = car.currentCarProperty.carRingColor.value_or(std::vector<float>{});
  Fill(ringColor, &CarProperty::carRingColor, material0Ring->GetColor(kColor), car, _baseRingColor);
  UpdateRingColor(false);
}

void CarCustomizationMaterial::UpdateRingColor(bool isUpdate) {
  if (!material0Ring || !carCustomization) return;
  Color colour = ColorOf(ringColor, _baseRingColor);
  // The alpha is forced to 1 on the material only. `ringColor`, and with it the edit copy, keeps
  // the alpha that was picked.
  colour.a = 1;
  material0Ring->SetColor(kColor, colour);
  CarCustomizationTools* tools = carCustomization->carTools.Get();
  std::vector<Ref<SceneObject>> rings = carCustomization->defRingObjects;
  // The first right ring decides for the set: if it is fitted, the four fitted rings are dressed,
  // otherwise the default ones. Single missing rings are skipped in the loop.
  if (tools && tools->currentR1ingObject) {
    rings = {tools->currentR1ingObject, tools->currentR2ingObject, tools->currentL1ingObject,
             tools->currentL2ingObject};
  }
  for (const Ref<SceneObject>& ring : rings) {
    if (Ref<Renderer> renderer = ring ? ring->GetInChildren<Renderer>() : nullptr)
      renderer->SetMaterial(material0Ring, 0);
  }
  if (!isUpdate) return;
  if (CarProperty* edit = EditOf(*carCustomization)) edit->carRingColor = ringColor;
}

void CarCustomizationMaterial::ChangeRingColor(Color picked) {
  ringColor = {picked.r, picked.g, picked.b, picked.a, static_cast<float>(matIndex)};
  UpdateRingColor(true);
  AddLine("CarRingColor");
}

void CarCustomizationMaterial::Default_RingColor() {
  ringColor = Four(_baseRingColor);
  UpdateRingColor(false);
  if (CarProperty* edit = EditOf(*carCustomization)) edit->carRingColor = ringColor;
}

// ---------------------------------------------------------------------------------------------------------------
// Exhaust flames

void CarCustomizationMaterial::LoadOExhausts() {
  if (!carCustomization || !MayLoad(isLoadExhaust)) return;
  const std::vector<Ref<ParticleSystem>> flames = Flames(*carCustomization);
  if (flames.empty()) return;
  isLoadExhaust = true;
  exhaustColor = carCustomization->currentCarProperty.carExhaustColor.value_or(std::vector<float>{});
  // The first flame's start colour stands for the exhaust's own. It has to be read before the
  // update below overwrites it.
  Fill(exhaustColor, &CarProperty::carExhaustColor, flames.front()->settings.startColor, *carCustomization,
       _baseExhaustColor);
  UpdateExhaustColor(false);
}

void CarCustomizationMaterial::UpdateExhaustColor(bool isUpdate) {
  if (!carCustomization) return;
  const std::vector<Ref<ParticleSystem>> flames = Flames(*carCustomization);
  // Colours at most the first two particle systems: with four under the exhaust, numbers 0 and 1
  // change and the other two keep their colour; with one, the loop runs once.
  for (size_t i = 0; i < std::min<size_t>(2, flames.size()); ++i) {
    flames[i]->settings.startColor = ColorOf(exhaustColor, _baseExhaustColor);
  }
  if (!isUpdate) return;
  if (CarProperty* edit = EditOf(*carCustomization)) edit->carExhaustColor = exhaustColor;
}

void CarCustomizationMaterial::ChangeExhaustColor(Color picked) {
  exhaustColor = {picked.r, picked.g, picked.b, picked.a, static_cast<float>(matIndex)};
  UpdateExhaustColor(true);
  AddLine("CarExhaustColor");
}

void CarCustomizationMaterial::Default_ExhaustColor() {
  // The base colour comes from the record, or from the first flame if the record had none, and
  // goes to the flames and the edit copy.
  exhaustColor = Four(_baseExhaustColor);
  UpdateExhaustColor(false);
  if (CarProperty* edit = EditOf(*carCustomization)) edit->carExhaustColor = exhaustColor;
}

// ---------------------------------------------------------------------------------------------------------------
// Neon

void CarCustomizationMaterial::LoadNeonColor() {
  if (!carCustomization) return;
  CarCustomization& car = *carCustomization;
  const int stored = car.currentCarProperty.carNeonIndex;
  // Values outside -1 to 1 count as not owned, so a stored 2 becomes -1. The live record is not
  // corrected here.
  baseNeonIndex = currentNeonIndex = stored < -1 || stored > 1 ? -1 : stored;
  neonisBuyed = baseNeonIndex != -1;
  // The glow is switched before the renderer check below, so a car without neon renderers still
  // gets its on or off state. Index 0, owned but off, leaves it dark.
  if (car.neon) car.neon->SetActive(baseNeonIndex >= 1);
  const std::vector<Ref<Renderer>> glows = NeonRenderers(car);
  if (glows.empty()) return;
  // One neon material for this car, so its colour shows on no other car.
  if (!material0Neon) material0Neon = glows.front()->OwnMaterial(0);
  for (const Ref<Renderer>& glow : glows) glow->SetMaterial(material0Neon, 0);
  neonColor = car.currentCarProperty.carNeonColor.value_or(std::vector<float>{});
  Color own = material0Neon->GetColor(kTintColor);
  // The neon colour is kept opaque: the glow's own alpha is replaced before it can be stored, and
  // the base's alpha after the fill, in case the record held another.
  own.a = 1;
  Fill(neonColor, &CarProperty::carNeonColor, own, car, baseNeonColor);
  baseNeonColor.a = 1;
  UpdateNeonColor(false);
}

void CarCustomizationMaterial::UpdateNeonColor(bool isUpdate) {
  if (!material0Neon || !carCustomization) return;
  Color colour = ColorOf(neonColor, baseNeonColor);
  colour.a = 1;
  material0Neon->SetColor(kTintColor, colour);
  if (carCustomization->neon) {
    // Lights that are inactive are coloured too, so neon that is switched on later already shines
    // in the right colour.
    for (const Ref<Light>& light : carCustomization->neon->GetAllInChildren<Light>(Inactive::Include)) {
      light->color = colour;
    }
  }
  if (!isUpdate) return;
  if (CarProperty* edit = EditOf(*carCustomization)) {
    edit->carNeonColor = neonColor;
    // Recording a neon colour also records the neon as on, whether or not it is owned yet; the
    // edit copy then describes the car with the neon it is shown with.
    edit->carNeonIndex = 1;
  }
}

void CarCustomizationMaterial::ChangedNeonColor(Color picked) {
  neonColor = {picked.r, picked.g, picked.b, 1};
  UpdateNeonColor(true);
  // A colour costs a cart line only while the neon itself is not owned. With a base of 0 or 1 a
  // new colour adds nothing to the cart.
  if (baseNeonIndex == -1) AddLine("CarNeon");
}

// Handles the neon switch by comparing the wanted state with `baseNeonIndex`. Owned neon changes
// at once, in the store too if the tools own it, while neon not owned goes through the cart. The
// base itself is not changed in this method.
void CarCustomizationMaterial::ChangedNeonIndex(int valueNn) {
  if (!carCustomization) return;
  CarCustomization& car = *carCustomization;
  currentNeonIndex = valueNn;
  if (car.neon) car.neon->SetActive(valueNn == 1);
  // A value above 1 turns the glow off and is kept in `currentNeonIndex`, but reaches neither the
  // edit copy, the cart nor the store.
  if (valueNn > 1) return;
  CarProperty* edit = EditOf(car);
  const bool owned = car.carTools && car.carTools->OwnsStore();
  if (valueNn == 1) {
    // Owned neon that was off: switching it on costs nothing, so it is stored right away and
    // counted for the daily quest. A base of -1 is a purchase instead and waits in the cart; a
    // base of 1 needs nothing more than the glow.
    if (baseNeonIndex == 0) {
      if (car.carTools) car.carTools->NeonBuyOff(1);
      if (edit) edit->carNeonIndex = 1;
      if (owned)
        CarCustomizationMarketManager::StoreNow(car.currentCarName, [](CarProperty& s) { s.carNeonIndex = 1; });
      DQManager::DailyQuestSubEventInvoke("DQSub_ID27", 1);
    } else if (baseNeonIndex == -1) {
      AddLine("CarNeon");
      if (edit) edit->carNeonIndex = 1;
    }
    return;
  }
  // Value 0 on owned neon gives 0, owned and off. On neon that is not owned it gives -1, since 0
  // would record it as owned.
  if (valueNn != 0 || baseNeonIndex < 0) {
    currentNeonIndex = -1;
  } else {
    currentNeonIndex = 0;
    if (car.carTools) car.carTools->NeonBuyOff(0);
  }
  // Neon not owned and switched off again: nothing is left to pay for.
  if (baseNeonIndex < 0) RemoveLine("CarNeon");
  if (edit) edit->carNeonIndex = currentNeonIndex;
  // A local copy lets the lambda carry the number by itself, without capturing this component.
  const int value = currentNeonIndex;
  if (owned)
    CarCustomizationMarketManager::StoreNow(car.currentCarName, [value](CarProperty& s) { s.carNeonIndex = value; });
}

void CarCustomizationMaterial::Default_NeonColor() {
  if (!carCustomization) return;
  CarCustomization& car = *carCustomization;
  // Writes the base to the glow and its lights directly, not through `UpdateNeonColor(true)`,
  // which would record the neon as on. Here the edit copy has to get the committed index, which
  // may be -1 or 0.
  if (material0Neon) material0Neon->SetColor(kTintColor, baseNeonColor);
  if (car.neon) {
    for (const Ref<Light>& light : car.neon->GetAllInChildren<Light>(Inactive::Include)) light->color = baseNeonColor;
  }
  neonColor = Four(baseNeonColor);
  currentNeonIndex = baseNeonIndex;
  if (car.neon) car.neon->SetActive(baseNeonIndex >= 1);
  if (CarProperty* edit = EditOf(car)) {
    edit->carNeonIndex = baseNeonIndex;
    edit->carNeonColor = Four(baseNeonColor);
  }
}

// ---------------------------------------------------------------------------------------------------------------
// Rear lights

namespace {

// Below 1 the answer is the lamps' own material, or the common "RearLight/orj" for cars without
// one. From 1 up the path is built from the index: 3 gives "RearLight/3", or "RearLight/03" on a
// car with its own lamps.
Asset<Material> RearLightMaterial(int index, bool own, const Asset<Material>& ownMaterial) {
  if (index < 1) return own ? ownMaterial : Resources::Load<Material>("RearLight/orj");
  return Resources::Load<Material>("RearLight/" + std::string(own ? "0" : "") + std::to_string(index));
}

void PutRearLights(CarCustomization& car, int slot, const Asset<Material>& material) {
  // The single lamp object and the list are treated as one set. Null entries are allowed and
  // skipped, as are renderers that lack the slot.
  std::vector<Ref<SceneObject>> lamps = car.carRearLightObjects;
  lamps.insert(lamps.begin(), car.carRearLightObject);
  for (const Ref<SceneObject>& lamp : lamps) {
    Ref<Renderer> renderer = lamp ? lamp->Get<Renderer>() : nullptr;
    if (!renderer || renderer->MaterialCount() <= slot) continue;
    renderer->SetMaterial(material, slot);
    // The keyword is set on the renderer's own material, fetched after the new one is in place, so
    // the loaded resource is not the one changed.
    if (Asset<Material> own = renderer->OwnMaterial(slot)) own->SetKeyword("_EMISSION", true);
  }
}

}  // namespace

void CarCustomizationMaterial::LoadRearLightColor() {
  if (!carCustomization || carCustomization->currentCarName == "fiat") return;
  CarCustomization& car = *carCustomization;
  Ref<Renderer> lamp = car.carRearLightObject ? car.carRearLightObject->Get<Renderer>() : nullptr;
  if (!lamp || lamp->MaterialCount() <= rearLightSlot) return;
  const std::string name = lamp->SharedMaterial(rearLightSlot) ? lamp->SharedMaterial(rearLightSlot)->name : "";
  // The material name tells the kinds of car apart: these two names mean common lamps, any other
  // means the car has lamps of its own. `rearLoad2` remembers the first answer, because on a later
  // load the lamps may wear a chosen material with another name.
  if (name == "lights_on (Instance)" || name == "Default-Material (Instance)") {
    rearLoad2 = true;
    isPrivateRear = false;
  } else if (!rearLoad2) {
    isPrivateRear = true;
    // Saved once only. A later load could find a chosen light in the slot, and saving that would
    // lose the lamps' own material for index 0 and for reverts.
    if (!baseDifRear) baseDifRear = lamp->SharedMaterial(rearLightSlot);
  }
  const CarProperty& record = car.currentCarProperty;
  // `baseRearLight` holds the lights the record owns and `baseRearColor` the one it wears; the
  // updates and the revert below compare with these two.
  currentRearColor = upcurRearColor = baseRearColor = baseRearLightColor = record.currentCarRearLightColor;
  baseRearLight = record.carRearLightColor;
  UpdateRearLightColor(false);
}

void CarCustomizationMaterial::UpdateRearLightColor(bool isUpdate) {
  if (!carCustomization || carCustomization->currentCarName == "fiat") return;
  CarCustomization& car = *carCustomization;
  // `upcurRearColor` is the choice that comes in, and `currentRearColor` what the lamps show; this
  // is where one becomes the other.
  currentRearColor = upcurRearColor;
  if (!car.carLightObjects.empty()) {
    rearType = false;
    PutRearLights(car, rearLightSlot, RearLightMaterial(currentRearColor, isPrivateRear, baseDifRear));
    rearType = true;
  }
  if (!isUpdate) return;
  CarProperty* edit = EditOf(car);
  const int chosen = upcurRearColor;
  if (std::find(baseRearLight.begin(), baseRearLight.end(), currentRearColor) != baseRearLight.end()) {
    RemoveLine("CarRearLightColor");
    // Back to an owned light: the edit copy owns only what the store owns, so nothing comes free.
    if (edit) {
      edit->currentCarRearLightColor = chosen;
      edit->carRearLightColor = baseRearLight;
    }
    if (car.carTools && car.carTools->OwnsStore()) {
      // Switching between owned lights is not a purchase, so it is stored at once when the tools
      // own the store.
      CarCustomizationMarketManager::StoreNow(car.currentCarName,
                                              [chosen](CarProperty& s) { s.currentCarRearLightColor = chosen; });
    }
  } else if (currentRearColor != -1) {
    AddLine("CarRearLightColor");
    if (edit) {
      // Built from the owned list each time, not from the edit copy, so trying several lights does
      // not pile them up. With {2, 5} owned, choosing 7 gives {2, 5, 7}, and then choosing 8 gives
      // {2, 5, 8}.
      std::vector<int> withChoice = baseRearLight;
      withChoice.push_back(chosen);
      edit->carRearLightColor = withChoice;
      edit->currentCarRearLightColor = chosen;
    }
  }
}

void CarCustomizationMaterial::UpdateRearLightFlare(float r, float g, float b, float a) {
  // Only brake lights that have a flare are tinted; the car's other lamps under this object are
  // passed over.
  for (const Ref<KVD_Light>& lamp : Object().GetAllInChildren<KVD_Light>(Inactive::Include)) {
    if (lamp->lightType == KVD_Light::LightType::BrakeLight && lamp->_lensFlare) lamp->_lensFlare->color = {r, g, b, a};
  }
}

void CarCustomizationMaterial::ChangedRearLightColor(int index) {
  upcurRearColor = index;
  UpdateRearLightColor(true);
}

void CarCustomizationMaterial::Default_RearLightColor() {
  if (!carCustomization || carCustomization->currentCarName == "fiat") return;
  upcurRearColor = currentRearColor = baseRearColor;
  // Dresses the lamps directly and then puts back both the worn index and the owned list, so a
  // light that was only tried leaves the edit copy.
  PutRearLights(*carCustomization, rearLightSlot, RearLightMaterial(baseRearColor, isPrivateRear, baseDifRear));
  if (CarProperty* edit = EditOf(*carCustomization)) {
    edit->currentCarRearLightColor = baseRearColor;
    edit->carRearLightColor = baseRearLight;
  }
}

}  // namespace zt

namespace zt {

namespace {

// Includes inactive children, and puts the single caliper object ahead of the list; the first
// renderer found supplies the material for all of them.
std::vector<Ref<Renderer>> CaliperRenderers(const CarCustomization& car) {
  std::vector<Ref<Renderer>> calipers;
  std::vector<Ref<SceneObject>> objects = car.carCaliberObjects;
  objects.insert(objects.begin(), car.carCaliberObject);
  for (const Ref<SceneObject>& caliper : objects) {
    if (Ref<Renderer> renderer = caliper ? caliper->GetInChildren<Renderer>(Inactive::Include) : nullptr) {
      calipers.push_back(renderer);
    }
  }
  return calipers;
}

/// The smoke of the four wheels, front left first.
std::vector<Ref<ParticleSystem>> TyreSmoke(const CarCustomization& car) {
  std::vector<Ref<ParticleSystem>> smoke;
  // Prefers the controller held by the performance component and falls back to the one on the
  // car's own object. Without either the list is empty, and wheels without smoke are left out.
  Ref<KVD_CarControllerV3> controller = car.carPerformance ? car.carPerformance->kvd : nullptr;
  if (!controller) controller = car.Object().Get<KVD_CarControllerV3>();
  if (!controller) return smoke;
  for (const Ref<KVD_WheelCollider>& wheel : {controller->FrontLeftWheelCollider, controller->FrontRightWheelCollider,
                                              controller->RearLeftWheelCollider, controller->RearRightWheelCollider}) {
    if (Ref<ParticleSystem> system =
            wheel ? wheel->Object().GetInChildren<ParticleSystem>(Inactive::Include) : Ref<ParticleSystem>{}) {
      smoke.push_back(system);
    }
  }
  return smoke;
}

std::vector<Ref<Light>> HeadLights(const CarCustomization& car) {
  std::vector<Ref<Light>> lights;
  std::vector<Ref<SceneObject>> lamps = car.carLightObjects;
  lamps.insert(lamps.begin(), car.carLightObject);
  for (const Ref<SceneObject>& lamp : lamps) {
    if (Ref<Light> light = lamp ? lamp->Get<Light>() : nullptr) lights.push_back(light);
  }
  return lights;
}

std::vector<Ref<Renderer>> WindowRenderers(const CarCustomization& car) {
  std::vector<Ref<Renderer>> glass = car.windows;
  glass.insert(glass.begin(), car.carWindow);
  // Drops missing panes and those without the glass slot, so callers can use `windowSlot`
  // unchecked. With a `windowSlot` of 1, a pane needs at least two materials to stay.
  std::erase_if(glass, [&](const Ref<Renderer>& r) { return !r || r->MaterialCount() <= car.windowSlot; });
  return glass;
}

/// Fills an unset record colour from the part's own, in the live record and the edit copy, and returns the base.
Color FillFrom(std::vector<float>& colour, std::optional<std::vector<float>> CarProperty::*field, Color own,
               CarCustomization& car) {
  // An edit copy that already has a colour keeps it; only the live record and the working value
  // are sure to be filled.
  if (colour.size() < 4) {
    colour = Four(own);
    car.currentCarProperty.*field = colour;
    if (CarProperty* edit = EditOf(car); edit && !(edit->*field)) edit->*field = colour;
  }
  return ColorOf(colour, own);
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------------
// Calipers

void CarCustomizationMaterial::LoadCaliberColor() {
  if (!carCustomization || !MayLoad(isLoadCaliper)) return;
  CarCustomization& car = *carCustomization;
  const std::vector<Ref<Renderer>> calipers = CaliperRenderers(car);
  if (calipers.empty()) return;
  isLoadCaliper = true;
  // One caliper material for this car's four wheels.
  material0Caliber = calipers.front()->OwnMaterial(0);
  for (const Ref<Renderer>& caliper : calipers) caliper->SetMaterial(material0Caliber, 0);
  _baseCMetallic = material0Caliber->GetFloat(kMetallic);
  _baseCSmoothness = material0Caliber->GetFloat(kGlossiness);
  caliperColor = car.currentCarProperty.carCaliberColor.value_or(std::vector<float>{});
  _baseCaliberColor = FillFrom(caliperColor, &CarProperty::carCaliberColor, material0Caliber->GetColor(kColor), car);
  UpdateCaliberColor(false);
}

void CarCustomizationMaterial::RefitCalipers() {
  if (!carCustomization) return;
  // No colour yet means the calipers were never loaded, so the normal load runs, camera gate
  // included. Otherwise the colour shown, which may be an uncommitted edit, moves to the new
  // calipers and the bases stay as they are.
  if (caliperColor.size() < 4) {
    LoadCaliberColor();
    return;
  }
  const std::vector<Ref<Renderer>> calipers = CaliperRenderers(*carCustomization);
  if (calipers.empty()) return;
  // The old material belonged to the calipers that were removed, so a new one is taken and shared
  // by the whole new set.
  material0Caliber = calipers.front()->OwnMaterial(0);
  for (const Ref<Renderer>& caliper : calipers) caliper->SetMaterial(material0Caliber, 0);
  UpdateCaliberColor(false);
}

void CarCustomizationMaterial::UpdateCaliberColor(bool isUpdate) {
  // Does nothing until a colour is loaded or picked. With a colour but no material yet, an edit is
  // still recorded and appears when the calipers are fitted.
  if (!carCustomization || caliperColor.size() < 4) return;
  if (material0Caliber) material0Caliber->SetColor(kColor, ColorOf(caliperColor, _baseCaliberColor));
  if (!isUpdate) return;
  if (CarProperty* edit = EditOf(*carCustomization)) edit->carCaliberColor = caliperColor;
}

void CarCustomizationMaterial::ChangedCaliberColor(Color newColor) {
  Log::Error("CALIBERCHAN");
  caliperColor = {newColor.r, newColor.g, newColor.b, newColor.a, static_cast<float>(matIndex)};
  UpdateCaliberColor(true);
}

void CarCustomizationMaterial::Default_CaliberColor() {
  if (!carCustomization) return;
  if (material0Caliber) material0Caliber->SetColor(kColor, _baseCaliberColor);
  caliperColor = Four(_baseCaliberColor);
  if (CarProperty* edit = EditOf(*carCustomization)) edit->carCaliberColor = Four(_baseCaliberColor);
}

// ---------------------------------------------------------------------------------------------------------------
// Tyre smoke

void CarCustomizationMaterial::LoadTireColor() {
  if (!carCustomization || !MayLoad(isLoadTire)) return;
  CarCustomization& car = *carCustomization;
  const std::vector<Ref<ParticleSystem>> smoke = TyreSmoke(car);
  if (smoke.empty()) return;
  isLoadTire = true;
  // The first smoke found gives the base if the record has no colour; it is read before the update
  // can overwrite it.
  material0Tire = smoke.front()->settings.startColor;
  tireColor = car.currentCarProperty.carTireColor.value_or(std::vector<float>{});
  _baseTireColor = FillFrom(tireColor, &CarProperty::carTireColor, material0Tire, car);
  UpdateTireColor(false);
}

void CarCustomizationMaterial::UpdateTireColor(bool isUpdate) {
  if (!carCustomization || tireColor.size() < 4) return;
  CarCustomization& car = *carCustomization;
  material0Tire = ColorOf(tireColor, _baseTireColor);
  // Only cars with calipers colour their smoke; the others keep it grey.
  if (!car.carCaliberObjects.empty()) {
    for (const Ref<ParticleSystem>& system : TyreSmoke(car)) system->settings.startColor = material0Tire;
  }
  if (!isUpdate) return;
  if (CarProperty* edit = EditOf(car)) edit->carTireColor = tireColor;
}

void CarCustomizationMaterial::ChangedTireColor(Color newColor) {
  // Smoke is always recorded half transparent when picked: the alpha of the picked colour is
  // replaced by 0.5.
  tireColor = {newColor.r, newColor.g, newColor.b, 0.5f};
  UpdateTireColor(true);
}

void CarCustomizationMaterial::Default_TireColor() {
  if (!carCustomization) return;
  for (const Ref<ParticleSystem>& system : TyreSmoke(*carCustomization)) system->settings.startColor = _baseTireColor;
  tireColor = Four(_baseTireColor);
  if (CarProperty* edit = EditOf(*carCustomization)) edit->carTireColor = Four(_baseTireColor);
}

// ---------------------------------------------------------------------------------------------------------------
// Head lights

namespace {

void PutHeadLightColour(CarCustomization& car, Color colour) {
  for (const Ref<Light>& light : HeadLights(car)) light->color = colour;
  // The lamps glow in the beam's colour.
  for (const Ref<SceneObject>& lamp : car.carLightObjects) {
    if (Ref<KVD_LightEmission> glow = lamp ? lamp->Get<KVD_LightEmission>() : nullptr) glow->glow = colour;
  }
}

}  // namespace

void CarCustomizationMaterial::LoadLightColor() {
  // Passes over the renderers' paint and sets two things, the beam and the glow. It is shared by
  // the update and the revert, so both show the same way.
  if (!carCustomization) return;
  CarCustomization& car = *carCustomization;
  const std::vector<Ref<Light>> lights = HeadLights(car);
  if (lights.empty()) return;
  // The beam's own colour is made opaque before it can become the record's. This load has no
  // camera gate or loaded flag, so each call reads the record again.
  Color own = lights.front()->color;
  own.a = 1;
  lightColor = car.currentCarProperty.carLightColor.value_or(std::vector<float>{});
  baseLightColor = FillFrom(lightColor, &CarProperty::carLightColor, own, car);
  UpdateLightColor(false);
}

void CarCustomizationMaterial::UpdateLightColor(bool isUpdate) {
  if (!carCustomization || lightColor.size() < 4) return;
  PutHeadLightColour(*carCustomization, ColorOf(lightColor, baseLightColor));
  if (!isUpdate) return;
  if (CarProperty* edit = EditOf(*carCustomization)) edit->carLightColor = lightColor;
}

void CarCustomizationMaterial::ChangedLightColor(Color newColor) {
  // The alpha is fixed at 1, whatever the picker passes.
  lightColor = {newColor.r, newColor.g, newColor.b, 1, static_cast<float>(matIndex)};
  UpdateLightColor(true);
}

void CarCustomizationMaterial::Default_LightColor() {
  if (!carCustomization) return;
  PutHeadLightColour(*carCustomization, baseLightColor);
  lightColor = Four(baseLightColor);
  if (CarProperty* edit = EditOf(*carCustomization)) edit->carLightColor = Four(baseLightColor);
}

// ---------------------------------------------------------------------------------------------------------------
// Windows

void CarCustomizationMaterial::LoadWindowsColor() {
  if (!carCustomization || !MayLoad(isLoadWindows)) return;
  CarCustomization& car = *carCustomization;
  const std::vector<Ref<Renderer>> glass = WindowRenderers(car);
  if (glass.empty()) return;
  isLoadWindows = true;
  // One glass material for this car, so its tint shows on no other car.
  material0Windows = glass.front()->OwnMaterial(car.windowSlot);
  for (const Ref<Renderer>& pane : glass) pane->SetMaterial(material0Windows, car.windowSlot);
  // Read before the update below tints the material. It serves both as the fallback tint and as
  // the source of the fallback transparency.
  const Color own = material0Windows->GetColor(kColor);
  windowsColor = car.currentCarProperty.carWindowColor.value_or(std::vector<float>{});
  _baseWindowsColor = FillFrom(windowsColor, &CarProperty::carWindowColor, own, car);
  // The transparency: the record's, or the glass's own alpha, which then becomes the record's.
  currentWindow = car.currentCarProperty.carWindow;
  baseWindowColor = own;
  // Outside 0 to 1 means the record has no transparency. With -1 stored and glass of alpha 0.4,
  // 0.4 goes to the live record, and to the edit copy unless that already holds a valid one.
  if (currentWindow < 0 || currentWindow > 1) {
    currentWindow = own.a;
    car.currentCarProperty.carWindow = own.a;
    if (CarProperty* edit = EditOf(car); edit && (edit->carWindow < 0 || edit->carWindow > 1)) edit->carWindow = own.a;
  }
  // Tint and transparency are kept apart from here on: the base tint is in `_baseWindowsColor`,
  // while only the alpha of `baseWindowColor` is used when reverting.
  baseWindowColor.a = currentWindow;
  _windowColor = {own.r, own.g, own.b, currentWindow};
  UpdateWindowsColor(false);
}

void CarCustomizationMaterial::UpdateWindowsColor(bool isUpdate) {
  if (!carCustomization || windowsColor.size() < 4 || _windowColor.size() < 4) return;
  // Red, green and blue come from the tint, the alpha from the transparency. A picked colour's own
  // alpha is stored but does not change how clear the glass looks.
  const Color tint(windowsColor[0], windowsColor[1], windowsColor[2], _windowColor[3]);
  if (material0Windows) material0Windows->SetColor(kColor, tint);
  if (!isUpdate) return;
  if (CarProperty* edit = EditOf(*carCustomization)) {
    edit->carWindowColor = windowsColor;
    edit->carWindow = _windowColor[3];
  }
}

void CarCustomizationMaterial::WindowsColorChanged(Color newColor) {
  windowsColor = {newColor.r, newColor.g, newColor.b, newColor.a};
  UpdateWindowsColor(true);
}

void CarCustomizationMaterial::TransperancyChanged(float alpha) {
  // Before the windows are loaded there is no transparency to change, and the call is dropped.
  // Later values are brought into range, so 1.3 becomes 1.
  if (_windowColor.size() < 4) return;
  _windowColor[3] = std::clamp(alpha, 0.0f, 1.0f);
  UpdateWindowsColor(true);
}

void CarCustomizationMaterial::Default_WindowColor() {
  if (!carCustomization) return;
  // Joins the two bases again, the committed tint and the committed transparency, and resets both
  // working values so that the next edit starts from them.
  const Color shown(_baseWindowsColor.r, _baseWindowsColor.g, _baseWindowsColor.b, baseWindowColor.a);
  if (material0Windows) material0Windows->SetColor(kColor, shown);
  windowsColor = Four(_baseWindowsColor);
  if (_windowColor.size() >= 4) _windowColor[3] = baseWindowColor.a;
  if (CarProperty* edit = EditOf(*carCustomization)) {
    edit->carWindowColor = Four(_baseWindowsColor);
    edit->carWindow = baseWindowColor.a;
  }
}

namespace {

// Skips a part whose material is not there yet, so the reverts below can be called for a car that
// lacks some parts.
void Put(const Asset<Material>& material, const char* property, float value) {
  if (material) material->SetFloat(property, value);
}

}  // namespace

// These reverts write one base value to the part's own material and leave finish index, edit copy
// and cart alone. For rims and spoiler the base is what the part had before any finish, so a later
// material update applies the chosen finish again.
void CarCustomizationMaterial::Default_Metallic() { Put(material0Bus, kMetallic, _baseMetallic); }
void CarCustomizationMaterial::Default_Smoothness() { Put(material0Bus, kGlossiness, _baseSmoothness); }
void CarCustomizationMaterial::Default_JMetallic() { Put(_material0Jant, kMetallic, _baseJMetallic); }
void CarCustomizationMaterial::Default_JSmoothness() { Put(_material0Jant, kGlossiness, _baseJSmoothness); }
void CarCustomizationMaterial::Default_SMetallic() { Put(material0Spoiler, kMetallic, _baseSMetallic); }
void CarCustomizationMaterial::Default_SSmoothness() { Put(material0Spoiler, kGlossiness, _baseSSmoothness); }
void CarCustomizationMaterial::Default_CMetallic() { Put(material0Caliber, kMetallic, _baseCMetallic); }
void CarCustomizationMaterial::Default_CSmoothness() { Put(material0Caliber, kGlossiness, _baseCSmoothness); }

}  // namespace zt
