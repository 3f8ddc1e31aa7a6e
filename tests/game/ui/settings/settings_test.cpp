/*
 * Checks that the settings panels and quick steppers turn a button press into the right stored
 * value, caption and engine state. Panels are built by hand with labels and step tables, then
 * driven through their public methods, and the results are read back from the shared Database,
 * Quality, AudioListener and Prefs. Because a panel reads the stored values when it starts, a test
 * stores its values first and then calls StartControl or runs frames.
 */
#include "engine/audio/audio_source.h"
#include "engine/prefs/prefs.h"
#include "engine/render/quality.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text.h"
#include "game/data/database.h"
#include "game/levels/level_loader.h"
#include "game/ui/settings/menu_options_graphics.h"
#include "game/ui/settings/menu_options_sound.h"
#include "game/ui/settings/mode_changer_ui.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class SettingsTest : public EngineTest {
 protected:
  // Each call adds a new child under root, so the labels live as long as the settings object and
  // the panels can hold plain references to them.
  Ref<Text> Label(std::string text = {}) {
    Text& label = root.AddChild("Label").Add<Text>();
    label.text = std::move(text);
    return label;
  }

  SceneObject& root = SceneObject::Create("Settings");
  Database& database = Database::Instance();
};

/// A graphics panel with the steps the game uses: scale 0.5/0.75/1, quality 0/2/4/5, rate 30/60.
class GraphicsTest : public SettingsTest {
 protected:
  GraphicsTest() : graphics(root.Add<MenuOptionsGraphics>()) {
    const char* scales[] = {"50%", "75%", "100%"};
    const float scaleSteps[] = {0.5f, 0.75f, 1};
    // Each entry pairs a position with its stored value and caption. The steppers move by
    // position, while the value is what reaches the database.
    for (int i = 0; i < 3; ++i) graphics.resolutionInfo.push_back({i, {scaleSteps[i], Label(scales[i])}});
    const char* qualities[] = {"LOW", "MEDIUM", "HIGH", "ULTRA"};
    const float qualitySteps[] = {0, 2, 4, 5};
    for (int i = 0; i < 4; ++i) graphics.graphicsInfo.push_back({i, {qualitySteps[i], Label(qualities[i])}});
    // 59.9 rather than 60 makes the conversion to a whole rate visible: cutting gives 59, rounding
    // would give 60.
    graphics.fpsInfo = {{0, {30, Label("30")}}, {1, {59.9f, Label("59.9")}}};
    graphics.currentQualityLevelText = Label();
    graphics.currentResolutionLevelText = Label();
    graphics.currentFPSText = Label();
    // The handlers only count, which lets a test tell one store from two and show that merely
    // opening the panel raises nothing.
    MenuOptionsGraphics::QualityChanged.Add(this, [this] { ++qualityEvents; });
    MenuOptionsGraphics::ResolutionChanged.Add(this, [this] { ++resolutionEvents; });
  }

  MenuOptionsGraphics& graphics;
  int qualityEvents = 0;
  int resolutionEvents = 0;
};

TEST_F(GraphicsTest, AStoredLevelWithoutAStepShowsTheFirstAndStoresNothing) {
  // Level 3 lies between the steps 2 and 4. The panel falls back to the first caption for display
  // but must leave the player's stored 3 alone.
  database.SetQualityLevel(3);
  graphics.StartControl();
  EXPECT_EQ(graphics.currentQualityLevelText->text, "LOW");
  EXPECT_EQ(database.QualityLevel(), 3);
  EXPECT_EQ(qualityEvents, 0);
}

TEST_F(GraphicsTest, SteppersWrapAroundAndStoreTheirStepOnce) {
  database.SetQualityLevel(5);
  graphics.StartControl();
  EXPECT_EQ(graphics.currentQualityLevelText->text, "ULTRA");
  // Level 5 sits at position 3 of 4, so one step forward wraps to position 0, which is LOW and
  // level 0. The step back below wraps to position 3 and stores 5 again, making two events for two
  // presses.
  graphics.ChangeQualityButton(1);
  EXPECT_EQ(graphics.currentQualityLevelText->text, "LOW");
  EXPECT_EQ(database.QualityLevel(), 0);
  EXPECT_EQ(Quality::Level(), 0) << "the engine follows at once";
  graphics.ChangeQualityButton(-1);
  EXPECT_EQ(database.QualityLevel(), 5);
  EXPECT_EQ(qualityEvents, 2);

  graphics.ChangeFPSButton(1);
  EXPECT_EQ(database.FrameRate(), 59) << "the rate is truncated";
  // With nothing chosen the panel stands on the last of 0.5, 0.75 and 1, so one step down lands on
  // 0.75.
  graphics.ChangeResolutionButton(-1);
  EXPECT_FLOAT_EQ(database.ResollutionLevel(), 0.75f) << "an unchosen scale counts as full, one step below is 75%";
  EXPECT_EQ(resolutionEvents, 1);
}

