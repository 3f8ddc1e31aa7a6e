/*
 * Adds one object with a quiet audio source and, beside it, a changer that holds two clips under
 * the names they are chosen by. Both clips are requested here, while the scene is being built.
 */
#include "content/audio/city_ambience.h"

#include "content/audio/menu_sounds.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/ui/sound/sound_manager.h"

namespace zt {

void AddCityAmbience(Scene& scene) {
  SceneObject& object = scene.Add("Ambience");
  AudioSource& source = object.Add<AudioSource>();
  source.SetVolume(0.35f);
  AmbianceChanger& ambience = object.Add<AmbianceChanger>();
  ambience.sceneAmbianceSoundInfo = {{"BigCityMeshCombine", Resources::Load<AudioClip>(kCityAmbience)},
                                     {"ocean_city_dusk", Resources::Load<AudioClip>(kDuskAmbience)}};
}

}  // namespace zt
