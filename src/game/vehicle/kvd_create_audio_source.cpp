/*
 * Builds sound sources for a scene object, each on a child of its own beneath one shared group,
 * and sets filter frequencies on existing sources.
 */
#include "game/vehicle/kvd_create_audio_source.h"
#include "engine/audio/audio_clip.h"
#include "engine/scene/scene_object.h"

namespace zt {

AudioSource& KVD_CreateAudioSource::NewAudioSource(SceneObject& go, std::string audioName, float minDistance,
                                                   float maxDistance, float volume, Asset<AudioClip> audioClip,
                                                   bool loop, bool playNow, bool destroyAfterFinished) {
  Ref<SceneObject> group = go.Find(objName);
  // The group is made at the first sound and found by name afterwards, so later sources join it.
  if (!group) group = go.AddChild(objName);
  SceneObject& holder = group->AddChild(std::move(audioName));
  AudioSource& source = holder.Add<AudioSource>();
  source.minDistance = minDistance;
  source.maxDistance = maxDistance;
  source.SetVolume(volume);
  source.loop = loop;
  // Both distances at 0 mean a flat sound without a place in the world; any other pair is fully
  // positional.
  source.spatialBlend = minDistance == 0 && maxDistance == 0 ? 0.0f : 1.0f;
  source.SetClip(audioClip);
  if (playNow) source.Play();
  // The holder lives for one clip length, so a looping sound would end after one pass, and the
  // returned reference must not be used beyond that time.
  if (destroyAfterFinished) holder.DestroyAfter(audioClip ? audioClip->Length() : 0);
  return source;
}

void KVD_CreateAudioSource::NewHighPassFilter(AudioSource* source, float freq) {
  // A null source is accepted and ignored, so callers need not test for an absent sound.
  if (source) source->highPassHz = freq;
}

void KVD_CreateAudioSource::NewLowPassFilter(AudioSource* source, float freq) {
  if (source) source->lowPassHz = freq;
}

}  // namespace zt
