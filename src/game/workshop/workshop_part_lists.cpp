/*
 * Connects the workshop's part, wrap, tool and plate pages to the car on the stand. A chosen part
 * number goes two ways: into the market manager's matching selection, and into the car's
 * customization tools, which change the car itself. Item faces are not remembered between
 * refreshes but worked out again from two records, the market's edited one and the car's live one,
 * when the market signals a cart change. The tools page steps through numbered categories, and
 * that number picks the camera view, the visible sliders and the caption together. The plate
 * editor cleans the typed text, writes it back to the field and then passes it to the same tools.
 */
#include "game/workshop/workshop_part_lists.h"
#include "game/progression/gifts/workshop_item_gifter.h"
#include "game/progression/pass/pass_gift.h"

#include <algorithm>
#include <cctype>

#include "engine/audio/audio_source.h"
#include "engine/base/log.h"
#include "engine/base/ordered_map.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/text.h"
#include "game/core/language_handler.h"
#include "game/customization/car_customization.h"
#include "game/customization/car_customization_material.h"
#include "game/customization/car_customization_tools.h"
#include "game/customization/car_customization_tools_kinds.h"
#include "game/customization/car_property.h"
#include "game/data/database.h"
#include "game/garage/garage_manager.h"
#include "game/ui/widgets/shown.h"
#include "game/vehicle/car_body_controller.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "game/workshop/atolye_cam_animations.h"
#include "game/workshop/car_customization_market_manager.h"

