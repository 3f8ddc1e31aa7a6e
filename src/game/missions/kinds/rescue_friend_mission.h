#pragma once

#include <vector>

#include "engine/base/geometry.h"
#include "game/missions/kinds/mission_triggers.h"
#include "game/vehicle/chase_referee.h"
#include "game/vehicle/kvd_ai_car_controller.h"

namespace zt {

class AudioClip;
class AudioSource;
class Image;
class KVD_AICarController;
class KVD_CarControllerV3;
class RescueFriendAICarController;
class Slider;
class SpriteRenderer;
class Text;
struct Sprite;

/// The rescue mission's giver: the same stop-to-select zone as the other kinds.
class RescueFriendMissionStartController : public DriverFindMissionStartController {
 public:
  /// Leaving the zone re-arms it.
  void OnTriggerExit(Collider& other) override;
};

/// Holds the one police car that every rescue mission reuses.
class RescueFriendMissionReference : public Component {
 public:
  static Ref<RescueFriendMissionReference> Instance() { return instance_; }

  Ref<SceneObject> policeCar;

 protected:
  void OnWake() override;
  void OnDestroy() override;

 private:
  static inline Ref<RescueFriendMissionReference> instance_;
};

/// The chase bar of the rescue mission: up to 20 seconds of escape or of capture.
class RescueFriendPoliceSliderController : public Component {
 public:
  static constexpr float kStretch = 20;  ///< seconds

  bool isPoliceActive = false;
  Ref<Text> policeFailedText, policeCompletedText;
  Ref<Slider> pursuitInfoSlider;
  Ref<SceneObject> pursuitSliderParent;
  Ref<SceneObject> pursuitSliderPanel, infoPanel;
  Ref<SceneObject> failedParentPanel;
  Ref<Image> sliderColorObject;
  Asset<Sprite> policeFailedImage;     ///< The police is catching the player.
  Asset<Sprite> policeCompletedImage;  ///< The player is escaping.

  void SliderControl(float val, bool isFailed);
  void SliderOnOff(bool isEscape, bool state);
  void SliderOnOffDelay(bool state);
  void ShowContainer(bool shown);
};

/// Runs a rescue mission once accepted: puts the friend at a drawn place, and when the player picks the friend up,
/// sets the police car on the player and reports the chase's outcome.
class RescueFriendMissionManager : public Component {
 public:
  Ref<DriverMission> mission;
  Ref<SceneObject> characterAreaTransform;  ///< The friend's area, with the pick-up zone inside.
  Ref<RescueFriendAICarController> aiCar;
  Ref<RescueFriendPoliceSliderController> sliderController;
  Vec3 policeCarPosition{};
  bool isWorld = true;  ///< Place by world position and take the police start from the drawn place.
  Ref<SceneObject> missionFailedPanel;
  Ref<KVD_AICarController> aiCarController;
  Ref<KVD_CarControllerV3> aiCarKVDController;

  void GenerateRandomArea();
  void PoliceCarActive(bool state);
  void SetupPoliceAICar();
  /// The chase's end: true is a success.
  void MissionState(bool state);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void StandPoliceDown();
};

/// The rescue mission's giver on the main map: it shows the player's reputation rank over the spot.
class RescueFriendMainMapReference : public Component {
 public:
  Ref<SpriteRenderer> reputationIcon;
  float iconSize = 40;  ///< Metres across on the main map: most of the giver's spot there, which is 48.

 protected:
  void OnEnable() override;
};

/// The pick-up zone in the friend's area: a car that stops in it starts the chase.
class RescueFriendEndController : public Component {
 public:
  Ref<RescueFriendMissionManager> manager;

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
};

/// On the police car: judges the chase for the mission and puts the car back on the road when it is stuck or has
/// fallen.
class RescueFriendAICarController : public ChaseReferee {
 public:
  static Ref<RescueFriendAICarController> Instance() { return instance_; }

  Ref<RescueFriendMissionManager> manager;
  Ref<RescueFriendPoliceSliderController> SliderController;

 protected:
  void OnWake() override;
  void OnDestroy() override;
  void ShowProgress(float seconds, bool closing) override;
  void ShowBar() override;
  void Decided(bool escaped) override;

 private:
  static inline Ref<RescueFriendAICarController> instance_;
};

}  // namespace zt
