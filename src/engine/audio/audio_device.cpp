/*
 * Plays the engine's voices through OpenAL on a fixed set of 32 sources. Each call to Play
 * compares the wanted voices with the channels by voice id: missing ones are stopped, known ones
 * adjusted and new ones started. Sample buffers are made once per clip and cached for as long as
 * the clip is held elsewhere. A clip still being synthesised has no buffer yet, so its voice is
 * simply tried again on the next call.
 */
#include "engine/audio/audio_device.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/efx.h>

#include <algorithm>
#include <cstdlib>
#include <future>
#include <map>

#include "engine/audio/audio_clip.h"
#include "engine/base/math.h"
#include "engine/base/ref.h"

namespace zt {
namespace {

constexpr size_t kChannelCount = 32;
/// Longer clips are synthesised on another thread, and join in when they are ready.
constexpr float kLongestInlineClip = 1.5f;
/// Where OpenAL's shelf filters act.
constexpr float kHighShelfHz = 5000;
constexpr float kLowShelfHz = 250;

using Samples = std::vector<int16_t>;

// Clamps before scaling, so a sample of 1.5 becomes 32767 instead of overflowing 16 bits.
Samples Synthesize(const AudioClip& clip) {
  Samples samples;
  for (const float sample : clip.Render()) samples.push_back(static_cast<int16_t>(RoundToInt(Clamp(sample, -1, 1) * 32767)));
  return samples;
}

struct Buffer {
  // Keeps the clip alive while another thread may be reading it, and keeps the map's raw pointer
  // key valid.
  Asset<AudioClip> clip;
  std::future<Samples> samples;
  ALuint name = 0;  ///< 0 until the samples have arrived.
};

struct Channel {
  ALuint source = 0;
  // 0 marks a free channel, so no voice may use that id.
  uint64_t voiceId = 0;
};

}  // namespace

struct AudioDevice::Output {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  ALuint filter = 0;
  std::array<Channel, kChannelCount> channels;
  std::map<const AudioClip*, Buffer> buffers;

  // Returns the clip's OpenAL buffer, or 0 while its samples are still being made. The first call
  // starts the synthesis.
  ALuint BufferFor(const Asset<AudioClip>& clip) {
    Buffer& buffer = buffers[clip.get()];
    if (!buffer.clip) {
      buffer.clip = clip;
      const auto policy = clip->Length() > kLongestInlineClip ? std::launch::async : std::launch::deferred;
      buffer.samples = std::async(policy, Synthesize, std::cref(*clip));
    }
    // A deferred task reports `deferred`, not `timeout`, so a short clip passes at once and is
    // synthesised inside get(). A long one passes only when its thread is done. After get() the
    // future is no longer valid, so the upload happens once.
    if (buffer.samples.valid() && buffer.samples.wait_for(std::chrono::seconds(0)) != std::future_status::timeout) {
      const Samples samples = buffer.samples.get();
      alGenBuffers(1, &buffer.name);
      alBufferData(buffer.name, AL_FORMAT_MONO16, samples.data(), static_cast<ALsizei>(samples.size() * sizeof(int16_t)),
                   AudioClip::kSampleRate);
    }
    return buffer.name;
  }

  void Adjust(ALuint source, const Voice& voice) const {
    alSourcef(source, AL_GAIN, std::min(voice.gain, 1.0f));
    alSourcef(source, AL_PITCH, voice.pitch);
    alSourcei(source, AL_LOOPING, voice.loops);
    // Places the voice on a half circle of radius 1 in front of the listener: a pan of 0.6 gives z
    // = -0.8. Only the direction counts, as distance attenuation is off.
    alSource3f(source, AL_POSITION, voice.pan, 0, -std::sqrt(Clamp01(1 - voice.pan * voice.pan)));
    if (!filter) return;
    // The cut-offs become shelf gains: a low-pass of 2500 Hz gives 0.5, and so does a high-pass of
    // 500 Hz. A high-pass of 0 clamps to 1 and cuts nothing.
    alFilterf(filter, AL_BANDPASS_GAINHF, Clamp01(voice.lowPassHz / kHighShelfHz));
    alFilterf(filter, AL_BANDPASS_GAINLF, Clamp01(kLowShelfHz / std::max(voice.highPassHz, 1.0f)));
    // Attaching copies the filter's settings into the source, so one filter object serves all
    // channels but must be attached again after each change.
    alSourcei(source, AL_DIRECT_FILTER, static_cast<ALint>(filter));
  }

