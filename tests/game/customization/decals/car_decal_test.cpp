/*
 * Drives the workshop's decal editor from the pick in the catalogue to the purchase, on a real car
 * made from its template. The fixture wires the editor, its settings page, the row list and the
 * cart together, and its helpers act as the player: pick, tap the body, save. A saved decal goes
 * into the cart's copy of the car record and reaches the database with the purchase, so the tests
 * compare these copies, the projectors on the car and the rows of the page. Many steps run a frame
 * before looking, because objects are created and destroyed across frames. Separate tests cover
 * the price table, the turning gesture and the pass stickers.
 */
#include <algorithm>

#include "engine/base/color.h"
#include "engine/base/ordered_map.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/material.h"
#include "engine/render/projector.h"
#include "engine/resources/resources.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/widgets/button.h"
#include "game/customization/car_customization.h"
#include "game/customization/car_property.h"
#include "game/customization/decals/car_decal_config.h"
#include "game/customization/decals/car_decal_controller.h"
#include "game/customization/decals/car_decal_events.h"
#include "game/customization/decals/car_decal_handler.h"
#include "game/customization/decals/car_decal_prefab.h"
#include "game/customization/decals/car_decal_ui_info.h"
#include "game/customization/decals/decal_color_pick.h"
#include "game/data/database.h"
#include "game/garage/garage_manager.h"
#include "game/progression/gifts/workshop_item_gifter.h"
#include "game/workshop/car_customization_market_manager.h"
#include "game/workshop/workshop_decal_controller.h"
#include "game/workshop/workshop_decal_price_info.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

// Builds a record as if it had been placed on the car's right side: the normal points along +x and
// the default spot is 0.9 out from the middle. Tests that need several decals apart vary z, which
// runs along the car.
Decal Sticker(const std::string& name, Vec3 at = {0.9f, 0.7f, 0}) {
  Decal decal;
  decal.decalName = name;
  decal.decalPos = at;
  decal.decalRot = {0, 270, 0};
  decal.decalSize = 0.3f;
  decal.hitNormals = {1, 0, 0};
  return decal;
}

// An unset list and an empty one both come back empty, so a test that must tell them apart looks
// at the optional itself.
std::vector<std::string> Names(const std::optional<std::vector<Decal>>& list) {
  std::vector<std::string> names;
  if (list) {
    for (const Decal& d : *list) names.push_back(d.decalName);
  }
  return names;
}

/// The workshop's decal editor in the menu scene, over the showroom's "m1", which the player owns.
class DecalWorkshopTest : public ContentTest {
 protected:
  // The order matters. The menu scene is loaded before any object is made in it, the database
  // holds its record for "m1" before a car is built, and Show comes last because it uses the
  // garage, the cart, the editor and the list made above it.
  void SetUp() override {
    Scenes::Register("0-ASIL MENU", [](Scene&) {});
    Scenes::Load("0-ASIL MENU");
    RunFrames(1);
    Database& db = Database::Instance();
    db.SetCurrentCar("m1");
    db.SetCash(100000);
    db.SetGold(1000);
    Store({});
    SceneObject::Create("Garage").Add<GarageManager>();
    market = SceneObject::Create("Cart").Add<CarCustomizationMarketManager>();
    SceneObject& page = SceneObject::Create("DecalPage");
    editor = page.Add<CarDecalController>();
    editor->projector = Resources::Load<Template>("Prefabs/Workshop/DecalProjector");
    config = page.Add<CarDecalConfig>();
    editor->carDecalConfigManager = config;
    config->SetDoneButton(true);
    views = page.Add<CarDecalUI>();
    editor->decalUI = views;
    config->carDecalUI = views;
    list = page.Add<WorkShopDecalController>();
    list->decalGrid = page.AddChild("Rows");
    list->decalGrid->Add<CarDecalCategory>();
    Show();
  }

  // Replaces all car records with a single one for "m1". An empty vector leaves the sticker list
  // unset instead of storing an empty list, which lets tests check that nothing was written.
  void Store(std::vector<Decal> decals) {
    CarProperty record;
    if (!decals.empty()) record.carCurrentSticker = std::move(decals);
    Database::CarProperties records;
    records["m1"] = record;
    Database::Instance().SetCarCustomizationInfos(records);
  }

