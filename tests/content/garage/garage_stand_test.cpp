/*
 * Drives the menu's garage with real content and checks what stands there: the paint of owned and
 * unowned cars, what a purchase stores, and how a truck's trailer comes and goes. Each test calls
 * Open first, which fills the `garage` and `lists` fields that the rest reads. ShowCar changes the
 * car on the stand, while ChangedCarPlatform and ModeControl move between garage, workshop and
 * menu. Each such step is followed by simulated frames or seconds, since its effects are checked
 * only after the scene has run on.
 */
#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/base/ordered_map.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/widgets/button.h"
#include "game/customization/car_customization.h"
#include "game/customization/car_customization_material.h"
#include "game/customization/car_customization_tools.h"
#include "game/customization/car_property.h"
#include "game/data/database.h"
#include "game/garage/car_ui.h"
#include "game/garage/garage_manager.h"
#include "game/vehicle/trailer_connect.h"
#include "game/workshop/atolye_cam_animations.h"
#include "game/workshop/workshop_color_slider_controller.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

/// The menu with its garage open, on the profile's current car.
class GarageStandTest : public ContentTest {
 protected:
  // Returns void because the ASSERT macros leave by a plain return. The owned cars and the current
  // one are stored before the scene loads, so the garage finds them when it starts. Only "m1" and
  // "truck" are owned, which makes "golf" a car for sale in the tests below.
  void Open(const std::string& current) {
    Database& database = Database::Instance();
    database.SetCars({"m1", "truck"});
    database.SetCurrentCar(current);
    Scenes::Load("0-ASIL MENU");
    RunFrames(3);
    FindObject("/MenuCanvas/Home/SideButtons/GarageButton")->Require<Button>().Click();
    RunSeconds(2);
    garage = GarageManager::Instance();
    ASSERT_TRUE(garage && garage->currentCar);
    lists = garage->carUIManager;
  }

  // Looks the car up anew on each call, so the answer follows ShowCar. The material is the first
  // one on the body's renderer.
  Asset<Material> BodyPaint() const {
    Ref<CarCustomization> paint = garage->currentCar->Get<CarCustomization>();
    return paint->carBodyColor->SharedMaterial(0);
  }

  // Fetched from the car on the stand at each call, so no test holds on to the coupling of a car
  // that has been replaced.
  Ref<TrailerConnect> Coupling() const { return garage->currentCar->Get<TrailerConnect>(); }

  Ref<GarageManager> garage;
  // Taken from the garage manager in Open; it switches between garage, workshop and menu.
  Ref<CarUI> lists;
};

TEST_F(GarageStandTest, ACarForSaleShinesAndAnOwnedOneKeepsItsOwnFinish) {
  Open("m1");
  const float ownedGloss = BodyPaint()->GetFloat("_Glossiness");
  // If the owned car had the showroom gloss already, its return at the end would prove nothing.
  EXPECT_NE(ownedGloss, 0.97f);
  garage->ShowCar("golf");
  RunSeconds(1);
  ASSERT_EQ(garage->currentCar->Name(), "golf");
  EXPECT_FLOAT_EQ(BodyPaint()->GetFloat("_Metallic"), 0.1f);
  EXPECT_FLOAT_EQ(BodyPaint()->GetFloat("_Glossiness"), 0.97f);
  garage->ShowCar("m1");
  RunSeconds(1);
  EXPECT_FLOAT_EQ(BodyPaint()->GetFloat("_Glossiness"), ownedGloss);
}

