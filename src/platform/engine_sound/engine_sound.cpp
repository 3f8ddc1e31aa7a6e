/*
 * Makes the car sounds from arithmetic alone: sine waves, smoothed random noise and decay curves,
 * with no recordings. Each public method builds a name and a generator that fills a span of
 * samples, and passes both to a shared cache that creates the clip at the first request and
 * returns the same one afterwards. Random generators start from fixed seeds, so a sound comes out
 * the same each time it is generated.
 */
#include "platform/engine_sound/engine_sound.h"

#include <cmath>
#include <map>
#include <mutex>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/base/math.h"
#include "engine/base/random.h"
#include "engine/base/ref.h"

namespace zt {
namespace {

constexpr float kRate = AudioClip::kSampleRate;

// The recipe for one engine voice; the first of its harmonics is the firing rate itself.
struct VoiceShape {
  int firing;          ///< Hz at pitch 1, a whole number so that a second loops.
  float harmonics[6];  ///< Strength of each multiple.
  float rasp;          ///< Share of noise, pulsed with the firing.
};

VoiceShape ShapeOf(EngineVoice voice) {
  switch (voice) {
    case EngineVoice::Small:
      return {110, {1, 0.55f, 0.35f, 0.2f, 0.12f, 0.06f}, 0.18f};
    case EngineVoice::Sport:
      return {140, {1, 0.7f, 0.5f, 0.35f, 0.25f, 0.15f}, 0.22f};
    case EngineVoice::Big:
      return {70, {1, 0.8f, 0.45f, 0.3f, 0.15f, 0.1f}, 0.3f};
    case EngineVoice::Diesel:
      return {60, {1, 0.4f, 0.5f, 0.2f, 0.3f, 0.1f}, 0.4f};
    case EngineVoice::Electric:
      return {220, {1, 0.1f, 0.05f, 0, 0, 0}, 0.02f};
  }
  // Reached only by a value outside the enum. The zeroed shape has no harmonics and no rasp, so it
  // yields silence.
  return {};
}

/// Fills a loop of whole periods: harmonics of `firing`, and noise that swells at each firing.
void Synthesise(std::span<float> samples, const VoiceShape& shape, float softness, uint64_t seed) {
  Random random(seed);
  float smoothed = 0;
  for (size_t i = 0; i < samples.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    float value = 0;
    // `h` starts at 0, hence the h + 1: a firing rate of 110 gives sines at 110, 220 and so on up
    // to 660 Hz.
    for (int h = 0; h < 6; ++h) value += shape.harmonics[h] * std::sin(2 * kPi * shape.firing * (h + 1) * t);
    // Swings between 0 and 1 once per firing period and gates the noise below.
    const float pulse = 0.5f + 0.5f * std::sin(2 * kPi * shape.firing * t);
    // Moving only 35% of the way to each new random value dulls the noise, a simple low-pass
    // filter.
    smoothed = Lerp(smoothed, random.Range(-1.0f, 1.0f), 0.35f);
    value = value * 0.32f + smoothed * shape.rasp * pulse * 1.4f;
    // tanh rounds off peaks and keeps the result within the level that follows. Softness lowers
    // both drive and level: 0 gives 1.2 and 0.8, 0.6 gives 0.9 and 0.62.
    samples[i] = std::tanh(value * (1.2f - softness * 0.5f)) * (0.8f - softness * 0.3f);
  }
}

// The name is the whole key: on a hit, the length and the generator are ignored, so different
// sounds need different names. The lock is held while a clip is created, so two threads cannot
// make the same one twice.
Asset<AudioClip> Cached(const std::string& name, float seconds, AudioClip::Generator generator) {
  static std::mutex lock;
  static std::map<std::string, Asset<AudioClip>> clips;
  std::lock_guard hold(lock);
  Asset<AudioClip>& clip = clips[name];
  if (!clip) clip = MakeAsset<AudioClip>(name, seconds, std::move(generator));
  return clip;
}

}  // namespace

Asset<AudioClip> EngineSound::Note(EngineVoice voice) {
  const VoiceShape shape = ShapeOf(voice);
  return Cached("engine " + std::to_string(static_cast<int>(voice)), 1,
                [shape](std::span<float> samples) { Synthesise(samples, shape, 0, 7); });
}

Asset<AudioClip> EngineSound::Idle(EngineVoice voice) {
  VoiceShape shape = ShapeOf(voice);
  // Half the firing rate, but at least 20 Hz. Integer division keeps it whole, as the loop needs:
  // 110 becomes 55 and 60 becomes 30.
  shape.firing = std::max(shape.firing / 2, 20);
  return Cached("idle " + std::to_string(static_cast<int>(voice)), 1,
                [shape](std::span<float> samples) { Synthesise(samples, shape, 0.6f, 11); });
}

Asset<AudioClip> EngineSound::Horn(int kind) {
  // Only odd or even matters to the sound, though each kind gets its own cached clip. The second
  // tone lies at 1.25 times the first: 415 Hz goes with 518.75 Hz.
  const float low = kind % 2 ? 370 : 415;
  return Cached("horn " + std::to_string(kind), 1, [low](std::span<float> samples) {
    for (size_t i = 0; i < samples.size(); ++i) {
      const float t = static_cast<float>(i) / kRate;
      const float a = std::sin(2 * kPi * low * t) + 0.8f * std::sin(2 * kPi * low * 1.25f * t);
      samples[i] = std::tanh(a * 1.5f) * 0.45f;
    }
  });
}

Asset<AudioClip> EngineSound::Siren(int kind) {
  return Cached("siren " + std::to_string(kind), 2, [kind](std::span<float> samples) {
    float phase = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
      const float t = static_cast<float>(i) / kRate;
      // The sweep of the pitch, 0..1, over the two seconds: a loop starts and ends at the same pitch.
      float sweep = 0;
      // Kinds wrap after five, so 5 sounds like 0.
      switch (kind % 5) {
        case 0:
          // One rise and fall over the clip: 0 at the start, 1 after one second, 0 again after
          // two.
          sweep = 0.5f - 0.5f * std::cos(kPi * t);
          break;
        case 1:
          sweep = 0.5f - 0.5f * std::cos(2 * kPi * 4 * t);
          break;
        case 2:
          // Half a second on the low pitch, then half a second on the high one.
          sweep = std::fmod(t, 1.0f) < 0.5f ? 0.0f : 1.0f;
          break;
        case 3:
          sweep = 0.5f - 0.5f * std::cos(2 * kPi * 10 * t);
          break;
        default:
          sweep = 0.5f - 0.5f * std::cos(2 * kPi * 0.5f * t);
          break;
      }
      // The phase is summed sample by sample because the pitch, 650 to 1350 Hz, keeps changing;
      // computing it as frequency times `t` would make the wave jump at each change.
      phase += 2 * kPi * (650 + 700 * sweep) / kRate;
      samples[i] = std::tanh(1.4f * (std::sin(phase) + 0.3f * std::sin(3 * phase))) * 0.35f;
    }
  });
}

