/*
 * Checks how the level loader turns a chosen setting into render scale, view distance, headlight
 * mode, widget state and stored data. The fixture builds one loader with the widgets it writes to;
 * the tests call its setters and button handlers, then read back both the widgets and the
 * database. Besides the chosen value, the outcome depends on the static memory size, on oyunIciMi,
 * which separates a play scene from the menu, and on the stored mode name. The last two tests
 * leave the loader aside and cover the engine start hint and the speedometer's red zone.
 */
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/quality.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/dropdown.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "game/data/database.h"
#include "game/data/orvane_prefs.h"
#include "game/levels/level_components.h"
#include "game/levels/level_loader.h"
#include "game/vehicle/kvd_light.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

/// A play scene's level loader with its camera, quality and frame-rate dropdowns and sensor text.
class LevelSettingsTest : public EngineTest {
 protected:
  // No frame is run here, so a test can still store settings before the loader starts and call
  // RunFrames when it wants that start.
  LevelSettingsTest() {
    LevelLoader::systemMemoryMegabytes = 2048;
    loader->oyunIciMi = true;
    loader->PlayerCamera = root.AddChild("Camera").Add<Camera>();
    Dropdown& quality = root.AddChild("Quality").Add<Dropdown>();
    quality.AddOptions(std::vector<std::string>{"LOW", "MEDIUM", "HIGH", "ULTRA"});
    loader->qualityDd = quality;
    Dropdown& rate = root.AddChild("FrameRate").Add<Dropdown>();
    rate.AddOptions(std::vector<std::string>{"30 FPS", "60 FPS"});
    loader->fpsDd = rate;
    loader->parkSensonText = root.AddChild("Sensor").Add<Text>();
  }
  // The memory size is static and outlives the fixture, so it is put back to 0 for whatever runs
  // next.
  ~LevelSettingsTest() override { LevelLoader::systemMemoryMegabytes = 0; }

  // Members are initialised in declaration order: root must stay above loader, which is added to
  // it. Both exist before the constructor body uses them.
  SceneObject& root = SceneObject::Create("LevelServices");
  Ref<LevelLoader> loader = root.Add<LevelLoader>();
  Database& database = Database::Instance();
};

TEST_F(LevelSettingsTest, QualityLevelsSetScaleViewDistanceGradingAndDropdownEntry) {
  struct Case {
    int memory, quality;
    float scale, distance;
    int entry;
    bool ultra;
  };
  // Quality 3 has no dropdown entry of its own and shows entry 0; it follows a row that left entry
  // 1, so the 0 is really set. In the last row 1024 megabytes hold quality 5 down to the scale and
  // distance of quality 0, without ultra mode, while the dropdown still shows entry 3.
  const Case cases[] = {
      {2048, 0, 0.5f, 120, 0, false}, {2048, 2, 0.75f, 120, 1, false}, {2048, 3, 1, 200, 0, false},
      {2048, 4, 1, 200, 2, false},    {2048, 5, 1, 300, 3, true},      {1024, 5, 0.5f, 120, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "memory " << c.memory << " quality " << c.quality);
    LevelLoader::systemMemoryMegabytes = c.memory;
    // Cleared for each row, so the true left by quality 5 cannot carry over into the small-memory
    // row.
    loader->ultraMode = false;
    loader->SetQuality(c.quality);
    EXPECT_FLOAT_EQ(Quality::RenderScale(), c.scale);
    EXPECT_FLOAT_EQ(loader->PlayerCamera->farClip, c.distance);
    EXPECT_EQ(loader->qualityDd->Value(), c.entry);
    EXPECT_EQ(loader->ultraMode, c.ultra);
    EXPECT_EQ(database.QualityLevel(), c.quality) << "a small device still keeps the choice";
  }
}

