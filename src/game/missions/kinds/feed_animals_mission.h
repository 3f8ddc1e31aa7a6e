#pragma once

#include <vector>

#include "engine/base/event.h"
#include "game/missions/kinds/mission_triggers.h"

namespace zt {

class FeedAnimal;
class KVD_TruckTrailer;
class TrailerConnect;

using FeedAnimalButtonEvent = Event<bool, Ref<FeedAnimal>>;
using FeedAnimalEvent = Event<Ref<FeedAnimal>>;

/// The feed-the-animals mission's giver: the same stop-to-select zone.
class FeedAnimalsMissionStartController : public DriverFindMissionStartController {};

/// The trailer step, shown when the mission is accepted: asks the hitch for the mission trailer and, once it is
/// hitched (or at once when the car tows its own), shows the feeding stage.
class FeedAnimalTrailerControl : public Component {
 public:
  Ref<SceneObject> nextStepObject;     ///< The feeding stage.
  Ref<TrailerConnect> trailerConnect;  ///< The hitch that holds the mission trailer.
  Ref<KVD_TruckTrailer> kvd_truck;
  bool flag = false;  ///< Waiting for the trailer to be hitched.

  void TrailerConnectedEventListener();
  /// Shows step text 1.
  void ChangeMissionInfo();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnUpdate() override;
};

/// The feeding stage: shows three animals drawn from the herd and completes the mission when all three are fed.
class FeedAnimalMissionManager : public Component {
 public:
  static inline zt::FeedAnimalEvent FeedAnimalEvent;
  /// Raised with true when the feeding mission's trailer step wants the trailer, false when it is put back.
  static inline Event<bool> FeedAnimalsMissionEvent;

  std::vector<Ref<SceneObject>> missionAnimals;  ///< The herd: each animal's feeding zone object; three or more.
  std::vector<Ref<SceneObject>> tempMissionAnimals;
  int feedAnimal = 3;  ///< Animals still to be fed.

  void FeedAnimal(Ref<zt::FeedAnimal> animal);
  void CompleteMission();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

/// An animal's feeding zone: a car that stops here offers the feed button; leaving withdraws it.
class FeedAnimal : public DriverMissionResettable {
 public:
  bool isTrigger = true;  ///< Armed.
  bool isFirst = false;

  Ref<DriverMission> FindMissionInfo() const;

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 protected:
  void OnMissionReset() override;
};

/// The feed button of the mission panel: shown while the car stands at an animal; a press feeds it.
class FeedAnimalButton : public Component {
 public:
  static inline FeedAnimalButtonEvent FeedAnimalButonEvent;

  Ref<SceneObject> btn;
  Ref<zt::FeedAnimal> currentFeedAnimal;

  void FeedAnimalButtonListener(bool btnState, Ref<zt::FeedAnimal> animal);
  /// The press.
  void FeedAnimal();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace zt