  // Rebuilds the car and the page from the database, so a test calls it again after Store. The new
  // car is made current before the cart loads its properties, and the old rows are destroyed a
  // frame before the list is built anew, so that they are not mixed with the new ones.
  void Show() {
    if (car) car->Object().Destroy();
    SceneObject& made = Resources::Load<Template>("Cars/m1")->Instantiate(Vec3(0, 0, 0), Quat{});
    GarageManager::Instance()->currentCar = made;
    RunFrames(2);
    car = made.Get<CarCustomization>();
    market->LoadCarProperties();
    editor->CarDecalReset();
    list->DestroyDecalUI();
    RunFrames(1);
    list->CarDecalUI();
  }

  // Returns a copy, so changing it does not touch the database. A missing "m1" record throws.
  CarProperty Stored() { return Database::Instance().CarCustomizationInfos().at("m1"); }

  /// Picks a sticker in the catalogue.
  Ref<CarDecalEvents> Pick(const std::string& category, int number) {
    // The two parts join into the name used by the records and the price table: "Goriller/" and 29
    // give "Goriller/29". The category therefore has to carry its slash.
    SceneObject& item = SceneObject::Create("Item" + category + std::to_string(number));
    CarDecalEvents& events = item.Add<CarDecalEvents>();
    events.decalCategoryName = category;
    events.decalDefaultName = std::to_string(number);
    RunFrames(1);
    events.AssignTextureTo();
    return events;
  }

  /// A tap on the car's right side, as the workshop camera casts it.
  std::optional<RaycastHit> TapSide(float z = 0) {
    // The ray starts at x = 6 and runs 20 units towards -x at a height of 0.75, and it sees just
    // the decal layer. The z argument picks the spot along the car. On a miss the editor is not
    // called and the result is empty.
    const std::optional<RaycastHit> hit =
        Physics::Raycast(Vec3(6, 0.75f, z), Vec3(-1, 0, 0), 20, QueryFilter(MaskOf(layer::kDecal)));
    if (hit) editor->ShootHitscan(*hit, hit->point);
    return hit;
  }

  // A failed ASSERT leaves this helper but not the test that called it, so the checks after the
  // call still run.
  void PlaceAndSave(const std::string& category, int number, float z = 0) {
    Pick(category, number);
    ASSERT_TRUE(TapSide(z)) << "the body takes no taps";
    editor->OnDecalSave();
    RunFrames(1);
  }

  // Destroyed objects stay in the tree for a while, so decals that are doomed, or whose direct
  // parent is, are left out. Inactive ones are counted, since a hidden decal is still on the car.
  std::vector<Ref<CarDecalPrefab>> OnCar() {
    std::vector<Ref<CarDecalPrefab>> out;
    for (const Ref<CarDecalPrefab>& p : car->Object().GetAllInChildren<CarDecalPrefab>(Inactive::Include)) {
      if (p && !p->Object().IsDoomed() && !(p->Object().Parent() && p->Object().Parent()->IsDoomed())) {
        out.push_back(p);
      }
    }
    return out;
  }

  // Skips rows that wait for their destruction and grid children that are no decal rows.
  std::vector<Ref<CarDecalUIInfo>> Rows() {
    std::vector<Ref<CarDecalUIInfo>> rows;
    for (const Ref<SceneObject>& child : list->decalGrid->Children()) {
      if (child && !child->IsDoomed()) {
        if (Ref<CarDecalUIInfo> row = child->Get<CarDecalUIInfo>()) rows.push_back(row);
      }
    }
    return rows;
  }

  // Gives an empty reference when no row has that name; the tests use the result directly, so the
  // name must be on the page.
  Ref<CarDecalUIInfo> RowOf(const std::string& fullName) {
    for (const Ref<CarDecalUIInfo>& row : Rows()) {
      if (row->FullName() == fullName) return row;
    }
    return {};
  }

  Ref<CarCustomizationMarketManager> market;
  Ref<CarDecalController> editor;
  Ref<CarDecalConfig> config;
  Ref<CarDecalUI> views;
  Ref<WorkShopDecalController> list;
  Ref<CarCustomization> car;
};

