/*
 * Checks the game's audio from the clips themselves up to the players that use them. The fixture
 * registers the menu sounds first, since the clips are then loaded from Resources by path. One
 * test measures rendered samples, one sends requests through CurrentGameInfo to a SoundManager and
 * inspects its pool of sources, and the rest press a RadioSystem's buttons and read its
 * AudioSource. Starting a clip takes a few frames, so the tests run frames between a request and
 * its check.
 */
#include "content/audio/menu_sounds.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/prefs/prefs.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "game/data/database.h"
#include "game/quiz/current_game_info.h"
#include "game/ui/sound/radio_system.h"
#include "game/ui/sound/sound_manager.h"
#include "game/ui/sound/sound_names.h"
#include "platform/synth/tones.h"
#include "tests/support/engine_test.h"
#include "tools/temporary_folder.h"

namespace zt {
namespace {

class SoundTest : public EngineTest {
 protected:
  SoundTest() { AddMenuSounds(); }
};

TEST_F(SoundTest, EveryClipAndTrackIsHeardQuietlyAndNeverClips) {
  std::vector<std::string> paths;
  for (const char* name : {SoundNames::Emoji, SoundNames::Q_GameOver, SoundNames::Q_Victory, SoundNames::Q_HurryUp,
                           SoundNames::R_Horn, SoundNames::Q_OTDMatchSearch}) {
    paths.push_back(std::string("Audios/") + name);
  }
  paths.push_back("Audios/CashCount");
  // The driving screen's reminders and the city's knocks and splash.
  for (const char* name : {"SeatBeltChime", "IndicatorTick", "BarrierHit", "Splash", "SensorBeepSlow",
                           "SensorBeepMedium", "SensorBeepFast"}) {
    paths.push_back(std::string("Audios/") + name);
  }
  for (const std::string& track : MenuMusicTracks()) paths.push_back(track);
  for (const std::string& track : RadioTracks()) paths.push_back(track);
  paths.insert(paths.end(), {kCityAmbience, kDuskAmbience, kDragRaceCountdownTune, kDragRaceResultTune});
  for (const std::string& path : paths) {
    Asset<AudioClip> clip = Resources::Load<AudioClip>(path);
    // A missing clip has to end the test here, because the next line dereferences it.
    ASSERT_TRUE(clip) << path;
    const std::vector<float> samples = clip->Render();
    // The levels come from the rendered samples, so no source or listener volume affects them. The
    // peak limit leaves headroom below full scale, and the two rms limits keep a clip from being
    // silent or much louder than the others.
    const synth::Level level = synth::Measure(samples);
    EXPECT_GT(level.rms, 0.005f) << path << " is silent";
    EXPECT_LT(level.peak, 0.95f) << path << " clips";
    EXPECT_LT(level.rms, 0.25f) << path << " is loud";
  }
  // The exact count makes this fail when a clip is added or dropped under Audios, so the number
  // and its breakdown must change together with the set.
  EXPECT_EQ(Resources::List<AudioClip>("Audios").size(), 36u)
      << "29 distinct names, two clicks, the counters' ticks, the workshop's two upgrade chimes and the drag race's "
         "count and fanfare";
  // The music as a file, to listen to.
  const std::vector<float> music = Resources::Load<AudioClip>(MenuMusicTracks().front())->Render();
  // The folder object must outlive the save below, which writes into its path.
  const TemporaryFolder folder;
  EXPECT_TRUE(synth::SaveWav(music, (folder.Path() + "/menu_music.wav").c_str()));
}

TEST_F(SoundTest, EachPlayKeepsItsOwnRequestAndBusySourcesGrowThePool) {
  SceneObject& object = SceneObject::Create("Sounds");
  SoundManager& manager = object.Add<SoundManager>();
  manager.info = MakeAsset<CurrentGameInfo>();
  manager.info->playSound.Bind(manager, &SoundManager::Play);
  manager.info->PlaySound({SoundNames::Q_Victory, 1, true});
  // Both requests are pending together. If they shared one stored request, the second would
  // overwrite the first and both sources would end up with Q_GameOver.
  manager.info->PlaySound({SoundNames::Q_GameOver, 1, false});  // Within the same 0.025 s.
  RunFrames(3);
  // The checks below index both sources, so a wrong pool size must stop the test first.
  ASSERT_EQ(manager.sources.size(), 2u);
  EXPECT_EQ(manager.sources[0]->Clip()->Name(), SoundNames::Q_Victory);
  EXPECT_TRUE(manager.sources[0]->loop);
  EXPECT_EQ(manager.sources[1]->Clip()->Name(), SoundNames::Q_GameOver);

  manager.StopLooper();
  EXPECT_FALSE(manager.sources[0]->IsPlaying());
  // An unknown name still takes a source from the pool. It gets the one StopLooper freed, and its
  // old clip is replaced by none instead of being heard again.
  manager.info->PlaySound({"NoSuchClip", 1, false});
  RunFrames(3);
  EXPECT_EQ(manager.sources.size(), 2u) << "the stopped source is reused";
  EXPECT_FALSE(manager.sources[0]->Clip());
}

class RadioTest : public SoundTest {
 protected:
  RadioTest() {
    SceneObject& object = SceneObject::Create("Radio");
    object.Add<AudioSource>();
    radio = object.Add<RadioSystem>();
    for (int i = 0; i < static_cast<int>(RadioTracks().size()); ++i) {
      radio->radioMusicList.push_back({.radioId = i, .radioName = RadioTracks()[i], .placholderName = "Track"});
    }
    // Lets the radio start with its full track list before a test presses a button.
    RunFrames();
  }

