/*
 * Drives the workshop's part, paint and plate changes against a spawned car and checks three
 * places at once: the car's look, the cart with its working record buyedCarProperty, and the
 * record stored in the Database. A change to something unowned shows on the car and adds a cart
 * line, RemoveAllCart takes both back, and Purchase moves the working record into the stored one.
 * Owned or free choices skip the cart and are stored immediately. The tests share singletons for
 * the database, the garage and the market, so a record has to be written before the car that reads
 * it is spawned, and the market reloaded after that.
 */
#include <functional>

#include "engine/base/json_fields.h"
#include "engine/base/math.h"
#include "engine/base/ordered_map.h"
#include "engine/physics/collider.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/particles.h"
#include "engine/render/renderer.h"
#include "engine/render/world_text.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/text.h"
#include "game/customization/car_customization.h"
#include "game/customization/car_customization_material.h"
#include "game/customization/car_customization_tools.h"
#include "game/customization/car_property.h"
#include "game/customization/color_pick_controller.h"
#include "game/data/database.h"
#include "game/garage/garage_manager.h"
#include "game/progression/gifts/workshop_item_gifter.h"
#include "game/progression/pass/pass_gift.h"
#include "game/vehicle/kvd_caliper.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_wheel_collider.h"
#include "game/workshop/atolye_cam_animations.h"
#include "game/workshop/atolye_camera.h"
#include "game/workshop/car_customization_market_manager.h"
#include "game/workshop/garage_part_toggles.h"
#include "game/workshop/workshop_part_lists.h"
#include "game/workshop/workshop_scene_components.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

/// The workshop scene with the player's own "m1" on the stand: it owns rim 2, spoiler 3 and wrap 5 is on it.
class WorkshopPartsTest : public ContentTest {
 protected:
  // The order matters: the record, current car and money are in the database before Show spawns a
  // car that reads them, and the garage manager and market exist before Show uses both. The
  // balances are far above any total in these tests, so a failed Purchase does not mean a lack of
  // money.
  void SetUp() override {
    Scenes::SetActive(scene_);
    Database& db = Database::Instance();
    CarProperty owned;
    owned.carJant.push_back(2);
    owned.carSpoiler.push_back(3);
    owned.currentWrap = 5;
    Database::CarProperties records;
    records["m1"] = owned;
    db.SetCarCustomizationInfos(records);
    db.SetCurrentCar("m1");
    db.SetCash(1000000);
    db.SetGold(100000);
    SceneObject::Create("Garage").Add<GarageManager>();
    market = SceneObject::Create("Cart").Add<CarCustomizationMarketManager>();
    Show();
  }
  // Replaces the car with a fresh spawn, so that whatever the new car wears has come from the
  // stored record and not from an earlier preview. References taken from the old car, such as a
  // saved paint reference, must not be used afterwards; car and tools are set again here. The
  // market is reloaded last, which brings its working record in line with the stored one.
  void Show() {
    // On the first call from SetUp there is no car yet, so nothing is destroyed.
    if (car) car->Object().Destroy();
    SceneObject& made = Resources::Load<Template>("Cars/m1")->Instantiate();
    GarageManager::Instance()->currentCar = made;
    RunFrames(3);
    car = made.Get<CarCustomization>();
    tools = car->carTools;
    market->LoadCarProperties();
  }
  // Returns a copy, so a test can hold it as a snapshot and compare it after later changes. It
  // reads the record of "m1" whatever the current car is, so tests that switch to another car look
  // up that car's record themselves.
  CarProperty Stored() { return Database::Instance().CarCustomizationInfos().at("m1"); }
  // Reads the mesh of the front left wheel alone, as a stand for all four.
  std::string RimMesh() { return car->FL->Get<MeshRenderer>()->mesh->name; }
  // Counts the cart lines with this key and skips empty references in the list. Each match adds 1,
  // so a part re-priced in place gives 1, while a second line for the same part would give 2.
  int Lines(const std::string& key) {
    int n = 0;
    for (const Ref<CartInfo>& line : market->cartInfos) n += line && line->key == key;
    return n;
  }

  Scene scene_{"0-ASIL MENU"};
  Ref<CarCustomizationMarketManager> market;
  Ref<CarCustomization> car;
  Ref<CarCustomizationTools> tools;
};

/// The numbered kinds all follow one pattern: an unowned part is previewed and priced, an owned one is stored at
/// once, and leaving without buying puts the stock part back with the stored owned list.
TEST_F(WorkshopPartsTest, EachPartKindPreviewsCartsCommitsAndReverts) {
  // One row per part kind, with member pointers in place of five copies of the test. The two
  // unowned numbers differ so that the second preview can be told from the first, and owned is a
  // choice that must cost nothing.
  struct Kind {
    const char* key;
    void (CarCustomizationTools::*change)(int);
    int CarProperty::*current;
    std::vector<int> CarProperty::*ownedList;
    int unowned, otherUnowned, owned;
  };
  // SetUp adds only rim 2 and spoiler 3 to the record, so rim 4, ring 5 and horn 11 are expected
  // to count as owned without that, and -1 for the exhaust is the stock part.
  const Kind kinds[] = {
      {"CarJant", &CarCustomizationTools::ChangedCarJant, &CarProperty::currentCarJant, &CarProperty::carJant, 12, 15,
       4},
      {"CarRing", &CarCustomizationTools::ChangedCarRing, &CarProperty::currentCarRing, &CarProperty::carRing, 1, 2, 5},
      {"CarHorn", &CarCustomizationTools::ChangedCarHorn, &CarProperty::currentCarHorn, &CarProperty::carHorn, 3, 8,
       11},
      {"CarSpoiler", &CarCustomizationTools::ChangedCarSpoiler, &CarProperty::currentCarSpoiler,
       &CarProperty::carSpoiler, 5, 10, 3},
      {"CarExhaust", &CarCustomizationTools::ChangedCarExhaust, &CarProperty::currentExhaust, &CarProperty::carExhaust,
       1, 2, -1},
  };
  // Paired with kinds by position: entry k is the market's selection field for row k. A new part
  // kind needs its entry at the same place in both arrays.
  int CarCustomizationMarketManager::*selected[] = {
      &CarCustomizationMarketManager::selectedCurrentJant, &CarCustomizationMarketManager::selectedCurrentRing,
      &CarCustomizationMarketManager::selectedCurrentHorn, &CarCustomizationMarketManager::selectedCurrentSpoiler,
      &CarCustomizationMarketManager::selectedCurrentExhaust};
  for (size_t k = 0; k < std::size(kinds); ++k) {
    const Kind& kind = kinds[k];
    // Taken anew for each kind, because the previous round ended by storing its owned part.
    const CarProperty before = Stored();
    (*market).*selected[k] = kind.unowned;
    ((*tools).*kind.change)(kind.unowned);
    (*market).*selected[k] = kind.otherUnowned;
    ((*tools).*kind.change)(kind.otherUnowned);
    EXPECT_EQ(Lines(kind.key), 1) << kind.key << ": one line, re-priced";
    EXPECT_EQ(market->buyedCarProperty.*kind.current, kind.otherUnowned) << kind.key;
    // Only the second preview may be added to the owned list. For the spoiler, previews of 5 and
    // then 10 must leave the earlier list plus 10, since keeping the 5 as well would hand it over
    // unpaid at the next purchase.
    std::vector<int> expected = before.*kind.ownedList;
    expected.push_back(kind.otherUnowned);
    EXPECT_EQ(market->buyedCarProperty.*kind.ownedList, expected) << kind.key << ": the first preview is not kept";
    EXPECT_EQ(Stored().*kind.current, before.*kind.current) << kind.key << ": nothing stored for a preview";

    market->RemoveAllCart();
    EXPECT_EQ(Lines(kind.key), 0) << kind.key;
    EXPECT_EQ(market->buyedCarProperty.*kind.current, -1) << kind.key;
    EXPECT_EQ(market->buyedCarProperty.*kind.ownedList, before.*kind.ownedList) << kind.key << ": nothing comes free";

    ((*tools).*kind.change)(kind.owned);
    EXPECT_EQ(Lines(kind.key), 0) << kind.key;
    EXPECT_EQ(Stored().*kind.current, kind.owned) << kind.key << ": an owned part is stored at once";
  }
}

