/*
 * Builds a car's own copies of its paint materials, puts the one for the chosen finish on the
 * body, and keeps the colours being tried apart from the settled ones. LoadInfo copies the record
 * into working arrays; LoadColor fills their gaps, limits the brightness and paints. The Change
 * methods alter those working values, repaint and write to the workshop's edit copy. The Default_
 * methods go back to the base values, and Dup makes the working values the new base. LoadInfo has
 * to run first, because it creates the materials.
 */
#include "game/customization/car_customization_material.h"

#include <algorithm>

#include "engine/base/color.h"
#include "engine/base/ordered_map.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/customization/car_customization_tools.h"
#include "game/customization/car_property.h"
#include "game/data/database.h"
#include "game/workshop/car_customization_market_manager.h"

namespace zt {

namespace {

// A missing or short array gives white, so callers that must not paint white test the size first.
// A fifth element, the finish, is ignored here.
Color ColorOf(const std::vector<float>& values) {
  if (values.size() < 4) return colors::kWhite;
  return {values[0], values[1], values[2], values[3]};
}

// Gives the record's five-element form: finish 3 is stored as {r, g, b, a, 3}.
std::vector<float> ArrayOf(Color c, int finish) { return {c.r, c.g, c.b, c.a, static_cast<float>(finish)}; }

/// The edit copy of this car in the workshop, when the workshop is editing this car.
CarProperty* EditCopyOf(const CarCustomization* car) {
  return car ? CarCustomizationMarketManager::EditCopyFor(car->currentCarName) : nullptr;
}

// Colours are set on the copy, so other users of the source asset keep theirs. Without a source
// the result is a plain material of the given shader.
Asset<Material> CopyOf(const Asset<Material>& source, Shader shader) {
  Asset<Material> copy = MakeAsset<Material>(shader);
  if (source) copy->CopyPropertiesFrom(*source);
  return copy;
}

}  // namespace

// Hue and saturation stay and only the brightness is limited: red (1, 0, 0) becomes (0.5, 0, 0),
// while a value of 0.3 is left alone.
Color ClampValue(Color c) {
  Hsv hsv = c.ToHsv();
  hsv.v = std::min(hsv.v, 0.5f);
  return Color::FromHsv(hsv, 1);
}

void CarCustomizationMaterial::OnWake() {
  if (!carCustomization) carCustomization = Object().Get<CarCustomization>();
  Database::CurrentCameraChanged.Add(this, &CarCustomizationMaterial::WindowCameraControl);
}

// Tells whether a part should be loaded now. In the menu the caller's flag is cleared, so the part
// loads again at each call. Elsewhere a part loads only while its flag is unset, and a car that
// has so far been seen only from the hood view waits. Once isCamera is set, going back to the hood
// view does not clear it here.
bool CarCustomizationMaterial::MayLoad(bool& loaded) {
  if (Scenes::Active().Name() == "0-ASIL MENU") {
    isCamera = true;
    loaded = false;
  } else if (Database::Instance().CurrentCamera() != kHoodView) {
    isCamera = true;
  }
  return isCamera && !loaded;
}

void CarCustomizationMaterial::WindowCameraControl() {
  // Before the record is applied there are no settled colours to load the parts from, so camera
  // changes are ignored until then.
  if (!carCustomization || !carCustomization->isLoad) return;
  LoadWindowsColor();
  LJC();
  LoadCaliberColor();
  LoadInaSpoColor();
}

void CarCustomizationMaterial::MakeMaterials() {
  // normalMat marks that the materials exist. A second run would copy the paint the body wears by
  // then, no longer the car's original material.
  if (normalMat || !carCustomization || !carCustomization->carBodyColor) return;
  normalMat = CopyOf(carCustomization->carBodyColor->SharedMaterial(0), Shader::CarPaint);
  normalMat->name = "paint (Instance)";
  candyMat = CopyOf(Resources::Load<Material>("Cars/CommonMaterials/candy/1"), Shader::CarPaint);
  carbonMat = CopyOf(Resources::Load<Material>("Cars/Shared/Exteriors/carbon_a 1"), Shader::CarPaint);
  const Asset<Material> partCandy = Resources::Load<Material>("Cars/CommonMaterials/candy/2");
  const Asset<Material> partCarbon = Resources::Load<Material>("Cars/Shared/Exteriors/carbon_a 1");
  // Rims and spoiler start from the same source but get separate copies, so colouring one leaves
  // the other as it is.
  JantcandyMat = CopyOf(partCandy, Shader::CarPaint);
  SpocandyMat = CopyOf(partCandy, Shader::CarPaint);
  JantcarbonMat = CopyOf(partCarbon, Shader::CarPaint);
  SpocarbonMat = CopyOf(partCarbon, Shader::CarPaint);
  // Rims and spoilers are small: their weave is coarser than the body's, so that it still reads as carbon.
  JantcarbonMat->SetTextureScale("_MainTex", {1, 1});
  SpocarbonMat->SetTextureScale("_MainTex", {2, 2});
  JantcandyMat->name = SpocandyMat->name = "candy (Instance)";
  JantcarbonMat->name = SpocarbonMat->name = "carbon (Instance)";
  // Only notes the material; the body renderers receive it later, in AssignBody.
  material0Bus = normalMat;
  Renderer& body = *carCustomization->carBodyColor;
  // The second paint does not change its material with the finish, so it is put on the renderers
  // once, here. A slot outside the renderer's materials leaves material02Bus empty, which the rest
  // of the code takes as a car with one colour.
  if ((twoColor || twoKaputColor) && secondPaintSlot >= 0 && secondPaintSlot < body.MaterialCount()) {
    material02Bus = CopyOf(body.SharedMaterial(secondPaintSlot), Shader::CarPaint);
    material02Bus->name = "second paint (Instance)";
    body.SetMaterial(material02Bus, secondPaintSlot);
    for (const Ref<Renderer>& other : carCustomization->carBody) {
      if (other && secondPaintSlot < other->MaterialCount()) other->SetMaterial(material02Bus, secondPaintSlot);
    }
  }
  // For "350z_rbff" the path ends in "350z_rbff/car_color_350z_rbff", and the second variant adds
  // " 1". A variant that does not exist stays null, and the choice in UpdateMaterialProperty
  // allows for that.
  if (IsLunarModel(carCustomization->currentCarName)) {
    const std::string path =
        "Cars/CommonMaterials/" + carCustomization->currentCarName + "/car_color_" + carCustomization->currentCarName;
    if (Resources::Exists<Material>(path)) lunar = CopyOf(Resources::Load<Material>(path), Shader::CarPaint);
    if (Resources::Exists<Material>(path + " 1")) {
      sLunar = CopyOf(Resources::Load<Material>(path + " 1"), Shader::CarPaint);
    }
  }
}

bool CarCustomizationMaterial::IsLunarModel(const std::string& carId) {
  static const std::string kModels[] = {"newoldmustang", "350z_rbff", "sky_tunff", "lancerff", "supraff"};
  return std::find(std::begin(kModels), std::end(kModels), carId) != std::end(kModels);
}

void CarCustomizationMaterial::SetLunar(int index) {
  if (!carCustomization) return;
  // The index goes to the shown record, the edit copy and the store, so that a later purchase does
  // not bring the old value back from the edit copy.
  carCustomization->currentCarProperty.currentLunarIndex = index;
  if (CarProperty* edit = EditCopyOf(carCustomization.Get())) edit->currentLunarIndex = index;
  // Under this car's own id: the car shown is not always the current one.
  Database& db = Database::Instance();
  Database::CarProperties records = db.CarCustomizationInfos();
  auto found = records.find(carCustomization->currentCarName);
  // A car that has no stored record yet gets none here; the index then lives only in the shown
  // record and the edit copy.
  if (found == records.end()) return;
  found.value().currentLunarIndex = index;
  db.SetCarCustomizationInfos(records);
  db.Save(true);
}

void CarCustomizationMaterial::AssignBody(const Asset<Material>& material) {
  // Kept in step with slot 0 of the renderers, so PaintBody colours the material the body is
  // wearing.
  material0Bus = material;
  if (!carCustomization) return;
  if (carCustomization->carBodyColor) carCustomization->carBodyColor->SetMaterial(material, 0);
  for (const Ref<Renderer>& body : carCustomization->carBody) {
    if (body) body->SetMaterial(material, 0);
  }
}

// The two paints treat a missing colour differently: the body turns white through ColorOf, while
// the second paint keeps the colour it has.
void CarCustomizationMaterial::PaintBody() {
  if (material0Bus) material0Bus->SetColor(kColor, CurrentColor());
  if (material02Bus && color2.size() >= 4) material02Bus->SetColor(kColor, ColorOf(color2));
}

// On a model with two paints currentLunarIndex tells which one the picker edits: 0 the first, 1
// the second.
bool CarCustomizationMaterial::PaintsSecondColour() const {
  return material02Bus && carCustomization && carCustomization->currentCarProperty.currentLunarIndex == 1;
}

Color CarCustomizationMaterial::CurrentColor() const { return ColorOf(color); }

void CarCustomizationMaterial::LoadInfo() {
  if (!carCustomization) return;
  MakeMaterials();
  // Still empty when the car has no body renderer; there is nothing to paint then.
  if (!normalMat) return;
  // A record applied anew loads every part again.
  isLoadCaliper = isLoadJant = isLoadSpoiler = isLoadRing = isLoadExhaust = isLoadTire = isLoadWindows = false;
  const CarProperty& record = carCustomization->currentCarProperty;
  // An unset colour becomes an empty array, which LoadColor takes as the sign to fall back on the
  // material's own colour.
  color = record.carBodyColor ? *record.carBodyColor : std::vector<float>{};
  candyColor = record.carBodyCandyColor ? *record.carBodyCandyColor : std::vector<float>{};
  color2 = record.carBody2Color ? *record.carBody2Color : std::vector<float>{};
  matIndex = record.matIndex;
  LoadColor();
}

// Settles the colour and finish first, then applies them, then loads the other coloured parts. The
// base values taken on the way are what the Default_ methods return to.
void CarCustomizationMaterial::LoadColor() {
  CarProperty& record = carCustomization->currentCarProperty;
  const Color factory = normalMat->GetColor(kColor);
  _baseColor = factory;
  _baseMetallic = normalMat->GetFloat(kMetallic);
  _baseSmoothness = normalMat->GetFloat(kGlossiness);
  if (color.size() < 4) {
    // First load of this car's paint: the factory colour becomes the record's.
    color = ArrayOf(factory, matIndex);
    record.carBodyColor = color;
    // Only an empty slot of the edit copy is filled, so a colour the player is trying out is not
    // overwritten.
    if (CarProperty* edit = EditCopyOf(carCustomization.Get()); edit && !edit->carBodyColor) edit->carBodyColor = color;
    // A model with a special paint starts with it on.
    if (lunar && record.currentLunarIndex == -1) {
      // SetLunar saves to the local store, so it is used only for the player's own car. For
      // another car the index changes in the shown record alone.
      if (carCustomization->IsMyCar()) {
        SetLunar(1);
      } else {
        record.currentLunarIndex = 1;
      }
    }
  }
  // An array of four elements carries no finish and takes it from matIndex: {r, g, b, a} with
  // matIndex 2 becomes {r, g, b, a, 2}.
  if (color.size() < 5) color.push_back(static_cast<float>(matIndex));
  // When both are present, the fifth element wins over the record's matIndex.
  const float finish = color[4];
  matIndex = finish >= 0 && finish < kFinishCount ? static_cast<int>(finish) : 0;
  color[4] = static_cast<float>(matIndex);
  basematIndex = matIndex;
  // Only Normal and Mat are limited; white is shown at value 0.5 there, while Crome, Candy and
  // Carbon keep the full brightness.
  if (matIndex == static_cast<int>(Spesifications::Normal) || matIndex == static_cast<int>(Spesifications::Mat)) {
    const Color clamped = ClampValue(ColorOf(color));
    // Relies on r, g, b and a lying one after another as floats in Color; a change to that layout
    // would break this copy.
    std::copy_n(&clamped.r, 4, color.begin());
  }
  // Taken after the limit, so a revert brings back the colour as it was shown.
  _baseColor = ColorOf(color);
  // Comes before the finish is applied, because that step already paints the second colour from
  // color2.
  if (material02Bus) LoadSecondColour(record);
  // False means that showing a record is not a choice by the player: neither the edit copy nor the
  // cart is touched.
  UpdateMaterialProperty(false);
  // A Candy car without a stored tint takes the one of its material, and the record receives it
  // too.
  if (matIndex == static_cast<int>(Spesifications::Candy) && candyColor.size() < 4) {
    const Color tint = candyMat->GetColor(kFresnelColor);
    candyColor = {tint.r, tint.g, tint.b, tint.a};
    record.carBodyCandyColor = candyColor;
  }
  baseCandyColor = candyColor.size() >= 4 ? ColorOf(candyColor) : candyMat->GetColor(kFresnelColor);
  UpdateColor(false);
  UpdateCandyColor(false);
  if (carCustomization->currentCarName != "bus" && carCustomization->currentCarName != "truck") LoadCaliberColor();
  LoadLightColor();
  LoadRearLightColor();
  LoadWindowsColor();
  LoadNeonColor();
  LoadTireColor();
}

void CarCustomizationMaterial::LoadSecondColour(CarProperty& record) {
  if (color2.size() < 4) {
    // First load: the model's own second colour becomes the record's.
    color2 = ArrayOf(material02Bus->GetColor(kColor), matIndex);
    record.carBody2Color = color2;
    if (CarProperty* edit = EditCopyOf(carCustomization.Get()); edit && !edit->carBody2Color) edit->carBody2Color = color2;
  }
  // Brings the array to exactly five elements: a missing finish is added and anything longer is
  // cut.
  color2.resize(5, static_cast<float>(matIndex));
  _baseColor2 = ColorOf(color2);
  // The picker starts on the first colour.
  if (record.currentLunarIndex == -1) record.currentLunarIndex = 0;
}

// Puts the material for matIndex on the body, then restores on it whatever belongs to the car:
// colour, candy tint and wrap. With isUpdate the result also goes to the edit copy and the cart.
void CarCustomizationMaterial::UpdateMaterialProperty(bool isUpdate) {
  if (!normalMat) return;
  switch (static_cast<Spesifications>(matIndex)) {
    case Spesifications::Mat:
      // Normal, Mat and Crome can share normalMat and differ in its sheen; Candy and Carbon have
      // materials of their own.
      AssignBody(normalMat);
      normalMat->SetFloat(kMetallic, 0.218f);
      normalMat->SetFloat(kGlossiness, 0.32f);
      _varMetallic = 0;
      _varSmooth = 0;
      break;
    case Spesifications::Crome:
      AssignBody(normalMat);
      normalMat->SetFloat(kMetallic, 1);
      normalMat->SetFloat(kGlossiness, 1);
      _varMetallic = 1;
      _varSmooth = 1;
      break;
    case Spesifications::Candy:
      AssignBody(candyMat);
      break;
    case Spesifications::Carbon:
      AssignBody(carbonMat);
      break;
    case Spesifications::Normal:
    // The special paint needs index 1. Otherwise the plain variant sLunar is used when the model
    // has one, and normalMat when it has not. An unknown finish ends here as well.
    default:
      // A model's special paint, or its plain paint, under the Normal finish.
      AssignBody(lunar && carCustomization->currentCarProperty.currentLunarIndex == 1 ? lunar
                 : sLunar                                                          ? sLunar
                                                                                   : normalMat);
      // Needed even while a special paint is worn: Mat or Crome may have left their sheen on
      // normalMat, and the second paint copies its sheen from there.
      normalMat->SetFloat(kMetallic, _baseMetallic);
      normalMat->SetFloat(kGlossiness, _baseSmoothness);
      _varMetallic = _baseMetallic;
      _varSmooth = _baseSmoothness;
      break;
  }
  if (color.size() < 5) color.resize(5, 0);
  // Keeps the array's finish equal to matIndex, since LoadColor trusts the array when the record
  // is applied again.
  color[4] = static_cast<float>(matIndex);
  if (material02Bus) {
    // The second colour shares the body's sheen; under Candy and Carbon it keeps the plain paint's.
    const bool plain = matIndex <= static_cast<int>(Spesifications::Crome);
    // Under Candy or Carbon normalMat may still hold the sheen of the finish before it, such as
    // Crome's 1, so the base values are used instead.
    material02Bus->SetFloat(kMetallic, plain ? normalMat->GetFloat(kMetallic) : _baseMetallic);
    material02Bus->SetFloat(kGlossiness, plain ? normalMat->GetFloat(kGlossiness) : _baseSmoothness);
  }
  // The material just assigned may still have another colour, so the body is painted after each
  // change of finish.
  PaintBody();
  if (matIndex == static_cast<int>(Spesifications::Candy)) UpdateCandyColor(false);
  // Another finish is another material: the wrap goes on it again.
  if (carCustomization->carTools) carCustomization->carTools->ApplyWrap();
  if (!isUpdate) return;
  if (CarProperty* edit = EditCopyOf(carCustomization.Get())) {
    edit->carBodyColor = color;
    edit->carBodyCurrentMetallic = _varMetallic;
    edit->carBodyCurrentSmoot = _varSmooth;
    edit->matIndex = matIndex;
  }
  if (Ref<CarCustomizationMarketManager> market = CarCustomizationMarketManager::Instance())
    market->AddCart("CoatColor");
}

void CarCustomizationMaterial::UpdateColor(bool isUpdate) {
  PaintBody();
  if (!isUpdate) return;
  if (CarProperty* edit = EditCopyOf(carCustomization.Get())) edit->carBodyColor = color;
}

void CarCustomizationMaterial::UpdateCandyColor(bool isUpdate) {
  // The tint belongs to the Candy finish alone; under another finish nothing is painted and the
  // edit copy stays as it was.
  if (matIndex != static_cast<int>(Spesifications::Candy) || !candyMat) return;
  // The tint goes to the Fresnel colour, while the body colour stays in kColor, so the two can be
  // picked separately.
  if (candyColor.size() >= 4) candyMat->SetColor(kFresnelColor, ColorOf(candyColor));
  if (!isUpdate) return;
  if (CarProperty* edit = EditCopyOf(carCustomization.Get())) edit->carBodyCandyColor = candyColor;
}

void CarCustomizationMaterial::ChangeMaterialProp(int finish) {
  // An unknown finish is ignored, which keeps matIndex within 0 to 4.
  if (finish < 0 || finish >= kFinishCount) return;
  matIndex = finish;
  UpdateMaterialProperty(true);
}

void CarCustomizationMaterial::ChangeColor(Color picked) {
  // On the second paint the pick goes to color2 and ends there, so the first colour stays
  // untouched.
  if (PaintsSecondColour()) {
    color2 = {picked.r, picked.g, picked.b, 1, static_cast<float>(matIndex)};
    PaintBody();
    if (CarProperty* edit = EditCopyOf(carCustomization.Get())) edit->carBody2Color = color2;
    if (Ref<CarCustomizationMarketManager> market = CarCustomizationMarketManager::Instance()) {
      market->AddCart("CarBodyColor");
    }
    return;
  }
  // Makes room for the four writes below; the finish at index 4 is not changed by a colour pick.
  if (color.size() < 5) color.resize(5, static_cast<float>(matIndex));
  color[0] = picked.r;
  color[1] = picked.g;
  color[2] = picked.b;
  color[3] = 1;
  UpdateColor(true);
  if (Ref<CarCustomizationMarketManager> market = CarCustomizationMarketManager::Instance()) {
    market->AddCart("CarBodyColor");
  }
}

void CarCustomizationMaterial::ChangeCandyColor(Color picked) {
  // Unlike the body colours, the tint has four elements and carries no finish.
  candyColor = {picked.r, picked.g, picked.b, 1};
  UpdateCandyColor(true);
}

void CarCustomizationMaterial::Default_Color() {
  if (color.size() < 5) color.resize(5, static_cast<float>(matIndex));
  // Copies four elements only, so the finish being tried stays; Default_CoatColor is what takes
  // that back.
  std::copy_n(&_baseColor.r, 4, color.begin());
  // Each colour goes back to its own committed value.
  if (material02Bus) color2 = ArrayOf(_baseColor2, matIndex);
  UpdateColor(false);
  if (CarProperty* edit = EditCopyOf(carCustomization.Get())) {
    edit->carBodyColor = color;
    if (material02Bus) edit->carBody2Color = color2;
  }
}

void CarCustomizationMaterial::Default_CoatColor() {
  // The finish element goes back with the finish, in the car and in the edit copy, so an unpaid finish is not
  // committed by the next purchase.
  matIndex = basematIndex;
  if (color.size() < 5) color.resize(5, 0);
  color[4] = static_cast<float>(basematIndex);
  UpdateMaterialProperty(false);
  // Written by hand because UpdateMaterialProperty, called with false, returns before its own
  // write to the edit copy.
  if (CarProperty* edit = EditCopyOf(carCustomization.Get())) {
    edit->matIndex = basematIndex;
    edit->carBodyColor = color;
    edit->carBodyCurrentMetallic = _varMetallic;
    edit->carBodyCurrentSmoot = _varSmooth;
  }
}

void CarCustomizationMaterial::Default_CandyColor() {
  candyColor = {baseCandyColor.r, baseCandyColor.g, baseCandyColor.b, baseCandyColor.a};
  UpdateCandyColor(false);
  if (CarProperty* edit = EditCopyOf(carCustomization.Get())) {
    const CarProperty& live = carCustomization->currentCarProperty;
    // Takes the record's optional value and not candyColor, so a car without a stored tint does
    // not gain one by reverting.
    edit->carBodyCandyColor = live.carBodyCandyColor;
  }
}

// Makes what is shown now the state that the Default_ methods return to. After it, an earlier base
// can no longer be restored from here.
void CarCustomizationMaterial::Dup() {
  _baseColor = ColorOf(color);
  // Short arrays are skipped here and for the candy tint, because ColorOf would turn them into
  // white and replace a good base.
  if (color2.size() >= 4) _baseColor2 = ColorOf(color2);
  basematIndex = matIndex;
  if (candyColor.size() >= 4) baseCandyColor = ColorOf(candyColor);
}

}  // namespace zt
