/*
 * Raises crash events by hand and checks that the emitters with the matching tag play, that a
 * playing sound is not replaced, and that the shared random generator is left as it was.
 */
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/base/random.h"
#include "engine/scene/scene_object.h"
#include "game/vehicle/car_crash.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class CrashSoundsTest : public EngineTest {
 protected:
  BarrierSound& AddEmitter(std::string name, std::string tag) {
    SceneObject& object = SceneObject::Create(std::move(name));
    BarrierSound& emitter = object.Add<BarrierSound>();
    emitter.objectTag = std::move(tag);
    emitter._audio = object.Add<AudioSource>();
    // Two clips give the emitter a real choice, which is where a random draw could come in.
    emitter._audioClip = {MakeAsset<AudioClip>("hit", 1.0f, [](std::span<float>) {}),
                          MakeAsset<AudioClip>("thud", 1.0f, [](std::span<float>) {})};
    return emitter;
  }
};

TEST_F(CrashSoundsTest, EveryEmitterOfTheTagPlaysOnceWithoutTouchingTheGamesGenerator) {
  BarrierSound& first = AddEmitter("A", "Barrier");
  BarrierSound& second = AddEmitter("B", "Barrier");
  BarrierSound& box = AddEmitter("C", "Box");
  RunFrames();
  // The shared generator and a private one start from the same seed. If a crash sound drew from
  // the shared one, their next numbers would differ at the end.
  Rng() = Random(7);
  Random expected(7);
  CarCrashEvent::OnCrashEvent.Raise("Barrier", {0, 0, 900}, {0, 0, -5});
  EXPECT_TRUE(first._audio->IsPlaying());
  EXPECT_TRUE(second._audio->IsPlaying());
  EXPECT_FALSE(box._audio->IsPlaying()) << "another tag stays quiet";
  const Asset<AudioClip> playing = first._audio->Clip();
  RunSeconds(0.3f);
  // Only 0.3 s of the one-second clip have passed, so the first sound is still playing.
  CarCrashEvent::OnCrashEvent.Raise("Barrier", {}, {});
  EXPECT_EQ(first._audio->Clip(), playing) << "no second sound while the first plays";
  EXPECT_EQ(Rng().Next(), expected.Next()) << "a crash sound changed what the traffic draws";
}

}  // namespace
}  // namespace zt
