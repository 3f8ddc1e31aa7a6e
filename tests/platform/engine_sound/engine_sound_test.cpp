#include "platform/engine_sound/engine_sound.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

// A loop must join without a click: its last sample runs on into its first as any two neighbours do.
TEST(EngineSoundTest, NotesLoopWithoutAClick) {
  for (EngineVoice voice :
       {EngineVoice::Small, EngineVoice::Sport, EngineVoice::Big, EngineVoice::Diesel, EngineVoice::Electric}) {
    const std::vector<float> samples = EngineSound::Note(voice)->Render();
    ASSERT_GT(samples.size(), 1000u);
    float steepest = 0;
    for (size_t i = 1; i < samples.size(); ++i) steepest = std::max(steepest, std::abs(samples[i] - samples[i - 1]));
    EXPECT_LE(std::abs(samples.front() - samples.back()), steepest * 1.05f) << static_cast<int>(voice);
    EXPECT_LE(*std::max_element(samples.begin(), samples.end()), 1.0f);
    EXPECT_GT(*std::max_element(samples.begin(), samples.end()), 0.2f) << "audible";
  }
}

}  // namespace
}  // namespace zt
