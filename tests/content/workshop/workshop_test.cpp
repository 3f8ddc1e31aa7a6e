#include <cmath>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "game/customization/car_customization.h"
#include "game/customization/car_customization_material.h"
#include "game/customization/decals/car_decal_config.h"
#include "game/customization/decals/car_decal_controller.h"
#include "game/customization/decals/car_decal_events.h"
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


// In each of the four views a one-finger drag moves the sticker with the finger on the screen: right when the finger
// goes right, up when it goes up.
TEST_F(WorkshopScreenTest, AStickerFollowsTheFingerInEveryView) {
  Open();
  Ref<SceneObject> panel = FindObject("/MenuCanvas/Screens").Get()->FindDescendant("WorkshopPanel");
  ASSERT_TRUE(panel);
  Ref<Button> decals;
  for (const Ref<Text>& label : panel->GetAllInChildren<Text>(Inactive::Include)) {
    if (label->text == "DECALS") decals = label->Object().GetInParents<Button>();
  }
  ASSERT_TRUE(decals);
  decals->Click();
  RunSeconds(2);
  Ref<CarDecalController> editor = CarDecalController::Instance();
  ASSERT_TRUE(editor && editor->decalUI && Camera::Main());
  Ref<CarDecalEvents> sticker;
  for (const Ref<CarDecalEvents>& item : FindComponents<CarDecalEvents>(Inactive::Include)) {
    if (!sticker && item->decalCategoryName == "Goriller/" && item->button) sticker = item;
  }
  ASSERT_TRUE(sticker);
  sticker->button->Click();
  RunFrames(2);

  // A tap on the car's right side, where the first view looks, places the sticker.
  const Ref<Camera> camera = Camera::Main();
  const Vec3 side = GarageManager::Instance()->currentCar->Position() + Vec3(0, 0.7f, 0);
  const Vec2 tap = Vec2(camera->WorldToScreen(side));
  Input::FeedFingerDown(0, tap);
  RunFrames(1);
  Input::FeedFingerUp(0, tap);
  RunFrames(2);
  ASSERT_TRUE(editor->decal) << "the tap placed no sticker";
  const Ref<SceneObject> decal = editor->decal;

  const auto drag = [&](Vec2 step) {
    const Vec3 before = camera->WorldToScreen(decal->Position());
    editor->OnPointerDown();
    const Vec2 from = tap;
    Input::FeedFingerDown(0, from);
    RunFrames(1);
    for (int i = 1; i <= 8; ++i) {
      Input::FeedFingerMove(0, from + step * float(i));
      RunFrames(1);
    }
    Input::FeedFingerUp(0, from + step * 8.0f);
    RunFrames(1);
    editor->OnPointerUp();
    return Vec2(camera->WorldToScreen(decal->Position()) - before);
  };
  for (int view = 0; view < 4; ++view) {
    editor->decalUI->SetIter(view);
    editor->decalUI->Refresh();
    RunSeconds(2);
    const Vec2 across = drag({20, 0});
    EXPECT_GT(across.x, 3) << "view " << view << " moved it " << across.x << " px across";
    EXPECT_LT(std::abs(across.y), std::abs(across.x)) << "view " << view;
    const Vec2 up = drag({0, 20});
    EXPECT_GT(up.y, 3) << "view " << view << " moved it " << up.y << " px up";
  }
}

}  // namespace
}  // namespace zt
