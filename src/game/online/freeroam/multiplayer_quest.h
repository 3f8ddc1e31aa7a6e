#pragma once

#include <string>
#include <vector>

#include "engine/base/event.h"
#include "engine/base/geometry.h"
#include "engine/base/ordered_map.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"
#include "game/online/net/relay_callbacks.h"
#include "game/vehicle/kvd_ai_car_controller.h"
#include "platform/realtime/network_views.h"

namespace zt {

class JsonFields;
class MultiplayerQuestGuiltyAreaStep;
class MultiplayerQuestGuiltyCarEndTrigger;
class Routine;
class Text;

/// The raised-event codes of the co-op quests.
enum class MultiplayerQuestType : uint8_t { None = 61, SendReadyToMaster = 62 };
/// The kinds of co-op quest.
enum class MultiplayerQuesttType { None = 0, GuiltyQuest = 1 };

/// "mm:ss" of a countdown's seconds left, each part floored and two digits at least; none left reads "00:00".
std::string QuestCountdownText(float remaining);

/// A player whose quest scene has started and who waits for the running quest's state.
class MultiplayerQuestConnectedPlayerEvent : public Event<const realtime::Player&> {};
/// The actor numbers of a quest's participants, after each change of them.
class MultiplayerQuestPlayerEvent : public Event<const std::vector<int>&> {};

/// The state of the room's co-op quests, which keeps them to one at a time: which quest runs and since when, and when
/// the next one begins. The master alone decides it and writes it into the room property "MultiplayerQuestProperty";
/// every client keeps the last one that the master wrote, so that a new master carries on where the old one was.
struct MultiplayerQuestProperty {
  bool isNextQuestTimerActive = false;
  float nextQuestTime = 0;  ///< Network seconds at which the next quest begins, while its timer is active.
  MultiplayerQuesttType currentQuestType = MultiplayerQuesttType::None;
  float currentQuestActiveTime = 0;  ///< Network seconds at which the current quest began.
  virtual ~MultiplayerQuestProperty() = default;
};

/// The guilty-car quest's state: also the quest area that its gathering opened, or -1.
struct MultiplayerGuiltyQuestProperty : MultiplayerQuestProperty {
  int guiltyQuestAreaID = -1;
  void Fields(JsonFields& f);
};

/// The readiness handshake: a client whose quest scene starts tells the master, who hands the running quest's state to
/// that player alone through `ConnectedPlayerEvent`.
class MultiplayerQuestSystem : public RelayCallbacks {
 public:
  static inline MultiplayerQuestConnectedPlayerEvent ConnectedPlayerEvent;

  void SendReadyToMaster();
  void SendReadyToMasterListener(int senderID);
  void TestMaster() const;

 protected:
  void OnWake() override;
  void OnStart() override;
  void OnDestroy() override;
  void OnEvent(uint8_t code, const realtime::Value& content, int sender) override;
};

/// What a step of the guilty-car quest is told: the index of the step object it is for.
struct MultiplayerQuestGuiltyStepInfo {
  int questStepID = 0;
  virtual ~MultiplayerQuestGuiltyStepInfo() = default;
};

/// The waiting step's record: when the quest area opens, in network seconds.
struct MultiplayerQuestGuiltyStep1Info : MultiplayerQuestGuiltyStepInfo {
  float nextQuestTime = 0;
  void Fields(JsonFields& f);
};

/// A step of a co-op quest, shown while it runs.
class MultiplayerQuestStepBase : public Component {
 public:
  virtual void Exeute(const MultiplayerQuestGuiltyStepInfo& info) { (void)info; }
};

/// The guilty-car quest: its three steps in order (waiting, gathering, chase), the players who entered, and the
/// remote calls that carry the quest's state over its network view. The master decides the steps and the areas; a
/// message about a player is believed only from that player, and a step or area index from a peer is checked.
class MultiplayerQuestGuilty : public RelayCallbacks, public realtime::RemoteCallReceiver {
 public:
  static constexpr int kViewId = 320;  ///< Its scene view, the same on every client.
  static constexpr int kMaxPlayers = 6;
  static constexpr const char* kStateProperty = "MultiplayerQuestProperty";

