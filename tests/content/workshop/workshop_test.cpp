#include "engine/scene/scene.h"
#include "engine/scene/search.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "game/customization/car_customization.h"
#include "game/customization/car_customization_material.h"
#include "game/garage/garage_manager.h"
#include "game/workshop/car_customization_market_manager.h"
#include "game/workshop/finish_choosers.h"
#include "game/workshop/workshop_paint_ui_controller.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class WorkshopScreenTest : public ContentTest {
 protected:
  /// The menu with the workshop open on the car of the stand.
  void Open() {
    Scenes::Load("0-ASIL MENU");
    RunFrames(3);
    FindObject("/MenuCanvas/Home/SideButtons/WorkshopButton")->Require<Button>().Click();
    RunFrames(3);
  }
};

// What the panel says the car wears follows the car when a finish goes into the cart and when it comes out again.
TEST_F(WorkshopScreenTest, TheFinishShownFollowsTheCarWhenItsCartLineIsTakenOut) {
  Open();
  Ref<CarCustomizationMarketManager> market = CarCustomizationMarketManager::Instance();
  Ref<WorkShopPaintUIController> paint = FindComponent<WorkShopPaintUIController>(Inactive::Include);
  Ref<SpecificationsTexts> body;
  for (const Ref<SpecificationsTexts>& chooser : FindComponents<SpecificationsTexts>(Inactive::Include)) {
    if (chooser->type == SpesificationsType::Body) body = chooser;
  }
  ASSERT_TRUE(market && paint && paint->currentText && body && GarageManager::Instance());
  const Ref<Text> chosen = body->Object().Get<Text>();
  ASSERT_TRUE(chosen);
  // The finish panel of the paint page is open, as the player sees it.
  ASSERT_TRUE(paint->Object().ActiveInHierarchy());
  paint->OpenPaintPanel("Finish");
  RunSeconds(1);
  ASSERT_TRUE(chosen->Object().ActiveInHierarchy());
  Ref<CarCustomization> car = GarageManager::Instance()->currentCar->Get<CarCustomization>();
  ASSERT_TRUE(car && car->carMaterial);
  ASSERT_EQ(car->carMaterial->matIndex, 0);

  car->carMaterial->ChangeMaterialProp(static_cast<int>(Spesifications::Carbon));
  RunFrames();
  ASSERT_TRUE(market->FindCartByName("CoatColor"));
  EXPECT_EQ(paint->currentText->text, "CARBON");
  EXPECT_EQ(chosen->text, "CARBON");

  market->FindCartByName("CoatColor")->RemoveCart();
  RunFrames();
  EXPECT_EQ(car->carMaterial->matIndex, 0);
  EXPECT_EQ(paint->currentText->text, "NORMAL") << "the panel tells what the car wears";
  EXPECT_EQ(chosen->text, "NORMAL") << "the chooser starts from what the car wears";
}

}  // namespace
}  // namespace zt