TEST(DecalPriceTable, HoldsEveryDecalOnceAtItsListedPrice) {
  // 363 is 189 + 140 + 34, the highest numbers of the three families that appear in the cases
  // below.
  const auto& table = WorkShopDecalPriceInfo::DecalPrice();
  EXPECT_EQ(table.size(), 363u);
  struct Case {
    const char* name;
    int price;
    bool gold;
  };
  const Case cases[] = {{"Goriller/1", 30000, true},   {"Goriller/106", 10000, true}, {"Goriller/105", 5500, false},
                        {"Goriller/107", 5500, false}, {"Goriller/179", 300, false},  {"Goriller/178", 350, true},
                        {"Goriller/181", 300, true},   {"Goriller/189", 300, true},   {"Siyah/1", 100, true},
                        {"Siyah/46", 15000, false},    {"Siyah/140", 300, true},      {"Text/28", 400, true},
                        {"Text/29", 200, true},        {"Text/34", 300, true},        {"Text/18", 15000, false}};
  for (const Case& c : cases) {
    ASSERT_TRUE(WorkShopDecalPriceInfo::Has(c.name)) << c.name;
    const DecalPriceInfo& row = WorkShopDecalPriceInfo::Of(c.name);
    EXPECT_EQ(row.decalPrice, c.price) << c.name;
    EXPECT_EQ(row.isGold, c.gold) << c.name;
    EXPECT_EQ(row.decalName, c.name);
  }
  // Counts the gold prices by family; the last slot takes whatever is neither Goriller nor Siyah.
  // The three counted there are Text/28, Text/29 and Text/34 from the cases above.
  int gold[3] = {};
  for (const auto& [name, row] : table) {
    EXPECT_FALSE(row.isZTClub) << name;
    if (row.isGold) ++gold[name.starts_with("Goriller") ? 0 : name.starts_with("Siyah") ? 1 : 2];
  }
  EXPECT_EQ(gold[0], 154);
  EXPECT_EQ(gold[1], 21);
  EXPECT_EQ(gold[2], 3);
  // Names must match exactly: a leading zero, another case, a trailing space or a number just
  // outside the range makes a stranger. Has answers false for these, while Of throws.
  for (const char* stranger : {"Goriller/0", "Goriller/190", "goriller/1", "Goriller/01", "Goriller1", "Text/1 ", "",
                               "../Goriller/1", "Siyah/141"}) {
    EXPECT_FALSE(WorkShopDecalPriceInfo::Has(stranger)) << stranger;
  }
  EXPECT_THROW(WorkShopDecalPriceInfo::Of("Text/35"), std::out_of_range);
}

TEST_F(DecalWorkshopTest, APlacedDecalIsSavedIntoTheCartAndBoughtOnce) {
  Pick("Goriller/", 29);
  ASSERT_TRUE(TapSide());
  ASSERT_EQ(OnCar().size(), 1u);
  // Further taps after a placement place nothing until the next pick.
  TapSide(0.8f);
  EXPECT_EQ(OnCar().size(), 1u);
  editor->OnDecalSave();
  RunFrames(1);
  // Saving fills the cart's copy and adds one priced entry, but the database record still has no
  // list until the purchase goes through.
  EXPECT_EQ(Names(market->buyedCarProperty.carCurrentSticker), std::vector<std::string>{"Goriller/29"});
  ASSERT_EQ(market->cartInfos.size(), 1u);
  EXPECT_EQ(market->priceCash, 10000);
  EXPECT_EQ(Rows().size(), 1u);
  EXPECT_FALSE(Stored().carCurrentSticker);

  ASSERT_TRUE(market->Purchase());
  RunFrames(1);
  // 100000 less the cart's 10000.
  EXPECT_EQ(Database::Instance().Cash(), 90000);
  EXPECT_EQ(Names(Stored().carCurrentSticker), std::vector<std::string>{"Goriller/29"});
  // The car draws its record anew: one decal, where it was placed, not one over the other.
  const std::vector<Ref<CarDecalPrefab>> drawn = OnCar();
  ASSERT_EQ(drawn.size(), 1u);
  // Compares the drawn position with the stored one, so a purchase that saved the decal but redrew
  // it elsewhere would show up here.
  EXPECT_NEAR(drawn[0]->Object().LocalPosition().x, Stored().carCurrentSticker->at(0).decalPos.x, 1e-4f);
  EXPECT_GT(drawn[0]->Object().Position().x, 0.5f);  // on the right side of the body
  EXPECT_EQ(editor->buyedDecalCount, 1);
}

