/*
 * Drives a video player through simulated time and checks its clock, frame index, end event, sound
 * and texture. The tests play a generated ten-frame clip, and the fixture counts end events from
 * zero for each test. Playback waits on preparing, so frames must run after a start before its
 * state can be checked.
 */
#include "engine/render/texture.h"
#include "engine/video/video_player.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/base/color.h"
#include "engine/render/window.h"
#include "engine/scene/scene_object.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

/// One second at 10 frames a second; frame n is n tenths red.
Asset<VideoClip> Countdown(Asset<AudioClip> sound = {}) {
  return MakeAsset<VideoClip>(
      "countdown", 8, 4, 1.0f, 10.0f,
      [](int index) {
        return Bitmap(8, 4, Color{index / 10.0f, 0, 0});
      },
      std::move(sound));
}

class VideoPlayerTest : public EngineTest {
 protected:
  VideoPlayer& Player(bool looping) {
    VideoPlayer& player = SceneObject::Create("Video", [&](SceneObject& object) {
                            object.Add<VideoPlayer>(Countdown()).isLooping = looping;
                          }).Require<VideoPlayer>();
    player.loopPointReached.Add(*this, [this](VideoPlayer&) { ++ends; });
    return player;
  }

  int ends = 0;
};

TEST_F(VideoPlayerTest, PlaysOnceOnTheGamesClockAndTellsItsEnd) {
  VideoPlayer& player = Player(false);
  EXPECT_FALSE(player.IsPrepared()) << "preparing takes a frame";
  RunFrames();
  EXPECT_TRUE(player.IsPrepared());
  EXPECT_TRUE(player.IsPlaying());
  RunSeconds(0.5f);
  EXPECT_NEAR(player.Time(), 0.5, 0.05);
  EXPECT_NEAR(player.Frame(), 5, 1);
  RunSeconds(0.7f);
  // By now 1.2 seconds have run against a one-second clip, so the end has passed once; the further
  // second below must not raise it again.
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(player.Frame(), 9) << "it rests on the last frame";
  RunSeconds(1);
  EXPECT_EQ(ends, 1);

  player.Stop();
  EXPECT_FALSE(player.IsPrepared());
  EXPECT_EQ(player.Time(), 0);
  player.Play();
  // Stop dropped the prepared state, so playing again has to prepare first.
  RunFrames(2);
  EXPECT_TRUE(player.IsPlaying());
}

TEST_F(VideoPlayerTest, ALoopStartsOverAndPausingHoldsTheTime) {
  VideoPlayer& player = Player(true);
  // Two full passes plus 0.55 seconds, so the end is raised twice. The 0.2 seconds after the pause
  // reach about 0.75, short of a wrap that would make the time smaller than the held one.
  RunSeconds(2.55f);
  EXPECT_EQ(ends, 2);
  EXPECT_TRUE(player.IsPlaying());
  player.Pause();
  const double held = player.Time();
  RunSeconds(0.5f);
  EXPECT_EQ(player.Time(), held);
  player.Play();
  RunSeconds(0.2f);
  EXPECT_GT(player.Time(), held);
}

TEST_F(VideoPlayerTest, TheSoundGoesToTheTargetSourceOfTrackZero) {
  SceneObject& object = SceneObject::Create("Video", [](SceneObject& o) {
    // Playing on awake is off so that the target source is set before playback starts.
    o.Add<VideoPlayer>(Countdown(MakeAsset<AudioClip>("beep", 2.0f, [](std::span<float>) {}))).playOnAwake = false;
    o.Add<AudioSource>();
  });
  VideoPlayer& player = object.Require<VideoPlayer>();
  player.SetTargetAudioSource(0, object.Get<AudioSource>());
  player.Play();
  RunFrames(2);
  EXPECT_TRUE(object.Require<AudioSource>().IsPlaying());
  EXPECT_EQ(object.Require<AudioSource>().Clip(), player.clip->Sound());
  player.Stop();
  EXPECT_FALSE(object.Require<AudioSource>().IsPlaying());
}

TEST_F(VideoPlayerTest, FramesReachTheTextureWhenThereIsAWindow) {
  // Declared outside the try so that the window lives until the test ends.
  std::unique_ptr<Window> window;
  try {
    window = std::make_unique<Window>(WindowOptions{.width = 64, .height = 36, .offscreen = true});
  } catch (const std::runtime_error& error) {
    GTEST_SKIP() << error.what();
  }
  VideoPlayer& player = Player(false);
  RunSeconds(0.35f);
  const Asset<Texture> texture = player.GetTexture();
  ASSERT_EQ(texture->Width(), 8);
  // Neighbouring frames differ by 0.1 in red, so a tolerance of 0.01 rejects a stale frame.
  EXPECT_NEAR(texture->Pixels().Get(2, 2).r, player.Frame() / 10.0f, 0.01f);
  EXPECT_GT(player.Frame(), 1);
}

}  // namespace
}  // namespace zt