// Covers the mapping from part numbers to what is mounted: a rim number picks a mesh, a spoiler
// number picks a spawned object, and a roof number picks a mounting slot and a scale.
TEST_F(WorkshopPartsTest, RimsSwapTheWheelMeshesAndSpoilersAndRoofsArePlaced) {
  tools->ChangedCarJant(12);
  EXPECT_EQ(RimMesh(), "wh_tun01_L");
  // The car's own rims are found one place further on in JantL, so rim 2 is entry 3. Rim 12 above
  // is outside that range and gets a mesh that is not tied to this car.
  tools->ChangedCarJant(2);
  EXPECT_EQ(RimMesh(), car->JantL.at(3)) << "rims 0 to 3 are the car's own 1 to 4";
  tools->ChangedCarJant(-1);
  EXPECT_EQ(RimMesh(), "m1 wheel") << "stock again";
  tools->ChangedCarSpoiler(7);
  ASSERT_TRUE(tools->currentSpoilerObject);
  // The suffix is the mark of an instantiated template, so the name shows that spoiler 7 was
  // spawned as a copy.
  EXPECT_EQ(tools->currentSpoilerObject->Name(), "7(Clone)");
  tools->ChangedCarSpoiler(10);
  ASSERT_TRUE(tools->currentSpoilerObject->Get<SpoilerSpec>());
  tools->ChangedCarRoof(17);
  ASSERT_TRUE(tools->currentRoofObject);
  EXPECT_NEAR(tools->currentRoofObject->LocalScale().x, tools->roofTransforms[2]->LocalScale().x * 0.3f, 1e-4f);
  // Samples both ends of the slot ranges, so a boundary that shifts by one is noticed: 0 and 11
  // share slot 0, 12 and 15 share slot 1, then 16 and 17 have slots 2 and 3 to themselves.
  const int slots[][2] = {{0, 0}, {11, 0}, {12, 1}, {15, 1}, {16, 2}, {17, 3}};
  for (const auto& [roof, slot] : slots) EXPECT_EQ(CarCustomizationTools::RoofSlot(roof), slot) << roof;
}

// Follows the wrap through its three outcomes: a different wrap waits in the cart, the stored one
// cancels that line, and -1 takes the wrap off for free. The wrap is visible as the _EmissionMap
// texture on the first body material.
TEST_F(WorkshopPartsTest, TheStoredWrapAgainLeavesNothingToPayFor) {
  tools->ChangedCarWrap(6);
  EXPECT_EQ(Lines("CarWrap"), 1);
  EXPECT_EQ(Stored().currentWrap, 5);
  EXPECT_TRUE(car->carBodyColor->SharedMaterial(0)->GetTexture("_EmissionMap"));
  // Wrap 5 is what the record already holds, so choosing it must remove the line left by wrap 6 as
  // well as add none of its own.
  tools->ChangedCarWrap(5);
  EXPECT_EQ(Lines("CarWrap"), 0);
  EXPECT_EQ(market->buyedCarProperty.currentWrap, 5);
  tools->ChangedCarWrap(-1);
  EXPECT_EQ(Stored().currentWrap, -1) << "no wrap is stored at once";
  EXPECT_FALSE(car->carBodyColor->SharedMaterial(0)->GetTexture("_EmissionMap"));
}

// The neon index has three states: -1 is not owned, 0 is owned and off, 1 is on. Switching an
// unowned neon off must therefore end at -1, because a 0 in the working record would make the neon
// owned at the next purchase.
TEST_F(WorkshopPartsTest, NeonAndRearLightsChargeOnlyForWhatIsKept) {
  CarCustomizationMaterial& paint = *car->carMaterial;
  paint.ChangedNeonIndex(1);
  EXPECT_EQ(Lines("CarNeon"), 1);
  EXPECT_TRUE(car->neon->ActiveSelf());
  paint.ChangedNeonIndex(0);
  EXPECT_EQ(Lines("CarNeon"), 0) << "unowned neon switched off again costs nothing";
  EXPECT_EQ(market->buyedCarProperty.carNeonIndex, -1);
  EXPECT_FALSE(car->neon->ActiveSelf());

  paint.ChangedRearLightColor(2);
  EXPECT_EQ(Lines("CarRearLightColor"), 1);
  // A previewed light is appended to the owned list, so the newest choice sits at the back until
  // the cart line goes.
  EXPECT_EQ(market->buyedCarProperty.carRearLightColor.back(), 2);
  paint.ChangedRearLightColor(-1);
  EXPECT_EQ(Lines("CarRearLightColor"), 0);
  EXPECT_EQ(market->buyedCarProperty.carRearLightColor, Stored().carRearLightColor)
      << "the unbought light leaves the owned list";
  // Purchase also succeeds on an empty cart and writes the working record. That makes it a good
  // probe for leftovers: the stored list must still be the thirteen -1 entries, without the 2 that
  // was tried on.
  ASSERT_TRUE(market->Purchase());
  EXPECT_EQ(Stored().carRearLightColor, std::vector<int>(13, -1));

  // Owned neon that is off is switched on for free and stored at once.
  CarProperty owned = Stored();
  // From here the car owns its neon, switched off. The changed record goes into the database first
  // and Show then respawns the car, because car and market have already loaded the old one.
  owned.carNeonIndex = 0;
  Database::CarProperties records = Database::Instance().CarCustomizationInfos();
  records["m1"] = owned;
  Database::Instance().SetCarCustomizationInfos(records);
  Show();
  car->carMaterial->ChangedNeonIndex(1);
  EXPECT_EQ(Lines("CarNeon"), 0);
  EXPECT_EQ(Stored().carNeonIndex, 1);
}

