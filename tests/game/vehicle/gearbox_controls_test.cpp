/*
 * Works the gear levers, cruise control, automatic reverse, dashboard buttons and display the way
 * a player would, then reads the result from the car, the shared settings and the widgets. The
 * fixture builds the dashboard before a test adds its car, and the tests then run frames so that
 * the components can find each other. Lever changes travel from the scrollbar through the gear
 * button to the car, and a change of direction takes effect after the car's shifting delay, so
 * tests that check it wait that long plus a margin.
 */
#include "game/vehicle/gearbox_controls.h"
#include <fmt/format.h>

#include "engine/base/color.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "game/data/database.h"
#include "game/vehicle/car_body_controller.h"
#include "game/vehicle/kvd_dashboard_inputs.h"
#include "game/vehicle/kvd_mobile_buttons.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "game/vehicle/kvd_settings.h"
#include "game/vehicle/kvd_ui_dashboard_button.h"
#include "game/vehicle/kvd_ui_dashboard_display.h"
#include "tests/game/vehicle/car_fixture.h"

namespace zt {
namespace {

using Kind = KVD_UIDashboardButton::ButtonType;

/// A car on flat ground, and a dashboard with the automatic lever, the manual lever and the switch between them.
class GearboxTest : public CarTest {
 protected:
  GearboxTest() {
    SceneObject::Create("Registry").Add<KVD_SceneManager>();
    AddGround();
    SceneObject& canvas = SceneObject::Create("Canvas");
    RectOf(canvas);
    trip = &canvas.Add<TripGear>();
    SceneObject& automatic = AddRectChild(canvas, "Automatic", {100, 270});
    automatic.Add<Image>();
    lever = &automatic.Add<Scrollbar>();
    lever->numberOfSteps = 3;
    gear = &automatic.Add<KVD_UIDashboardButton>();
    gear->_buttonType = Kind::Gear;
    SceneObject& manual = AddRectChild(canvas, "Manual", {100, 270});
    stick = &AddRectChild(manual, "Stick", {80, 80}).Add<ManuelGear>();
    // The dashboard starts in automatic, so the manual lever and, below, the switch back to
    // automatic are hidden.
    manual.SetActive(false);
    trip->OtoHand = automatic;
    trip->ManHand = manual;
    trip->otoGearScroll = *lever;
    trip->toman = AddRectChild(canvas, "ToManual");
    trip->toto = AddRectChild(canvas, "ToAutomatic");
    trip->toto->SetActive(false);
  }

