/*
 * Steps the player car's two mirrors through four views, one per press. Aynalar holds every mirror
 * of the scene after Kuruldu, or the own pair after FindOwnMirrors; Ayna searches again when the
 * list is not two live mirrors.
 */
#include "engine/scene/search.h"
#include "engine/scene/scene_object.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_mirror.h"
#include "game/vehicle/kvd_mobile_buttons.h"
#include "game/vehicle/kvd_scene_manager.h"

namespace zt {
namespace {

Ref<SceneObject> MirrorsOf(const SceneObject& car) {
  if (Ref<SceneObject> joint = car.Find("ChassisJoint(Clone)/Chassis/Mirrors")) return joint;
  return car.Find("Chassis/Mirrors");
}

}  // namespace

void KVD_MobileButtons::Kuruldu() {
  Aynalar = FindComponents<KVD_Mirror>(Inactive::Include);
  for (const Ref<KVD_Mirror>& mirror : Aynalar) mirror->Object().SetActive(false);
}

bool KVD_MobileButtons::FindOwnMirrors() {
  // Cleared first, so a failed search leaves no mirrors of an earlier car behind.
  Aynalar.clear();
  Ref<KVD_SceneManager> registry = KVD_SceneManager::Instance();
  if (!registry || !registry->activePlayerVehicle) return false;
  Ref<SceneObject> mirrors = MirrorsOf(registry->activePlayerVehicle->Object());
  if (!mirrors || mirrors->ChildCount() < 2) return false;
  Aynalar = {mirrors->Child(1).Get<KVD_Mirror>(), mirrors->Child(0).Get<KVD_Mirror>()};
  return Aynalar[0] && Aynalar[1];
}

void KVD_MobileButtons::Mirrors() {
  if (FindOwnMirrors()) Ayna();
}

void KVD_MobileButtons::Ayna() {
  // The first press, or a new car since the last: find this car's pair.
  const bool ready = Aynalar.size() == 2 && Aynalar[0] && Aynalar[1];
  if (!ready && !FindOwnMirrors()) return;
  // Wrapped before use: the press that shows step 3 leaves 4 here, and the next one starts again
  // at 0.
  if (aynaIndex > 3) aynaIndex = 0;
  struct Step {
    bool first, second;
  };
  static constexpr Step kSteps[] = {{true, false}, {false, true}, {true, true}, {false, false}};
  const Step& step = kSteps[aynaIndex];
  Aynalar[0]->Object().SetActive(step.first);
  Aynalar[1]->Object().SetActive(step.second);
  // Step 1 shows the second mirror and puts the arrow at y -50; step 3 hides both and returns it
  // to 0.
  if (HedefOku) HedefOku->SetLocalPosition({-2, step.second ? -50.0f : 0.0f, 21});
  aynaIndex += 1;
}

}  // namespace zt
