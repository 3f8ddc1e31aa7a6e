/*
 * Shows the level's goal on a banner for a short time. Starting hides the banner and launches a
 * routine, which waits for the active start point, derives the sentence from its mode flags, and
 * hides the banner again at the end.
 */
#include "game/levels/level_goal.h"

#include "engine/base/clock.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text.h"
#include "game/core/language_handler.h"
#include "game/levels/racing_level.h"
#include "game/levels/start_point_script.h"

namespace zt {

std::string LevelGoal::GoalOf(const StartPointScript& level) {
  // The first matching mode wins, so the parking and stop texts are reached only when no mode flag
  // is set.
  if (level.IsRacingLevel) {
    const Ref<RacingManager> race = level.Object().GetInParents<RacingManager>();
    const bool one = race && race->aiCarController.size() == 1;
    return one ? "Beat your rival to the finish!" : "Beat your rivals to the finish!";
  }
  if (level.IsTimeAttackLevel) return "Drive through every ring before the clock runs out.";
  if (level.isTrafficDrivingMode) return "Drive to the finish and keep to the traffic rules.";
  if (level.isFreeMap) return "Reach as many stops as you can before the time runs out.";
  const Ref<SceneObject> holder = level.Object().Parent();
  // `rfind` with position 0 tests the beginning of the name alone: "pa12" matches, "spa1" does
  // not.
  if (holder && holder->Name().rfind("pa", 0) == 0) return "Park in the marked bay before the time runs out.";
  return level.time > 0 ? "Stop at each stop in order before the time runs out." : "Stop at each stop in order.";
}

void LevelGoal::OnStart() {
  if (banner) banner->SetActive(false);
  StartRoutine(Show(), "Show");
}

Routine LevelGoal::Show() {
  co_await Until([] { return static_cast<bool>(StartPointScript::activeScript); });
  const Ref<StartPointScript> level = StartPointScript::activeScript;
  if (text) text->text = LanguageHandler::GetString(GoalOf(*level));
  if (banner) banner->SetActive(true);
  const double until = Clock::Time() + seconds;
  // Also ends when the level reference becomes empty, which is tested before `IsOver` is called on
  // it.
  co_await Until([level, until] { return !level || level->IsOver() || Clock::Time() >= until; });
  if (banner) banner->SetActive(false);
}

}  // namespace zt