TEST_F(GarageStandTest, ABoughtCarKeepsItsShownPaintAndRimsAtHalfBrightness) {
  Open("m1");
  // The purchase below goes through the ordinary buttons, so the profile needs enough cash
  // beforehand.
  Database::Instance().SetCash(100'000);
  garage->ShowCar("golf");
  RunSeconds(1);
  // Both brightness values must start above one half; otherwise the stored 0.5 could not show that
  // the purchase brought them down.
  ASSERT_GT(garage->currentCar->Require<CarCustomization>().tempBodyV, 0.5f) << "a bright factory paint";
  ASSERT_GT(garage->currentCar->Require<CarCustomization>().tempJantV, 0.5f) << "and bright rims";
  FindObject("/MenuCanvas/Screens/Garage/Panels/CarInfo/Buttons/BuyButton")->Require<Button>().Click();
  FindObject("/MenuCanvas/Screens/CarPurchasePanel/Panel/Body/Answers/Yes")->Require<Button>().Click();
  RunFrames();
  const std::optional<std::vector<float>> paint = Database::Instance().CarCustomizationInfos().at("golf").carBodyColor;
  // The stored paint is five floats: red, green, blue, then two more values checked below. The
  // size is asserted first because at() throws on a short list.
  ASSERT_TRUE(paint && paint->size() == 5);
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_NEAR((Color{paint->at(0), paint->at(1), paint->at(2), 1}.ToHsv().v), 0.5f, 0.001f);
  EXPECT_EQ(paint->at(3), 1);
  EXPECT_EQ(paint->at(4), 0) << "the normal finish";
  const std::optional<std::vector<float>> rims = Database::Instance().CarCustomizationInfos().at("golf").carJantColor;
  ASSERT_TRUE(rims && rims->size() == 5);
  EXPECT_NEAR((Color{rims->at(0), rims->at(1), rims->at(2), 1}.ToHsv().v), 0.5f, 0.001f);
}

TEST_F(GarageStandTest, TheWorkshopsTrailerGoesWhenTheTruckLeavesIt) {
  Open("truck");
  // The workshop shows a trailer on the truck, whether bought or only tried.
  const auto enterWorkshop = [this] {
    // Platform 2 is the workshop, as the check of lastWorkshop confirms. EXPECT is used here since
    // ASSERT cannot stand in a lambda that returns a value.
    lists->ChangedCarPlatform(2);
    RunSeconds(2);
    EXPECT_TRUE(lists->lastWorkshop);
    Coupling()->ConnectTruckTrailder(2);
    return Coupling()->trailerObject;
  };

  // The workshop's way back leads to the garage, and the trailer goes.
  Ref<SceneObject> shown = enterWorkshop();
  // Without a trailer to begin with, the later check that `shown` is empty would pass for nothing.
  ASSERT_TRUE(shown);
  FindObject("/MenuCanvas/Screens/Workshop/BackButton")->Require<Button>().Click();
  RunSeconds(2);
  EXPECT_TRUE(lists->Object().ActiveInHierarchy());
  EXPECT_EQ(lists->carType, CarPlatformType::Garage);
  // The Ref tests false once its object is destroyed, so this proves that the trailer is gone and
  // not merely hidden.
  EXPECT_FALSE(shown);
  EXPECT_FALSE(lists->lastWorkshop);

  // To the menu: it goes, and the trailer the truck owns is coupled again.
  shown = enterWorkshop();
  // The owned trailer is set to 1 while number 2 is on show, so the name "1" below can only come
  // from the owned one. It has to be set before ModeControl, which does the coupling.
  garage->currentCar->Require<CarCustomization>().currentCarProperty.currentTruckTrailer = 1;
  lists->ModeControl(CarPlatformType::Menu);
  RunFrames();
  EXPECT_FALSE(shown);
  EXPECT_FALSE(lists->lastWorkshop);
  ASSERT_TRUE(Coupling()->trailerObject);
  EXPECT_EQ(Coupling()->TTName, "1");

  // Another car in the workshop leaves nothing to take away.
  Database::Instance().SetCurrentCar("m1");
  // With "m1" current there is no truck to remember, so lastWorkshop stays empty even inside the
  // workshop.
  lists->ChangedCarPlatform(2);
  RunSeconds(2);
  EXPECT_FALSE(lists->lastWorkshop);
}

TEST_F(GarageStandTest, TheWorkshopShowsTheTrailerSmallOnItsStandPaintedAsTheSpoiler) {
  Open("truck");
  lists->ChangedCarPlatform(2);
  RunSeconds(2);
  CarCustomization& truck = garage->currentCar->Require<CarCustomization>();
  // Blue in the five-float paint layout. It is stored before the trailer is made, so the trailer's
  // first colour can be checked against it.
  truck.currentCarProperty.carSpoilerColor = std::vector<float>{0, 0, 1, 1, 0};
  Coupling()->ConnectTruckTrailder(0);
  Ref<SceneObject> shown = Coupling()->trailerObject;
  ASSERT_TRUE(shown);
  ASSERT_TRUE(garage->workshopTarget);
  EXPECT_LT(Distance(shown->Position(), garage->workshopTarget->Position()), 0.01f);
  EXPECT_EQ(shown->LocalScale(), Vec3(0.65f));
  // A kinematic body is not moved by forces or gravity, which keeps the trailer where the stand
  // puts it.
  EXPECT_TRUE(shown->Require<Rigidbody>().IsKinematic());
  // Five more seconds give any late coupling or physics the time to pull the trailer off its
  // stand.
  RunSeconds(5);
  EXPECT_LT(Distance(shown->Position(), garage->workshopTarget->Position()), 0.01f) << "nothing couples it";

  // The trailer wears the spoiler's paint: the stored one, then the one picked, then the stored one again.
  KVD_TruckTrailer& trailer = shown->Require<KVD_TruckTrailer>();
  ASSERT_TRUE(trailer.ColorObject);
  // The colour tools treat the trailer's painted part as the current spoiler, which is why the
  // spoiler calls below recolour it.
  EXPECT_EQ(garage->currentCar->Require<CarCustomizationTools>().currentSpoilerObject, trailer.ColorObject);
  // Reads the material afresh at each call, so a swapped material is seen as well as a changed
  // colour.
  const auto paint = [&] { return trailer.ColorObject->GetInChildren<Renderer>()->SharedMaterial(0)->GetColor("_Color"); };
  EXPECT_EQ(paint(), Color(0, 0, 1, 1));
  // Picking a colour changes only what is shown: the stored blue is untouched, and
  // Default_SpoilerColor can bring it back.
  truck.carMaterial->ChangeSpoilerColor(Color(1, 0, 0, 1));
  EXPECT_EQ(paint(), Color(1, 0, 0, 1));
  truck.carMaterial->Default_SpoilerColor();
  EXPECT_EQ(paint(), Color(0, 0, 1, 1));

  // Out of the workshop the truck's own trailer stands behind it again, full size.
  truck.currentCarProperty.currentTruckTrailer = 0;
  FindObject("/MenuCanvas/Screens/Workshop/BackButton")->Require<Button>().Click();
  RunSeconds(2);
  // The workshop's small trailer is destroyed on the way out, even though the truck's own trailer
  // has the same number, 0.
  EXPECT_FALSE(shown);
}

TEST_F(GarageStandTest, ATruckOnShowStaysOnItsStandWithItsTrailer) {
  Open("truck");
  // Measured before the trailer is coupled, so any pull from it counts as movement.
  const Vec3 stand = garage->currentCar->Position();
  Coupling()->ConnectTruckTrailder(1);
  // Long enough for a coupled trailer to drag the truck away if the truck were not kinematic.
  RunSeconds(6);
  EXPECT_TRUE(garage->currentCar->Require<Rigidbody>().IsKinematic());
  EXPECT_LT(Distance(garage->currentCar->Position(), stand), 0.01f);
  ASSERT_TRUE(Coupling()->trailerObject);
  // A loose bound: it catches a trailer left at the scene's origin or flung away, without fixing
  // its exact place.
  EXPECT_LT(Distance(Coupling()->trailerObject->Position(), stand), 15) << "the trailer stands behind the truck";
}

// The truck's trailer stands beside it in the workshop: its paint category keeps the view that shows the trailer,
// where a spoiler's category turns the camera to the car's tail.
TEST_F(GarageStandTest, TheTrailersPaintCategoryKeepsTheTrailerInView) {
  Open("truck");
  lists->ChangedCarPlatform(2);
  RunSeconds(2);
  Coupling()->ConnectTruckTrailder(0);
  RunSeconds(1);
  // Inactive::Include finds the components even when their objects are hidden at this moment.
  Ref<WorkShopColorSliderController> colours = FindComponent<WorkShopColorSliderController>(Inactive::Include);
  Ref<AtolyeCamAnimations> camera = FindComponent<AtolyeCamAnimations>(Inactive::Include);
  ASSERT_TRUE(colours && camera);
  while (colours->currentIndex != 3) colours->ChangeControllerButton(1);
  // Index 3 is the category under test here, reached by stepping one at a time as the button does.
  EXPECT_EQ(camera->currentCameraType, WorkShopCameraType::Paint);
  // One step further the camera has to leave the paint view, which shows that the view follows the
  // category and is not simply stuck.
  colours->ChangeControllerButton(1);
  EXPECT_NE(camera->currentCameraType, WorkShopCameraType::Paint);
}

}  // namespace
}  // namespace zt
