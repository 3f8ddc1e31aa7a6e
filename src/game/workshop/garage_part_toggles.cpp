/*
 * Runs the workshop panels that switch a car's body kit, police lights, neon and plate, and tints
 * a button by the car's isCakarActive flag. A panel reads the shown car when it opens, and a press
 * changes that car at once, so an unbought part can be tried on. The police light, neon and plate
 * panels keep their on/off state in the label's text, so label and car have to change together.
 */
#include "game/workshop/garage_part_toggles.h"

#include "engine/base/color.h"
#include "engine/base/log.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "game/core/language_handler.h"
#include "game/customization/car_customization.h"
#include "game/customization/car_customization_material.h"
#include "game/customization/car_customization_tools.h"
#include "game/data/database.h"
#include "game/garage/garage_manager.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "game/workshop/workshop_part_lists.h"
#include "game/ui/widgets/shown.h"

namespace zt {

namespace {


/// The panels read their own label for the state: "OFF", in English or the player's language, is off, anything else
/// on.
bool SaysOff(const Ref<Text>& label) {
  // The translated word has to be compared too, because Say writes the translation. A missing
  // label counts as on.
  return label && (label->text == "OFF" || label->text == LanguageHandler::GetString("OFF"));
}

void Say(const Ref<Text>& label, const std::string& text) {
  if (label) label->text = LanguageHandler::GetString(text);
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------------
// Body kit

bool MenuBodykitOnOff::isPassBodyKit() const {
  const std::string car = Database::Instance().CurrentCar();
  return std::find(passBodyKitCars.begin(), passBodyKitCars.end(), car) != passBodyKitCars.end();
}

bool MenuBodykitOnOff::passClaimed() const {
  // With passGiftCheck unset the gift counts as unclaimed, so the pass button shows for a pass
  // car.
  return isPassBodyKit() && CarCustomizationTools::passGiftCheck &&
         CarCustomizationTools::passGiftCheck(ToolTypes::BodyKit, Database::Instance().CurrentCar());
}

void MenuBodykitOnOff::OnEnable() {
  CarCustomizationTools* tools = ShownCarTools();
  // -1 brings up the price (also without a shown car), 0 is a kit owned but off, 1 one that is
  // worn. Click uses this value without refreshing it, so it describes the car as it was when the
  // panel opened.
  currentBK = tools ? tools->baseCarBodyKit : -1;
  Show(passBorder, isPassBodyKit());
  Show(passButton, isPassBodyKit() && !passClaimed());
  const bool on = currentBK == 1;
  Show(defSelect, on);
  Show(defSelected, !on);
  Show(bodAdd, false);
  Show(bodPrice, currentBK == -1);
  Show(bodSelect, !on);
  Show(bodSelected, on);
}

void MenuBodykitOnOff::OnDisable() {
  CarCustomizationTools* tools = ShownCarTools();
  // A kit tried on but neither owned nor in the cart comes off again.
  if (tools && !tools->bkisBuyed) tools->ChangedCarBodyKit(0);
}

void MenuBodykitOnOff::Click(int onoff) {
  CarCustomizationTools* tools = ShownCarTools();
  if (!tools) return;
  if (onoff == 1) {
    Show(defSelect, true);
    Show(defSelected, false);
    Log::Info("ON");
    tools->ChangedCarBodyKit(1);
    Show(bodAdd, currentBK == -1);
    Show(bodPrice, false);
    Show(bodSelect, currentBK == 0);
    Show(bodSelected, currentBK == 1);
    return;
  }
  const bool wasSelectable = defSelect && defSelect->ActiveSelf();
  Show(defSelect, !wasSelectable);
  Show(defSelected, wasSelectable);
  Log::Info("OFF");
  tools->ChangedCarBodyKit(0);
  Show(bodAdd, false);
  // Goes by bkisBuyed as it stands now, not by currentBK, so a kit marked as bought since the
  // panel opened shows bodSelect instead of the price.
  Show(bodPrice, !tools->bkisBuyed);
  Show(bodSelect, tools->bkisBuyed);
  Show(bodSelected, false);
}

void MenuBodykitOnOff::BuyBK() {
  if (CarCustomizationTools* tools = ShownCarTools()) {
    tools->CarBodyKitBuyed();
    Show(bodPrice, false);
    Show(bodAdd, true);
  }
}

// ---------------------------------------------------------------------------------------------------------------
// Police lights

void MenuCakarOnOff::OnEnable() {
  CarCustomizationTools* tools = ShownCarTools();
  currentPL = tools ? tools->basePoliceLight : -1;
  Show(buyButton, !(tools && tools->isBuyed));
  // The label starts from the stored state, so the first press turns lights that are on off.
  const bool on = tools && tools->currentPoliceLight == 1;
  Say(mainTxt, on ? OnTxt : OffTxt);
  Show(siren, on);
}

void MenuCakarOnOff::OnDisable() {
  CarCustomizationTools* tools = ShownCarTools();
  // Lights tried on but not bought go off with the panel; bought ones keep the state of the last
  // press.
  if (tools && !tools->isBuyed) {
    Show(siren, false);
    tools->ChangedPoliceLight(0);
  }
}

void MenuCakarOnOff::Click() {
  CarCustomizationTools* tools = ShownCarTools();
  if (!tools) return;
  if (SaysOff(mainTxt)) {
    Say(mainTxt, OnTxt);
    Show(siren, true);
    tools->ChangedPoliceLight(1);
  } else {
    Say(mainTxt, OffTxt);
    Show(siren, false);
    tools->ChangedPoliceLight(0);
  }
}

void MenuCakarOnOff::BuyPL() {
  if (CarCustomizationTools* tools = ShownCarTools()) tools->PoliceLightsBuyed();
  Show(buyButton, false);
}

// ---------------------------------------------------------------------------------------------------------------
// Neon

void MenuNeonOnOff::OnEnable() {
  Show(SliderN, false);
  Show(SliderN2, false);
  CarCustomization* car = ShownCar();
  currentNL = car && car->carMaterial ? car->carMaterial->currentNeonIndex : -1;
  if (currentNL < 1) {
    Say(mainTxt, OffTxt);
    return;
  }
  Show(SliderN, true);
  Show(SliderN2, true);
  Say(mainTxt, OnTxt);
}

void MenuNeonOnOff::Click() {
  CarCustomization* car = ShownCar();
  // Leaves before the label changes, so that it can't say on while no neon was switched.
  if (!car || !car->carMaterial) return;
  if (SaysOff(mainTxt)) {
    if (!(SliderN && SliderN->ActiveInHierarchy())) {
      Show(SliderN, true);
      Show(SliderN2, true);
    }
    Say(mainTxt, OnTxt);
    car->carMaterial->ChangedNeonIndex(1);
  } else {
    if (SliderN && SliderN->ActiveInHierarchy()) {
      Show(SliderN, false);
      Show(SliderN2, false);
    }
    Say(mainTxt, OffTxt);
    car->carMaterial->ChangedNeonIndex(0);
  }
}

// ---------------------------------------------------------------------------------------------------------------
// Plate

int MenuPlateOnOff::NextType(int from, bool right, bool secondSet) {
  // Rows: from type 0..4; columns: right first set, right second set, left first set, left second set.
  static constexpr int table[5][4] = {{1, 2, 3, 4}, {3, 2, 0, 0}, {3, 4, 1, 0}, {0, 4, 1, 2}, {0, 0, 3, 2}};
  if (from < 0 || from > 4) from = 0;
  // Types 1 and 3 form the first set, 2 and 4 the second, and 0 belongs to both. Stepping right
  // runs 0, 1, 3, 0 or 0, 2, 4, 0; stepping left runs the same ring backwards. From 4, right, in
  // the second set, row 4 and column 1 give 0.
  return table[from][(right ? 0 : 2) + (secondSet ? 1 : 0)];
}

void MenuPlateOnOff::OnEnable() {
  CarCustomizationTools* tools = ShownCarTools();
  currentPOF = tools ? tools->curPlateOff : -1;
  // The plate's flag is not a plain 0 or 1: -1 means the plate is on, 0 that it is off. Without a
  // car it reads on.
  Say(mainTxt, currentPOF == -1 ? OnTxt : OffTxt);
  // Clamped because the type indexes both Wplates and the rows of the step table.
  currentPLF = tools ? std::clamp(tools->plateType, 0, 4) : 0;
  Or = currentPLF == 2 || currentPLF == 4;
  ShowPreview();
}

void MenuPlateOnOff::ShowPreview() {
  for (const Ref<SceneObject>& plate : Wplates) Show(plate, false);
  Show(Wplates[static_cast<size_t>(currentPLF)], true);
}

void MenuPlateOnOff::Click() {
  CarCustomizationTools* tools = ShownCarTools();
  if (!tools) return;
  if (SaysOff(mainTxt)) {
    Say(mainTxt, OnTxt);
    tools->ChangedPlateOff(-1);
  } else {
    Say(mainTxt, OffTxt);
    tools->ChangedPlateOff(0);
  }
}

void MenuPlateOnOff::RClick() {
  currentPLF = NextType(currentPLF, true, Or);
  ShowPreview();
  ChangeP(currentPLF);
}

void MenuPlateOnOff::LClick() {
  currentPLF = NextType(currentPLF, false, Or);
  ShowPreview();
  ChangeP(currentPLF);
}

// A nonzero `ora` chooses the first set, 0 the second. The type moves to its counterpart there, 4
// to 3 or 1 to 2, so its place in the ring is kept. Type 0 stays 0, but Or remembers the set:
// after ColorChange(0) the next right step gives 2, not 1.
void MenuPlateOnOff::ColorChange(int ora) {
  if (ora != 0) {
    if (currentPLF == 2) currentPLF = 1;
    if (currentPLF == 4) currentPLF = 3;
    Or = false;
  } else {
    Or = true;
    if (currentPLF == 1) currentPLF = 2;
    if (currentPLF == 3) currentPLF = 4;
  }
  ShowPreview();
  ChangeP(currentPLF);
}

void MenuPlateOnOff::ChangeP(int pN) {
  for (const Ref<Button>& set : Oplates) {
    // The Oplates buttons respond only to types other than 0. The chosen type reaches the car in
    // this method, since ShowPreview changes the panel alone.
    if (set) set->interactable = pN != 0;
  }
  Log::Info("NUBER: {}", pN);
  if (CarCustomizationTools* tools = ShownCarTools()) tools->PlateTypeChanged(pN);
}

// The player's vehicle is asked first, the garage's car only when that yields no CarCustomization.
// With neither, the button turns red as for an inactive flag. The colour is worked out per call,
// so it has to be called again after a change.
void plOnOff::colorChanger() {
  if (!plonofbut) return;
  Ref<KVD_SceneManager> manager = KVD_SceneManager::Instance();
  Ref<KVD_CarControllerV3> player = manager ? manager->activePlayerVehicle : nullptr;
  Ref<CarCustomization> car = player ? player->Object().Get<CarCustomization>() : nullptr;
  // In the garage the player's car is the one on the stand.
  if (Ref<GarageManager> garage = GarageManager::Instance(); !car && garage && garage->currentCar) {
    car = garage->currentCar->Get<CarCustomization>();
  }
  plonofbut->color = car && car->isCakarActive ? Color(0, 1, 0, 1) : Color(1, 0, 0, 1);
}

}  // namespace zt