TEST_F(DecalWorkshopTest, LeavingWithoutBuyingTakesPlacedDecalsOff) {
  // One decal is saved into the cart and the other is only placed, because emptying the cart has
  // to take off both kinds.
  PlaceAndSave("Siyah/", 3);
  Pick("Text/", 1);
  TapSide(0.6f);  // placed, never saved
  ASSERT_EQ(OnCar().size(), 2u);
  market->RemoveAllCart();
  RunFrames(1);
  EXPECT_TRUE(OnCar().empty());
  EXPECT_TRUE(market->cartInfos.empty());
  EXPECT_EQ(editor->DecalCountController(), 0);
  EXPECT_FALSE(Stored().carCurrentSticker);
  // A later purchase of something else carries no decal along.
  market->AddCart("CarCamber");
  ASSERT_TRUE(market->Purchase());
  EXPECT_TRUE(Names(Stored().carCurrentSticker).empty());
}

TEST_F(DecalWorkshopTest, RemovingStoredDecalsKeepsRecordsRowsAndProjectorsInStep) {
  Store({Sticker("Goriller/29", {0.9f, 0.7f, 0.8f}), Sticker("Siyah/3", {0.9f, 0.7f, 0}),
         Sticker("Text/1", {0.9f, 0.7f, -0.8f})});
  Show();
  ASSERT_EQ(OnCar().size(), 3u);
  ASSERT_EQ(Rows().size(), 3u);
  // Removing the first decal shifts the others down: Siyah/3 goes from place 1 to 0 and Text/1
  // from 2 to 1. The second removal then works only if rows and projectors have taken over the new
  // places; with the old place 2 it would point past the end of a list of two.
  RowOf("Goriller/29")->RemoveDecal();
  RunFrames(1);
  RowOf("Text/1")->RemoveDecal();
  RunFrames(1);
  const std::vector<std::string> left = {"Siyah/3"};
  EXPECT_EQ(Names(Stored().carCurrentSticker), left);
  EXPECT_EQ(Names(car->currentCarProperty.carCurrentSticker), left);
  EXPECT_EQ(Names(market->buyedCarProperty.carCurrentSticker), left);
  const std::vector<Ref<CarDecalPrefab>> drawn = OnCar();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0]->decalTextureName, "Siyah/3");
  // decalCount is the decal's place in the list, so the sole survivor must be at 0 both on the car
  // and in its row.
  EXPECT_EQ(drawn[0]->decalCount, 0);
  ASSERT_EQ(Rows().size(), 1u);
  EXPECT_EQ(Rows()[0]->decalCount, 0);
  EXPECT_EQ(editor->buyedDecalCount, 1);
  // A decal placed now takes the next place and is bought as itself.
  PlaceAndSave("Text/", 2);
  ASSERT_TRUE(market->Purchase());
  // The new decal is appended behind the one already owned and must not replace it.
  EXPECT_EQ(Names(Stored().carCurrentSticker), (std::vector<std::string>{"Siyah/3", "Text/2"}));
}

TEST_F(DecalWorkshopTest, AJustBoughtDecalCanBeRemovedFromTheStore) {
  PlaceAndSave("Siyah/", 3);
  ASSERT_TRUE(market->Purchase());
  RunFrames(1);
  list->BuyedEvent();  // without a trigger, rebuild as the page would
  RunFrames(1);
  list->CarDecalUI();
  ASSERT_EQ(Rows().size(), 1u);
  // The decal came in through the cart in the same session, so its new row has to lead to the
  // database record and not just to the cart.
  Rows()[0]->RemoveDecal();
  RunFrames(1);
  EXPECT_TRUE(Names(Stored().carCurrentSticker).empty());
  EXPECT_TRUE(OnCar().empty());
}

