/*
 * Turns the local car's contacts with zones and the plane below into state of the running match,
 * where isStayArea later decides a TimeOut win.
 */
#include "game/online/battleroyale/obr_triggers.h"

#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/scene/scene_object.h"
#include "game/online/battleroyale/obr_car_info_manager.h"
#include "game/online/net/local_car.h"

namespace zt {

void OBRAreaTriggerControl::DistanceControler() const { Log::Info("Distance {}", Distance(target1, target2)); }

void OBRAreaTriggerControl::OnTriggerStay(Collider& other) {
  if (!local_car::IsLocalPlayer(other)) return;
  Ref<OBRCarInfoManager> match = OBRCarInfoManager::Running();
  if (!match) return;
  // Set on each stay report rather than on entry, so a car that leaves one zone while still inside
  // another is marked inside again by the next report.
  match->isStayArea = true;
  match->isTempArea = true;
  isStayArea = true;
}

void OBRAreaTriggerControl::OnTriggerExit(Collider& other) {
  if (!local_car::IsLocalPlayer(other)) return;
  if (Ref<OBRCarInfoManager> match = OBRCarInfoManager::Running()) match->isStayArea = false;
  isStayArea = false;
}

void OBRPlaneTriggerControl::OnTriggerEnter(Collider& other) {
  if (!local_car::IsLocalPlayer(other)) return;
  Log::Info("[OBRTrigger] oyun alanı dışında kaldım. Oyunum bitti.");
  // Switched off before the match is told, so further contacts do not report the same fall.
  Object().SetActive(false);
  if (Ref<OBRCarInfoManager> match = OBRCarInfoManager::Running()) match->OutOfPlane();
}

}  // namespace zt