// Mixes bought and owned parts in one cart, pays for it and respawns the car, so the final checks
// see only what the purchase stored.
TEST_F(WorkshopPartsTest, BuyingKeepsTheLookThroughARespawn) {
  market->selectedCurrentJant = 20;
  tools->ChangedCarJant(20);
  market->selectedCurrentSpoiler = 3;
  tools->ChangedCarSpoiler(3);  // owned: stored at once
  tools->ChangedCarWrap(9);
  // The police lights take two calls, the switch and then PoliceLightsBuyed, before the total is
  // read.
  tools->ChangedPoliceLight(1);
  tools->PoliceLightsBuyed();
  car->carMaterial->ChangedNeonIndex(1);
  const int cash = market->priceCash, gold = market->priceGold;
  // The total is 1225 gold. Spoiler 3 is missing from the sum because it is owned and never enters
  // the cart.
  EXPECT_EQ(gold, 400 + 350 + 475);  // rim 20, wrap 9, police lights
  EXPECT_EQ(cash, 50000);            // neon
  // The totals were copied before buying, and so are the balances, so the checks below do not
  // depend on what Purchase leaves in the price fields.
  const int cashBefore = Database::Instance().Cash(), goldBefore = Database::Instance().Gold();
  ASSERT_TRUE(market->Purchase());
  EXPECT_EQ(Database::Instance().Cash(), cashBefore - cash);
  EXPECT_EQ(Database::Instance().Gold(), goldBefore - gold);
  Show();
  EXPECT_EQ(RimMesh(), "granlusso_wh_l");
  ASSERT_TRUE(tools->currentSpoilerObject);
  EXPECT_TRUE(car->cakar->ActiveSelf());
  EXPECT_TRUE(car->neon->ActiveSelf());
  EXPECT_EQ(tools->currentCarWrap, 9);
  const CarProperty stored = Stored();
  // A bought rim is appended to the owned list, so it is the last entry.
  EXPECT_EQ(stored.carJant.back(), 20);
  EXPECT_EQ(stored.carPoliceLight, 1);
  EXPECT_EQ(stored.carNeonIndex, 1);
}

// Loads a record with impossible values into a second car, as for another player's car, and
// expects the stock parts in place of each bad value. The local database is compared as a whole,
// so a write to any field of any record would fail the test.
TEST_F(WorkshopPartsTest, AHostileRecordShowsTheStockLookAndWritesNothing) {
  CarProperty hostile;
  hostile.currentCarSpoiler = 999;
  hostile.carSpoiler = {3};  // no -1: the repair must not reach the local store
  // This is 1073741824, far past any list of rims yet still a valid int, so it tests the range
  // check and not integer overflow.
  hostile.currentCarJant = 1 << 30;
  hostile.currentWrap = 77;
  // The plate value is shaped like a path out of its folder. It must not be used as a resource
  // name, so the default plate texture is expected below.
  hostile.carCurrentPlate = "../../secret";
  hostile.carCurrentPlateType = 3;
  const std::string before = Database::Instance().ToJson();
  // This car is spawned without becoming the garage's current car, so the player's own car and the
  // market stay attached to the local record.
  SceneObject& other = Resources::Load<Template>("Cars/m1")->Instantiate();
  RunFrames(1);
  Ref<CarCustomization> remote = other.Get<CarCustomization>();
  remote->LoadOnline(hostile);
  RunFrames(3);
  EXPECT_EQ(Database::Instance().ToJson(), before);
  EXPECT_FALSE(remote->carTools->currentSpoilerObject);
  EXPECT_EQ(remote->carTools->currentCarWrap, -1);
  EXPECT_EQ(remote->carTools->plateMaterial, "platetexture_default");
  EXPECT_EQ(remote->FL->Get<MeshRenderer>()->mesh->name, "m1 wheel");
}

// Follows an edit from the text field through the editor to the plate on the car, the working
// record and the cart, then checks that reopening the panel does not start that chain again.
TEST_F(WorkshopPartsTest, ThePlateEditorFiltersAndReopensWithoutPricing) {
  SceneObject& panel = SceneObject::Create("Plate");
  InputField& field = panel.Add<InputField>();
  CarCustomizationPlateUIController& editor = panel.Add<CarCustomizationPlateUIController>();
  editor.plateNameText = field;
  // The listener is connected by hand here. Without it SetText would change the field alone, and
  // neither the plate nor the cart would follow.
  field.onValueChanged.Add(&editor, &CarCustomizationPlateUIController::InputFiledListener);
  RunFrames(1);
  // The input ends in a two-byte UTF-8 sequence. The letters are raised to capitals, the digit and
  // the hyphen stay, and both bytes of the last character must go, or half a character would
  // remain.
  field.SetText("ab-1\xC3\xA7");
  EXPECT_EQ(field.GetText(), "AB-1");
  EXPECT_EQ(car->carPlateText->text, "AB-1");
  EXPECT_EQ(market->buyedCarProperty.carCurrentPlateName, "AB-1");
  EXPECT_EQ(Lines("CarPlate"), 1);
  market->RemoveAllCart();
  EXPECT_NE(car->carPlateText->text, "AB-1") << "the stored plate is back";
  // Switching the panel off and on empties the field. That changes its text too, so the editor has
  // to tell this reset from typing, or an empty plate would be put in the cart.
  panel.SetActive(false);
  panel.SetActive(true);
  EXPECT_EQ(field.GetText(), "");
  EXPECT_EQ(Lines("CarPlate"), 0) << "reopening is not an edit";

  // Hiding the plate is free, so it is stored at once and adds no line.
  tools->ChangedPlateOff(0);
  EXPECT_EQ(Stored().currentCarPlateOff, 0);
  EXPECT_FALSE(car->carPlate->Object().ActiveSelf());
  EXPECT_EQ(Lines("CarPlate"), 0);
}

