#pragma once

#include "engine/scene/component.h"

namespace zt {

class Button;
class Routine;
class StartPointScript;
class WinScreenController;

/// The end of an offline traffic-driving level: the guide line points to it, and the player's car reaching it wins
/// the level, once.
class TrafficDrivingFinishControl : public Component {
 public:
  Ref<StartPointScript> startPoint;
  Ref<Button> winButton;  ///< Its click handlers run at the finish.
  Ref<WinScreenController> WinController;
  bool finished = false;  ///< A level is won once: a second entry, or a skip after the finish, does nothing.

  void Finish();
  void OnTriggerEnter(Collider& other) override;

 protected:
  void OnStart() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  Routine StopTheCar();
};

}  // namespace zt
