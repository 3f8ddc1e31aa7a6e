/*
 * Synthesizes short sounds into a caller's buffer of mono float samples. Tones and noise bursts
 * are summed onto what is already there, so layers can overlap and go beyond -1..1. Echo,
 * normalizing and limiting then rework the whole buffer in place, which makes their order matter:
 * an echo added after limiting can exceed the range again. Measuring and saving only read the
 * samples.
 */
#include "platform/synth/tones.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>

namespace zt::synth {
namespace {

constexpr float kTau = 2 * std::numbers::pi_v<float>;

// Gives one sample of a wave, with `phase` counted in cycles, so only its fraction matters.
// `noise` is the caller's generator state and moves on only for the noise wave.
float Shape(Wave wave, float phase, float brightness, uint32_t& noise) {
  const float p = phase - std::floor(phase);
  switch (wave) {
    case Wave::Sine:
      return std::sin(kTau * p);
    case Wave::Triangle:
      return 4 * std::abs(p - 0.5f) - 1;
    case Wave::Square: {
      // A steep sine stands in for a band-limited square; brightness sets its steepness.
      const float k = 1 + 8 * brightness;
      // Dividing by tanh(k) keeps the peaks at 1 whatever the steepness: k is 9 at brightness 1
      // and 1 at brightness 0, where the wave is nearly a sine.
      return std::tanh(k * std::sin(kTau * p)) / std::tanh(k);
    }
    case Wave::Saw: {
      const float saw = 2 * p - 1;
      return brightness * saw + (1 - brightness) * std::sin(kTau * p);
    }
    case Wave::Noise:
      noise = noise * 1664525u + 1013904223u;
      // The top 24 bits, divided by 2^23, span 0 to just under 2, hence -1 to just under 1.
      return static_cast<float>(noise >> 8) / 8388608.0f - 1;
  }
  return 0;
}

float EnvelopeAt(const Envelope& e, float t, float held) {
  if (t < 0) return 0;
  if (t < held) {
    if (t < e.attack) return t / e.attack;
    const float d = t - e.attack;
    // With decay 0.1 and sustain 0.6, halfway through the decay gives 1 - 0.4 * 0.5 = 0.8.
    if (d < e.decay) return 1 - (1 - e.sustain) * d / e.decay;
    return e.sustain;
  }
  // The release fades from the level reached just before the note ended, so one let go during its
  // attack or decay doesn't jump to the sustain level.
  const float level = EnvelopeAt(e, held - 1e-6f, held);
  const float r = t - held;
  return r < e.release ? level * (1 - r / e.release) : 0;
}

}  // namespace

float Midi(float note) { return 440.0f * std::pow(2.0f, (note - 69) / 12); }

void Add(std::span<float> samples, const Tone& tone) {
  const int first = std::max(0, static_cast<int>(tone.start * kRate));
  const int count = static_cast<int>((tone.length + tone.envelope.release) * kRate);
  const int last = std::min(static_cast<int>(samples.size()), first + count);
  const float glide = tone.glideTo > 0 ? tone.glideTo : tone.frequency;
  uint32_t noise = static_cast<uint32_t>(tone.frequency * 7919);
  double phase = 0;
  for (int i = first; i < last; ++i) {
    const float t = static_cast<float>(i - first) / kRate;
    const float along = std::min(1.0f, t / std::max(tone.length, 1e-4f));
    float frequency = tone.frequency + (glide - tone.frequency) * along;
    if (tone.vibrato > 0) frequency *= 1 + tone.vibrato * std::sin(kTau * 5.5f * t);
    // Summing the phase step by step keeps the wave continuous while glide and vibrato change the
    // frequency.
    phase += frequency / kRate;
    const float value = Shape(tone.wave, static_cast<float>(phase), tone.brightness, noise);
    samples[i] += value * tone.volume * EnvelopeAt(tone.envelope, t, tone.length);
  }
}

void AddNoise(std::span<float> samples, float start, float length, float volume, float colour, unsigned seed) {
  const int first = std::max(0, static_cast<int>(start * kRate));
  const int last = std::min(static_cast<int>(samples.size()), first + static_cast<int>(length * kRate));
  uint32_t state = seed * 2654435761u + 1;
  float low = 0;
  const float smoothing = 0.05f + 0.9f * colour;
  for (int i = first; i < last; ++i) {
    state = state * 1664525u + 1013904223u;
    const float white = static_cast<float>(state >> 8) / 8388608.0f - 1;
    // A one-pole low pass: `low` follows the white noise, faster as `colour` rises.
    low += (white - low) * smoothing;
    const float t = static_cast<float>(i - first) / (last - first);
    const float decay = (1 - t) * (1 - t);
    // Brighter noise keeps more of what the low pass removed.
    samples[i] += (colour * (white - low) + (1 - colour) * low) * volume * decay;
  }
}

void Echo(std::span<float> samples, float delaySeconds, float feedback) {
  const size_t delay = static_cast<size_t>(delaySeconds * kRate);
  if (delay == 0) return;
  // Running forwards in place, it reads samples that already carry echoes, so feedback 0.5 repeats
  // a click at 0.5, 0.25, 0.125 and so on.
  for (size_t i = delay; i < samples.size(); ++i) samples[i] += samples[i - delay] * feedback;
}

void Normalize(std::span<float> samples, float peak) {
  float loudest = 0;
  for (float s : samples) loudest = std::max(loudest, std::abs(s));
  if (loudest <= 0) return;
  const float gain = peak / loudest;
  for (float& s : samples) s *= gain;
}

void SoftLimit(std::span<float> samples) {
  for (float& s : samples) s = std::tanh(s);
}

Level Measure(std::span<const float> samples) {
  Level level;
  double sum = 0;
  for (float s : samples) {
    level.peak = std::max(level.peak, std::abs(s));
    sum += static_cast<double>(s) * s;
  }
  if (!samples.empty()) level.rms = static_cast<float>(std::sqrt(sum / samples.size()));
  return level;
}

bool SaveWav(const std::vector<float>& samples, const char* path) {
  std::FILE* file = std::fopen(path, "wb");
  if (!file) return false;
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  auto u32 = [&](uint32_t v) { std::fwrite(&v, 4, 1, file); };
  auto u16 = [&](uint16_t v) { std::fwrite(&v, 2, 1, file); };
  std::fwrite("RIFF", 1, 4, file);
  // The RIFF size leaves out its own eight leading bytes: 36 more of header, then the data.
  u32(36 + dataBytes);
  std::fwrite("WAVEfmt ", 1, 8, file);
  u32(16);
  u16(1);
  u16(1);
  u32(kRate);
  u32(kRate * 2);
  u16(2);
  u16(16);
  std::fwrite("data", 1, 4, file);
  u32(dataBytes);
  for (float s : samples) u16(static_cast<uint16_t>(static_cast<int16_t>(std::clamp(s, -1.0f, 1.0f) * 32767)));
  return std::fclose(file) == 0;
}

}  // namespace zt::synth