// Checks the two kinds of toggle: plate types step through a set that depends on the flags, and
// the police light switch takes its first state from the car.
TEST_F(WorkshopPartsTest, TogglesReadTheCarAndStepPlateTypesWithinTheirSet) {
  const int right[] = {1, 3, 0, 1};
  int type = 0;
  // Each result is fed back in as the next current type. With these flags the steps run 0, 1, 3,
  // 0, 1, so types 2 and 4 are passed over; with the flags swapped, the steps below go from 0 to 4
  // and then to 2.
  for (int expected : right) EXPECT_EQ(type = MenuPlateOnOff::NextType(type, true, false), expected);
  EXPECT_EQ(MenuPlateOnOff::NextType(0, false, true), 4);
  EXPECT_EQ(MenuPlateOnOff::NextType(4, false, true), 2);

  // Lights that are on open as on: the first press switches them off.
  CarProperty lit = Stored();
  lit.carPoliceLight = 1;
  Database::CarProperties records = Database::Instance().CarCustomizationInfos();
  records["m1"] = lit;
  Database::Instance().SetCarCustomizationInfos(records);
  Show();
  SceneObject& panel = SceneObject::Create("Police");
  // The panel stays inactive until mainTxt is set, so that the toggle has its label when it is
  // switched on and writes its state to it.
  panel.SetActive(false);
  MenuCakarOnOff& lights = panel.Add<MenuCakarOnOff>();
  lights.mainTxt = panel.Add<Text>();
  panel.SetActive(true);
  EXPECT_EQ(lights.mainTxt->text, "ON");
  lights.Click();
  EXPECT_FALSE(car->cakar->ActiveSelf());
  EXPECT_EQ(Stored().carPoliceLight, 0);
}

// Steps through three tool categories, starting at index 0. One step back from 0 wraps to 2 and
// one step on from 2 wraps to 0.
TEST_F(WorkshopPartsTest, ToolCategoriesStepInARingAndTheWheelsOpenOnRims) {
  SceneObject& page = SceneObject::Create("Tools");
  // The page is filled in while inactive, so the controller first wakes with its sliders and
  // panels in place.
  page.SetActive(false);
  WorkShopToolsUIController& controller = page.Add<WorkShopToolsUIController>();
  for (int i = 0; i < 3; ++i) {
    controller.toolSlider[i] = {Ref<SceneObject>(page.AddChild("C" + std::to_string(i)))};
    controller.colorPartText[i] = "C" + std::to_string(i);
  }
  controller.jantPanel = page.AddChild("Rims");
  controller.ringPanel = page.AddChild("Rings");
  page.SetActive(true);
  controller.ChangeControllerButton(-1);
  EXPECT_EQ(controller.currentIndex, 2);
  EXPECT_TRUE(controller.toolSlider[2][0]->ActiveSelf());
  EXPECT_FALSE(controller.toolSlider[0][0]->ActiveSelf());
  EXPECT_TRUE(controller.jantPanel->ActiveSelf());
  // Within the wheel category this swaps the rim panel for the ring panel, so exactly one of the
  // two is up before and after.
  controller.ChangeTireType();
  EXPECT_TRUE(controller.ringPanel->ActiveSelf());
  EXPECT_FALSE(controller.jantPanel->ActiveSelf());
  controller.ChangeControllerButton(1);
  EXPECT_EQ(controller.currentIndex, 0);
}

/// The tuning page shows the suspension or the rims, never both and never neither; the switch only swaps them.
TEST_F(WorkshopPartsTest, ThePanelSwitchShowsOnePanelAtATime) {
  SceneObject& page = SceneObject::Create("Tuning");
  JantPanUICont& panels = page.Add<JantPanUICont>();
  panels.SusPan = page.AddChild("SusPan");
  panels.JanUpPan = page.AddChild("JanUpPan");
  panels.SusText = page.AddChild("SusText");
  panels.JanText = page.AddChild("JanText");
  // Puts the state into four letters: S and s for the suspension panel and its caption, J and j
  // for the rims, with a dash for each hidden one. "Ss--" is the suspension page, and "--Jj" the
  // rim page.
  const auto shown = [&] {
    return std::string(panels.SusPan->ActiveSelf() ? "S" : "-") + (panels.SusText->ActiveSelf() ? "s" : "-") +
           (panels.JanUpPan->ActiveSelf() ? "J" : "-") + (panels.JanText->ActiveSelf() ? "j" : "-");
  };
  panels.JanUpPan->SetActive(false);
  panels.JanText->SetActive(false);
  panels.ClickPan();
  EXPECT_EQ(shown(), "--Jj");
  panels.ClickPan();
  EXPECT_EQ(shown(), "Ss--");
  // With neither panel up, a tap changes nothing.
  panels.SusPan->SetActive(false);
  panels.ClickPan();
  EXPECT_EQ(shown(), "-s--");
}

/// The rim list says so on the cars that wear a wheel set of their own, and only there.
TEST_F(WorkshopPartsTest, TheOwnWheelSetNoticeShowsOnTheCarsThatHaveOne) {
  SceneObject& page = SceneObject::Create("Parts");
  page.SetActive(false);
  JantUICont& lists = page.Add<JantUICont>();
  lists.nssjb = page.AddChild("OwnWheels");
  for (const auto& [id, notice] : {std::pair{"m1", false}, {"kseng", true}, {"lambo", true}, {"cadillac", true},
                                   {"gtr_tun", false}}) {
    Database::CarProperties records = Database::Instance().CarCustomizationInfos();
    // Adds a default record only where the car has none, so the record that SetUp made for "m1" is
    // kept.
    records.try_emplace(id);
    Database::Instance().SetCarCustomizationInfos(records);
    Database::Instance().SetCurrentCar(id);
    car->Object().Destroy();
    SceneObject& made = Resources::Load<Template>(std::string("Cars/") + id)->Instantiate();
    GarageManager::Instance()->currentCar = made;
    RunFrames(2);
    car = made.Get<CarCustomization>();
    // The notice is settled when the page is switched on, so the car is replaced first and the
    // page is switched off again at the end of each round. The tools reference is not renewed in
    // this loop and must not be used in it.
    page.SetActive(true);
    EXPECT_EQ(lists.nssjb->ActiveSelf(), notice) << id;
    page.SetActive(false);
  }
}

