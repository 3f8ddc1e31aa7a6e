#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/event.h"
#include "engine/base/ref.h"
#include "engine/scene/component.h"

namespace zt {
struct Bitmap;
class Texture;
class AudioClip;
class AudioSource;

/// A film whose frames are generated: each is made when it is first shown. Held as `Asset<VideoClip>`.
class VideoClip {
 public:
  /// Returns the picture of frame `index`, at the clip's size.
  using Frames = std::function<Bitmap(int index)>;

  VideoClip(std::string name, int width, int height, float seconds, float frameRate, Frames frames,
            Asset<AudioClip> sound = {});

  const std::string& Name() const { return name_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  float Length() const { return seconds_; }  ///< Seconds.
  float FrameRate() const { return frameRate_; }
  int FrameCount() const;
  const Asset<AudioClip>& Sound() const { return sound_; }
  /// Clamped to the clip's frames.
  Bitmap Frame(int index) const;

 private:
  std::string name_;
  int width_;
  int height_;
  float seconds_;
  float frameRate_;
  Frames frames_;
  Asset<AudioClip> sound_;
};

/// Where a player's sound goes.
enum class VideoAudioOutput {
  None,
  AudioSource,  ///< Through the audio source set for each track.
  Direct,       ///< Also through the track's audio source, or the player's object's own, when there is one.
};

/// Plays a clip onto a texture on the game's clock, for a raw image or a material to show.
///
/// Preparing takes until the next frame. Playing an unprepared clip prepares it first, and playback begins once it is
/// prepared. Frames are painted only while there is something to draw them on.
class VideoPlayer : public Component {
 public:
  VideoPlayer() = default;
  explicit VideoPlayer(Asset<VideoClip> clip) : clip(std::move(clip)) {}

  void Prepare();
  bool IsPrepared() const { return prepared_; }
  void Play();
  void Pause();
  /// Rewinds to the start and forgets the preparation.
  void Stop();
  bool IsPlaying() const { return playing_ && !paused_; }
  bool IsPaused() const { return paused_; }

  /// Seconds into the clip.
  double Time() const { return time_; }
  void SetTime(double seconds);
  int Frame() const;
  void SetFrame(int frame);

  /// The picture being shown; made on first use at the clip's size. Empty without a clip.
  Asset<Texture> GetTexture();

  void EnableAudioTrack(int track, bool enabled);
  bool IsAudioTrackEnabled(int track) const;
  void SetTargetAudioSource(int track, Ref<AudioSource> source);
  Ref<AudioSource> GetTargetAudioSource(int track) const;

  void CopyTo(SceneObject& target) const override;

  Asset<VideoClip> clip;
  bool playOnAwake = true;
  bool isLooping = false;
  float playbackSpeed = 1;
  VideoAudioOutput audioOutputMode = VideoAudioOutput::Direct;
  int controlledAudioTrackCount = 1;

  Event<VideoPlayer&> prepareCompleted;
  Event<VideoPlayer&> started;
  /// At the end of the clip, also each time a looping one starts over.
  Event<VideoPlayer&> loopPointReached;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Track {
    bool enabled = true;
    Ref<AudioSource> source;
  };

  void OnUpdate() override;
  void Begin();
  void ShowFrame();
  AudioSource* Speaker() const;
  void StartSound();

  Asset<Texture> texture_;
  Asset<VideoClip> shownClip_;
  std::vector<Track> tracks_;
  double time_ = 0;
  int shownFrame_ = -1;
  bool preparing_ = false;
  bool prepared_ = false;
  bool playing_ = false;
  bool playWhenPrepared_ = false;
  bool paused_ = false;
};

}  // namespace zt