Asset<AudioClip> EngineSound::Skid() {
  return Cached("skid", 1, [](std::span<float> samples) {
    Random random(3);
    float band = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
      const float t = static_cast<float>(i) / kRate;
      band = Lerp(band, random.Range(-1.0f, 1.0f), 0.2f);
      // The 900 Hz tone is multiplied by the noise, so the squeal wavers with it instead of
      // sounding as a steady note.
      samples[i] = (band * 0.6f + 0.25f * std::sin(2 * kPi * 900 * t) * band) * 0.6f;
    }
  });
}

Asset<AudioClip> EngineSound::Wind() {
  return Cached("wind", 2, [](std::span<float> samples) {
    Random random(5);
    float low = 0;
    for (float& sample : samples) {
      // A far smaller step than the skid's 0.2 leaves mostly low rumble; the gain below makes up
      // for the loudness this takes away.
      low = Lerp(low, random.Range(-1.0f, 1.0f), 0.03f);
      sample = low * 1.5f;
    }
  });
}

Asset<AudioClip> EngineSound::Crash() {
  return Cached("crash", 0.6f, [](std::span<float> samples) {
    Random random(9);
    for (size_t i = 0; i < samples.size(); ++i) {
      const float t = static_cast<float>(i) / kRate;
      // Falls to about half after 0.1 s and to about 0.015 at the end of the 0.6 s, so the clip
      // does not stop abruptly.
      const float fade = std::exp(-t * 7);
      samples[i] = (random.Range(-1.0f, 1.0f) * 0.7f + 0.3f * std::sin(2 * kPi * 70 * t)) * fade * 0.8f;
    }
  });
}

Asset<AudioClip> EngineSound::Shift() {
  return Cached("shift", 0.12f, [](std::span<float> samples) {
    for (size_t i = 0; i < samples.size(); ++i) {
      const float t = static_cast<float>(i) / kRate;
      // A short 1800 Hz tick: the decay leaves about 5% after 0.05 s.
      samples[i] = std::sin(2 * kPi * 1800 * t) * std::exp(-t * 60) * 0.3f;
    }
  });
}

Asset<AudioClip> EngineSound::Nitro() {
  return Cached("nitro", 1, [](std::span<float> samples) {
    Random random(13);
    float hiss = 0;
    for (float& sample : samples) {
      const float noise = random.Range(-1.0f, 1.0f);
      // Subtracting half the previous value favours fast changes, which makes a bright hiss. The
      // sum stays within -2..2, so the sample stays within -0.5..0.5.
      hiss = noise - hiss * 0.5f;
      sample = hiss * 0.25f;
    }
  });
}

}  // namespace zt