// Starts a move to one view and interrupts it with another. If the first move kept running beside
// the second, it would pull the axis towards 12000 and the camera would not settle near 16000.
TEST_F(WorkshopPartsTest, TheCameraMovesToAViewAndASecondRequestTakesOver) {
  SceneObject& object = SceneObject::Create("Cam");
  object.SetActive(false);
  object.Add<Camera>();
  AtolyeCamera& camera = object.Add<AtolyeCamera>();
  camera.menuCameraSetup = MakeAsset<MenuCamera_SO>();
  camera.target = car->Object();
  AtolyeCamAnimations& moves = object.Add<AtolyeCamAnimations>();
  moves.atolyeCamera = camera;
  // Of these values the checks read the first, which is where zAxis ends, and the first number of
  // the last group, which is where xRotationAxis ends.
  moves.workShopCameraAnimInfo[WorkShopCameraType::Jant] = {5, {}, {}, {12000, 6, 0}};
  moves.workShopCameraAnimInfo[WorkShopCameraType::Spoiler] = {8, {}, {}, {16000, 20, 0}};
  object.SetActive(true);
  RunFrames(1);
  moves.ChangeCameraTransform(static_cast<int>(WorkShopCameraType::Jant));
  // Sixty frames are one second, enough for the first move to be well under way; the 200 frames
  // after the second request leave over three seconds for it to finish.
  RunFrames(60);
  const float halfway = camera.xRotationAxis;
  EXPECT_GT(halfway, 1000);
  moves.ChangeCameraTransform(static_cast<int>(WorkShopCameraType::Spoiler));
  RunFrames(200);
  EXPECT_NEAR(camera.xRotationAxis, 16000, 200);
  EXPECT_NEAR(camera.zAxis, 8, 0.2f);
  moves.PlayStartAnim();
  moves.PlayStartAnim();
  EXPECT_EQ(moves.Count, 2);
}

}  // namespace
}  // namespace zt

namespace zt {
namespace {

// Uses a car whose record already owns a body kit that is not fitted, so fitting it is free. The
// wheels are moved by an offset, which makes a repeated call the risky case.
TEST_F(WorkshopPartsTest, AnOwnedBodyKitWidensTheTrackOnceAndOffAgain) {
  CarProperty owned;
  // As with the neon, 0 means owned and off, and 1 means fitted.
  owned.carBodyKit = 0;
  Database::CarProperties records = Database::Instance().CarCustomizationInfos();
  records["lambo"] = owned;
  Database::Instance().SetCarCustomizationInfos(records);
  Database::Instance().SetCurrentCar("lambo");
  // Show would spawn "m1" again, so its steps are repeated here for the other car, with the market
  // reloaded last.
  car->Object().Destroy();
  SceneObject& made = Resources::Load<Template>("Cars/lambo")->Instantiate();
  GarageManager::Instance()->currentCar = made;
  RunFrames(3);
  car = made.Get<CarCustomization>();
  tools = car->carTools;
  market->LoadCarProperties();
  ASSERT_TRUE(tools->haveBodyKit);
  Ref<SceneObject> wheel = made.Get<KVD_CarControllerV3>()->FrontLeftWheelTransform;
  // The distance is measured from the spawned position with the kit off. The left wheel moves out
  // towards negative x, so fitting the kit twice must give x - FrontTBK and not x - 2 * FrontTBK,
  // and taking it off must return to x itself.
  const float x = wheel->LocalPosition().x;
  tools->ChangedCarBodyKit(1);
  tools->ChangedCarBodyKit(1);
  EXPECT_NEAR(wheel->LocalPosition().x, x - car->FrontTBK, 1e-5f) << "moved out once";
  EXPECT_TRUE(car->bodyKit->ActiveSelf());
  EXPECT_EQ(Database::Instance().CarCustomizationInfos().at("lambo").carBodyKit, 1) << "owned: stored at once";
  tools->ChangedCarBodyKit(0);
  EXPECT_NEAR(wheel->LocalPosition().x, x, 1e-5f);
  EXPECT_EQ(Lines("CarBodyKit"), 0);
}

// Two small scene helpers: a floor that loads its material by quality level while it is shown, and
// a follower that places another object on the ground below itself.
TEST_F(WorkshopPartsTest, TheFloorFollowsTheQualityAndFollowersKeepToTheGround) {
  Resources::Register<Material>("FloorTestLow", [] { return Material::Lit(colors::kBlack); });
  Resources::Register<Material>("FloorTestHigh", [] { return Material::Lit(colors::kWhite); });
  SceneObject& floor = SceneObject::Create("Floor");
  floor.SetActive(false);
  MeshRenderer& mesh = floor.Add<MeshRenderer>(Asset<Mesh>{}, Asset<Material>{});
  WorkShopPlaneMaterial& plane = floor.Add<WorkShopPlaneMaterial>();
  plane.planeObject = floor;
  plane.lowMaterialPath = "FloorTestLow";
  plane.highMaterialPath = "FloorTestHigh";
  // Levels 0 and 5 use the two paths set above, while level 6 is expected to use a material that
  // neither path names.
  const std::pair<int, const char*> cases[] = {{0, "FloorTestLow"}, {5, "FloorTestHigh"}, {6, "AtolyeZemin_Low"}};
  for (const auto& [quality, expected] : cases) {
    // The level is set while the floor is hidden, because the material is chosen when the floor is
    // switched on and released when it is switched off.
    Database::Instance().SetQualityLevel(quality);
    floor.SetActive(true);
    EXPECT_EQ(mesh.SharedMaterial(0), Resources::Load<Material>(expected)) << quality;
    floor.SetActive(false);
    EXPECT_FALSE(mesh.SharedMaterial(0)) << "a hidden floor holds no material";
  }

  SceneObject& ground = SceneObject::Create("Ground");
  // The box is 0.1 high and centred on the origin, so its top is at y = 0.05. With the default
  // offset of 0.2 the followed object belongs at y = 0.25, below the follower that stands at
  // height 2.
  ground.Add<BoxCollider>(Vec3(20, 0.1f, 20));
  SceneObject& followed = SceneObject::Create("Followed");
  SceneObject& shortName = SceneObject::Create("Abc");
  shortName.SetPosition({3, 2, 0});
  shortName.SetEulerAngles({0, 30, 0});
  RayCastFollower& follower = shortName.Add<RayCastFollower>();
  follower.Following = followed;
  RunFrames(3);
  EXPECT_NEAR(followed.Position().x, 3, 1e-3f);
  EXPECT_NEAR(followed.Position().y, 0.05f + 0.2f, 1e-3f) << "the default offset above the ground";
  EXPECT_NEAR(followed.EulerAngles().y, 30, 0.1f);
  EXPECT_FALSE(follower.rotationX);
  // The starting value of rotationX depends on the object's name: with three characters it was
  // off, with eleven it is on as soon as the component is added, before any frame runs.
  SceneObject& longName = SceneObject::Create("ElevenChars");
  EXPECT_TRUE(longName.Add<RayCastFollower>().rotationX);
}

}  // namespace
}  // namespace zt