TEST_F(DecalWorkshopTest, TheCatalogueRefusesASeventhDecal) {
  std::vector<Decal> six;
  for (int i = 1; i <= 6; ++i) six.push_back(Sticker("Text/" + std::to_string(i)));
  Store(six);
  Show();
  Ref<CarDecalEvents> item = Pick("Goriller/", 29);
  // CheckLimit answers true while there is room, so false at six means that a seventh is refused.
  EXPECT_FALSE(item->CheckLimit());
  EXPECT_EQ(item->currentDecalCount, 6);
  // Empty entries left by removals do not count.
  market->buyedCarProperty.carCurrentSticker->at(2).decalName.clear();
  EXPECT_TRUE(item->CheckLimit());
}

TEST_F(DecalWorkshopTest, ACarDrawsOnlyNamedCatalogueDecalsAndNeverTwice) {
  // An aspect ratio of 0 has no usable shape; the projector is expected to show 1 instead.
  Decal flipped = Sticker("Text/3", {0.9f, 0.7f, -0.5f});
  flipped.aspectRatio = 0;
  Decal tinted = Sticker("Siyah/5", {0.9f, 0.7f, 0.5f});
  tinted.decalColor = {0.2f, 0.4f, 0.6f};
  // Carries the same colour as the Siyah sticker, yet has to be drawn white: a stored tint does
  // not apply to this family.
  Decal plain = Sticker("Goriller/7", {0.9f, 0.5f, 0});
  plain.decalColor = {0.2f, 0.4f, 0.6f};
  // Of the six entries the first three are passed over: a path, an empty name and a number outside
  // the catalogue. The other three keep their places 3, 4 and 5, which is why Siyah/5 is expected
  // at 4 and not at 1.
  car->currentCarProperty.carCurrentSticker =
      std::vector<Decal>{Sticker("../../secrets"), Sticker(""), Sticker("Goriller/999"), flipped, tinted, plain};
  // Loading twice in a row, with no frame between, must replace the first drawing and not lay a
  // second one over it.
  car->LoadInfo();
  car->LoadInfo();
  RunFrames(1);
  const std::vector<Ref<CarDecalPrefab>> drawn = OnCar();
  ASSERT_EQ(drawn.size(), 3u);
  for (const Ref<CarDecalPrefab>& decal : drawn) {
    Ref<Projector> projector = decal->DecalProjector();
    ASSERT_TRUE(projector && projector->material);
    EXPECT_TRUE(projector->material->GetTexture("_ShadowTex")) << decal->decalTextureName;
    const Color tint = projector->material->GetColor("_Color");
    if (decal->decalTextureName == "Siyah/5") {
      EXPECT_EQ(decal->decalCount, 4);  // indices stay list positions
      EXPECT_NEAR(tint.b, 0.6f, 1e-5f);
      EXPECT_EQ(tint.a, 1.0f);
    } else {
      EXPECT_EQ(tint, colors::kWhite) << decal->decalTextureName;
    }
    if (decal->decalTextureName == "Text/3") {
      EXPECT_EQ(projector->aspectRatio, 1.0f);
    }
  }
}