TEST_F(LevelSettingsTest, ResolutionButtonsSetTheRenderScaleAndMarkTheChoiceOnlyOutsideAPlayScene) {
  std::vector<Ref<Image>> buttons;
  for (const char* name : {"Half", "ThreeQuarters", "Full"}) buttons.push_back(root.AddChild(name).Add<Image>());
  loader->CozunurlukButonlar = buttons;
  // Writes one character per button, x where its colour is the chosen one, so "-x-" means that
  // only the 0.75 button is marked.
  auto chosen = [&] {
    std::string marks;
    for (const Ref<Image>& button : buttons) marks += button->color == loader->SecilenKalite ? 'x' : '-';
    return marks;
  };
  struct Case {
    bool play;
    float scale;
    const char* marks;
  };
  // A scale of 0.6 belongs to no button, so it must also remove the mark that 0.5 left. In a play
  // scene the scale of 1 is applied without marking the full button.
  const Case cases[] = {{false, 0.75f, "-x-"}, {false, 0.5f, "x--"}, {false, 0.6f, "---"}, {true, 1, "---"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "scale " << c.scale << (c.play ? " in a level" : " in the menu"));
    loader->oyunIciMi = c.play;
    loader->SetResolutionScale(c.scale);
    EXPECT_FLOAT_EQ(Quality::RenderScale(), c.scale);
    EXPECT_EQ(chosen(), c.marks);
    EXPECT_FLOAT_EQ(buttons[1]->color.a, c.marks[1] == 'x' ? loader->SecilenKalite.a : 0.36f);
  }
  // A quality choice in a level sets its own scale, which the buttons follow.
  loader->oyunIciMi = false;
  // With oyunIciMi off the scale goes to 1, so the third button is the one marked.
  loader->SetQuality(3);
  EXPECT_EQ(chosen(), "--x");
}

TEST_F(LevelSettingsTest, TheQualityFitsTheCarsMainHeadlightOutsideTheOnlineDrives) {
  SceneObject& car = SceneObject::Create("Car");
  auto lamp = [&car](const char* name) {
    SceneObject& object = car.AddChild(name, Vec3(0.6f, 0.8f, 2.2f));
    Light& light = object.Add<Light>(LightKind::Spot);
    light.mode = LightMode::Vertex;  // What none of the quality's fittings leaves.
    object.Add<KVD_Light>();
    return Ref<Light>(light);
  };
  const Ref<Light> main = lamp("ReaLight"), side = lamp("HeadLightLeft");
  loader->activeCar = car;
  struct Case {
    const char* mode;
    int quality;
    LightMode fitted;
  };
  const Case cases[] = {
      {"offlineGameplay", 0, LightMode::Auto},
      {"OTD", 5, LightMode::Vertex},  // the online traffic drive's cars fit themselves
      {"offlineGameplay", 5, LightMode::Pixel},
  };
  for (const Case& c : cases) {
    // Put back before each row, so that Vertex afterwards means the lamp was left alone and not
    // that an earlier fitting survived.
    main->mode = LightMode::Vertex;
    OrvanePrefs::SetString("currentMode", c.mode);
    loader->SetQuality(c.quality);
    EXPECT_EQ(main->mode, c.fitted) << c.mode << " " << c.quality;
  }
  // After the table's two fittings the lamp stands 0.4 ahead of the 2.2 it was built at.
  EXPECT_FLOAT_EQ(main->Object().LocalPosition().z, 2.6f);
  // The fitted lamp no longer lights traffic cars, buildings or props, but must still light the
  // road.
  EXPECT_EQ(main->cullingMask & MaskOf(layer::kTrafficCars, layer::kBuildings, layer::kProps), LayerMask{0});
  EXPECT_NE(main->cullingMask & MaskOf(layer::kRoad), LayerMask{0});
  EXPECT_EQ(side->mode, LightMode::Vertex) << "only the main headlight is fitted";
  EXPECT_FLOAT_EQ(side->Object().LocalPosition().z, 2.2f);

  // The online traffic drive hands its car over itself.
  main->mode = LightMode::Vertex;
  OrvanePrefs::SetString("currentMode", "OTD");
  // Emptied first, so the car can only come from the argument of the next call.
  loader->activeCar = {};
  loader->KvdLightForOTD(car);
  // Quality 5 is still the last choice made, and gives Pixel here as it did in the table.
  EXPECT_EQ(main->mode, LightMode::Pixel);
  EXPECT_EQ(loader->activeCar, Ref<SceneObject>(car));
}

TEST_F(LevelSettingsTest, TheMenuDrawsFullAndFarWhateverTheQuality) {
  loader->oyunIciMi = false;
  // In a play scene the same quality gives a scale of 0.5 and a distance of 120.
  loader->SetQuality(0);
  EXPECT_FLOAT_EQ(Quality::RenderScale(), 1);
  EXPECT_FLOAT_EQ(loader->PlayerCamera->farClip, 300);
}

TEST_F(LevelSettingsTest, DropdownEntriesChooseTheirQualityAndFrameRate) {
  // Indexed by dropdown entry: entry 2 stores quality 4, since quality 3 cannot be picked from the
  // list.
  const int levels[] = {0, 2, 4, 5};
  for (int entry = 0; entry < 4; ++entry) {
    // Moves the entry without telling listeners, so the explicit handler call below does the work.
    loader->qualityDd->SetValueWithoutNotify(entry);
    loader->SetQualityInGameFromDropDown();
    EXPECT_EQ(database.QualityLevel(), levels[entry]);
    EXPECT_EQ(loader->qualityDd->Value(), entry) << "the shown entry comes back to the one chosen";
  }
  loader->fpsDd->SetValueWithoutNotify(1);
  loader->setFrameRateFromDropwdown();
  EXPECT_EQ(database.FrameRate(), 60);
  loader->SetFrameRate(30);
  EXPECT_EQ(loader->fpsDd->Value(), 0);
  EXPECT_EQ(database.FrameRate(), 30);
}