namespace zt {
namespace {

// Tries on lights and neon, empties the cart and then buys. Because the purchase stores the
// working record, a preview left in it would show up in the stored record as a free part.
TEST_F(WorkshopPartsTest, LightsAndKitsTriedOnComeOffWhenTheCartEmpties) {
  tools->ChangedPoliceLight(1);
  tools->PoliceLightsBuyed();
  car->carMaterial->ChangedNeonColor(Color(1, 0, 1, 1));
  EXPECT_EQ(Lines("CarPoliceLights"), 1);
  EXPECT_EQ(Lines("CarNeon"), 1) << "a neon colour for neon not owned is paid for";
  EXPECT_TRUE(car->cakar->ActiveSelf());
  market->RemoveAllCart();
  EXPECT_FALSE(car->cakar->ActiveSelf());
  EXPECT_EQ(market->buyedCarProperty.carPoliceLight, -1);
  EXPECT_EQ(market->buyedCarProperty.carNeonIndex, -1);
  EXPECT_FALSE(car->neon->ActiveSelf());
  ASSERT_TRUE(market->Purchase());
  EXPECT_EQ(Stored().carPoliceLight, -1);
  EXPECT_EQ(Stored().carNeonIndex, -1);
}

// Takes the fitted exhaust out of the workshop into a road scene, where it changes the gear shift
// time and plays a timed backfire.
TEST_F(WorkshopPartsTest, OnTheRoadAnExhaustShortensTheShiftAndBackfiresBriefly) {
  CarProperty fitted = Stored();
  // The exhaust is both fitted and listed as owned, and the record is stored before the car is
  // spawned in the road scene.
  fitted.currentExhaust = 2;
  fitted.carExhaust.push_back(2);
  Database::CarProperties records = Database::Instance().CarCustomizationInfos();
  records["m1"] = fitted;
  Database::Instance().SetCarCustomizationInfos(records);
  Scene road("BigCityMeshCombine");
  Scenes::SetActive(road);
  SceneObject& made = Resources::Load<Template>("Cars/m1")->Instantiate();
  RunFrames(3);
  Ref<CarCustomizationTools> driven = made.Get<CarCustomizationTools>();
  EXPECT_NEAR(made.Get<KVD_CarControllerV3>()->gearShiftingDelay, 0.11f, 1e-6f);
  ASSERT_TRUE(driven->currentExhaustObject);
  driven->BurnFire(2);
  ASSERT_TRUE(driven->currentExhaustSound);
  // Thirty frames are half a second, and with the 40 below the total is 70 frames, or about 1.17
  // seconds, just past the one second that the sound lasts.
  RunFrames(30);
  EXPECT_TRUE(driven->currentExhaustSound) << "still sounding after half a second";
  RunFrames(40);
  EXPECT_FALSE(driven->currentExhaustSound) << "gone after its second";
  EXPECT_FALSE(driven->currentExhaustObject->ActiveSelf()) << "the flames hide once it is over";
  // The road scene is a local object that ends with this test, so the fixture's scene is made
  // active again first.
  Scenes::SetActive(scene_);
}

}  // namespace
}  // namespace zt

