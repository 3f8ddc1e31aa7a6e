#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

namespace zt {

/// A mono sound. Its length is known at once; its samples are made when it is first heard.
class AudioClip {
 public:
  static constexpr int kSampleRate = 22050;

  /// Fills a silent buffer of the clip's length with samples in -1..1. It may run on another thread.
  using Generator = std::function<void(std::span<float> samples)>;

  AudioClip(std::string name, float seconds, Generator generator);
  AudioClip(const AudioClip&) = delete;
  ~AudioClip();

  const std::string& Name() const { return name_; }
  float Length() const { return seconds_; }
  /// Runs the generator anew.
  std::vector<float> Render() const;

 private:
  std::string name_;
  float seconds_;
  Generator generator_;
};

}  // namespace zt
