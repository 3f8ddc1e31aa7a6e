#pragma once

#include <span>
#include <vector>

namespace zt::synth {

/// Samples per second of everything written here; the engine's clip rate.
inline constexpr int kRate = 22050;

enum class Wave { Sine, Triangle, Square, Saw, Noise };

/// Attack, decay and release in seconds; sustain as a share of the peak.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.1f;
  float sustain = 0.6f;
  float release = 0.1f;
};

/// One sounded note. A glide moves the pitch from `frequency` to `glideTo` over the note.
struct Tone {
  float start = 0;      ///< Seconds into the buffer.
  float length = 0.1f;  ///< Seconds held before the release.
  float frequency = 440;
  float volume = 0.2f;  ///< Peak amplitude, 0..1.
  Wave wave = Wave::Sine;
  Envelope envelope{};
  float glideTo = 0;     ///< Hz; 0 keeps the pitch.
  float vibrato = 0;     ///< Depth as a share of the pitch.
  float brightness = 1;  ///< Below 1 softens the edges of square and saw waves.
};

/// The frequency of a MIDI note number: 69 is A4 at 440 Hz.
float Midi(float note);
/// Adds a tone to `samples`; what falls outside is dropped.
void Add(std::span<float> samples, const Tone& tone);
/// Adds a short burst of filtered noise, for ticks and brushes. `tone` of 0 Hz; higher `colour` is brighter (0..1).
void AddNoise(std::span<float> samples, float start, float length, float volume, float colour, unsigned seed);
/// A gentle feedback echo.
void Echo(std::span<float> samples, float delaySeconds, float feedback);
/// Scales so that the loudest sample reaches `peak`; a silent buffer stays silent.
void Normalize(std::span<float> samples, float peak);
/// Softly bends samples into -1..1, so that sums never clip.
void SoftLimit(std::span<float> samples);

/// Peak and root-mean-square level, for checks.
struct Level {
  float peak = 0;
  float rms = 0;
};
Level Measure(std::span<const float> samples);
/// Writes 16-bit mono PCM at `kRate`. False when the file cannot be written.
bool SaveWav(const std::vector<float>& samples, const char* path);

}  // namespace zt::synth