namespace zt {
namespace {

/// Calipers, tyre smoke, head lights and windows: each colour shows on the car at once, waits in the cart, goes
/// back with its line, and after a purchase survives a fresh spawn of the car.
TEST_F(WorkshopPartsTest, EachPartColourPreviewsRevertsAndIsKeptWhenBought) {
  CarCustomizationMaterial& paint = *car->carMaterial;
  ASSERT_TRUE(car->carCaliberObject);
  ASSERT_TRUE(car->carWindow);
  // These lambdas look the material up through car on each call, so they keep working after Show
  // has replaced the car. The paint reference above does not, and is not used after that point.
  const auto caliper = [&] { return car->carCaliberObject->GetInChildren<Renderer>()->SharedMaterial(0)->GetColor("_Color"); };
  const auto smoke = [&] {
    Ref<KVD_CarControllerV3> controller = car->Object().Get<KVD_CarControllerV3>();
    return controller->RearRightWheelCollider->Object().GetInChildren<ParticleSystem>()->settings.startColor;
  };
  const auto light = [&] { return car->carLightObject->Get<Light>()->color; };
  const auto glass = [&] { return car->carWindow->SharedMaterial(car->windowSlot)->GetColor("_Color"); };
  struct Part {
    const char* key;
    void (CarCustomizationMaterial::*pick)(Color);
    std::function<Color()> shown;
    std::optional<std::vector<float>> CarProperty::*field;
  };
  const Part parts[] = {
      {"CarCaliberColor", &CarCustomizationMaterial::ChangedCaliberColor, caliper, &CarProperty::carCaliberColor},
      {"CarTireColor", &CarCustomizationMaterial::ChangedTireColor, smoke, &CarProperty::carTireColor},
      {"CarLightColor", &CarCustomizationMaterial::ChangedLightColor, light, &CarProperty::carLightColor},
      {"CarWindowColor", &CarCustomizationMaterial::WindowsColorChanged, glass, &CarProperty::carWindowColor},
  };
  // Blue is the channel compared throughout, with 0.9 as a value to recognise. It is the third
  // number of a stored colour, hence the at(2) below.
  const Color picked(0.1f, 0.3f, 0.9f, 1);
  for (const Part& part : parts) {
    // Remembers the colour the car showed before the pick. After the cart is emptied, both the car
    // and the working record must hold this colour again, even where the stored record has no
    // colour of its own.
    const Color before = part.shown();
    const CarProperty stored = Stored();
    market->AddCart(part.key);  // as the colour slider does before it sends the colour
    (paint.*part.pick)(picked);
    EXPECT_NEAR(part.shown().b, 0.9f, 1e-4f) << part.key << ": shown at once";
    EXPECT_NEAR((market->buyedCarProperty.*part.field)->at(2), 0.9f, 1e-4f) << part.key;
    EXPECT_EQ(Stored().*part.field, stored.*part.field) << part.key << ": nothing stored before buying";
    market->RemoveAllCart();
    EXPECT_NEAR(part.shown().b, before.b, 1e-4f) << part.key << ": back to what the car had";
    EXPECT_NEAR((market->buyedCarProperty.*part.field)->at(2), before.b, 1e-4f) << part.key << ": nothing comes free";
  }
  // The windows' transparency is their tint's alpha, and the record keeps it as one number.
  market->AddCart("CarWindowColor");
  // The cart loop below picks a window colour whose alpha is 1, and the last checks still expect
  // 0.3. A new tint must therefore leave the transparency that was set here alone.
  paint.TransperancyChanged(0.3f);
  EXPECT_NEAR(glass().a, 0.3f, 1e-4f);
  EXPECT_NEAR(market->buyedCarProperty.carWindow, 0.3f, 1e-4f);

  for (const Part& part : parts) {
    market->AddCart(part.key);
    (paint.*part.pick)(picked);
  }
  ASSERT_TRUE(market->Purchase());
  Show();
  for (const Part& part : parts) EXPECT_NEAR(part.shown().b, 0.9f, 1e-4f) << part.key << ": kept after a restart";
  EXPECT_NEAR(glass().a, 0.3f, 1e-4f);
  EXPECT_NEAR(Stored().carWindow, 0.3f, 1e-4f);
}

/// A caliper rides on its wheel's steering and never rolls with the wheel.
TEST_F(WorkshopPartsTest, ACaliperTurnsWithItsWheelButDoesNotRoll) {
  Ref<KVD_CarControllerV3> controller = car->Object().Get<KVD_CarControllerV3>();
  Ref<SceneObject> caliper = car->carCaliberObject;
  RunSeconds(3.2f);  // it moves onto its pivot after 3 s
  ASSERT_TRUE(caliper->Parent());
  EXPECT_EQ(caliper->Parent()->Name(), "Pivot_CaliperFL");
  const Quat chassis = car->Object().Rotation();
  // Roll and steering are given separately: the wheel's transform is rolled by 90 degrees, while
  // the steering angle of 25 is set on the collider. A caliper that copied the transform would
  // point straight up or down.
  controller->FrontLeftWheelTransform->SetRotation(car->Object().Rotation() * Euler(90, 0, 0));  // a rolled wheel
  controller->FrontLeftWheelCollider->wheelCollider().steerAngle = 25;
  RunFrames(1);
  // The caliper's forward direction is brought into the car's own frame, so the car's heading
  // drops out. At 25 degrees it is about x = 0.42 and z = 0.91, from which atan2 gives the angle
  // back, and y near 0 shows that no roll was taken over.
  const Vec3 ahead = glm::inverse(chassis) * (caliper->Rotation() * kForward);
  EXPECT_NEAR(std::atan2(ahead.x, ahead.z) * kRadToDeg, 25, 0.5f) << "steered";
  EXPECT_NEAR(ahead.y, 0, 1e-3f) << "not rolled";
  EXPECT_NEAR(caliper->LocalPosition().x, 0, 1e-4f) << "on the wheel's axis";
  EXPECT_NEAR(caliper->LocalPosition().z, 0, 1e-4f);
}

/// The three cars with wheel sets of their own wear the set's wheels and calipers, and a change of rims never leaves
/// calipers of an earlier set behind.
TEST_F(WorkshopPartsTest, OwnWheelSetsReplaceTheWheelsAndKeepOneCaliperEach) {
  for (const char* id : {"kseng", "lambo", "cadillac"}) {
    Database::CarProperties records = Database::Instance().CarCustomizationInfos();
    // A default record means that the car spawns with no bought parts, so the wheels checked are
    // those of its own set.
    records[id] = CarProperty{};
    Database::Instance().SetCarCustomizationInfos(records);
    Database::Instance().SetCurrentCar(id);
    car->Object().Destroy();
    SceneObject& made = Resources::Load<Template>(std::string("Cars/") + id)->Instantiate();
    GarageManager::Instance()->currentCar = made;
    RunFrames(3);
    car = made.Get<CarCustomization>();
    tools = car->carTools;
    market->LoadCarProperties();
    Ref<KVD_CarControllerV3> controller = made.Get<KVD_CarControllerV3>();
    ASSERT_TRUE(tools->wT) << id;
    EXPECT_EQ(controller->FrontLeftWheelTransform->Parent(), tools->wT) << id;
    EXPECT_EQ(controller->FrontLeftWheelCollider->wheelModel, controller->FrontLeftWheelTransform) << id;
    EXPECT_FALSE(made.Find("FL")->ActiveSelf()) << id << ": the car's own wheel gives way";
    // Counts calipers anywhere under the car, including inactive ones, so a hidden leftover is
    // found too. If an old set stayed beside the new one, the count would be 8.
    const auto calipers = [&] {
      RunFrames(1);  // replaced sets go at the end of the frame
      return made.GetAllInChildren<KVD_Caliper>(Inactive::Include).size();
    };
    EXPECT_EQ(calipers(), 4u) << id;
    // The wait before each rim change matters: by then the calipers have moved onto their pivots,
    // so the change has to deal with calipers that have left the place where they were spawned.
    RunSeconds(3.2f);  // the calipers move onto the wheels' pivots
    tools->ChangedCarJant(12);
    EXPECT_EQ(RimMesh(), "wh_tun01_L") << id << ": another rim on the set's wheels";
    EXPECT_EQ(calipers(), 4u) << id;
    RunSeconds(3.2f);
    tools->ChangedCarJant(-1);
    EXPECT_EQ(calipers(), 4u) << id;
    EXPECT_TRUE(car->carCaliberObject) << id;
  }
}

}  // namespace
}  // namespace zt

namespace zt {
namespace {

/// A wrap the pass gives stays under its cover until the gift is claimed, and the cover lifts at the claim.
TEST_F(WorkshopPartsTest, APassWrapIsCoveredUntilThePassGivesIt) {
  SceneObject& entry = SceneObject::Create("Wrap5");
  WrapNewButtons& pass = entry.Add<WrapNewButtons>();
  // The entry keeps the wrap's number in jantId. The car from SetUp already wears wrap 5, and the
  // cover is still expected, so wearing the wrap does not count as having claimed it.
  pass.jantId = 5;
  pass.passPanelOpen = entry.AddChild("PassCover");
  RunFrames(1);
  EXPECT_TRUE(pass.passPanelOpen->ActiveSelf());
  // The gift is recorded first and the event raised after it. The event names no wrap, so each
  // entry has to check for its own number, and the gift of wrap 3 must leave this cover up.
  WorkshopItemGifter::GiftItem(WorkshopItemType::Wrap, "3");
  PassGiftManager::WrapGiftClaimed.Raise();
  EXPECT_TRUE(pass.passPanelOpen->ActiveSelf()) << "another wrap's gift";
  WorkshopItemGifter::GiftItem(WorkshopItemType::Wrap, "5");
  PassGiftManager::WrapGiftClaimed.Raise();
  EXPECT_FALSE(pass.passPanelOpen->ActiveSelf());
}

}  // namespace
}  // namespace zt

