/*
 * Plays a clip by painting its frames into a texture while an optional AudioSource plays the
 * sound. Play() asks for preparation, the next OnUpdate() completes it and begins playback, and
 * later updates advance `time_` and repaint when the frame number changes. The picture follows the
 * game clock; the sound runs by itself and is positioned only at the start and on SetTime().
 */
#include "engine/video/video_player.h"

#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/base/clock.h"
#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/render/graphics.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"

namespace zt {

VideoClip::VideoClip(std::string name, int width, int height, float seconds, float frameRate, Frames frames,
                     Asset<AudioClip> sound)
    : name_(std::move(name)),
      width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      seconds_(std::max(seconds, 0.0f)),
      frameRate_(frameRate > 0 ? frameRate : 30),
      frames_(std::move(frames)),
      sound_(std::move(sound)) {}

// At least 1, so that frame 0 exists even in a clip of no length. 2.5 seconds at 30 frames a
// second give 75.
int VideoClip::FrameCount() const { return std::max(1, CeilToInt(seconds_ * frameRate_)); }

Bitmap VideoClip::Frame(int index) const {
  if (!frames_) return Bitmap(width_, height_, colors::kBlack);
  Bitmap frame = frames_(Clamp(index, 0, FrameCount() - 1));
  if (frame.width == width_ && frame.height == height_) return frame;
  // A frame of another size is fitted by its nearest pixels.
  Bitmap fitted(width_, height_);
  for (int y = 0; y < height_; ++y) {
    // Integer scaling stays inside the source: for a frame 320 wide in a clip 640 wide, x = 639
    // reads column 319.
    for (int x = 0; x < width_; ++x) fitted.Set(x, y, frame.Get(x * frame.width / width_, y * frame.height / height_));
  }
  return fitted;
}

void VideoPlayer::Prepare() {
  if (!clip || prepared_) return;
  // Only a request. OnUpdate() carries it out, so `prepareCompleted` is never raised from inside
  // this call.
  preparing_ = true;
}

void VideoPlayer::Play() {
  if (!clip) return;
  paused_ = false;
  if (playing_) {
    // Already playing, so this can only be a resume; the picture goes on because `paused_` is
    // cleared.
    if (AudioSource* speaker = Speaker(); speaker && !speaker->IsPlaying()) speaker->UnPause();
    return;
  }
  playWhenPrepared_ = true;
  if (prepared_) {
    Begin();
  } else {
    Prepare();
  }
}

void VideoPlayer::Pause() {
  if (!playing_ && !playWhenPrepared_) return;
  // Also holds back a start that still awaits preparation; Play() lifts it.
  paused_ = true;
  if (AudioSource* speaker = Speaker()) speaker->Pause();
}

void VideoPlayer::Stop() {
  // Reads `playing_` before it is cleared: a source this player has not started may be playing
  // something else.
  if (AudioSource* speaker = Speaker(); speaker && playing_) speaker->Stop();
  playing_ = false;
  playWhenPrepared_ = false;
  paused_ = false;
  preparing_ = false;
  prepared_ = false;
  time_ = 0;
}

void VideoPlayer::SetTime(double seconds) {
  const double length = clip ? clip->Length() : 0;
  time_ = Clamp(seconds, 0.0, length);
  if (AudioSource* speaker = Speaker(); speaker && playing_) speaker->SetTime(float(time_));
  // Paints at once, so seeking shows even while paused, provided the clip is prepared.
  ShowFrame();
}

int VideoPlayer::Frame() const {
  if (!clip) return 0;
  // At the very end the floor is one too high: 2 seconds at 30 give 60, clamped to 59.
  return Clamp(FloorToInt(time_ * clip->FrameRate()), 0, clip->FrameCount() - 1);
}

void VideoPlayer::SetFrame(int frame) {
  if (clip) SetTime(std::max(frame, 0) / double(clip->FrameRate()));
}

Asset<Texture> VideoPlayer::GetTexture() {
  if (!clip) return texture_;
  if (!texture_ || texture_->Width() != clip->Width() || texture_->Height() != clip->Height()) {
    texture_ = MakeAsset<Texture>(Bitmap(clip->Width(), clip->Height(), colors::kBlack),
                                  TextureOptions{.name = clip->Name(), .filter = TextureFilter::Linear});
    // A new texture is black, so the current frame must be painted again.
    shownFrame_ = -1;
  }
  return texture_;
}

void VideoPlayer::EnableAudioTrack(int track, bool enabled) {
  if (track < 0) return;
  if (tracks_.size() <= size_t(track)) tracks_.resize(track + 1);
  tracks_[track].enabled = enabled;
}

bool VideoPlayer::IsAudioTrackEnabled(int track) const {
  // A track that was never configured counts as enabled; a negative one does not.
  return track >= 0 && (size_t(track) >= tracks_.size() || tracks_[track].enabled);
}

void VideoPlayer::SetTargetAudioSource(int track, Ref<AudioSource> source) {
  if (track < 0) return;
  if (tracks_.size() <= size_t(track)) tracks_.resize(track + 1);
  tracks_[track].source = std::move(source);
}

Ref<AudioSource> VideoPlayer::GetTargetAudioSource(int track) const {
  return track >= 0 && size_t(track) < tracks_.size() ? tracks_[track].source : Ref<AudioSource>{};
}

void VideoPlayer::CopyTo(SceneObject& target) const {
  VideoPlayer& twin = target.Add<VideoPlayer>(clip);
  twin.playOnAwake = playOnAwake;
  twin.isLooping = isLooping;
  twin.playbackSpeed = playbackSpeed;
  twin.audioOutputMode = audioOutputMode;
  twin.controlledAudioTrackCount = controlledAudioTrackCount;
}

void VideoPlayer::OnEnable() {
  if (playOnAwake) Play();
}

void VideoPlayer::OnDisable() { Stop(); }

// Finds the source for track 0, the only track heard, or null for silence. An explicit target
// wins; Direct mode falls back to a source on the same object.
AudioSource* VideoPlayer::Speaker() const {
  if (audioOutputMode == VideoAudioOutput::None || controlledAudioTrackCount < 1 || !IsAudioTrackEnabled(0)) {
    return nullptr;
  }
  if (AudioSource* target = GetTargetAudioSource(0).Get()) return target;
  return audioOutputMode == VideoAudioOutput::Direct ? Object().GetPointer<AudioSource>() : nullptr;
}

void VideoPlayer::StartSound() {
  AudioSource* speaker = Speaker();
  if (!speaker || !clip || !clip->Sound()) return;
  speaker->loop = isLooping;
  speaker->SetClip(clip->Sound());
  speaker->Play();
  // Brings the sound to where the picture is, in case playback begins after a seek.
  speaker->SetTime(float(time_));
}

void VideoPlayer::Begin() {
  playing_ = true;
  playWhenPrepared_ = false;
  ShowFrame();
  StartSound();
  // Raised last, so a handler that pauses or stops the player acts on a finished start.
  started.Raise(*this);
}

void VideoPlayer::ShowFrame() {
  if (!clip || !prepared_) return;
  const int frame = Frame();
  // The clip is compared too, since after a change of clip the same number means another picture.
  if (frame == shownFrame_ && shownClip_ == clip) return;
  // Painting costs, and without a window nothing would show it.
  if (!Graphics::IsAvailable()) return;
  GetTexture()->Edit() = clip->Frame(frame);
  // Must follow GetTexture(), which may reset it to -1.
  shownFrame_ = frame;
  shownClip_ = clip;
}

void VideoPlayer::OnUpdate() {
  if (!clip) return;
  if (preparing_) {
    preparing_ = false;
    prepared_ = true;
    time_ = 0;
    shownFrame_ = -1;
    // Raised before the start, so a handler can still seek, pause or stop. If it calls Play(),
    // Begin() clears `playWhenPrepared_` and playback does not start twice.
    prepareCompleted.Raise(*this);
    if (playWhenPrepared_ && !paused_) Begin();
    return;
  }
  if (!playing_ || paused_) return;
  // A negative speed counts as 0, so time never runs backwards.
  time_ += Clock::DeltaTime() * std::max(playbackSpeed, 0.0f);
  const double length = clip->Length();
  if (time_ >= length) {
    // A clip of no length takes the other branch even when looping, as fmod by 0 gives no number.
    if (isLooping && length > 0) {
      // Keeps the overshoot: 2.1 in a clip of 2 seconds continues at 0.1.
      time_ = std::fmod(time_, length);
      loopPointReached.Raise(*this);
    } else {
      time_ = length;
      // Cleared before the event, so a handler may call Play() to start again.
      playing_ = false;
      ShowFrame();
      loopPointReached.Raise(*this);
      return;
    }
  }
  ShowFrame();
}

}  // namespace zt