TEST_F(SettingsTest, QuickSteppersMapTheirCaptionsToTheFixedLevels) {
  struct Case {
    SettingsType type;
    std::vector<std::string> captions;
    int shown;  ///< The caption applied.
    std::function<float(Database&)> stored;
    float expected;
  };
  // The stored value is often not the caption's position: MEDIUM is position 1 but stores 2, ULTRA
  // is position 3 but stores 5, and ON is position 0 but stores 1.
  const Case cases[] = {
      {SettingsType::Graphic, {"LOW", "MEDIUM", "HIGH", "ULTRA"}, 1, [](Database& d) { return d.QualityLevel(); }, 2},
      {SettingsType::Graphic, {"LOW", "MEDIUM", "HIGH", "ULTRA"}, 3, [](Database& d) { return d.QualityLevel(); }, 5},
      {SettingsType::Resollution, {"50%", "75%", "100%"}, 0, [](Database& d) { return d.ResollutionLevel(); }, 0.5f},
      {SettingsType::FPS, {"30", "60"}, 1, [](Database& d) { return d.FrameRate(); }, 60},
      {SettingsType::Vibrate, {"ON", "OFF"}, 0, [](Database& d) { return d.VibrationPermission(); }, 1},
      {SettingsType::Sensor, {"ON", "OFF"}, 1, [](Database& d) { return d.Sensor(); }, 0},
  };
  for (const Case& c : cases) {
    SceneObject& object = root.AddChild("Stepper");
    ModeChangerUI& stepper = object.Add<ModeChangerUI>();
    stepper.type = c.type;
    stepper.modeText = Label(c.captions[c.shown]);
    for (const std::string& caption : c.captions) stepper.modes.push_back(Label(caption));
    RunFrames();
    // Caption and position are set again after the frames, so Apply works on this case's choice
    // whatever the stepper did to them while starting.
    stepper.modeText->text = c.captions[c.shown];
    stepper.currentMode = c.shown;
    stepper.Apply();
    EXPECT_FLOAT_EQ(c.stored(database), c.expected) << c.captions[c.shown];
  }
}

TEST_F(SettingsTest, QualityCaptionsFollowTheStoredLevelAndOthersLeaveThemAlone) {
  ModeChangerUI& stepper = root.Add<ModeChangerUI>();
  stepper.type = SettingsType::Graphic;
  stepper.modeText = Label("MEDIUM");
  for (const char* caption : {"LOW", "MEDIUM", "HIGH", "ULTRA"}) stepper.modes.push_back(Label(caption));
  database.SetQualityLevel(3);
  RunFrames();
  EXPECT_EQ(stepper.modeText->text, "MEDIUM") << "level 3 has no caption";
  EXPECT_EQ(stepper.currentMode, 1);
  // From position 1 the three steps go to 2, 3 and then 0.
  stepper.ChangeModeNext();
  stepper.ChangeModeNext();
  stepper.ChangeModeNext();
  EXPECT_EQ(stepper.modeText->text, "LOW") << "wraps past the last";
}

TEST_F(SettingsTest, SoundSwitchesStoreAndSilenceTheGameAtOnce) {
  root.Add<LevelLoader>();
  MenuOptionsSound& sound = root.Add<MenuOptionsSound>();
  sound.hideTextOn = Label("ON");
  sound.hideTextOff = Label("OFF");
  sound.currentMusicEffectText = Label();
  sound.currentVibrationText = Label();
  sound.currentVoiceLevelText = Label();
  RunFrames();
  sound.ChangeMusicEffectButton();
  EXPECT_TRUE(database.Mute());
  EXPECT_EQ(AudioListener::Volume(), 0);
  EXPECT_EQ(sound.currentMusicEffectText->text, "OFF");
  sound.ChangeMusicEffectButton();
  EXPECT_EQ(AudioListener::Volume(), 1);

  // This changes the database without the panel knowing, so StartControl has to run again before
  // the caption can be trusted to show it.
  database.SetVibrationPermission(1);
  sound.StartControl();
  EXPECT_EQ(sound.currentVibrationText->text, "ON");
  sound.ChangeVibrationButton();
  EXPECT_EQ(database.VibrationPermission(), 0);
  EXPECT_EQ(sound.currentVibrationText->text, "OFF");

  // The label shows whole percents cut down, so 0.9 percent reads 0, while the stored value keeps
  // its full precision.
  sound.ChangeVoiceVolumeSlider(0.009f);
  EXPECT_EQ(sound.currentVoiceLevelText->text, "0");
  EXPECT_FLOAT_EQ(Prefs::GetFloat("SoundVolumeLevel", 1), 0.009f);
}

TEST_F(SettingsTest, TheLowestQualityIsForcedOnSmallDevicesAndAnUnchosenScaleDrawsFull) {
  root.Add<LevelLoader>();
  database.SetQualityLevel(5);
  database.SetResollutionLevel(0);
  IlkKalite& rule = root.AddChild("Rule").Add<IlkKalite>();
  // The memory size is replaced before the first frame, because the rule is applied while the
  // frames run. 1024 is still a small device and 1025 below is not, which pins the limit as
  // inclusive.
  rule.systemMemoryMegabytes = 1024;
  RunFrames();
  EXPECT_EQ(database.QualityLevel(), 0);
  EXPECT_FLOAT_EQ(Quality::RenderScale(), 1) << "a stored 0 asks for a full-size picture, not 0 x 0";

  // The first rule object is still in the scene with its 1024, so the final 5 also shows that a
  // rule does not force the level again later.
  database.SetQualityLevel(5);
  IlkKalite& roomy = root.AddChild("Roomy").Add<IlkKalite>();
  roomy.systemMemoryMegabytes = 1025;
  RunFrames();
  EXPECT_EQ(database.QualityLevel(), 5);
}

}  // namespace
}  // namespace zt