namespace zt {
namespace {

/// The rims' and the spoiler's finishes: shown on the part's material, priced once, and put back by the cart.
TEST_F(WorkshopPartsTest, RimAndSpoilerFinishesArePricedAndPutBack) {
  tools->ChangedCarSpoiler(3);  // owned: fitted and stored at once
  RunFrames(1);
  CarCustomizationMaterial& paint = *car->carMaterial;
  // Runs after the spoiler has been fitted and given a frame, since material0Spoiler can only
  // refer to a spoiler that is there.
  paint.LoadInaSpoColor();
  ASSERT_TRUE(paint.material0Spoiler);
  ASSERT_TRUE(paint._material0Jant);
  struct Finish {
    const char* key;
    void (CarCustomizationMaterial::*change)(int);
    int CarProperty::*stored;
    std::function<Asset<Material>()> material;
  };
  const Finish finishes[] = {
      {"JantCoatColor", &CarCustomizationMaterial::ChangeJantMaterial, &CarProperty::JantmatIndex,
       [&] { return car->carMaterial->_material0Jant; }},
      {"SpoilerCoatColor", &CarCustomizationMaterial::ChangeSpoilerMaterial, &CarProperty::SpomatIndex,
       [&] { return car->carMaterial->material0Spoiler; }},
  };
  for (const Finish& finish : finishes) {
    // The original value is kept for the comparison after the cart is emptied. Two finishes are
    // then tried in a row, which must leave a single line for the last one and not one for each.
    const float metallic = finish.material()->GetFloat("_Metallic");
    (paint.*finish.change)(2);  // Crome
    EXPECT_FLOAT_EQ(finish.material()->GetFloat("_Metallic"), 1) << finish.key;
    (paint.*finish.change)(1);  // Mat
    EXPECT_EQ(Lines(finish.key), 1) << finish.key;
    EXPECT_EQ(market->buyedCarProperty.*finish.stored, 1) << finish.key;
    market->RemoveAllCart();
    EXPECT_EQ(market->buyedCarProperty.*finish.stored, 0) << finish.key << ": nothing comes free";
    EXPECT_FLOAT_EQ(finish.material()->GetFloat("_Metallic"), metallic) << finish.key;
    (paint.*finish.change)(0);
    EXPECT_EQ(Lines(finish.key), 0) << finish.key << ": the finish the car has costs nothing";
  }
}

}  // namespace
}  // namespace zt

namespace zt {
namespace {

/// The cart's metallic and gloss lines put each part's committed value back on its material.
TEST_F(WorkshopPartsTest, MetallicAndGlossLinesPutTheCommittedValuesBack) {
  tools->ChangedCarSpoiler(3);
  RunFrames(2);
  CarCustomizationMaterial& paint = *car->carMaterial;
  // As in the finish test, the spoiler is in place before this call, because two of the rows below
  // need its material.
  paint.LoadInaSpoColor();
  struct Line {
    const char* key;
    Asset<Material> CarCustomizationMaterial::*material;
    const char* property;
    float CarCustomizationMaterial::*committed;
  };
  // Each row ties a cart key to the material it affects, the shader property and the field with
  // the committed value. The metallic and gloss rows of a part share a material, so each key must
  // restore its own property.
  const Line lines[] = {
      {"CarBodyMetallic", &CarCustomizationMaterial::material0Bus, "_Metallic", &CarCustomizationMaterial::_baseMetallic},
      {"CarBodySmooth", &CarCustomizationMaterial::material0Bus, "_Glossiness",
       &CarCustomizationMaterial::_baseSmoothness},
      {"CarJMetallic", &CarCustomizationMaterial::_material0Jant, "_Metallic", &CarCustomizationMaterial::_baseJMetallic},
      {"CarJSmooth", &CarCustomizationMaterial::_material0Jant, "_Glossiness",
       &CarCustomizationMaterial::_baseJSmoothness},
      {"CarSMetallic", &CarCustomizationMaterial::material0Spoiler, "_Metallic",
       &CarCustomizationMaterial::_baseSMetallic},
      {"CarSSmooth", &CarCustomizationMaterial::material0Spoiler, "_Glossiness",
       &CarCustomizationMaterial::_baseSSmoothness},
      {"CarCMetallic", &CarCustomizationMaterial::material0Caliber, "_Metallic",
       &CarCustomizationMaterial::_baseCMetallic},
      {"CarCSmooth", &CarCustomizationMaterial::material0Caliber, "_Glossiness",
       &CarCustomizationMaterial::_baseCSmoothness},
  };
  for (const Line& line : lines) {
    const Asset<Material>& material = paint.*line.material;
    ASSERT_TRUE(material) << line.key;
    // The committed value and the one on the material differ, so reading 0.37 afterwards shows
    // that the removal wrote it. RemovePart is called directly with the key, without a line in the
    // cart.
    paint.*line.committed = 0.37f;
    material->SetFloat(line.property, 0.9f);
    CarCustomizationRemove::RemovePart(*market, line.key);
    EXPECT_FLOAT_EQ(material->GetFloat(line.property), 0.37f) << line.key;
  }
}

}  // namespace
}  // namespace zt

namespace zt {
namespace {

/// The neon's picker binds the neon's glow while it is hidden, shows it again, and leaves the neon as the car had it;
/// its colour prices the neon only for a car that does not have one.
TEST_F(WorkshopPartsTest, TheNeonPickerBindsTheGlowAndPricesOnlyANewNeon) {
  SceneObject& holder = SceneObject::Create("NeonPicker");
  holder.SetActive(false);
  ColorPickController& picker = holder.Add<ColorPickController>();
  picker.isNeon = true;
  market->neonColorPickController = picker;
  const auto tint = [&] { return car->carNeonObject->Get<Renderer>()->SharedMaterial(0)->GetColor("_TintColor"); };
  // Runs once for a car without neon (-1) and once for a car that owns it switched off (0). The
  // neon must stay dark in both when the picker opens; the difference is in the price of a colour.
  for (const int stored : {-1, 0}) {
    car->carMaterial->baseNeonIndex = car->carMaterial->currentNeonIndex = stored;
    holder.SetActive(true);
    RunFrames(5);
    EXPECT_FALSE(car->neon->ActiveSelf()) << stored << ": the neon stays off";
    EXPECT_EQ(tint().a, 1) << stored << ": the glow is shown again";
    // The colours are chosen with the neon on, which is when the panel shows them.
    holder.SetActive(false);
    car->carMaterial->ChangedNeonIndex(1);
    // Clears the line that switching the neon on may have added, which also undoes the preview.
    // The neon is therefore set on by hand below, and a line counted later can only come from the
    // colour.
    market->RemoveAllCart();
    car->carMaterial->currentNeonIndex = 1;
    car->neon->SetActive(true);
    holder.SetActive(true);
    RunFrames(5);
    EXPECT_TRUE(car->neon->ActiveSelf()) << stored;
    market->currenttypes = static_cast<int>(CustomColorTypes::CTNeon);
    // Saturation and value go to full before the hue is set, since without them the hue would not
    // show. A hue of 0.33 at full strength is almost pure green, so the green channel is expected
    // at 1.
    picker.SetS(1);
    picker.SetV(1);
    picker.SetH(0.33f);
    EXPECT_NEAR(tint().g, 1, 1e-3f) << stored;
    EXPECT_EQ(Lines("CarNeon"), stored == -1 ? 1 : 0) << stored << ": an owned neon is not sold again";
    market->RemoveAllCart();
    holder.SetActive(false);
    RunFrames(1);
  }
}

}  // namespace
}  // namespace zt