TEST_F(LevelSettingsTest, TheSmokeAndDriverTicksShowTheStoredSettingsAndTheirChanges) {
  database.SetUseSmokeEffect(false);
  database.SetUseDriver(true);
  loader->SmokeTick = root.AddChild("SmokeTick");
  loader->DriverTick = root.AddChild("DriverTick");
  // The settings are stored before this first frame, in which the loader brings both ticks into
  // line with them.
  RunFrames();
  EXPECT_FALSE(loader->SmokeTick->ActiveSelf());
  EXPECT_TRUE(loader->DriverTick->ActiveSelf());
  loader->ChangeSmokeState();
  loader->ChangeDriverState();
  EXPECT_TRUE(database.UseSmokeEffect());
  EXPECT_FALSE(database.UseDriver());
  EXPECT_TRUE(loader->SmokeTick->ActiveSelf());
  EXPECT_FALSE(loader->DriverTick->ActiveSelf());
}

TEST_F(LevelSettingsTest, StartShowsTheStoredSensorWithoutFlippingIt) {
  database.SetSensor(true);
  RunFrames();
  EXPECT_TRUE(database.Sensor());
  EXPECT_EQ(loader->parkSensonText->text, "ON");
  loader->SetParkSensor();
  EXPECT_FALSE(database.Sensor());
  EXPECT_EQ(loader->parkSensonText->text, "OFF");
}

TEST_F(LevelSettingsTest, UnknownThrottleStylesAreOnlyStoredAndMutingIsShown) {
  SceneObject& slider = root.AddChild("SliderGas");
  SceneObject& buttons = root.AddChild("ButtonGas");
  // The two controls start in opposite states, so switching to either style's usual pair or hiding
  // both would be noticed.
  buttons.SetActive(false);
  loader->KaydirmaliGaz = slider;
  loader->ButonluGaz = buttons;
  loader->GazTipi(2);
  EXPECT_EQ(database.GasType(), 2);
  EXPECT_TRUE(slider.ActiveSelf());
  EXPECT_FALSE(buttons.ActiveSelf());

  loader->SoundVal = root.AddChild("Sound").Add<Text>();
  // Gives ChangeMute a known state to flip, so one call ends muted whatever was stored.
  loader->Unmute();
  loader->ChangeMute();
  EXPECT_TRUE(database.Mute());
  EXPECT_EQ(loader->firstVolume, 0);
  EXPECT_EQ(loader->SoundVal->text, "OFF");
}

TEST_F(LevelSettingsTest, TheStartHintShowsOnlyWhenTheEngineStaysOff) {
  for (const bool started : {false, true}) {
    SceneObject& object = root.AddChild("Hint");
    StartEngineHint& hint = object.Add<StartEngineHint>();
    hint.hintObj = object.AddChild("Text");
    hint.hintObj->SetActive(false);
    // The hint gets 5.5 seconds in all, and in the second round the engine starts 2 seconds in,
    // before the text is due.
    RunSeconds(2);
    if (started) hint.EngineStarted();
    RunSeconds(3.5f);
    EXPECT_EQ(hint.hintObj->ActiveSelf(), !started);
  }
}

TEST_F(LevelSettingsTest, TheSpeedometerRedZoneFollowsTheNeedleOnlyAboveIdle) {
  SpeedometerUIChanges& meter = root.Add<SpeedometerUIChanges>();
  EXPECT_FLOAT_EQ(SpeedometerUIChanges::NeedleAngle(140), -220);
  EXPECT_FLOAT_EQ(SpeedometerUIChanges::NeedleAngle(-500), -140);
  EXPECT_LT(meter.limitDegreeToChange, 220) << "-220 degrees shows the full-speed marker";
  meter.engineRpm = 800;
  EXPECT_EQ(meter.RedZoneFill(-220), 0);
  meter.engineRpm = 3000;
  // At the same needle angle 800 rpm gives 0, while 3000 rpm gives about 0.685 - 0.100 = 0.585.
  EXPECT_NEAR(meter.RedZoneFill(-220), 185.0f / 270 - 110 * 9.08e-4f, 1e-5f);
}

}  // namespace
}  // namespace zt
