/*
 * Ends a level when the player's car enters the trigger. Enabling the object makes its position
 * the end node of the shared graph; entering the trigger leads to Finish, which stops the clock,
 * hides the children, runs the win button's handlers and reports the win. The car itself is braked
 * half a second later by a routine.
 */
#include "game/traffic/navigation/traffic_driving_finish_control.h"

#include "engine/base/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/widgets/button.h"
#include "game/levels/level_timers.h"
#include "game/levels/start_point_script.h"
#include "game/levels/win_screen.h"
#include "game/traffic/navigation/d_graph.h"
#include "game/traffic/traffic_rule_system.h"
#include "game/ui/widgets/script_manager.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_scene_manager.h"

namespace zt {

namespace {
constexpr const char* kKey = "TrafficDrivingFinishControl";
}

void TrafficDrivingFinishControl::OnStart() {
  // A level template cannot point at the play scene's win screen; the one in the scene is meant.
  if (!WinController) WinController = FindComponent<WinScreenController>(Inactive::Include);
  if (WinController) WinController->IsTimeAttackOrTrafficDriving = true;
  if (Ref<TrafficRuleSystemGameManager> rules = TrafficRuleSystemGameManager::Instance()) rules->IsBonusEnabled = false;
  // An entry already under the key is kept, so a second instance stays unregistered.
  if (Ref<ScriptManager> registry = ScriptManager::Instance(); registry && !registry->dict.contains(kKey)) {
    registry->AddObject(kKey, Ref<Tracked>(this));
  }
}

void TrafficDrivingFinishControl::OnDestroy() {
  Ref<ScriptManager> registry = ScriptManager::Instance();
  // The key may belong to another instance, so only an entry that points to this one is erased.
  if (registry && registry->dict.contains(kKey) && registry->dict.at(kKey).Get() == this) registry->dict.erase(kKey);
}

void TrafficDrivingFinishControl::OnEnable() {
  if (Ref<DGraph> graph = DGraph::Instance()) graph->SetNewEndNode(Object().Position());
}

void TrafficDrivingFinishControl::OnTriggerEnter(Collider& other) {
  Log::Info("Other : {}  {}", other.Object().Tag(), other.Object().Name());
  if (other.Object().Tag() == "Player") Finish();
}

void TrafficDrivingFinishControl::Finish() {
  // The flag is set before anything else runs, so a handler of the win button that calls Finish
  // again returns here.
  if (finished) return;
  finished = true;
  if (startPoint && startPoint->TimerObject) {
    if (Ref<TimeIndicator> clock = startPoint->TimerObject->Get<TimeIndicator>()) clock->Cancel();
  }
  for (const Ref<SceneObject>& child : Object().Children()) child->SetActive(false);
  StartRoutine(StopTheCar(), "StopTheCar");
  Log::Info("Traffic Driving Mode Finished");
  if (winButton) winButton->onClick.Raise();
  if (startPoint) startPoint->Win();
}

Routine TrafficDrivingFinishControl::StopTheCar() {
  // The vehicle is looked up after the wait, not before, so one that was removed or replaced
  // meanwhile is not touched.
  co_await Seconds(0.5);
  Ref<KVD_SceneManager> registry = KVD_SceneManager::Instance();
  if (!registry || !registry->activePlayerVehicle) co_return;
  KVD_CarControllerV3& car = *registry->activePlayerVehicle;
  car.brakeInput = 1000;
  car.speed = 0;
  if (car.Rigid) car.Rigid->SetVelocity({});
}

}  // namespace zt