  void Start(const Voice& voice) {
    const auto channel = std::ranges::find(channels, 0u, &Channel::voiceId);
    const ALuint buffer = BufferFor(voice.clip);
    if (channel == channels.end() || !buffer) return;
    channel->voiceId = voice.id;
    alSourcei(channel->source, AL_BUFFER, static_cast<ALint>(buffer));
    // Starts at the voice's current time, so a clip that was slow to synthesise joins in where it
    // should be by now. The buffer must be attached first.
    alSourcef(channel->source, AL_SEC_OFFSET, voice.time);
    Adjust(channel->source, voice);
    alSourcePlay(channel->source);
  }

  void StopAllBut(std::span<const Voice> voices) {
    for (Channel& channel : channels) {
      if (channel.voiceId == 0 || std::ranges::find(voices, channel.voiceId, &Voice::id) != voices.end()) continue;
      alSourceStop(channel.source);
      // Detaches the buffer, since OpenAL refuses to delete one that a source still uses.
      alSourcei(channel.source, AL_BUFFER, 0);
      channel.voiceId = 0;
    }
  }

  void FreeUnusedBuffers() {
    std::erase_if(buffers, [](const auto& entry) {
      const Buffer& buffer = entry.second;
      // A count of 1 means that only this cache holds the clip. Entries without a name stay,
      // because destroying the future of a running task would wait for it.
      if (buffer.clip.use_count() > 1 || !buffer.name) return false;
      alDeleteBuffers(1, &buffer.name);
      return true;
    });
  }
};

AudioDevice::AudioDevice() : output_(std::make_unique<Output>()) {
  // Must come before the device is opened; the last 0 leaves a value set by the user alone.
  setenv("ALSOFT_LOGLEVEL", "0", 0);
  output_->device = alcOpenDevice(nullptr);
  if (output_->device) output_->context = alcCreateContext(output_->device, nullptr);
  if (!output_->context || !alcMakeContextCurrent(output_->context)) {
    if (output_->device) alcCloseDevice(output_->device);
    throw std::runtime_error("no sound device was found");
  }
  // Voices arrive with their gain worked out, so OpenAL must not fade them by distance again.
  alDistanceModel(AL_NONE);
  for (Channel& channel : output_->channels) alGenSources(1, &channel.source);
  // Without the effects extension the filter stays 0 and Adjust skips the filtering.
  if (alcIsExtensionPresent(output_->device, ALC_EXT_EFX_NAME)) {
    alGenFilters(1, &output_->filter);
    alFilteri(output_->filter, AL_FILTER_TYPE, AL_FILTER_BANDPASS);
  }
}

AudioDevice::~AudioDevice() {
  // Sources go before the buffers they may still be using, and the context goes last but for the
  // device.
  for (const Channel& channel : output_->channels) alDeleteSources(1, &channel.source);
  for (const auto& [clip, buffer] : output_->buffers) alDeleteBuffers(1, &buffer.name);
  if (output_->filter) alDeleteFilters(1, &output_->filter);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(output_->context);
  alcCloseDevice(output_->device);
}

void AudioDevice::Play(const std::vector<Voice>& voices) {
  const std::span<const Voice> loudest(voices.data(), std::min(voices.size(), kChannelCount));
  // Stopping comes first, so that the channels it frees are there for the voices started below.
  output_->StopAllBut(loudest);
  for (const Voice& voice : loudest) {
    const auto channel = std::ranges::find(output_->channels, voice.id, &Channel::voiceId);
    channel == output_->channels.end() ? output_->Start(voice) : output_->Adjust(channel->source, voice);
  }
  output_->FreeUnusedBuffers();
}

}  // namespace zt