TEST_F(DecalWorkshopTest, AMouseDragsAndItsWheelResizesWithinBounds) {
  Pick("Goriller/", 29);
  ASSERT_TRUE(TapSide());
  Ref<SceneObject> decal = editor->decal;
  ASSERT_TRUE(decal);
  const Vec3 before = decal->LocalPosition();
  editor->OnPointerDown();  // the finger is on the drag panel
  Input::FeedFingerDown(0, {900, 400});
  RunFrames(1);
  // Ten moves of 10 by 4 pixels, of which nine count. At 0.001 units a pixel that is 90 pixels for
  // 0.09 along z and 36 pixels for 0.036 up, the figures expected below. The x coordinate, the
  // depth on this side, has to stay.
  for (int i = 1; i <= 10; ++i) {
    Input::FeedFingerMove(0, {900 + 10.0f * i, 400 + 4.0f * i});
    RunFrames(1);
  }
  Input::FeedFingerUp(0, {1000, 440});
  RunFrames(1);
  editor->OnPointerUp();
  const Vec3 after = decal->LocalPosition();
  // From the right, the screen's right is the car's front; the first moving frame only marks the start.
  EXPECT_NEAR(after.z - before.z, 0.09f, 0.02f);
  EXPECT_NEAR(after.y - before.y, 0.036f, 0.01f);
  EXPECT_NEAR(after.x, before.x, 1e-4f);

  Ref<Projector> projector = decal->Get<CarDecalPrefab>()->DecalProjector();
  const float start = projector->orthographicSize;
  // Puts the pointer where the right-button drag further down also begins.
  Input::FeedPointerMove({900, 400});
  Input::FeedWheel(3);
  RunFrames(30);
  EXPECT_GT(projector->orthographicSize, start);
  // The editor's record must follow the projector, since the record is what gets saved.
  EXPECT_NEAR(editor->decalList.back().decalSize, projector->orthographicSize, 1e-5f);
  // Far more wheel turns than needed, so that the size runs into its lower bound and stops there.
  for (int i = 0; i < 40; ++i) {
    Input::FeedWheel(-5);
    RunFrames(4);
  }
  EXPECT_GE(projector->orthographicSize, CarDecalZoomAndRotate::kMinSize);
  EXPECT_LT(projector->orthographicSize, start);

  EXPECT_GE(projector->orthographicSize, PCCarDecalZoomAndRotate::kMinSize) << "the mouse's own floor";

  // The right button drags the decal across its own face, whichever view shows it.
  const Vec3 held = decal->LocalPosition();
  // Taken before the drag, from the decal's own rotation, because the movement is measured along
  // the decal's face and not along a world axis.
  const Vec3 across = decal->LocalRotation() * kRight;
  Input::FeedSecondary(true);
  // Ten moves of 20 pixels make 200 pixels, about 0.2 units at the same 0.001 a pixel. The
  // tolerance of 0.03 leaves room for a first step of 0.02 that may not count.
  for (int i = 1; i <= 10; ++i) {
    Input::FeedPointerMove({900 + 20.0f * i, 400});
    RunFrames(1);
  }
  Input::FeedSecondary(false);
  RunFrames(1);
  const Vec3 moved = decal->LocalPosition() - held;
  EXPECT_NEAR(glm::dot(moved, across), 0.2f, 0.03f);
  EXPECT_NEAR(glm::dot(moved, decal->LocalRotation() * kForward), 0, 1e-4f) << "the depth stays";
  EXPECT_NEAR(editor->decalList.back().decalPos.z, decal->LocalPosition().z, 1e-4f);

  // The turn goes into the z angle, about the decal's own viewing axis, and must be there both on
  // the object and in the saved record.
  config->RotateAmount(45);
  EXPECT_NEAR(decal->LocalEulerAngles().z, 45, 0.01f);
  editor->OnDecalSave();
  EXPECT_NEAR(market->buyedCarProperty.carCurrentSticker->back().decalRot.z, 45, 0.01f);
}

TEST_F(DecalWorkshopTest, ATintableStickerOpensTheColourPanelAndTakesItsColour) {
  SceneObject& panel = SceneObject::Create("ColourPanel");
  DecalColorPickManager& colours = panel.Add<DecalColorPickManager>();
  SceneObject& box = panel.AddChild("Box");
  // The manager sits on the outer object and the picker on the box inside it, so the manager stays
  // active while the box is shown and hidden. The picker and its main part refer to each other and
  // are both wired before the box is switched off.
  colours.decalColorPickPanel = box;
  DecalColorPickController& picker = box.Add<DecalColorPickController>();
  DecalColorPickMain& main = box.Add<DecalColorPickMain>();
  main.picker = picker;
  main.manager = colours;
  picker.mainPick = main;
  box.SetActive(false);
  editor->decalColorManager = colours;
  RunFrames(1);

  Pick("Siyah/", 3);
  ASSERT_TRUE(TapSide());
  EXPECT_TRUE(box.ActiveSelf());
  RunFrames(2);  // the binding waits a frame
  // The picker's alpha must not reach the decal: the material is expected to keep 1.
  picker.alpha = 0.3f;
  // Hue and saturation are fractions here. A hue of 0.5 is 180 degrees, cyan, and at half
  // saturation and full value red rises to 1 - 0.5 = 0.5 while green and blue stay at 1.
  picker.SetS(0.5f);
  picker.SetH(0.5f);
  const Color shown = editor->decal->Get<CarDecalPrefab>()->DecalProjector()->material->GetColor("_Color");
  EXPECT_EQ(shown.a, 1.0f);
  EXPECT_NEAR(shown.r, 0.5f, 1e-3f);
  EXPECT_NEAR(shown.g, 1.0f, 1e-3f);
  EXPECT_NEAR(editor->decalList.back().decalColor.b, 1.0f, 1e-3f);
  // Saving stores the chosen colour and closes the panel.
  editor->OnDecalSave();
  EXPECT_FALSE(box.ActiveSelf());
  EXPECT_NEAR(market->buyedCarProperty.carCurrentSticker->back().decalColor.r, 0.5f, 1e-3f);
  // A sticker of another family closes it again.
  Pick("Goriller/", 29);
  TapSide(0.8f);
  EXPECT_FALSE(box.ActiveSelf());
}