  static inline MultiplayerQuestPlayerEvent multiplayerQuestConnectedPlayerEvent;
  /// The quest car became active: its object.
  static inline Event<SceneObject&> MultiplayerQuestAICarEvent;

  std::vector<Ref<MultiplayerQuestStepBase>> questStepObjects;
  Ref<MultiplayerQuestGuiltyAreaStep> stepAreaManager;
  std::vector<int> enteredPlayerID;
  Ref<Text> playerCountText;
  /// Per city scene: the object whose "Areas", "Route", "MultiplayerQuestCar" and "End" children are that city's.
  OrderedMap<std::string, Ref<SceneObject>> cities;
  /// Seconds after a quest ended or failed to start before the master begins the next one.
  float restartDelay = 30;
  /// The room's quest state, as the master last wrote it.
  MultiplayerGuiltyQuestProperty questProperty;

  static Ref<MultiplayerQuestGuilty> Instance() { return instance_; }

  void SendQuestStep1Data(const MultiplayerQuestGuiltyStep1Info& info, int actor, bool toThatPlayer);
  void SendNextQuest(int stepId, int actor, bool toThatPlayer);
  void SendQuestArea(int areaId, float closeTime, int actor, bool toThatPlayer);
  void SendQuestEnterExitArea(int actorNumber, bool entered);
  void SendQuestQuestFailedPlayerInfo(int actorNumber);

  void GetData(const std::string& json, int stepId);
  void GetNextQuest(int stepId);
  void GetQuestArea(int areaId, float closeTime);
  void GetQuestEnterExitArea(int actorNumber, bool entered);
  void GetQuestQuestFailedPlayerInfo(int actorNumber);
  void TestStep();
  /// The master begins a quest: step 0 with a fresh countdown, for everybody.
  void StartQuest();
  /// The quest ended or did not start: the master begins the next one after `restartDelay`.
  void QuestOver();
  /// The master notes the quest area that the gathering opened.
  void AreaOpened(int areaId);
  /// Whether a co-op quest of the room runs now, by the master's word; false outside a city room's quest.
  static bool QuestRunning();

  bool OnRemoteCall(std::string_view method, const realtime::ValueArray& arguments,
                    const realtime::MessageInfo& info) override;

  static bool IsMaster();
  static int MyActor();
  static float NetworkTime();

 protected:
  void OnWake() override;
  void OnStart() override;
  void OnDestroy() override;
  void OnEnable() override;
  void OnMasterClientSwitched(int actor) override;

 private:
  void Call(const char* method, int actor, realtime::ValueArray arguments);
  void HideSteps();
  void TakeCity();
  /// The master writes `questProperty` into the room.
  void PublishState();
  /// A change of the room's properties: the quest state is believed only from the master.
  void RoomPropertiesChanged(const realtime::ValueTable& changes, int sender);
  void TakeState(const realtime::Value* stored);
  /// The master begins the next quest after `seconds`, once no other co-op quest runs and two players are in.
  void BeginNext(float seconds);
  static Routine BeginAfter(Ref<MultiplayerQuestGuilty> self, float seconds);
  static inline Ref<MultiplayerQuestGuilty> instance_;
  Ref<realtime::NetworkView> view_;
};

/// Step 0: a countdown, shared on network time, to the opening of the quest area.
class MultiplayerQuestGuiltyStep : public MultiplayerQuestStepBase {
 public:
  Ref<MultiplayerQuestGuilty> questManager;
  MultiplayerQuestGuiltyStep1Info stepInfo;
  float nextQuestTime = 0;
  float extraTime = 100;  ///< Seconds of the countdown.
  float relayTime = 0;
  bool timerActive = false;
  Ref<Text> timerText;
  Ref<SceneObject> panel;

  void SetQuestTime();
  void SendStepData();
  void SendStepDataToPlayer(const realtime::Player& player);
  void Exeute(const MultiplayerQuestGuiltyStepInfo& info) override;
  void OpenQuestArea();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;
};

/// Step 1: one quest area, chosen at random, open for a while; the quest starts for the players in it, if two or more.
class MultiplayerQuestGuiltyAreaStep : public MultiplayerQuestStepBase {
 public:
  Ref<MultiplayerQuestGuilty> questManager;
  std::vector<Ref<SceneObject>> questArea;  ///< Each with a `MultiplayerQuestGuiltyAreaTrigger`.
  float extraTime = 100;                    ///< Seconds an area stays open.
  float areaTime = 0;
  int areaID = 0;
  float relayTime = 0;
  bool activeTime = false;
  Ref<Text> timerText;
  Ref<SceneObject> panel;
  Ref<SceneObject> nextStepObject;

