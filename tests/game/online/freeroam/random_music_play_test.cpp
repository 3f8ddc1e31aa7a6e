/*
 * Follows a three-track playlist as it advances, stops, mutes and resumes. FinishMusic moves to
 * the next track and starts it, and after that the playlist goes on by itself as frames run. The
 * mute setting lives in the database, so the fixture clears it before the player is made.
 */
#include "game/online/freeroam/random_music_play.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/scene_object.h"
#include "game/data/database.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class RandomMusicPlayTest : public EngineTest {
 protected:
  static constexpr float kTrackSeconds = 0.5f;

  RandomMusicPlayTest() {
    Database::Instance().SetMuteMusic(false);
    SceneObject& object = SceneObject::Create("Music");
    music = object.Add<RandomMusicPlay>();
    music->player = object.Add<AudioSource>();
    for (const char* name : {"First", "Second", "Third"}) {
      // The fill callback writes nothing, as only the clip's name and length matter here.
      music->musics.push_back(MakeAsset<AudioClip>(name, kTrackSeconds, [](std::span<float>) {}));
    }
    RunFrames();
  }

  // A stopped or paused source gives an empty string, even if it still holds a clip.
  std::string Playing() const {
    return music->player->IsPlaying() && music->player->Clip() ? music->player->Clip()->Name() : "";
  }

  Ref<RandomMusicPlay> music;
};

TEST_F(RandomMusicPlayTest, PlaysFromTheSecondTrackOnAndWrapsForEver) {
  music->FinishMusic();
  std::vector<std::string> heard{Playing()};
  // Four looks per track keep a track from passing unheard, and 40 steps of 0.125 s cap the wait
  // at 5 s.
  for (int step = 0; step < 40 && heard.size() < 5; ++step) {
    RunSeconds(kTrackSeconds / 4);
    // A track may end a frame before the next one starts.
    if (!Playing().empty() && Playing() != heard.back()) heard.push_back(Playing());
  }
  EXPECT_EQ(heard, (std::vector<std::string>{"Second", "Third", "First", "Second", "Third"}));
}

TEST_F(RandomMusicPlayTest, AStoppedPlaylistGoesOnByUnpausingAndStaysSilentWhileMuted) {
  music->FinishMusic();
  RunSeconds(0.2f);
  music->StopMusics();
  EXPECT_TRUE(music->isPlaying);
  EXPECT_EQ(Playing(), "");
  // Two track lengths would be enough for a playlist still running to reach another track.
  RunSeconds(2 * kTrackSeconds);
  EXPECT_EQ(Playing(), "") << "the stopped playlist moves on no more";

  music->Mute();
  EXPECT_TRUE(Database::Instance().MuteMusic());
  music->Resume();
  RunFrames(2);
  EXPECT_EQ(Playing(), "") << "a muted player does not resume";

  music->UnMute();
  EXPECT_FALSE(Database::Instance().MuteMusic());
  music->FinishMusic();
  RunFrames(2);
  EXPECT_EQ(Playing(), "Third") << "the next track, started by unpausing the source";
  EXPECT_TRUE(music->isPlaying) << "kept for every later track";
}

}  // namespace
}  // namespace zt