  TripGear* trip = nullptr;
  Scrollbar* lever = nullptr;
  KVD_UIDashboardButton* gear = nullptr;
  ManuelGear* stick = nullptr;
};

TEST_F(GearboxTest, TheAutomaticLeverSelectsDriveNeutralAndReverse) {
  KVD_CarControllerV3& car = AddCar();
  RunFrames(2);
  struct Case {
    float value;
    bool neutral;
    int direction;
  };
  // Three stops snap the lever; the neutral stop sits at exactly 0.5.
  const Case cases[] = {{1, false, -1}, {0.5f, true, -1}, {0, false, 1}, {0.5f, true, 1}};
  // The order matters: neutral is entered once from reverse and once from drive, and `direction`
  // must keep its last value both times, -1 and then 1.
  for (const Case& c : cases) {
    lever->SetValue(c.value);
    RunSeconds(car.gearShiftingDelay + 0.1f);
    EXPECT_EQ(car.NGear, c.neutral) << c.value;
    EXPECT_EQ(car.direction, c.direction) << c.value;
    EXPECT_TRUE(car.SemiAutomaticGear);
  }
  // Without a steps count, 0.51 is already reverse.
  lever->numberOfSteps = 0;
  lever->SetValue(0.51f);
  EXPECT_EQ(gear->gearDir(), 2);
}

TEST_F(GearboxTest, TheManualLeverShiftsOneGearAndStopsAtTheEnds) {
  KVD_CarControllerV3& car = AddCar();
  RunFrames(2);
  lever->SetValue(0.5f);
  // The lever stands at 0.5, which is neutral, so the switch must leave the manual panel hidden.
  trip->toMan();
  EXPECT_FALSE(trip->ManHand->ActiveSelf()) << "refused in neutral";
  lever->SetValue(0);
  RunFrames();
  trip->toMan();
  ASSERT_TRUE(trip->ManHand->ActiveSelf());
  EXPECT_FALSE(KVD_Settings::Instance()->useAutomaticGear);

  // The gear is set by hand so that the lower end is tested from a known place.
  car.currentGear = 0;
  stick->Stroke(-ManuelGear::kStroke);
  EXPECT_EQ(car.currentGear, 0) << "no gear below the first";
  stick->Stroke(0);
  EXPECT_EQ(car.currentGear, 0) << "a stroke of nothing shifts nothing";
  // The loop makes `totalGears` + 1 strokes although `totalGears` - 1 reach the top. With five
  // gears that is six strokes for four shifts, and the last two must change nothing.
  for (int i = 1; i < car.totalGears + 2; ++i) stick->Stroke(80);  // far past the stroke's end: one gear each
  EXPECT_EQ(car.currentGear, car.totalGears - 1);
  stick->Stroke(-10);
  EXPECT_EQ(car.currentGear, car.totalGears - 2);
  // `difY` still holds the last stroke after the lever has returned to its resting height,
  // `tempY`.
  EXPECT_FLOAT_EQ(stick->difY, -10);
  EXPECT_FLOAT_EQ(RectOf(stick->Object()).AnchoredPosition().y, stick->tempY) << "it springs back";
}

TEST_F(GearboxTest, ManualIsRefusedOutOfDriveAndNitroTakesTheCarBackToAutomatic) {
  KVD_CarControllerV3& car = AddCar();
  RunFrames(2);
  lever->SetValue(1);
  RunFrames();
  trip->toMan();
  EXPECT_FALSE(trip->ManHand->ActiveSelf()) << "refused in reverse";
  lever->SetValue(0);
  // The car gets the full shifting delay to leave reverse before the switch is tried again.
  RunSeconds(car.gearShiftingDelay + 0.1f);
  trip->toMan();
  ASSERT_TRUE(trip->ManHand->ActiveSelf());

  car.tK = true;
  car.useNos = true;
  // A full supply keeps an empty one from deciding the outcome.
  car.nosAmount = car.maxNosSize;
  Drive(car, 1, 0, 0, 0.5f);
  // The shared setting and both panels have to change together, or the dashboard would show a
  // lever that does not match the gearbox.
  EXPECT_TRUE(KVD_Settings::Instance()->useAutomaticGear);
  EXPECT_TRUE(trip->OtoHand->ActiveSelf());
  EXPECT_FALSE(trip->ManHand->ActiveSelf());
}

TEST_F(GearboxTest, CruiseControlHoldsTheSpeedAndTheButtonKeepsItsAlpha) {
  KVD_CarControllerV3& car = AddCar();
  SceneObject& button = SceneObject::Create("Cruise");
  RectOf(button);
  Image& face = button.Add<Image>();
  // An alpha other than 1 reveals a recolouring that overwrites it: white turns green and back
  // while 0.4 stays.
  face.color = {1, 1, 1, 0.4f};
  CruiseController& cruise = button.Add<CruiseController>();
  cruise.ccImage = Ref<Widget>(&face);
  Drive(car, 1, 0, 0, 6);
  cruise.OpenCloseCruiseController();
  ASSERT_TRUE(car.cruiseControlEnabled);
  EXPECT_EQ(face.color, (Color{0, 1, 0, 0.4f}));
  const float held = car.cruiseControlDesiredSpeed;
  // With no throttle for six seconds the car would coast down, so a speed within 4 of the held one
  // comes from cruise control.
  Drive(car, 0, 0, 0, 6);
  EXPECT_NEAR(car.speed, held, 4);
  Drive(car, 0, 1, 0, 0.1f);
  EXPECT_FALSE(car.cruiseControlEnabled) << "the brake ends it";
  EXPECT_EQ(face.color, (Color{1, 1, 1, 0.4f}));
}

TEST_F(GearboxTest, AutomaticReverseHidesTheLeverAndIsKept) {
  KVD_CarControllerV3& car = AddCar();
  SceneObject& input = SceneObject::Create("Input");
  KVD_MobileButtons& buttons = input.Add<KVD_MobileButtons>();
  // The button is the whole automatic lever object, so hiding it takes the lever off the
  // dashboard.
  buttons.gearButton = trip->OtoHand;
  CarBodyController& body = car.Object().Require<CarBodyController>();
  body.rmb = buttons;
  SceneObject& options = SceneObject::Create("Options");
  AutoReverseController& option = options.Add<AutoReverseController>();
  option.enabled = options.AddChild("Enabled");
  option.disabled = options.AddChild("Disabled");
  RunFrames();
  // The argument runs opposite to the stored setting: false turns automatic reverse on, and true
  // turns it off. The `enabled` object also shows while the setting is off.
  option.SendCB(false);
  EXPECT_TRUE(Database::Instance().autoReverseEnabled());
  EXPECT_TRUE(body.autoReverseEnabled);
  EXPECT_FALSE(trip->OtoHand->ActiveSelf());
  EXPECT_FALSE(option.enabled->ActiveSelf());
  option.SendCB(true);
  EXPECT_FALSE(Database::Instance().autoReverseEnabled());
  EXPECT_TRUE(trip->OtoHand->ActiveSelf());
  EXPECT_TRUE(option.enabled->ActiveSelf());
}

TEST_F(GearboxTest, DashboardSwitchesCycleTheBeamsAndTheSignals) {
  KVD_CarControllerV3& car = AddCar();
  SceneObject& dash = SceneObject::Create("Dash");
  KVD_UIDashboardButton& lights = dash.Add<KVD_UIDashboardButton>();
  lights._buttonType = Kind::Headlights;
  std::vector<std::pair<bool, bool>> beams;
  for (int i = 0; i < 3; ++i) {
    lights.OnClicked();
    beams.push_back({car.lowBeamHeadLightsOn, car.highBeamHeadLightsOn});
  }
  // Three clicks make one full round: low beam, low and high together, then both off.
  EXPECT_EQ(beams, (std::vector<std::pair<bool, bool>>{{true, false}, {true, true}, {false, false}}));

  using I = KVD_CarControllerV3::IndicatorsOn;
  KVD_UIDashboardButton& left = dash.Add<KVD_UIDashboardButton>();
  left._buttonType = Kind::LeftIndicator;
  KVD_UIDashboardButton& right = dash.Add<KVD_UIDashboardButton>();
  right._buttonType = Kind::RightIndicator;
  KVD_UIDashboardButton& up = dash.Add<KVD_UIDashboardButton>();
  up._buttonType = Kind::GearUp;
  left.OnClicked();
  EXPECT_EQ(car.indicatorsOn, I::Left);
  EXPECT_EQ(car.direkSignal, 1);
  left.OnClicked();
  EXPECT_EQ(car.indicatorsOn, I::Off);
  // Left is lit again so that the right button has to replace a running signal, without a click to
  // switch it off first.
  left.OnClicked();
  right.OnClicked();
  EXPECT_EQ(car.indicatorsOn, I::Right);

  // Reverse is set directly, with gear index 0. Shifting up must change the direction and leave
  // the index at 0, since going on to 1 would skip first gear.
  car.direction = -1;
  car.currentGear = 0;
  up.OnClicked();
  RunSeconds(car.gearShiftingDelay + 0.1f);
  EXPECT_EQ(car.direction, 1) << "up from reverse is the first gear";
  EXPECT_EQ(car.currentGear, 0);
}

TEST_F(GearboxTest, TheDisplayNamesTheGearAndTheSpeedInTheChosenUnits) {
  KVD_CarControllerV3& car = AddCar();
  SceneObject& dash = SceneObject::Create("Dash");
  KVD_DashboardInputs& inputs = dash.Add<KVD_DashboardInputs>();
  KVD_UIDashboardDisplay& display = dash.Add<KVD_UIDashboardDisplay>();
  display.KMHLabel = AddRectChild(dash, "Speed").Add<Text>();
  display.GearLabel = AddRectChild(dash, "Gear").Add<Text>();
  Drive(car, 1, 0, 0, 4);
  RunSeconds(0.1f);
  ASSERT_FALSE(display.KMHLabel->text.empty()) << "the display refreshes by itself";
  // An explicit refresh makes the label and `inputs.KMH` belong to the same moment; the automatic
  // one may lag behind the moving car.
  display.Refresh();
  EXPECT_EQ(display.KMHLabel->text, fmt::format("{:.0f}", inputs.KMH));
  // `currentGear` counts from 0 and the label from 1, so index 2 reads "3".
  EXPECT_EQ(display.GearLabel->text, std::to_string(car.currentGear + 1));
  KVD_Settings::Instance()->units = KVD_Settings::Units::MPH;
  display.Refresh();
  // The factor 0.62 turns 100 into 62, and the unit goes on a second line; in km/h the label is
  // the bare number.
  EXPECT_EQ(display.KMHLabel->text, fmt::format("{:.0f}\nMPH", inputs.KMH * 0.62f));
  KVD_Settings::Instance()->units = KVD_Settings::Units::KMH;
  car.direction = -1;
  display.Refresh();
  EXPECT_EQ(display.GearLabel->text, "R");
  // The direction is still -1 here, so "P" also shows that neutral takes precedence over the "R"
  // of reverse.
  car.NGear = true;
  car.currentGear = 0;
  RunFrames();
  display.Refresh();
  EXPECT_EQ(display.GearLabel->text, "P");
}

// The recording label shows only while a drive is recorded (red) or played back (green), and is emptied otherwise.
TEST_F(GearboxTest, TheRecordingLabelFollowsTheRecordMode) {
  AddCar();
  SceneObject& dash = SceneObject::Create("Dash");
  dash.Add<KVD_DashboardInputs>();
  KVD_UIDashboardDisplay& display = dash.Add<KVD_UIDashboardDisplay>();
  display.recordingLabel = AddRectChild(dash, "Recording").Add<Text>();
  using Mode = KVD_SceneManager::RecordMode;
  const struct {
    Mode mode;
    bool shown;
    std::string text;
    Color color;
  } cases[] = {{Mode::Record, true, "Recording", {1, 0, 0, 1}},
               {Mode::Play, true, "Playing", {0, 1, 0, 1}},
               {Mode::Neutral, false, "", {0, 1, 0, 1}}};
  // Neutral comes last, so its empty text proves that "Playing" was cleared and not merely hidden.
  // The colour does not matter while the label is hidden, and is skipped then.
  for (const auto& c : cases) {
    KVD_SceneManager::Instance()->recordMode = c.mode;
    display.Refresh();
    EXPECT_EQ(display.recordingLabel->Object().ActiveSelf(), c.shown);
    EXPECT_EQ(display.recordingLabel->text, c.text);
    if (c.shown) {
      EXPECT_EQ(display.recordingLabel->color, c.color);
    }
  }
}

}  // namespace
}  // namespace zt