namespace zt {

namespace {

bool Has(const std::vector<int>& list, int value) { return std::find(list.begin(), list.end(), value) != list.end(); }


// The match is exact, including case and spaces, so an id in a list must be spelled just as the
// database gives it.
bool OneOf(const std::string& car, std::initializer_list<const char*> ids) {
  return std::any_of(ids.begin(), ids.end(), [&](const char* id) { return car == id; });
}

}  // namespace

// Null when there is no garage, no current car or no customization on it. The pointer does not own
// the car, so callers here look it up again in each call instead of keeping it.
CarCustomization* ShownCar() {
  Ref<GarageManager> garage = GarageManager::Instance();
  if (!garage || !garage->currentCar) return nullptr;
  Ref<CarCustomization> car = garage->currentCar->Get<CarCustomization>();
  return car ? car.Get() : nullptr;
}

CarCustomizationTools* ShownCarTools() {
  CarCustomization* car = ShownCar();
  return car && car->carTools ? car->carTools.Get() : nullptr;
}

// ---------------------------------------------------------------------------------------------------------------
// Item buttons

void JantButtons::OpenClose(JantButtonType type) {
  // Hiding all four faces first leaves exactly one shown, whatever was shown before. The pass
  // panel is not among them and is forced on for a pass gift, so a caller that wants it hidden
  // must run PassPanelHandler afterwards.
  for (const Ref<SceneObject>& face : {pricePanel, addToBasket, selectedPanel, selectPanel}) Show(face, false);
  if (isPassGift) Show(passPanelOpen, true);
  switch (type) {
    case JantButtonType::Basket:
      Show(addToBasket, true);
      break;
    case JantButtonType::Price:
      Show(pricePanel, true);
      break;
    case JantButtonType::Select:
      Show(selectPanel, true);
      break;
    case JantButtonType::Selected:
      Show(selectedPanel, true);
      break;
  }
}

// Reads the two flags that Restore sets, so it gives the right answer only after they have been
// refreshed.
void JantButtons::PassPanelHandler() { Show(passPanelOpen, !passClaimed && !itemBuyed); }

// Picks the face by comparing the edited record with the live one. For item 7: in neither gives
// Price, in the edited one only gives Basket, in both gives Select, and in both with 7 as the
// edited record's current item gives Selected.
void JantButtons::Restore() {
  // The check is an optional hook: while none is installed, nothing counts as claimed. It takes
  // the item id as text.
  passClaimed =
      CarCustomizationTools::passGiftCheck && CarCustomizationTools::passGiftCheck(tlTypes, std::to_string(jantId));
  // For a wrap only the claimed flag is refreshed here; its faces and itemBuyed stay as they are.
  if (tlTypes == ToolTypes::Wrap) return;
  Ref<CarCustomizationMarketManager> market = CarCustomizationMarketManager::Instance();
  CarCustomization* car = ShownCar();
  if (!market || !car) return;
  const CarProperty& edit = market->buyedCarProperty;
  const CarProperty& live = car->currentCarProperty;
  bool inEdit = false, inLive = false;
  int current = -1;
  // A body kit is a single number with -1 for none, not an owned list plus a current item, so it
  // cannot go through the table of kinds below.
  if (tlTypes == ToolTypes::BodyKit) {
    inEdit = edit.carBodyKit != -1;
    inLive = live.carBodyKit != -1;
    current = edit.carBodyKit;
  } else if (const CarCustomizationTools::Kind* kind = KindOf(tlTypes)) {
    // The kind holds pointers to members, so the same two fields are read from both records and
    // one path serves every type in the table. A type without a kind keeps false and -1, and so
    // ends at Price unless it was claimed.
    inEdit = Has(edit.*kind->recordOwned, jantId);
    inLive = Has(live.*kind->recordOwned, jantId);
    current = edit.*kind->recordCurrent;
  }
  // Follows the edited record alone, so an item still waiting in the basket already hides the pass
  // panel.
  itemBuyed = inEdit;
  // Only the selected case below disables the button, so it is enabled first; otherwise an item
  // that stops being the current one could no longer be pressed.
  if (mainButton) mainButton->interactable = true;
  if (inEdit || passClaimed) {
    // A claimed gift can be selected even when neither record lists it, which is why the claim is
    // tested beside both of them.
    if (inLive || passClaimed) {
      OpenClose(JantButtonType::Select);
      if (jantId == current) {
        Show(selectPanel, false);
        Show(selectedPanel, true);
        if (mainButton) mainButton->interactable = false;
      }
    } else {
      OpenClose(JantButtonType::Basket);
    }
  } else {
    OpenClose(JantButtonType::Price);
  }
  // Must come after OpenClose, which shows the pass panel for every pass gift; this hides it again
  // once the gift is claimed or the item bought.
  if (isPassGift) PassPanelHandler();
}

// ---------------------------------------------------------------------------------------------------------------
// Part page

void JantUICont::OnEnable() {
  // The notices depend on the car id, so they are worked out again each time the page opens.
  const std::string car = Database::Instance().CurrentCar();
  const bool noRims =
      OneOf(car, {"fire_merso", "ram", "bus", "old car 1", "old car 2", "hummer", "bronco", "van", "truck", "avtr"});
  Show(nsj, noRims);
  Show(nsjr, noRims);
  Show(nsr, OneOf(car, {"s90_heat", "jesko", "bus", "hummer", "i8", "van", "voiture", "challenger", "newrmcar",
                        "laferrari", "regera", "truck"}));
  Show(nss, OneOf(car, {"lambo", "gtr", "jesko", "bus", "bronco", "taycan_hw", "m36", "911new", "van", "supranew_hw",
                        "911newrs", "911new_hw", "newrmcar", "truck"}));
  Show(nsse, OneOf(car, {"roadster", "ztclub_cybertruck", "tesla", "avtr"}));
  // The truck is in the list just above, so its notice is already on; this takes it off again when
  // the driven truck has no such part, and must therefore run second.
  if (car == "truck") {
    Ref<KVD_SceneManager> manager = KVD_SceneManager::Instance();
    if (Ref<KVD_CarControllerV3> player = manager ? manager->activePlayerVehicle : nullptr) {
      if (Ref<CarCustomization> own = player->Object().Get<CarCustomization>();
          own && own->currentCarProperty.currentExtOff == -1) {
        Show(nss, false);
      }
    }
  }
  // A car that wears its own wheel set takes no rims from the list.
  // The player's car is the one on the stand when no car is driving.
  CarCustomization* own = nullptr;
  if (Ref<KVD_SceneManager> manager = KVD_SceneManager::Instance(); manager && manager->activePlayerVehicle) {
    own = manager->activePlayerVehicle->Object().Get<CarCustomization>().Get();
  }
  if (!own) own = ShownCar();
  // Either sign is enough: the flag on the tools or a car name known for special wheels. With no
  // car at all the notice stays hidden.
  const bool ownWheelSet = own && ((own->carTools && own->carTools->jDurum) || HasSpecialWheels(own->currentCarName));
  Show(nssjb, ownWheelSet);
  Log::Info("{}", ownWheelSet ? "123" : "321");
  LoadJantImage();
  // Listens only while the page is enabled. OnDisable removes the same pair of object and method,
  // so opening the page repeatedly does not stack up handlers.
  if (Ref<CarCustomizationMarketManager> market = CarCustomizationMarketManager::Instance()) {
    market->cartChanged.Add(this, &JantUICont::RestoreFaces);
  }
}

void JantUICont::OnDisable() {
  if (Ref<CarCustomizationMarketManager> market = CarCustomizationMarketManager::Instance()) {
    market->cartChanged.Remove(this, &JantUICont::RestoreFaces);
  }
}

// The signal's number is ignored, and the children are searched on every call, so items added
// since the last refresh are included.
void JantUICont::RestoreFaces(int) {
  for (const Ref<JantButtons>& item : Object().GetAllInChildren<JantButtons>()) item->Restore();
}

// Swaps two panels together with their captions. Visibility is judged in the hierarchy, so under a
// hidden parent neither counts as open and the click changes nothing.
void JantPanUICont::ClickPan() {
  const auto active = [](const Ref<SceneObject>& object) { return object && object->ActiveInHierarchy(); };
  if (active(SusPan)) {
    Show(SusPan, false);
    Show(SusText, false);
    Show(JanUpPan, true);
    Show(JanText, true);
  } else if (active(JanUpPan)) {
    Show(JanUpPan, false);
    Show(JanText, false);
    Show(SusPan, true);
    Show(SusText, true);
  }
}

CarCustomizationTools* JantUICont::Tools() const { return ShownCarTools(); }

// Records the choice in the market before changing the car, and each half works without the other.
// The ring, spoiler, roof, exhaust and horn methods below keep the same order.
void JantUICont::JantDegis(int jantNo) {
  if (Ref<CarCustomizationMarketManager> market = CarCustomizationMarketManager::Instance()) {
    market->selectedCurrentJant = jantNo;
  }
  if (CarCustomizationTools* tools = Tools()) tools->ChangedCarJant(jantNo);
}

void JantUICont::RingDegis(int ringNo) {
  if (Ref<CarCustomizationMarketManager> market = CarCustomizationMarketManager::Instance()) {
    market->selectedCurrentRing = ringNo;
  }
  if (CarCustomizationTools* tools = Tools()) tools->ChangedCarRing(ringNo);
}

void JantUICont::SpoilerDegis(int spoilerNo) {
  if (Ref<CarCustomizationMarketManager> market = CarCustomizationMarketManager::Instance()) {
    market->selectedCurrentSpoiler = spoilerNo;
  }
  if (CarCustomizationTools* tools = Tools()) tools->ChangedCarSpoiler(spoilerNo);
}

void JantUICont::RoofDegis(int roofNo) {
  if (Ref<CarCustomizationMarketManager> market = CarCustomizationMarketManager::Instance()) {
    market->selectedCurrentRoof = roofNo;
  }
  if (CarCustomizationTools* tools = Tools()) tools->ChangedCarRoof(roofNo);
}

void JantUICont::ExhaustDegis(int exhaustNo) {
  CarCustomization* car = ShownCar();
  if (car) {
    // The exhaust object is returned to its local origin before the part changes, so an offset it
    // was given earlier does not carry over to the new one.
    if (Ref<CarBodyController> body = car->Object().Get<CarBodyController>(); body && body->egzosGameObject) {
      body->egzosGameObject->SetLocalPosition({0, 0, 0});
    }
  }
  Log::Info("BUR: {}", exhaustNo);
  if (Ref<CarCustomizationMarketManager> market = CarCustomizationMarketManager::Instance()) {
    market->selectedCurrentExhaust = exhaustNo;
  }
  if (CarCustomizationTools* tools = Tools()) tools->ChangedCarExhaust(exhaustNo);
}

// Gives the index in the horn clips of a car's factory horn, or -1 for an unknown name, which the
// caller's range check turns into silence.
int JantUICont::StockHornClip(const std::string& defHorname) {
  static const std::pair<const char*, int> kinds[] = {{"dandikhb", 13}, {"old", 14},      {"sport", 15},
                                                      {"premium", 16},  {"makamsuv", 17}, {"ticaridandik", 18}};
  for (const auto& [name, clip] : kinds) {
    if (defHorname == name) return clip;
  }
  return -1;
}

// Number -1 means the car's own horn. With a default of "sport" the clip played is 15, yet the
// market and the tools still receive -1, so the choice stays "factory" and does not become horn
// 15.
void JantUICont::HornDegis(int hornNo) {
  CarCustomization* car = ShownCar();
  CarCustomizationTools* tools = Tools();
  if (car && tools) {
    const int clip = hornNo == -1 ? StockHornClip(tools->defHorname) : hornNo;
    Ref<SceneObject> res = car->Object().Find("RES");
    Ref<AudioSource> source = res ? res->Get<AudioSource>() : nullptr;
    if (source && clip >= 0 && clip < static_cast<int>(horns.size())) {
      source->loop = false;
      source->PlayOneShot(horns[static_cast<size_t>(clip)]);
    }
  }
  if (Ref<CarCustomizationMarketManager> market = CarCustomizationMarketManager::Instance()) {
    market->selectedCurrentHorn = hornNo;
  }
  if (tools) tools->ChangedCarHorn(hornNo);
}

void JantUICont::LoadJantImage() {
  CarCustomization* car = ShownCar();
  if (!car) return;
  // Puts the names in the order of the image slots: the default rim, then entries 1 to 9, then
  // entry 0 last. That makes 11 names, so there may be at most 11 image slots, and JantL must hold
  // entries 0 to 9, as at() throws otherwise.
  std::vector<std::string> names = {car->JantDefL};
  for (int i = 1; i <= 9; ++i) names.push_back(car->JantL.at(static_cast<size_t>(i)));
  names.push_back(car->JantL.at(0));
  for (size_t i = 0; i < jantImages.size(); ++i) {
    if (!jantImages[i] || names[i].empty()) continue;
    // The last character of the name is replaced by "ao" to get the picture, so "rimL" becomes
    // "rimao" under JantPath. A slot whose picture does not exist keeps the one it has.
    const std::string picture = std::string(JantPath) + names[i].substr(0, names[i].size() - 1) + "ao";
    if (Resources::Exists<Sprite>(picture)) jantImages[i]->sprite = Resources::Load<Sprite>(picture);
  }
}

// ---------------------------------------------------------------------------------------------------------------
// Wraps

void WrapButtons::TpanelConfig(int last, int current) {
  for (const Ref<SceneObject>& label : textPanels) Show(label, false);
  const bool stored = panelNo == current;
  // Combines two yes-or-no facts into one of four labels. With panelNo 4 and a stored wrap 4, the
  // marked entry shows label 1 and an unmarked one label 0; with another wrap stored they show 3
  // and 2.
  const int shown = last == 1 ? (stored ? 1 : 3) : (stored ? 0 : 2);
  Show(textPanels[static_cast<size_t>(shown)], true);
}

// Bound from waking to destruction, not from enabling to disabling, so the subscription is not
// dropped while the button is hidden. It must be removed in OnDestroy, or the static event would
// keep a handler for an object that is gone.
void WrapNewButtons::OnWake() { PassGiftManager::WrapGiftClaimed.Add(this, &WrapNewButtons::RestoreUI); }

void WrapNewButtons::OnDestroy() { PassGiftManager::WrapGiftClaimed.Remove(this, &WrapNewButtons::RestoreUI); }

void WrapNewButtons::RestoreUI() {
  passClaimed = WorkshopItemGifter::CheckIfExistsJantButton(tlTypes, std::to_string(jantId));
  PassPanelHandler();
}

void WrapNewButtons::PassPanelHandler() {
  if (passPanelOpen) passPanelOpen->SetActive(!passClaimed);
}

void WrapUILoader::OnStart() {
  for (size_t n = 0; n < wrapUI.size(); ++n) {
    // Pictures are numbered from 0 by slot, so slot 3 loads wrapPath followed by 3.
    const std::string path = wrapPath + std::to_string(n);
    if (wrapUI[n] && Resources::Exists<Sprite>(path)) wrapUI[n]->sprite = Resources::Load<Sprite>(path);
  }
}

void CarWrapUI::SelectSpesification(int wrap) {
  CarCustomization* car = ShownCar();
  // Candy paint takes no wrap.
  if (!car || (car->carMaterial && car->carMaterial->matIndex == static_cast<int>(Spesifications::Candy))) return;
  // Set only after the candy test, so a refused tap leaves the earlier choice and its mark in
  // place.
  iter = wrap;
  Refresh();
}

// Shows which entry is chosen and which is stored; the stored wrap comes from the database record,
// not from the car on the stand. It changes only the list, never the car.
void CarWrapUI::Mark(int chosen) {
  const Database::CarProperties records = Database::Instance().CarCustomizationInfos();
  const auto found = records.find(Database::Instance().CurrentCar());
  const int stored = found == records.end() ? -1 : found->second.currentWrap;
  for (size_t i = 0; i < cerReference.size(); ++i) {
    if (i < cer.size()) Show(cer[i], false);
    if (cerReference[i]) cerReference[i]->TpanelConfig(0, stored);
    // Entry 0 stands for no wrap, so the wraps sit one place further on: -1 marks entry 0 and wrap
    // 2 marks entry 3. The chosen entry is configured a second time, after its reset above,
    // because the last call decides which label shows.
    if (static_cast<int>(i) == chosen + 1) {
      if (i < cer.size()) Show(cer[i], true);
      if (cerReference[i]) cerReference[i]->TpanelConfig(1, stored);
    }
  }
}

void CarWrapUI::Refresh() {
  Ref<CarCustomizationMarketManager> market = CarCustomizationMarketManager::Instance();
  // Choosing no wrap leaves the market's selection untouched, while the car and the list below
  // still take -1.
  if (iter != -1 && market) market->selectedCurrentWrap = iter;
  if (CarCustomizationTools* tools = ShownCarTools()) {
    // Must be set before the update, whose argument does not carry the wrap number.
    tools->currentCarWrap = iter;
    tools->UpdateCarWrap(1);
  }
  if (iter != -1) Log::Info("ITER: {}", iter);
  Mark(iter);
}

void CarWrapUI::OnEnable() {
  CarCustomizationTools* tools = ShownCarTools();
  // Marks the wrap the car's tools hold now, not the last one tapped here, so the list is right
  // even after the car has changed.
  Mark(tools ? tools->currentCarWrap : -1);
  if (candyNote) {
    CarCustomization* car = ShownCar();
    candyNote->SetActive(car && car->carMaterial &&
                         car->carMaterial->matIndex == static_cast<int>(Spesifications::Candy));
  }
}

// ---------------------------------------------------------------------------------------------------------------
// Tools page

void WorkShopToolsUIController::OnEnable() {
  currentIndex = 0;
  ColorCategoryCamera();
  ChangedSlider();
  UpdateCurrentText();
}

// The argument is a step, not a category. With ten categories, +1 from 9 gives 0 and -1 from 0
// gives 9; a longer overshoot also lands on the nearest wrap-around end. This relies on the slider
// keys running from 0 without gaps.
void WorkShopToolsUIController::ChangeControllerButton(int index) {
  const int count = static_cast<int>(toolSlider.size());
  if (count == 0) return;
  currentIndex += index;
  if (currentIndex < 0) currentIndex = count - 1;
  if (currentIndex > count - 1) currentIndex = 0;
  ColorCategoryCamera();
  ChangedSlider();
  UpdateCurrentText();
}

void WorkShopToolsUIController::ColorCategoryCamera() {
  if (!cameraAnimation) return;
  static const std::map<int, WorkShopCameraType> views = {
      {0, WorkShopCameraType::Plate},         {1, WorkShopCameraType::Plate},     {7, WorkShopCameraType::Plate},
      {2, WorkShopCameraType::Jant},          {4, WorkShopCameraType::Jant},      {3, WorkShopCameraType::Neon},
      {5, WorkShopCameraType::Spoiler},       {6, WorkShopCameraType::HoodScope}, {8, WorkShopCameraType::Wrap},
      {9, WorkShopCameraType::RearLightColor}};
  // A category without a view leaves the camera where it is.
  if (const auto view = views.find(currentIndex); view != views.end()) {
    cameraAnimation->ChangeCameraTransform(static_cast<int>(view->second));
  }
}

void WorkShopToolsUIController::ChangedSlider() {
  // The other categories are hidden before the current one is shown, so an object listed under
  // both ends up visible.
  for (const auto& [key, objects] : toolSlider) {
    if (key == currentIndex) continue;
    for (const Ref<SceneObject>& object : objects) Show(object, false);
  }
  if (const auto current = toolSlider.find(currentIndex); current != toolSlider.end()) {
    for (const Ref<SceneObject>& object : current->second) Show(object, true);
  }
}

void WorkShopToolsUIController::UpdateCurrentText() {
  // Every category that can be reached needs a caption key here, since at() throws on a missing
  // one.
  if (currentPartText) currentPartText->text = LanguageHandler::GetString(colorPartText.at(currentIndex));
  Log::Info("CURI: {}", currentIndex);
  // Category 2 holds both rims and rings. Entering it starts on the rims, and resetting jantDurum
  // keeps ChangeTireType in step with what is shown.
  if (currentIndex == 2) {
    Show(tireSep, true);
    Show(jantPanel, true);
    Show(ringPanel, false);
    Show(jantTEXT, true);
    Show(ringTEXT, false);
    jantDurum = 0;
  } else {
    Show(tireSep, false);
    Show(jantPanel, false);
    Show(ringPanel, false);
  }
}

void WorkShopToolsUIController::ChangeTireType() {
  // jantDurum tells what is shown now, 0 for rims and 1 for rings, while this flag tells what to
  // show next. The first press after entering finds 0, so it shows the rings and stores 1.
  const bool rims = jantDurum != 0;
  Show(jantPanel, rims);
  Show(jantTEXT, rims);
  Show(ringPanel, !rims);
  Show(ringTEXT, !rims);
  jantDurum = rims ? 0 : 1;
}

// ---------------------------------------------------------------------------------------------------------------
// Plate editor

void CarCustomizationPlateUIController::OnEnable() {
  ChoosePlateType(currentPlateIndex);
  // Opening empties the field without previewing an empty plate or pricing it.
  isWriting = true;
  if (plateNameText) plateNameText->SetText("");
  isWriting = false;
}

void CarCustomizationPlateUIController::ChoosePlateType(int) {
  // Type 3 is used whatever is passed in. Its pattern in PlateNameFormat is empty, so the text is
  // only filtered, and characterLimit must have an entry 3.
  currentPlateIndex = 3;
  if (plateNameText) plateNameText->characterLimit = characterLimit[3];
}

std::string CarCustomizationPlateUIController::CheckASCII(const std::string& input) {
  std::string kept;
  for (size_t i = 0; i < input.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(input[i]);
    // The range test is needed beside isalnum, which in some locales also accepts bytes above
    // 0x7F.
    if (std::isalnum(c) && c < 0x80) {
      kept += static_cast<char>(c);
    } else if (c == ' ' || c == '-') {
      kept += static_cast<char>(c);
    } else {
      // One dropped character of several bytes is logged once.
      size_t length = 1;
      // The lead byte of a UTF-8 character gives its length. For "Ş1", the bytes C5 9E 31, C5
      // gives 2, so both bytes are logged and skipped together and "1" is kept.
      if (c >= 0xF0)
        length = 4;
      else if (c >= 0xE0)
        length = 3;
      else if (c >= 0xC0)
        length = 2;
      Log::Info("Giriş uygun değil ! {}", input.substr(i, length));
      i += length - 1;
    }
  }
  return kept;
}

// Fills each 0 of the pattern with the next typed character, or with 0 once they run out, and
// copies the other characters as they are. Type 0 turns "123" into "123-000"; characters beyond
// the pattern are dropped. An unknown type is treated as type 3.
std::string CarCustomizationPlateUIController::PlateNameFormat(const std::string& val, int type) {
  static const std::map<int, std::string> templates = {{0, "000-000"}, {1, "00-00"}, {2, "00 000 00"}, {3, ""}};
  const std::string& pattern = templates.count(type) ? templates.at(type) : templates.at(3);
  if (pattern.empty()) return CheckASCII(val);
  std::string out;
  size_t next = 0;
  for (char slot : pattern) {
    if (slot != '0') {
      out += slot;
    } else {
      out += next < val.size() ? val[next++] : '0';
    }
  }
  return out;
}

void CarCustomizationPlateUIController::InputFiledListener(const std::string& val) {
  // Writing the cleaned text back with SetText can trigger this listener again; the flag ends that
  // nested call at once. It must be cleared on the way out, or later typing would be ignored.
  if (isWriting) return;
  isWriting = true;
  std::string plateName = PlateNameFormat(val, currentPlateIndex);
  for (char& c : plateName) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (plateNameText) plateNameText->SetText(plateName);
  Log::Info("Plate Name {}", val);
  if (CarCustomizationTools* tools = ShownCarTools()) {
    // The text must be in place before the update, which is not given it as an argument.
    tools->plateText = plateName;
    tools->UpdatePlateName(1);
  }
  isWriting = false;
}

void CarCustomizationPlateUIController::ChangePlateMaterial(const std::string& name) {
  if (CarCustomizationTools* tools = ShownCarTools()) tools->PlateMaterialChanged(name);
}

void CarCustomizationPlateUIInfo::OnEnable() {
  const std::string path = "Sprites/PlateSprites/" + plateSpriteName;
  if (plateImage && Resources::Exists<Sprite>(path)) plateImage->sprite = Resources::Load<Sprite>(path);
}

void CarCustomizationPlateUIInfo::OnDisable() {
  // Drops the image's reference while the entry is hidden; OnEnable loads the sprite again.
  if (plateImage) plateImage->sprite = nullptr;
}

void WorkShopPlateChangeGridController::OnEnable() {
  gridIndex = 0;
  UpdateGrid();
}

void WorkShopPlateChangeGridController::UpdateGrid() {
  for (size_t i = 0; i < gridList.size(); ++i) Show(gridList[i], static_cast<int>(i) == gridIndex);
  if (leftButton) leftButton->interactable = gridIndex != 0;
  const int last = static_cast<int>(gridList.size()) - 1;
  // With three grids the button works at 0 and 1 and is off at 2.
  if (rightButton) rightButton->interactable = gridIndex == 0 || gridIndex != last;
}

void WorkShopPlateChangeGridController::ChangePlateGrid(int value) {
  // An empty list would give -1, and std::clamp needs an upper bound no lower than its lower one.
  // Unlike the tool categories, the grids stop at the ends: with three of them, +1 from 2 stays at
  // 2.
  const int last = std::max(0, static_cast<int>(gridList.size()) - 1);
  gridIndex = std::clamp(gridIndex + value, 0, last);
  UpdateGrid();
}

}  // namespace zt
