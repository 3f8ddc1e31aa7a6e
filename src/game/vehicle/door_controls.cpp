/*
 * Drives car doors, folding roofs, building doors and a flashing light bar. The two car buttons
 * show only for matching car ids, and a press flips a flag and sends it through the own car's
 * MaterialLoader, found on first use and then kept. The building door plays one animation forwards
 * or backwards as the player's collider enters or leaves, while the light bar runs on its own
 * clock.
 */
#include "game/vehicle/door_controls.h"
#include "game/online/net/local_car.h"

#include <cmath>

#include "engine/base/clock.h"
#include "engine/physics/collider.h"
#include "engine/scene/animator.h"
#include "engine/scene/scene_object.h"
#include "game/data/database.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_mobile_buttons.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "game/vehicle/material_loader.h"

namespace zt {
namespace {

/// The own car's root; in a room, the room's local car.
Ref<MaterialLoader> OwnCarRoot() {
  Ref<SceneObject> car = local_car::Object();
  return car ? car->Get<MaterialLoader>() : Ref<MaterialLoader>();
}

}  // namespace

// ---- AmbulanceDoorSystem

void AmbulanceDoorSystem::AmbulanceDoorControl() {
  if (Door) Door->SetActive(Database::Instance().CurrentCar() == "ambulance_transit");
}

void AmbulanceDoorSystem::OnStart() { doorPrefabObject = KVD_MobileButtons::ambulanceDoor; }

void AmbulanceDoorSystem::DoorOpenClose() {
  if (!materialLoader) materialLoader = OwnCarRoot();
  if (!materialLoader) return;
  // Flipped only once the car is found, so the flag changes only when a message is sent.
  Opened = !Opened;
  materialLoader->SendOpenClose(Opened);
}

// ---- CabrioController

bool CabrioController::HasFoldingRoof(const std::string& carId) {
  return carId == "s2000" || carId == "918" || carId == "miata";
}

void CabrioController::CabrioControl() {
  if (Cabrio) Cabrio->SetActive(HasFoldingRoof(Database::Instance().CurrentCar()));
}

void CabrioController::OnStart() { cabrioPrefabObject = KVD_MobileButtons::ambulanceDoor; }

void CabrioController::CabrioOP() {
  if (!materialLoader) materialLoader = OwnCarRoot();
  if (!materialLoader) return;
  Opened = !Opened;
  materialLoader->SendCabrio(Opened);
}

// ---- Door

void Door::OnStart() {
  if (!anim) anim = Get<Animator>();
  // The animator's first state is taken as the opening animation, whatever its name.
  if (anim && !anim->states.empty()) _animName = anim->states.front().name;
}

void Door::OnTriggerEnter(Collider& other) {
  if (!anim || other.Object().Tag() != "Player") return;
  anim->speed = AnimSpeed;
  anim->Play(_animName, 0);
}

void Door::OnTriggerExit(Collider& other) {
  if (!anim || other.Object().Tag() != "Player") return;
  // Back from where it has got to, or from its end when it had finished opening.
  const float at = anim->IsIn(_animName) ? std::min(anim->NormalizedTime(), 1.0f) : 1.0f;
  anim->speed = -AnimSpeed;
  // Leaving at 0.4 of the opening plays back from 0.4, while a finished animation at 1.7 is cut to
  // 1. A place of 0 also starts from the end.
  anim->Play(_animName, at > 0 ? at : 1);
}

// ---- Cakar

void Cakar::OnUpdate() {
  if (!sol || !sag) return;
  time += 2 * Clock::DeltaTime();
  // Time runs at double speed, so its whole part changes every 0.5 s: 0.6 s in, it is 1.2, which
  // is odd, and the right side has its turn.
  const bool odd = static_cast<long long>(time) % 2 != 0;
  bool switched = false;
  if (odd && sol->ActiveSelf()) {
    sol->SetActive(false);
    sag->SetActive(true);
    switched = true;
  } else if (!odd && sag->ActiveSelf()) {
    sag->SetActive(false);
    sol->SetActive(true);
    switched = true;
  }
  if (switched) {
    durum = true;
    sayac = 0;
  }
  if (!durum) return;
  SceneObject& lit = odd ? *sag : *sol;
  sayac += Clock::DeltaTime();
  // The side that has just lit stays on for 0.1 s, goes dark until 0.2 s, then lights again. From
  // 0.3 s the flash is over and the lamp is left alone until the next switch.
  if (sayac >= 0.1f && sayac <= 0.2f) {
    lit.SetActive(false);
  } else if (sayac > 0.2f) {
    lit.SetActive(true);
    if (sayac >= 0.3f) {
      sayac = 0;
      durum = false;
    }
  }
}

}  // namespace zt
