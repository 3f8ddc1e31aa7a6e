#pragma once

#include <string>

#include "engine/scene/component.h"

namespace zt {

class Routine;
class StartPointScript;
class Text;

/// Says in one line, as the level starts, what wins it: park in the bay, take the rings in time, beat the rivals to
/// the finish or stop at each stop. The line shows for a few seconds, and goes at once when the level is decided.
class LevelGoal : public Component {
 public:
  Ref<SceneObject> banner;
  Ref<Text> text;
  float seconds = 6;  ///< How long the line stays, in game seconds.

  /// The goal of a level, in English (the key of its translations). A parking level is told from the other stop
  /// levels by its id, which names the level object that holds the start point.
  static std::string GoalOf(const StartPointScript& level);

 protected:
  void OnStart() override;

 private:
  Routine Show();
};

}  // namespace zt
