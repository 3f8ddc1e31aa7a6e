#include "content/audio/menu_sounds.h"

#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/resources/resources.h"
#include "game/quiz/current_game_info.h"
#include "platform/synth/tones.h"

namespace zt {
namespace {

using synth::Envelope;
using synth::Midi;
using synth::Tone;
using synth::Wave;

/// A short effect: notes (MIDI number, start, length) with one voice, an optional noise burst, and a soft echo.
struct Effect {
  std::string name;
  float seconds = 0.5f;
  std::vector<std::array<float, 3>> notes;
  Wave wave = Wave::Sine;
  float volume = 0.22f;
  float glide = 0;  ///< Semitones each note slides.
  float noise = 0;  ///< Volume of a brush of noise at the start.
  float noiseSeconds = 0.03f;
  float noiseColour = 0.8f;  ///< 0 dark to 1 bright.
};

// Every sound the menus and the quiz ask for by name. Quiet, short and in one key, so that none startles.
const std::vector<Effect>& Effects() {
  static const std::vector<Effect> effects = {
      {"OVSoundemoji", 0.35f, {{84, 0, 0.05f}, {91, 0.06f, 0.08f}}, Wave::Sine, 0.2f},
      {"OVSoundDraw-sound-effect", 1.1f, {{67, 0, 0.2f}, {67, 0.25f, 0.2f}, {64, 0.5f, 0.5f}}, Wave::Triangle, 0.2f},
      {"OVSoundgame-over", 1.4f, {{67, 0, 0.25f}, {63, 0.28f, 0.25f}, {60, 0.56f, 0.6f}}, Wave::Triangle, 0.22f},
      {"OVSoundhurry-up",
       0.9f,
       {{81, 0, 0.08f}, {81, 0.15f, 0.08f}, {81, 0.3f, 0.08f}, {84, 0.45f, 0.2f}},
       Wave::Square,
       0.12f},
      {"OVSound_Match-found",
       1.0f,
       {{72, 0, 0.12f}, {76, 0.12f, 0.12f}, {79, 0.24f, 0.12f}, {84, 0.36f, 0.4f}},
       Wave::Triangle,
       0.22f},
      {"OVSound_Player1-in", 0.5f, {{72, 0, 0.1f}, {79, 0.1f, 0.2f}}, Wave::Sine, 0.22f, 0, 0.05f},
      {"OVSound_Player2-in", 0.5f, {{74, 0, 0.1f}, {81, 0.1f, 0.2f}}, Wave::Sine, 0.22f, 0, 0.05f},
      {"Test-eslesme", 2.0f, {{64, 0, 0.4f}, {67, 0.5f, 0.4f}, {71, 1.0f, 0.4f}, {67, 1.5f, 0.4f}}, Wave::Sine, 0.14f},
      {"OVSound_Start-searching-for-match-button", 0.4f, {{76, 0, 0.06f}, {83, 0.07f, 0.12f}}, Wave::Triangle, 0.2f},
      {"multiplayer-eslesme",
       2.0f,
       {{60, 0, 0.3f}, {64, 0.5f, 0.3f}, {67, 1.0f, 0.3f}, {72, 1.5f, 0.4f}},
       Wave::Sine,
       0.14f},
      {"OVSoundquestions-in", 0.5f, {{72, 0, 0.3f}}, Wave::Sine, 0.2f, 7, 0.04f},
      {"OVSoundquestions-out", 0.5f, {{79, 0, 0.3f}}, Wave::Sine, 0.2f, -7, 0.04f},
      {"OVSoundrevenge-notification", 0.8f, {{69, 0, 0.1f}, {72, 0.12f, 0.1f}, {76, 0.24f, 0.3f}}, Wave::Square, 0.12f},
      // The parking sensor's beeps, one loop for each nearness: slow, quicker, quick.
      {"SensorBeepSlow", 0.5f, {{88, 0, 0.06f}}, Wave::Sine, 0.16f},
      {"SensorBeepMedium", 0.25f, {{88, 0, 0.05f}}, Wave::Sine, 0.16f},
      {"SensorBeepFast", 0.12f, {{88, 0, 0.04f}}, Wave::Sine, 0.16f},
      // A car striking the railing by the sea: a dull metal knock.
      {"BarrierHit", 0.7f, {{45, 0, 0.3f}, {52, 0.01f, 0.2f}}, Wave::Triangle, 0.2f, -4, 0.12f},
      // A car going into the sea: a deep falling plop in a long wash of noise.
      {"Splash", 1.2f, {{40, 0, 0.2f}}, Wave::Sine, 0.2f, -12, 0.3f, 0.6f, 0.35f},
      // The indicators' tick, once each blink.
      {"IndicatorTick", 0.12f, {{70, 0, 0.015f}}, Wave::Square, 0.1f, 0, 0.04f},
      // The seat-belt reminder: three soft chimes.
      {"SeatBeltChime", 1.2f, {{81, 0, 0.14f}, {81, 0.35f, 0.14f}, {81, 0.7f, 0.14f}}, Wave::Sine, 0.18f},
      {"OVSoundright-answer", 0.7f, {{76, 0, 0.1f}, {84, 0.1f, 0.35f}}, Wave::Triangle, 0.22f},
      {"OVSoundround-begins", 1.0f, {{67, 0, 0.15f}, {67, 0.3f, 0.15f}, {79, 0.6f, 0.3f}}, Wave::Triangle, 0.2f},
      {"OVSoundvictory",
       1.8f,
       {{72, 0, 0.15f}, {76, 0.15f, 0.15f}, {79, 0.3f, 0.15f}, {84, 0.45f, 0.3f}, {79, 0.8f, 0.12f}, {84, 0.95f, 0.6f}},
       Wave::Triangle,
       0.22f},
      {"OVSoundwronganswer", 0.7f, {{58, 0, 0.4f}}, Wave::Square, 0.12f, -3},
      {"OVSoundDriftSound", 0.35f, {{88, 0, 0.04f}}, Wave::Sine, 0.18f, 0, 0.03f},
      {"OVSoundoffline-test", 4.0f, {{60, 0, 0.9f}, {64, 1, 0.9f}, {67, 2, 0.9f}, {64, 3, 0.9f}}, Wave::Sine, 0.1f},
      {"Test-muzik", 4.0f, {{62, 0, 0.9f}, {65, 1, 0.9f}, {69, 2, 0.9f}, {65, 3, 0.9f}}, Wave::Sine, 0.1f},
      {"OVSoundDraw-sound-effect", 0.9f, {{67, 0, 0.2f}, {67, 0.3f, 0.4f}}, Wave::Triangle, 0.2f},
      {"OVSoundhorndeneme", 0.6f, {{55, 0, 0.45f}, {59, 0, 0.45f}}, Wave::Saw, 0.12f},
      {"Online-Traffic-Eslesme",
       2.0f,
       {{65, 0, 0.3f}, {69, 0.5f, 0.3f}, {72, 1.0f, 0.3f}, {77, 1.5f, 0.4f}},
       Wave::Sine,
       0.14f},
      // The top bar's counters while they run: soft coin ticks, looped.
      {"CashCount",
       0.48f,
       {{96, 0, 0.012f},
        {100, 0.06f, 0.012f},
        {96, 0.12f, 0.012f},
        {103, 0.18f, 0.012f},
        {96, 0.24f, 0.012f},
        {100, 0.30f, 0.012f},
        {96, 0.36f, 0.012f},
        {103, 0.42f, 0.012f}},
       Wave::Triangle,
       0.1f},
      // A workshop upgrade going in: two rising chimes to pick from.
      {"WorkshopUpgrade",
       0.9f,
       {{67, 0, 0.1f}, {71, 0.09f, 0.1f}, {74, 0.18f, 0.1f}, {79, 0.27f, 0.45f}},
       Wave::Triangle,
       0.2f},
      {"WorkshopUpgrade2",
       0.9f,
       {{64, 0, 0.1f}, {69, 0.09f, 0.1f}, {72, 0.18f, 0.1f}, {76, 0.27f, 0.45f}},
       Wave::Sine,
       0.22f},
      // The drag race: a short high tick per second of the count, and a rising fanfare for the result.
      {"DragRaceCountdown", 0.35f, {{81, 0, 0.16f}}, Wave::Square, 0.1f},
      {"DragRaceResult",
       1.8f,
       {{67, 0, 0.14f}, {72, 0.14f, 0.14f}, {76, 0.28f, 0.14f}, {79, 0.42f, 0.5f}, {84, 0.62f, 0.9f}},
       Wave::Triangle,
       0.18f},
      // The kit's own clicks.
      {"Click", 0.12f, {{90, 0, 0.015f}}, Wave::Sine, 0.16f, 0, 0.05f},
      {"Back", 0.16f, {{83, 0, 0.03f}}, Wave::Sine, 0.16f, -5, 0.04f},
  };
  return effects;
}

void RenderEffect(const Effect& effect, std::span<float> samples) {
  for (const auto& [note, start, length] : effect.notes) {
    Tone tone{.start = start,
              .length = length,
              .frequency = Midi(note),
              .volume = effect.volume,
              .wave = effect.wave,
              .envelope = {.attack = 0.004f, .decay = 0.08f, .sustain = 0.55f, .release = 0.12f},
              .glideTo = effect.glide != 0 ? Midi(note + effect.glide) : 0,
              .brightness = 0.4f};
    synth::Add(samples, tone);
  }
  if (effect.noise > 0) synth::AddNoise(samples, 0, effect.noiseSeconds, effect.noise, effect.noiseColour, 7);
  synth::Echo(samples, 0.11f, 0.18f);
  synth::SoftLimit(samples);
}

/// A loop of four chords with a bass, a soft pad, an arpeggio and a brushed beat.
struct Song {
  std::string path;
  float bpm;
  int root;                                  ///< MIDI note of the key.
  std::array<std::array<int, 3>, 4> chords;  ///< Semitones above the root.
  int bars;
  Wave lead;
  unsigned seed;
};

const std::vector<Song>& Songs() {
  static const std::vector<Song> songs = {
      {"Music/Menu/Night Drive", 96, 57, {{{0, 3, 7}, {-4, 0, 3}, {-7, -3, 0}, {-2, 2, 5}}}, 16, Wave::Triangle, 3},
      {"Music/Menu/Showroom Lights", 104, 60, {{{0, 4, 7}, {-3, 0, 4}, {-7, -3, 0}, {-5, -1, 2}}}, 16, Wave::Sine, 5},
      {"Music/Menu/Harbour Breeze", 88, 55, {{{0, 4, 7}, {5, 9, 12}, {-3, 0, 4}, {7, 11, 14}}}, 14, Wave::Triangle, 7},
      {"Radio/Coastline FM", 112, 62, {{{0, 4, 7}, {7, 11, 14}, {-3, 0, 4}, {5, 9, 12}}}, 24, Wave::Square, 11},
      {"Radio/Midnight Avenue", 92, 53, {{{0, 3, 7}, {-2, 2, 5}, {-4, 0, 3}, {-5, -2, 2}}}, 20, Wave::Saw, 13},
      {"Radio/Sunday Cruise", 100, 58, {{{0, 4, 7}, {-5, -1, 2}, {-3, 0, 4}, {-7, -3, 0}}}, 20, Wave::Triangle, 17},
      {"Music/City/Open Road", 108, 57, {{{0, 4, 7}, {-5, -1, 2}, {-3, 0, 4}, {5, 9, 12}}}, 20, Wave::Triangle, 19},
      {"Music/City/Late Lights", 94, 55, {{{0, 3, 7}, {-4, 0, 3}, {-2, 2, 5}, {-7, -3, 0}}}, 20, Wave::Sine, 23},
      {"Music/City/Harbour Run", 116, 60, {{{0, 4, 7}, {7, 11, 14}, {5, 9, 12}, {-3, 0, 4}}}, 20, Wave::Square, 29},
  };
  return songs;
}

float SongSeconds(const Song& song) { return song.bars * 4 * 60.0f / song.bpm + 1.5f; }

void RenderSong(const Song& song, std::span<float> samples) {
  const float beat = 60.0f / song.bpm;
  uint32_t random = song.seed * 747796405u + 1;
  auto next = [&random] {
    random = random * 1664525u + 1013904223u;
    return random >> 16;
  };
  for (int bar = 0; bar < song.bars; ++bar) {
    const auto& chord = song.chords[bar % 4];
    const float start = bar * 4 * beat;
    for (int note : chord) {
      synth::Add(samples, {.start = start,
                           .length = 4 * beat - 0.05f,
                           .frequency = Midi(song.root + note),
                           .volume = 0.05f,
                           .wave = Wave::Triangle,
                           .envelope = {.attack = 0.4f, .decay = 0.6f, .sustain = 0.7f, .release = 0.6f},
                           .vibrato = 0.002f});
    }
    for (int b = 0; b < 4; ++b) {
      synth::Add(samples, {.start = start + b * beat,
                           .length = beat * 0.8f,
                           .frequency = Midi(song.root - 12 + chord[0] + (b == 2 ? 7 : 0)),
                           .volume = 0.14f,
                           .wave = Wave::Sine,
                           .envelope = {.attack = 0.01f, .decay = 0.2f, .sustain = 0.5f, .release = 0.1f}});
      synth::AddNoise(samples, start + b * beat + beat / 2, 0.06f, 0.035f, 0.9f, next());
      if (b % 2 == 0) synth::AddNoise(samples, start + b * beat, 0.12f, 0.05f, 0.2f, next());
    }
    // The arpeggio rests in the first bars and now and then, so that the loop breathes.
    if (bar < 2) continue;
    for (int step = 0; step < 8; ++step) {
      if (next() % 7 == 0) continue;
      const int note = chord[(step + bar) % 3] + 12 * (step % 4 == 3 ? 1 : 0);
      synth::Add(samples, {.start = start + step * beat / 2,
                           .length = beat * 0.3f,
                           .frequency = Midi(song.root + 12 + note),
                           .volume = 0.06f,
                           .wave = song.lead,
                           .envelope = {.attack = 0.005f, .decay = 0.15f, .sustain = 0.3f, .release = 0.2f},
                           .brightness = 0.3f});
    }
  }
  synth::Echo(samples, beat * 0.75f, 0.25f);
  synth::Normalize(samples, 0.5f);
}

/// The street's background: a low rumble of traffic that swells as cars pass, with birds by day and crickets at dusk.
/// The rumble's swells and its noise join up at the end, so the clip loops without a seam.
void RenderCityAmbience(std::span<float> samples, bool dusk) {
  const size_t count = samples.size();
  const size_t overlap = synth::kRate / 2;
  std::vector<float> noise(count + overlap);
  uint32_t state = dusk ? 977u : 131u;
  float low = 0, lower = 0;
  for (float& value : noise) {
    state = state * 1664525u + 1013904223u;
    const float white = static_cast<float>(state >> 8) / 8388608.0f - 1;
    low += (white - low) * 0.09f;
    lower += (low - lower) * 0.09f;
    value = lower;
  }
  const float seconds = static_cast<float>(count) / synth::kRate;
  for (size_t i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / synth::kRate;
    // Whole numbers of swells over the clip, so the loop's two ends meet.
    const float swell =
        0.55f + 0.25f * std::sin(2 * kPi * 2 * t / seconds) + 0.2f * std::sin(2 * kPi * 5 * t / seconds);
    float bed = noise[i];
    if (i < overlap) {
      const float share = static_cast<float>(i) / overlap;
      bed = bed * share + noise[count + i] * (1 - share);
    }
    samples[i] += bed * swell * (dusk ? 0.7f : 1.0f);
  }
  uint32_t pick = dusk ? 41u : 17u;
  const auto next = [&pick] { return (pick = pick * 1103515245u + 12345u) >> 16; };
  if (dusk) {
    for (float at = 0.4f; at < seconds - 1; at += 0.9f + (next() % 100) / 100.0f) {
      for (int chirp = 0; chirp < 4; ++chirp) {
        synth::Add(samples, {.start = at + chirp * 0.06f,
                             .length = 0.025f,
                             .frequency = 4400,
                             .volume = 0.012f,
                             .envelope = {.attack = 0.004f, .decay = 0.01f, .sustain = 0.6f, .release = 0.01f}});
      }
    }
  } else {
    for (float at = 1.2f; at < seconds - 1; at += 1.8f + (next() % 200) / 100.0f) {
      const float pitch = 3000 + static_cast<float>(next() % 1200);
      for (int note = 0; note < 2; ++note) {
        synth::Add(samples, {.start = at + note * 0.14f,
                             .length = 0.07f,
                             .frequency = pitch,
                             .volume = 0.015f,
                             .envelope = {.attack = 0.005f, .decay = 0.03f, .sustain = 0.5f, .release = 0.04f},
                             .glideTo = pitch * 1.25f});
      }
    }
  }
  synth::Normalize(samples, 0.3f);
}

}  // namespace

void AddMenuSounds() {
  // The sound requests of the quiz and emote screens, which the menu's sound manager plays for the whole game.
  Resources::Register<CurrentGameInfo>("Data/CustomSO/CurrentGameInfo", [] { return MakeAsset<CurrentGameInfo>(); });
  std::vector<std::string> names;
  for (const Effect& effect : Effects()) names.push_back(effect.name);
  Resources::RegisterFolder<AudioClip>("Audios", names, [](const std::string& name) {
    const auto& effects = Effects();
    const Effect& effect =
        *std::find_if(effects.begin(), effects.end(), [&](const Effect& e) { return e.name == name; });
    return MakeAsset<AudioClip>(name, effect.seconds,
                                [effect](std::span<float> samples) { RenderEffect(effect, samples); });
  });
  for (const bool dusk : {false, true}) {
    const std::string path = dusk ? kDuskAmbience : kCityAmbience;
    Resources::Register<AudioClip>(path, [path, dusk] {
      return MakeAsset<AudioClip>(path.substr(path.rfind('/') + 1), 16.0f,
                                  [dusk](std::span<float> samples) { RenderCityAmbience(samples, dusk); });
    });
  }
  for (const Song& song : Songs()) {
    Resources::Register<AudioClip>(song.path, [song] {
      const std::string name = song.path.substr(song.path.rfind('/') + 1);
      return MakeAsset<AudioClip>(name, SongSeconds(song),
                                  [song](std::span<float> samples) { RenderSong(song, samples); });
    });
  }
}

const std::vector<std::string>& MenuMusicTracks() {
  static const std::vector<std::string> tracks = {"Music/Menu/Night Drive", "Music/Menu/Showroom Lights",
                                                  "Music/Menu/Harbour Breeze"};
  return tracks;
}

const std::vector<std::string>& CityMusicTracks() {
  static const std::vector<std::string> tracks = {"Music/City/Open Road", "Music/City/Late Lights",
                                                  "Music/City/Harbour Run"};
  return tracks;
}

const std::vector<std::string>& RadioTracks() {
  static const std::vector<std::string> tracks = {"Radio/Coastline FM", "Radio/Midnight Avenue", "Radio/Sunday Cruise"};
  return tracks;
}

}  // namespace zt