TEST(DecalViews, StepRoundAndTurnsFollowTheFingers) {
  // The arguments are both fingers before, then both after. Unmoved fingers give no turn, and a
  // quarter turn gives 90 degrees times the factor pi / 2, about 141.4.
  EXPECT_FLOAT_EQ(CarDecalZoomAndRotate::TurnAngleDelta({0, 0}, {10, 0}, {0, 0}, {10, 0}), 0);
  EXPECT_NEAR(CarDecalZoomAndRotate::TurnAngleDelta({0, 0}, {10, 0}, {0, 0}, {0, 10}), 90 * kPi / 2, 1e-3f);
  // Crosses the line where the angle jumps from 180 to -180. Each end is 5.71 degrees off that
  // line, so the turn must read as 11.42 and not as nearly a full circle the other way.
  EXPECT_NEAR(CarDecalZoomAndRotate::TurnAngleDelta({0, 0}, {-10, 1}, {0, 0}, {-10, -1}), 11.42f * kPi / 2, 0.05f);
}

}  // namespace
}  // namespace zt

namespace zt {
namespace {

/// The catalogue readies its pass stickers: covered and locked until the pass has given them; one already given
/// opens at once. Ordinary stickers are left as they are.
TEST_F(DecalWorkshopTest, PassStickersStayCoveredAndLockedUntilGiven) {
  SceneObject& catalogue = SceneObject::Create("Catalogue");
  // Builds one catalogue entry. The cover starts inactive and, for a pass sticker, is added before
  // the pass button, so finding it shown and last afterwards means that it was switched on and
  // moved to the end.
  const auto item = [&](const char* number, bool pass) {
    SceneObject& object = catalogue.AddChild(std::string("Decal") + number);
    object.AddChild("Picture");
    object.AddChild("Disabled").SetActive(false);
    CarDecalEvents& events = object.Add<CarDecalEvents>();
    events.decalCategoryName = "Goriller/";
    events.decalDefaultName = number;
    events.decalIsPass = pass;
    events.button = object.Add<Button>();
    if (pass) events.passButton = object.AddChild("Pass").Add<Button>();
    return Ref<CarDecalEvents>(events);
  };
  const Ref<CarDecalEvents> plain = item("4", false), locked = item("5", true), given = item("6", true);
  // The gift is made before the script is added, so the script meets a sticker that the pass has
  // already given.
  WorkshopItemGifter::GiftItem(WorkshopItemType::Decal, "Goriller/6");
  DecalEditorChangesScript& script = catalogue.Add<DecalEditorChangesScript>();
  RunFrames(1);
  // Both pass stickers are collected, the given one too; being given changes how it looks, not
  // whether it is listed.
  EXPECT_EQ(script.passDecals.size(), 2u);
  EXPECT_EQ(locked->disabledImage->Name(), "Disabled");
  EXPECT_TRUE(locked->disabledImage->ActiveSelf());
  EXPECT_FALSE(locked->button->interactable);
  EXPECT_TRUE(locked->passButton->Object().ActiveSelf());
  EXPECT_EQ(locked->Object().Children().back(), locked->disabledImage) << "the cover lies on top";
  EXPECT_TRUE(given->button->interactable);
  EXPECT_FALSE(given->disabledImage->ActiveSelf());
  EXPECT_FALSE(given->passButton->Object().ActiveSelf());
  EXPECT_TRUE(plain->button->interactable);
  EXPECT_FALSE(plain->disabledImage->ActiveSelf());
}

}  // namespace
}  // namespace zt
