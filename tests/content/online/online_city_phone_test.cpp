#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/widgets/button.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/widget_query.h"
#include "game/online/freeroam/drag_race_test.h"
#include "game/ui/photo/phone_controller.h"
#include "game/ui/photo/photo_mode.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class OnlineCityPhone : public ContentTest {
 protected:
  void SetUp() override { OpenOnlineCity(); }
  static Ref<Button> ButtonIn(const Ref<SceneObject>& holder, const char* name) {
    Ref<SceneObject> found = holder ? holder->FindDescendant(name) : Ref<SceneObject>();
    return found ? found->Get<Button>() : Ref<Button>();
  }
};

// The driving screen of the city room carries the phone: its GAME MODE is the room's menu, whose PHOTO MODE enters
// photo mode over the city as the phone's own button does; a drag race closes the phone when it places its racers.
TEST_F(OnlineCityPhone, ThePhoneOpensTheRoomMenuAndPhotoModeComesFromBoth) {
  Ref<PhoneController> phone = FindComponent<PhoneController>(Inactive::Include);
  Ref<PhotoModeController> photo = FindComponent<PhotoModeController>(Inactive::Include);
  const Ref<SceneObject> canvas = FindObject("/OnlineCanvas");
  ASSERT_TRUE(canvas);
  Ref<SceneObject> roomMenu = canvas->FindDescendant("RoomMenu");
  ASSERT_TRUE(phone && photo && roomMenu && phone->ModeButton && phone->carPhotoMode);
  // Its button stands free of the room's own buttons, which hold the right edge where it stands offline.
  const std::optional<WidgetInfo> button = WidgetQuery::Find("/DrivingCanvas/Phone/PhoneButton");
  ASSERT_TRUE(button);
  EXPECT_TRUE(WidgetQuery::HitsFirst(WidgetQuery::TapPoint(*button), *button->object)) << "covered";
  // Open, it lies over the room's buttons, which neither show through it nor take the taps meant for it.
  phone->Object().SetActive(true);
  RunFrames(1);
  const Rect body = phone->Object().Require<RectTransform>().ScreenRect();
  bool above = false;
  for (const WidgetInfo& shown : WidgetQuery::Visible()) {
    if (shown.object->IsWithin(phone->Object())) {
      above = true;
    } else if (above && shown.screenRect.Overlaps(body)) {
      ADD_FAILURE() << shown.path << " is drawn over the open phone";
    }
  }
  phone->Object().SetActive(false);

  phone->Object().SetActive(true);
  phone->ModeButton->Click();
  EXPECT_FALSE(phone->Object().ActiveSelf());
  EXPECT_TRUE(roomMenu->ActiveSelf());

  ButtonIn(roomMenu, "PhotoModeButton")->Click();
  EXPECT_FALSE(roomMenu->ActiveSelf());
  EXPECT_TRUE(photo->IsOn());
  EXPECT_FALSE(canvas->ActiveSelf()) << "the room's screens are out of the picture";
  photo->ChangeMode();
  EXPECT_FALSE(photo->IsOn());
  EXPECT_TRUE(canvas->ActiveSelf());

  phone->Object().SetActive(true);
  phone->carPhotoMode->Click();
  EXPECT_TRUE(photo->IsOn());
  photo->ChangeMode();

  Ref<DragRaceTest> race = FindComponent<DragRaceTest>(Inactive::Include);
  ASSERT_TRUE(race);
  EXPECT_NE(
      std::find(race->closePhoneObjects.begin(), race->closePhoneObjects.end(), Ref<SceneObject>(phone->Object())),
      race->closePhoneObjects.end());
  EXPECT_TRUE(race->phonoMiniObject);
}

// The room's menu was shorter than its seven rows: LEAVE CITY stood out of its foot, over the driving screen.
TEST_F(OnlineCityPhone, EveryRowOfTheRoomMenuLiesInsideItsPanel) {
  const Ref<SceneObject> canvas = FindObject("/OnlineCanvas");
  ASSERT_TRUE(canvas);
  Ref<SceneObject> roomMenu = canvas->FindDescendant("RoomMenu");
  ASSERT_TRUE(roomMenu);
  roomMenu->SetActive(true);
  RunFrames(2);
  const Rect panel = RectOf(*roomMenu->Find("Panel")).ScreenRect();
  int rows = 0;
  for (const Ref<SceneObject>& row : roomMenu->Find("Panel/Body")->Children()) {
    if (!row->ActiveSelf()) continue;
    const Rect place = RectOf(*row).ScreenRect();
    EXPECT_GE(place.y, panel.y - 0.5f) << row->Name() << " stands out of the panel's foot";
    EXPECT_LE(place.y + place.height, panel.y + panel.height + 0.5f) << row->Name();
    ++rows;
  }
  EXPECT_GE(rows, 7);
}

}  // namespace
}  // namespace zt