  void FindRandomQuestArea();
  void OpenQuestArea(int id, float time);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  void SendAreaToPlayer(const realtime::Player& player);
  void StartCheck();
};

class MultiplayerQuestCarAreaTrigger;

/// A quest area: the own car driving in or out is reported, and the join button parks it in a free slot.
class MultiplayerQuestGuiltyAreaTrigger : public Component {
 public:
  Ref<MultiplayerQuestGuilty> relayManager;
  std::vector<Ref<MultiplayerQuestCarAreaTrigger>> carAreaTransform;  ///< The slots, in search order.
  LayerMask layerMask = kAllLayers;
  bool isDeactive = false;

  void GetFindEmptyArea();
  void Test();
  /// The slot that the join button tries first: the local player's place among the room's players.
  int FirstSlotToTry() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  int ownCollidersInside_ = 0;
};

/// A parking slot of a quest area: how many player cars stand in it.
class MultiplayerQuestCarAreaTrigger : public Component {
 public:
  int triggerCount = 0;

 protected:
  void OnEnable() override { triggerCount = 0; }
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
};

/// The join button of the gathering step.
class MultiplayerQuestJoinButton : public Component {
 public:
  static inline Event<> MultiplayerQuestJoinButtonEvent;
  void JoinButton() { MultiplayerQuestJoinButtonEvent.Raise(); }
};

/// The quest car's marker: it announces the car when it becomes active.
class MultiplayerQuestAICar : public Component {
 public:
  /// The quest car's own layer. While the car is out it passes through the other cars, players' and traffic alike,
  /// which would otherwise hold it up at every queue; it still sets off the zones, its route's end among them.
  static constexpr int kLayer = layer::kRaceCars;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  /// What the car runs into is logged, once a thing, so that a chase that does not come to its end shows why.
  void OnCollisionEnter(const Collision& collision) override;

 private:
  std::vector<const SceneObject*> hit_;
};

/// The quest car's driver: idle when added, set up by `SetupAI`.
class MultiplayerQuestAICarController : public KVD_AICarController {
 public:
  void SetupAI();

 protected:
  void OnWake() override {}
  void OnEnable() override {}
};

/// Step 2: the master sets the quest car on its route; the participants follow it, and one who stays too far for too
/// long fails and leaves the quest. Elsewhere the car follows the master's copy.
class MultiplayerQuestGuiltyCar : public MultiplayerQuestStepBase {
 public:
  static constexpr const char* kPoseCall = "GetQuestCarPose";

  Ref<MultiplayerQuestGuilty> questManager;
  Ref<SceneObject> car;
  Ref<KVD_AIWaypointsContainer> waypoint;
  bool isFollowAICar = false;
  float maxFollowTime = 5;  ///< Seconds of grace beyond `maxDistance`.
  float time = 0;
  float maxDistance = 50;  ///< Metres.
  std::string carName = "MultiplayerQuestCar";
  Ref<SceneObject> panel;   ///< Shown to the participants while they chase.
  Ref<SceneObject> result;  ///< The notice that the quest car was stopped.
  Ref<MultiplayerQuestGuiltyCarEndTrigger> endTrigger;

  void LoadAICar();
  void AddAIComponent();
  void AICarEventListener(SceneObject& announced);
  void AICarFinishTrigger();
  /// The master's car reached the end: this copy stops there too.
  void FinishedByMaster();
  /// Another client's copy of the car takes the master's pose.
  void FollowPose(Vec3 position, Quat rotation);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  float sendTimer_ = 0;
  int loggedWaypoint_ = -1;
  float reportTimer_ = 0;
  Vec3 targetPosition_{};
  Quat targetRotation_{};
  bool hasTarget_ = false;
};

/// The route's end: the quest car's first arrival stops it.
class MultiplayerQuestGuiltyCarEndTrigger : public Component {
 public:
  bool isEnd = false;
  Ref<MultiplayerQuestGuiltyCar> stepManager;

 protected:
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace zt