  // Asks the source rather than the radio's own flags, and gives the same answer for a stopped
  // source and one without a clip.
  std::string Playing() const {
    return radio->Source().IsPlaying() && radio->Source().Clip() ? radio->Source().Clip()->Name() : "";
  }
  // Drops the folder up to the first slash, since a clip's name does not include it: Radio/Missing
  // would give Missing. A path without a slash comes back whole, because npos + 1 wraps to 0.
  static std::string Name(int index) { return RadioTracks()[index].substr(RadioTracks()[index].find('/') + 1); }

  Ref<RadioSystem> radio;
};

TEST_F(RadioTest, TheButtonPlaysTheSecondTrackThenStopsAndATrackThatEndsGoesBackToTheFirst) {
  radio->RadioButton();
  RunFrames(3);
  EXPECT_EQ(Playing(), Name(1));
  // The flag is false even though a track is playing, so it cannot be read as the radio being on.
  EXPECT_FALSE(radio->isRadioActive);
  radio->RadioButton();
  RunFrames(3);
  EXPECT_EQ(Playing(), "");

  radio->RadioButton();  // Starts the track loaded meanwhile.
  RunFrames(3);
  ASSERT_NE(Playing(), "");
  // The end check comes the track's length and 2 s after the start, whenever the track itself ends.
  const float length = radio->Source().Clip()->Length();
  // The track now runs out after 0.1 s, well before the end check, so the radio has to cope with a
  // source that is already silent. Running length + 3 seconds passes the check at length + 2 with
  // a second to spare for loading the first track.
  radio->Source().SetTime(length - 0.1f);
  RunSeconds(length + 3);
  EXPECT_EQ(Playing(), Name(0));
}

TEST_F(RadioTest, ThePhonesButtonsWrapAndPlayWaitsForItsTrack) {
  radio->PrevMusic();
  RunFrames(3);
  EXPECT_EQ(Playing(), Name(2)) << "previous on the first gives the last";
  radio->NextMusic();
  RunFrames(3);
  EXPECT_EQ(Playing(), Name(0)) << "next on the last gives the first";
  radio->PauseMusic();
  // A whole second passes while paused, so a source that had kept running would miss the 0.05 s
  // tolerance by far.
  const float paused = radio->Source().Time();
  RunSeconds(1);
  radio->PlayMusic();
  EXPECT_NEAR(radio->Source().Time(), paused, 0.05f) << "play goes on where it paused";

  radio->radioMusicList[0].radioName = "Radio/Missing";
  radio->isMusicPaused = false;
  // The entry is edited before it is assigned, so currentInfo carries the missing path. With the
  // pause flag clear, PlayMusic has to load that track instead of resuming the old one.
  radio->currentInfo = radio->radioMusicList[0];
  radio->PlayMusic();
  RunFrames(3);
  EXPECT_EQ(Playing(), "") << "a missing track starts nothing";
}

TEST_F(RadioTest, TheVolumeSliderIsStoredHeardAndShownAndANewRadioTakesItBack) {
  SceneObject& controls = SceneObject::Create("Volume");
  Slider& slider = controls.Add<Slider>();
  Text& label = controls.Add<Text>();
  radio->radioVolume = slider;
  radio->currentRadioVolumeText = label;
  // The slider is wired by hand here, so SetValue runs the same path as a player's drag: store,
  // apply to the source, update the label. The label cuts 55.5 percent to 55.
  slider.onValueChanged.Add(this, [&](float) { radio->ChangeRadioVolume(); });
  slider.SetValue(0.555f);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("RadioSound", 1), 0.555f);
  EXPECT_FLOAT_EQ(radio->Source().Volume(), 0.555f);
  EXPECT_EQ(label.text, "55");

  // The next driving scene's radio starts at the stored volume, with its slider and label showing it.
  radio->Object().Destroy();
  RunFrames();
  SceneObject& next = SceneObject::Create("NextRadio");
  next.Add<AudioSource>();
  Ref<RadioSystem> again = next.Add<RadioSystem>();
  Slider& nextSlider = SceneObject::Create("NextVolume").Add<Slider>();
  // The new slider and label are attached before the first frame, in time for the radio's start to
  // fill them from the stored volume.
  again->radioVolume = nextSlider;
  again->currentRadioVolumeText = label;
  RunFrames();
  EXPECT_FLOAT_EQ(again->Source().Volume(), 0.555f);
  EXPECT_FLOAT_EQ(nextSlider.Value(), 0.555f);
  EXPECT_EQ(label.text, "55");
}

TEST_F(RadioTest, TheRadioSkipsItsGroupOnlyInTheCockpitViews) {
  radio->radioAudioMixer = MakeAsset<AudioGroup>(AudioGroup{.name = "Outside", .volume = 0.5f});
  // The order goes into the cockpit views and then out again, so the group must be both removed
  // and restored. No frame runs before the check, so the radio has to react to the camera change
  // itself.
  for (const int view : {2, 3, 1, 0}) {
    Database::Instance().SetCurrentCamera(view);
    EXPECT_EQ(radio->Source().group == nullptr, view == 2 || view == 3) << "view " << view;
  }
}

}  // namespace
}  // namespace zt
