/*
 * Plays short sounds on a pool of audio sources and loops the ambience of a scene. The request
 * sits on the shared `info` asset; Play copies it into a routine, which takes an idle source,
 * gives it a clip and starts it. Stop reads the same asset again, so the request must still name
 * the sound that is to end. The last clip loaded by name is cached for repeats.
 */
#include "game/ui/sound/sound_manager.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/base/log.h"
#include "engine/resources/resources.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/quiz/current_game_info.h"

namespace zt {
namespace {

Asset<AudioClip> LoadClip(const std::string& name) { return Resources::Load<AudioClip>("Audios/" + name); }

// An empty string counts as blank, since `all_of` holds when there are no characters. The unsigned
// char matters because `isspace` is undefined for negative values other than EOF.
bool IsBlank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

}  // namespace

void SoundManager::OnWake() { sources.clear(); }

void SoundManager::OnDestroy() {
  // The request lives on the asset, not here, so it is put back to the default instead of being
  // left behind.
  if (info) info->aSourceInfo = AudioSourceInfo::Default();
}

void SoundManager::Play() {
  if (!info) return;
  StartRoutine(PlayByIndex(info->aSourceInfo.sound, info->aSourceInfo));
}

Routine SoundManager::PlayByIndex(std::string sound, AudioSourceInfo request) {
  co_await Seconds(0.025);
  AudioSource& source = GetNewAudioSource();
  request.SetGivenAudioSourcesInfos(source);
  // A repeat of the last sound loaded by name reuses its clip. Blank names skip the cache because
  // they identify no sound.
  if (!IsBlank(sound) && sound == cachedSoundable_) {
    source.SetClip(cachedClip_);
  } else if (source.Clip()) {
    Log::Info("play by audioclip");
  } else {
    source.SetClip(LoadClip(request.sound));
    cachedSoundable_ = sound;
    cachedClip_ = source.Clip();
  }
  Log::Info("<color=red>PLAYING :{} </color>", request.sound);
  source.Play();
}

AudioSource& SoundManager::GetNewAudioSource() {
  for (const Ref<AudioSource>& source : sources) {
    if (source && !source->IsPlaying()) return *source;
  }
  AudioSource& added = Object().Add<AudioSource>();
  added.playOnEnable = false;
  sources.emplace_back(added);
  return added;
}

void SoundManager::Stop() {
  if (!info) return;
  const AudioSourceInfo& request = info->aSourceInfo;
  if (request.clip) {
    Log::Info("STOPPING : {}", request.clip->Name());
    for (const Ref<AudioSource>& source : sources) {
      if (source && source->Clip() == request.clip) source->Stop();
    }
    return;
  }
  const Asset<AudioClip> named = LoadClip(request.sound);
  if (!named) return;
  for (const Ref<AudioSource>& source : sources) {
    if (source && source->Clip() == named) {
      Log::Info("STOPPING : {}", request.sound);
      source->Stop();
      return;
    }
  }
}

void SoundManager::StopLooper() {
  for (const Ref<AudioSource>& source : sources) {
    if (source && source->IsPlaying() && source->loop) {
      source->Stop();
      return;
    }
  }
}

void SoundManager::StopAllSOunds() {
  for (const Ref<AudioSource>& source : sources) {
    if (source) source->Stop();
  }
}

void SoundManager::PlayInspector(const std::string& argument) {
  Log::Info("FROM EDITOR PLAYED");
  AudioSourceInfo request(argument, 1, false);
  // Stored as the current request too, so that a following Stop looks for this sound.
  if (info) info->aSourceInfo = request;
  StartRoutine(PlayByIndex(argument, request));
}

void AmbianceChanger::OnStart() {
  sceneName_ = Scenes::Active().Name();
  AudioSource& source = Require<AudioSource>();
  for (const auto& [scene, clip] : sceneAmbianceSoundInfo) {
    // The first entry with the scene's name wins. A scene without an entry falls through to the
    // code below, which leaves the source empty, stopped and not looping.
    if (scene != sceneName_) continue;
    source.SetClip(clip);
    source.Play();
    source.loop = true;
    return;
  }
  Log::Info("Scene is not found in dict");
  source.SetClip(nullptr);
  source.Stop();
  source.loop = false;
}

}  // namespace zt
