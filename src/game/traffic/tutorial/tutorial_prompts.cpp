/*
 * Drives three small tutorial helpers that share no state: a one-time switch from the start-engine
 * hint to the seat-belt hint, the enabling of the car's body controller, and log notes on unlocked
 * levels.
 */
#include "game/traffic/tutorial/tutorial_prompts.h"

#include "engine/audio/audio_source.h"
#include "engine/base/log.h"
#include "engine/base/ref.h"
#include "engine/scene/scene_object.h"
#include "game/data/database.h"
#include "game/vehicle/car_body_controller.h"
#include "game/ui/widgets/shown.h"

namespace zt {

void TutorialControl::StartTutorial() {
  if (!FirstTime) return;
  Show(AracOku, false);
  Show(EmniyetOku, true);
  if (EmniyetSes) EmniyetSes->Play();
  Show(EmniyetYazi, true);
  Show(StartEngineYazi, false);
  FirstTime = false;
}

// Does nothing when carbody is unset or carries no CarBodyController.
void TutorialCarBody::ActivateCarbody() {
  if (!carbody) return;
  if (Ref<CarBodyController> body = carbody->Get<CarBodyController>()) body->SetEnabled(true);
}

void TutorialCheck::OnWake() {
  const Database& database = Database::Instance();
  if (database.CheckLevel("st2")) Log::Info("Starter tutoral set to 1");
  if (database.CheckLevel("cnst2")) Log::Info("City night tutoral set to 1");
}

}  // namespace zt
