/*
 * Runs a cooperative quest for a room in three steps: a countdown, a gathering in a randomly
 * chosen area and a chase after a car that the master drives. The master publishes the cycle's
 * state as a room property and moves the steps on by remote calls, which OnRemoteCall checks
 * before acting. A step runs by having its scene object activated, so much of its work sits in
 * OnEnable and OnDisable. Clients report their own car's entering, leaving or failing, and the
 * shared list enteredPlayerID decides who takes part. QuestOver closes a round and plans the next.
 */
#include "game/online/freeroam/multiplayer_quest.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/base/clock.h"
#include "engine/base/json.h"
#include "engine/base/json_fields.h"
#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/base/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/layers.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text.h"
#include "game/online/freeroam/online_quest_areas.h"
#include "game/online/net/call_arguments.h"
#include "game/online/net/local_car.h"
#include "game/online/net/message_sender.h"
#include "game/online/net/relay_client.h"
#include "game/online/net/room_properties.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "platform/realtime/realtime_client.h"

namespace zt {

namespace {

bool Contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

void SetActive(const Ref<SceneObject>& object, bool active) {
  if (object) object->SetActive(active);
}

/// Sets the car's body still or free.
void SetKinematic(SceneObject& car, bool kinematic) {
  if (Ref<Rigidbody> body = car.Get<Rigidbody>()) {
    body->SetKinematic(kinematic);
    if (!kinematic) {
      // A released body starts at rest; otherwise a car that was just moved would go on with the
      // speed it had before.
      body->SetVelocity({});
      body->SetAngularVelocity({});
    }
  }
}

}  // namespace

// Rounds down to whole seconds: 125.7 gives 2 minutes and a remainder of 5.7, so "02:05". Minutes
// do not wrap into hours, so 3600 reads "60:00", and a value that is not finite reads "00:00".
std::string QuestCountdownText(float remaining) {
  // The last frame of a countdown comes a little past its end; it reads 00:00, never a negative time.
  const float left = std::isfinite(remaining) ? std::max(0.0f, remaining) : 0.0f;
  const int minutes = static_cast<int>(std::floor(left / 60));
  const int seconds = static_cast<int>(std::floor(std::fmod(left, 60.0f)));
  return fmt::format("{:02}:{:02}", minutes, seconds);
}

// These names are the keys of the JSON text in the room property, so clients in one room must
// agree on them.
void MultiplayerGuiltyQuestProperty::Fields(JsonFields& f) {
  f("isNextQuestTimerActive", isNextQuestTimerActive);
  f("nextQuestTime", nextQuestTime);
  f("currentQuestType", currentQuestType);
  f("currentQuestActiveTime", currentQuestActiveTime);
  f("guiltyQuestAreaID", guiltyQuestAreaID);
}

void MultiplayerQuestGuiltyStep1Info::Fields(JsonFields& f) {
  f("questStepID", questStepID);
  f("nextQuestTime", nextQuestTime);
}

// --- The handshake ----------------------------------------------------------------------------------------------

void MultiplayerQuestSystem::OnWake() { ListenToEvents(true); }

void MultiplayerQuestSystem::OnDestroy() { ListenToEvents(false); }

void MultiplayerQuestSystem::OnStart() {
  // A client that arrives announces itself, and the master answers with the state of the running
  // step. The master has nobody to ask.
  if (RelayClient::InRoom() && !RelayClient::IsMasterClient()) SendReadyToMaster();
}

void MultiplayerQuestSystem::SendReadyToMaster() {
  // The event carries no content, as the receiver learns the sender's number from the event
  // itself.
  RelayClient::Client().RaiseEvent(static_cast<uint8_t>(MultiplayerQuestType::SendReadyToMaster), realtime::Value(),
                                   {.target = realtime::Target::Master, .reliable = true});
}

void MultiplayerQuestSystem::OnEvent(uint8_t code, const realtime::Value& /*content*/, int sender) {
  if (code != static_cast<uint8_t>(MultiplayerQuestType::SendReadyToMaster)) return;
  SendReadyToMasterListener(sender);
}

void MultiplayerQuestSystem::SendReadyToMasterListener(int senderID) {
  if (!RelayClient::IsMasterClient()) return;
  // A player who has left by now is not found and nothing is raised. The quest steps listen only
  // while enabled, so the active ones answer the newcomer.
  if (const realtime::Player* player = RelayClient::Client().FindPlayer(senderID)) ConnectedPlayerEvent.Raise(*player);
}

void MultiplayerQuestSystem::TestMaster() const {
  Log::Info("[MQ] master client: {}", RelayClient::IsMasterClient());
}

// --- The quest manager ------------------------------------------------------------------------------------------

bool MultiplayerQuestGuilty::IsMaster() { return RelayClient::InRoom() && RelayClient::IsMasterClient(); }
// Outside a room the result is 0, the number that Call uses for everybody rather than for one
// player.
int MultiplayerQuestGuilty::MyActor() { return RelayClient::InRoom() ? RelayClient::Client().ActorNumber() : 0; }
// Deadlines are compared with the server's clock, so a time sent by the master means the same
// moment on each client. The local clock serves only outside a room.
float MultiplayerQuestGuilty::NetworkTime() {
  return RelayClient::InRoom() ? static_cast<float>(RelayClient::Client().ServerTime()) : Clock::Time();
}

void MultiplayerQuestGuilty::OnWake() {
  // Only one manager may live: a second one destroys its object and leaves before it touches the
  // cities or the view.
  if (instance_ && instance_.Get() != this) {
    Object().Destroy();
    return;
  }
  instance_ = this;
  view_ = Get<realtime::NetworkView>();
  TakeCity();
}

// Keeps the root named after the active scene, destroys the other cities and hands the kept one's
// areas, route, car and end trigger to the steps.
void MultiplayerQuestGuilty::TakeCity() {
  const std::string& scene = Scenes::Active().Name();
  // Found only when there are exactly three steps and the last one carries the chase; otherwise
  // the city's route and car are left unwired.
  Ref<MultiplayerQuestGuiltyCar> chase =
      questStepObjects.size() == 3 && questStepObjects[2] ? questStepObjects[2]->Object().Get<MultiplayerQuestGuiltyCar>()
                                                          : Ref<MultiplayerQuestGuiltyCar>();
  for (const auto& [name, root] : cities) {
    if (!root) continue;
    if (name != scene) {
      root->Destroy();
      continue;
    }
    root->SetActive(true);
    if (stepAreaManager) {
      stepAreaManager->questArea.clear();
      if (Ref<SceneObject> areas = root->Find("Areas")) {
        for (int i = 0; i < areas->ChildCount(); ++i) {
          SceneObject& area = areas->Child(i);
          // An area's position in this list is the id that goes over the network, so the children
          // of "Areas" must stand in the same order on each client.
          stepAreaManager->questArea.push_back(Ref<SceneObject>(&area));
          area.SetActive(false);
        }
      }
    }
    if (chase) {
      if (Ref<SceneObject> route = root->Find("Route")) chase->waypoint = route->Get<KVD_AIWaypointsContainer>();
      chase->car = root->Find("MultiplayerQuestCar");
      if (Ref<SceneObject> end = root->Find("End")) {
        chase->endTrigger = end->Get<MultiplayerQuestGuiltyCarEndTrigger>();
        // The link back lets the end trigger stop the chase when the car arrives.
        if (chase->endTrigger) chase->endTrigger->stepManager = chase;
      }
    }
  }
}

void MultiplayerQuestGuilty::OnDestroy() {
  // A duplicate that is being destroyed must not clear the reference to the manager in use.
  if (instance_.Get() == this) instance_ = {};
}

void MultiplayerQuestGuilty::OnStart() {
  HideSteps();
  // The quest is played together: it runs in a room, decided by its master.
  if (!RelayClient::InRoom()) return;
  const realtime::Value* stored = room_properties::Find(RelayClient::Client().RoomProperties(), kStateProperty);
  // Every client in the room takes the stored state, not just the master, so that any of them can
  // carry on if the master leaves.
  TakeState(stored);
  if (!IsMaster()) return;
  if (!stored) {
    BeginNext(0);
  } else if (questProperty.currentQuestType == MultiplayerQuesttType::None) {
    // A master who comes back to the room's city carries on the cycle that it holds.
    BeginNext(questProperty.isNextQuestTimerActive ? questProperty.nextQuestTime - NetworkTime() : 0);
  } else {
    // The quest that ran went with the scene it ran in, as when the room changed its city.
    QuestOver();
  }
}

void MultiplayerQuestGuilty::OnEnable() {
  RelayCallbacks::OnEnable();
  // With the sender, which the plain callback does not give; going away with the others when disabled.
  RelayClient::Client().roomPropertiesChanged.Add(this, &MultiplayerQuestGuilty::RoomPropertiesChanged);
}

void MultiplayerQuestGuilty::OnMasterClientSwitched(int /*actor*/) {
  if (!IsMaster()) return;
  // The old master's plans went with him: the next quest begins when the room's state says, or at once when none is
  // planned. A quest still waiting or gathering carries on, its steps end on every client; a chase cannot, as only
  // the old master drove the guilty car, so it ends here.
  if (questProperty.currentQuestType == MultiplayerQuesttType::None) {
    BeginNext(questProperty.isNextQuestTimerActive ? questProperty.nextQuestTime - NetworkTime() : 0);
    return;
  }
  // Tells the chase from the earlier steps by whether the third step's object is active on this
  // client.
  const bool chasing = questStepObjects.size() == 3 && questStepObjects[2] && questStepObjects[2]->Object().ActiveSelf();
  if (chasing) {
    // Hiding comes first, as the chase's OnDisable puts the car and the panel away before the next
    // round is planned.
    HideSteps();
    QuestOver();
  }
}

bool MultiplayerQuestGuilty::QuestRunning() {
  const Ref<MultiplayerQuestGuilty> quest = instance_;
  return quest && RelayClient::InRoom() && quest->questProperty.currentQuestType != MultiplayerQuesttType::None;
}

// Writes the whole state each time. The others receive it through RoomPropertiesChanged, and a
// call on a client that is not the master does nothing.
void MultiplayerQuestGuilty::PublishState() {
  if (!IsMaster()) return;
  RelayClient::Client().SetRoomProperties({{kStateProperty, ToJson(questProperty).Dump()}});
}

void MultiplayerQuestGuilty::RoomPropertiesChanged(const realtime::ValueTable& changes, int sender) {
  // The table holds just what changed, so an update of other properties ends here.
  const realtime::Value* stored = room_properties::Find(changes, kStateProperty);
  if (!stored) return;
  const std::optional<MessageSender> from = MessageSender::Of(RelayClient::Client(), sender);
  if (!from || !from->isMaster) {
    Log::Warning("[MQ] player {} wrote the quest state, which only the master does; ignored", sender);
    return;
  }
  TakeState(stored);
}

// Takes the new state entirely or not at all: questProperty is replaced only after each test has
// passed, so bad text leaves the last good state in place.
void MultiplayerQuestGuilty::TakeState(const realtime::Value* stored) {
  if (!stored || !stored->Is<std::string>()) return;
  std::optional<MultiplayerGuiltyQuestProperty> state =
      TryFromJsonText<MultiplayerGuiltyQuestProperty>(stored->As<std::string>());
  if (!state) return;
  // The number comes from JSON and may match no known kind, so it is compared before the state is
  // accepted.
  const int kind = static_cast<int>(state->currentQuestType);
  if (kind != static_cast<int>(MultiplayerQuesttType::None) && kind != static_cast<int>(MultiplayerQuesttType::GuiltyQuest)) {
    return;
  }
  if (!std::isfinite(state->nextQuestTime) || !std::isfinite(state->currentQuestActiveTime)) return;
  questProperty = *state;
}

void MultiplayerQuestGuilty::BeginNext(float seconds) {
  // There is one plan at a time; a second routine would start another quest on top of the first.
  StopRoutine("NextQuest");
  StartRoutine(BeginAfter(this, std::max(0.0f, seconds)), "NextQuest");
}

void MultiplayerQuestGuilty::HideSteps() {
  for (const Ref<MultiplayerQuestStepBase>& step : questStepObjects) {
    // Deactivating a step runs its OnDisable, which removes its listeners and hides its panel.
    if (step) step->Object().SetActive(false);
  }
}

void MultiplayerQuestGuilty::StartQuest() {
  if (!IsMaster() || questStepObjects.empty()) return;
  Ref<MultiplayerQuestGuiltyStep> waiting =
      questStepObjects.front() ? questStepObjects.front()->Object().Get<MultiplayerQuestGuiltyStep>() : Ref<MultiplayerQuestGuiltyStep>();
  if (!waiting) return;
  // Sets the deadline in the step's record, so it has to come before SendStepData, which sends
  // that record.
  waiting->SetQuestTime();
  questProperty.currentQuestType = MultiplayerQuesttType::GuiltyQuest;
  questProperty.currentQuestActiveTime = NetworkTime();
  questProperty.isNextQuestTimerActive = false;
  // No area is chosen yet; AreaOpened replaces the -1 when the gathering begins.
  questProperty.guiltyQuestAreaID = -1;
  PublishState();
  // The waiting step is not activated here. The call comes back to the master as well, and GetData
  // activates it there as on the others.
  waiting->SendStepData();
}

// The steps call this on any client, but only the master's call has an effect.
void MultiplayerQuestGuilty::QuestOver() {
  if (!IsMaster()) return;
  questProperty.currentQuestType = MultiplayerQuesttType::None;
  questProperty.guiltyQuestAreaID = -1;
  questProperty.isNextQuestTimerActive = true;
  // Stored as a moment, not a duration, so a new master can work out what remains. With a
  // restartDelay of 60, a quest that ends at 1000 stores 1060.
  questProperty.nextQuestTime = NetworkTime() + restartDelay;
  PublishState();
  BeginNext(restartDelay);
}

void MultiplayerQuestGuilty::AreaOpened(int areaId) {
  if (!IsMaster()) return;
  questProperty.guiltyQuestAreaID = areaId;
  PublishState();
}

Routine MultiplayerQuestGuilty::BeginAfter(Ref<MultiplayerQuestGuilty> self, float seconds) {
  co_await Seconds(seconds);
  // A quest for one would never start: it waits for a second player in the room. One co-op quest at a time: it also
  // waits for the city's open quest area to close.
  co_await Until([] {
    // Leaving the room also ends the wait, so that the routine does not hang; the master test
    // below then stops it.
    return !RelayClient::InRoom() || (RelayClient::Client().Players().size() >= 2 && !OnlineQuestTimer::AreaOpen());
  });
  // Asked again after the wait, during which the room may have got another master.
  if (IsMaster()) self->StartQuest();
}

void MultiplayerQuestGuilty::Call(const char* method, int actor, realtime::ValueArray arguments) {
  if (!view_ || !RelayClient::InRoom()) return;
  // Actor 0 stands for the whole room, this client included; any other number sends to that player
  // alone.
  if (actor != 0) {
    view_->CallTo(method, actor, std::move(arguments));
  } else {
    view_->Call(method, realtime::CallTarget::All, std::move(arguments));
  }
}

void MultiplayerQuestGuilty::SendQuestStep1Data(const MultiplayerQuestGuiltyStep1Info& info, int actor,
                                                bool toThatPlayer) {
  if (!IsMaster()) return;
  // The step id travels twice: inside the JSON and as its own argument, which OnRemoteCall can
  // check against the number of steps before the text is parsed.
  Call("GetData", toThatPlayer ? actor : 0, {ToJson(info).Dump(), info.questStepID});
  Log::Info("Görev durumu gönderildi.");
}

// No master test here, because participants use it too, to tell that their chase began.
// OnRemoteCall decides whose word counts.
void MultiplayerQuestGuilty::SendNextQuest(int stepId, int actor, bool toThatPlayer) {
  Call("GetNextQuest", toThatPlayer ? actor : 0, {stepId});
}

void MultiplayerQuestGuilty::SendQuestArea(int areaId, float closeTime, int actor, bool toThatPlayer) {
  if (!IsMaster()) return;
  Call("GetQuestArea", toThatPlayer ? actor : 0, {areaId, closeTime});
}

void MultiplayerQuestGuilty::SendQuestEnterExitArea(int actorNumber, bool entered) {
  // Sent to everybody, the sender included. The list of participants changes only when the call
  // arrives, so the sender's copy follows the same path as the others'.
  Call("GetQuestEnterExitArea", 0, {actorNumber, entered});
}

void MultiplayerQuestGuilty::SendQuestQuestFailedPlayerInfo(int actorNumber) {
  Call("GetQuestQuestFailedPlayerInfo", 0, {actorNumber});
}

// Returns false only for names it does not know. A call that is its own but fails a check is
// dropped with true.
bool MultiplayerQuestGuilty::OnRemoteCall(std::string_view method, const realtime::ValueArray& arguments,
                                          const realtime::MessageInfo& info) {
  static constexpr std::string_view kCalls[] = {"GetData", "GetNextQuest", "GetQuestArea", "GetQuestEnterExitArea",
                                                "GetQuestQuestFailedPlayerInfo", MultiplayerQuestGuiltyCar::kPoseCall};
  if (std::find(std::begin(kCalls), std::end(kCalls), method) == std::end(kCalls)) return false;
  const std::optional<MessageSender> sender = MessageSender::Of(RelayClient::Client(), info.sender);
  if (!sender) return true;
  // GetData and GetNextQuest index the steps with at(), so ids are checked against this count
  // first.
  const int steps = static_cast<int>(questStepObjects.size());
  if (method == MultiplayerQuestGuiltyCar::kPoseCall) {
    // Only the master drives the quest car.
    if (!sender->isMaster || arguments.size() < 2 || !arguments[0].Is<Vec3>() || !arguments[1].Is<Quat>()) return true;
    // One bad coordinate would stay in the copy's position, since each later frame blends from it.
    if (!IsFinite(arguments[0].As<Vec3>())) return true;
    if (steps > 0 && questStepObjects.back()) {
      if (Ref<MultiplayerQuestGuiltyCar> chase = questStepObjects.back()->Object().Get<MultiplayerQuestGuiltyCar>()) {
        chase->FollowPose(arguments[0].As<Vec3>(), Normalized(arguments[1].As<Quat>()));
        // Ordinary poses have two arguments. Only the last one carries a third, true, which ends
        // the quest on the receiving client.
        if (BoolAt(arguments, 2).value_or(false)) chase->FinishedByMaster();
      }
    }
    return true;
  }
  if (method == "GetData") {
    const std::optional<int> step = IntAt(arguments, 1);
    if (!sender->isMaster || arguments.empty() || !arguments[0].Is<std::string>() || !step) return true;
    if (*step < 0 || *step >= steps) {
      Log::Warning("[MQ] a quest state for step {}, which the quest does not have, was ignored", *step);
      return true;
    }
    GetData(arguments[0].As<std::string>(), *step);
  } else if (method == "GetNextQuest") {
    const std::optional<int> step = IntAt(arguments, 0);
    if (!step) return true;
    if (*step < 0 || *step >= steps) {
      Log::Warning("[MQ] step {}, which the quest does not have, was ignored", *step);
      return true;
    }
    // The master moves the quest on; a participant only tells that his chase began.
    if (!sender->isMaster && !(*step == steps - 1 && Contains(enteredPlayerID, sender->actor))) return true;
    // With three steps, a player who is not the master gets here only with step 2, and only if he
    // is listed in the area.
    GetNextQuest(*step);
  } else if (method == "GetQuestArea") {
    const std::optional<int> area = IntAt(arguments, 0);
    const std::optional<float> time = FloatAt(arguments, 1);
    if (!sender->isMaster || !area || !time || !stepAreaManager) return true;
    // OpenQuestArea looks the id up with at(), so an id beyond the list has to stop here.
    if (*area < 0 || *area >= static_cast<int>(stepAreaManager->questArea.size())) {
      Log::Warning("[MQ] quest area {}, which the city does not have, was ignored", *area);
      return true;
    }
    GetQuestArea(*area, *time);
  } else if (method == "GetQuestEnterExitArea") {
    const std::optional<int> actor = IntAt(arguments, 0);
    const std::optional<bool> entered = BoolAt(arguments, 1);
    // A player tells only of his own car.
    if (!actor || !entered || *actor != sender->actor) return true;
    GetQuestEnterExitArea(*actor, *entered);
  } else {
    const std::optional<int> actor = IntAt(arguments, 0);
    if (!actor || *actor != sender->actor) return true;
    GetQuestQuestFailedPlayerInfo(*actor);
  }
  return true;
}

void MultiplayerQuestGuilty::GetData(const std::string& json, int stepId) {
  Log::Error("GetData");
  const std::optional<MultiplayerQuestGuiltyStep1Info> info = TryFromJsonText<MultiplayerQuestGuiltyStep1Info>(json);
  if (!info) return;
  Ref<MultiplayerQuestStepBase> step = questStepObjects.at(stepId);
  if (!step) return;
  if (stepId == 0) {
    // A new waiting step is a new quest: the last one's steps and players are done with.
    for (const Ref<MultiplayerQuestStepBase>& other : questStepObjects) {
      // Their OnDisable clears panels, areas and the car of the last round before the new
      // countdown shows.
      if (other && other != step) other->Object().SetActive(false);
    }
    enteredPlayerID.clear();
    if (playerCountText) playerCountText->text = fmt::format("0/{}", kMaxPlayers);
  }
  step->Exeute(*info);
}

// Only switches the step on; what follows comes from the step's own OnEnable. The step before it
// is not switched off here.
void MultiplayerQuestGuilty::GetNextQuest(int stepId) {
  Log::Info("alt görev id'si {}", stepId);
  if (Ref<MultiplayerQuestStepBase> step = questStepObjects.at(stepId)) step->Object().SetActive(true);
}

void MultiplayerQuestGuilty::GetQuestArea(int areaId, float closeTime) {
  Log::Info("Açılacak Görev alanı ID {} kapanacağı süre {}", areaId, closeTime);
  if (stepAreaManager) stepAreaManager->OpenQuestArea(areaId, closeTime);
}

void MultiplayerQuestGuilty::GetQuestEnterExitArea(int actorNumber, bool entered) {
  if (entered) {
    // The join button and the area's trigger may both report the same player, who must count once.
    if (!Contains(enteredPlayerID, actorNumber)) enteredPlayerID.push_back(actorNumber);
  } else {
    std::erase(enteredPlayerID, actorNumber);
  }
  multiplayerQuestConnectedPlayerEvent.Raise(enteredPlayerID);
  if (playerCountText) playerCountText->text = fmt::format("{}/{}", enteredPlayerID.size(), kMaxPlayers);
  Log::Info("[MQ] {} players in the quest area", enteredPlayerID.size());
}

void MultiplayerQuestGuilty::GetQuestQuestFailedPlayerInfo(int actorNumber) {
  Log::Info("Oyuncu görevi tamamlayamadım. Oyuncu ID {}", actorNumber);
  // Off the list, the player no longer counts as a participant: he gets no result panel when the
  // car arrives.
  std::erase(enteredPlayerID, actorNumber);
}

void MultiplayerQuestGuilty::TestStep() {
  if (!questStepObjects.empty() && questStepObjects.front()) questStepObjects.front()->Object().SetActive(true);
}

// --- Step 0: the countdown --------------------------------------------------------------------------------------

void MultiplayerQuestGuiltyStep::OnEnable() {
  MultiplayerQuestSystem::ConnectedPlayerEvent.Add(this, &MultiplayerQuestGuiltyStep::SendStepDataToPlayer);
}

void MultiplayerQuestGuiltyStep::OnDisable() {
  MultiplayerQuestSystem::ConnectedPlayerEvent.RemoveAll(this);
  // Without this, enabling the object again would resume an old countdown before a new deadline
  // has come.
  timerActive = false;
  SetActive(panel, false);
}

void MultiplayerQuestGuiltyStep::SetQuestTime() {
  // A point in network time rather than a number of seconds, so a client that receives it late
  // still ends with the others.
  nextQuestTime = MultiplayerQuestGuilty::NetworkTime() + extraTime;
  stepInfo.nextQuestTime = nextQuestTime;
  stepInfo.questStepID = 0;
}

void MultiplayerQuestGuiltyStep::SendStepData() {
  if (questManager) questManager->SendQuestStep1Data(stepInfo, 0, false);
}

void MultiplayerQuestGuiltyStep::SendStepDataToPlayer(const realtime::Player& player) {
  relayTime = MultiplayerQuestGuilty::NetworkTime();
  if (!questManager || !MultiplayerQuestGuilty::IsMaster()) return;
  // The deadline must go first. GetData for step 0 switches the other steps off, so it would hide
  // the gathering if it came after the call for step 1.
  questManager->SendQuestStep1Data(stepInfo, player.actor, true);
  // This step stays enabled after its countdown, so a player who comes later is sent on to the
  // gathering from here.
  if (nextQuestTime <= relayTime) questManager->SendNextQuest(1, player.actor, true);
}

void MultiplayerQuestGuiltyStep::Exeute(const MultiplayerQuestGuiltyStepInfo& info) {
  const auto* record = dynamic_cast<const MultiplayerQuestGuiltyStep1Info*>(&info);
  // A record of another step's type is ignored.
  if (!record) return;
  nextQuestTime = record->nextQuestTime;
  // Kept on each client, not just the master, so that whoever becomes master can answer newcomers
  // with the right deadline.
  stepInfo.nextQuestTime = record->nextQuestTime;
  stepInfo.questStepID = record->questStepID;
  Object().SetActive(true);
  timerActive = true;
  SetActive(panel, true);
  Log::Info("[MQ] the guilty-car quest opens in {:.0f} s", nextQuestTime - MultiplayerQuestGuilty::NetworkTime());
}

void MultiplayerQuestGuiltyStep::OnUpdate() {
  if (!timerActive) return;
  const float now = MultiplayerQuestGuilty::NetworkTime();
  if (timerText) timerText->text = QuestCountdownText(nextQuestTime - now);
  if (now < nextQuestTime) return;
  SetActive(panel, false);
  // Switched off before the master's call, so the next step is announced once and not again in the
  // next frame.
  timerActive = false;
  // The others stop their timer here and wait for the master's call to open the gathering.
  if (MultiplayerQuestGuilty::IsMaster()) OpenQuestArea();
}

void MultiplayerQuestGuiltyStep::OpenQuestArea() {
  if (questManager) questManager->SendNextQuest(1, 0, false);
}

// --- Step 1: the gathering --------------------------------------------------------------------------------------

void MultiplayerQuestGuiltyAreaStep::OnEnable() {
  MultiplayerQuestSystem::ConnectedPlayerEvent.Add(this, &MultiplayerQuestGuiltyAreaStep::SendAreaToPlayer);
  // Only the master draws an area, and only if none is open. The others learn it from the call
  // that follows.
  if (MultiplayerQuestGuilty::IsMaster() && !activeTime) FindRandomQuestArea();
}

void MultiplayerQuestGuiltyAreaStep::OnDisable() {
  MultiplayerQuestSystem::ConnectedPlayerEvent.RemoveAll(this);
  activeTime = false;
  SetActive(panel, false);
  // Closes every area without asking which one was open.
  for (const Ref<SceneObject>& area : questArea) SetActive(area, false);
}

void MultiplayerQuestGuiltyAreaStep::FindRandomQuestArea() {
  Log::Info("Rasgele bir görev alanı bulunup diğer oyunculara gönderiliyor...");
  if (questArea.empty() || !questManager) return;
  // The id is an index into questArea, drawn from the whole list.
  const int id = Rng().Range(0, static_cast<int>(questArea.size()));
  // The room's state names the area before the call opens it on the clients.
  questManager->AreaOpened(id);
  questManager->SendQuestArea(id, extraTime + MultiplayerQuestGuilty::NetworkTime(), 0, false);
}

void MultiplayerQuestGuiltyAreaStep::OpenQuestArea(int id, float time) {
  // Keeps the closing time and the id as the master sent them, so that they can be passed on to a
  // newcomer unchanged.
  areaTime = time;
  areaID = id;
  SetActive(questArea.at(id), true);
  activeTime = true;
  SetActive(panel, true);
  Log::Info("[MQ] quest area {} is open", id);
}

void MultiplayerQuestGuiltyAreaStep::SendAreaToPlayer(const realtime::Player& player) {
  if (questManager && MultiplayerQuestGuilty::IsMaster() && activeTime) {
    // Sends the original closing time, not a new one, so a newcomer's countdown ends with
    // everybody else's.
    questManager->SendQuestArea(areaID, areaTime, player.actor, true);
  }
}

void MultiplayerQuestGuiltyAreaStep::OnUpdate() {
  if (!activeTime) return;
  relayTime = MultiplayerQuestGuilty::NetworkTime();
  if (timerText) timerText->text = QuestCountdownText(areaTime - relayTime);
  if (areaTime > relayTime) return;
  SetActive(panel, false);
  Log::Info("[MQ] Görev süresi bitti. Kontroller başlatılıyor...");
  // Cleared before the check, so that it runs once per gathering.
  activeTime = false;
  StartCheck();
}

// Each client runs this for itself when the shared closing time passes, and judges by its own copy
// of the list of participants.
void MultiplayerQuestGuiltyAreaStep::StartCheck() {
  if (!questManager) return;
  const std::vector<int>& players = questManager->enteredPlayerID;
  if (players.size() < 2) {
    Log::Info("Görev alanında 2'den az oyuncu olduğu için görev başlamayacak!");
    // Two players are the least. With fewer, the step closes on each client, and QuestOver plans
    // the next round on the master.
    Object().SetActive(false);
    questManager->QuestOver();
    return;
  }
  Log::Info("Oyun kurucu oyun durumunu kontrol ediyor...Oyun kurucu {}", players.front());
  // A client outside the area goes no further. If that is the master, the chase reaches him
  // through the call that a participant's chase step sends when enabled.
  if (!Contains(players, MultiplayerQuestGuilty::MyActor())) return;
  SetActive(nextStepObject, true);
  if (Ref<SceneObject> area = questArea.at(areaID)) {
    if (Ref<MultiplayerQuestGuiltyAreaTrigger> trigger = area->Get<MultiplayerQuestGuiltyAreaTrigger>()) {
      // Set before the area is switched off, so that an exit caused by that is not reported as
      // leaving, which would strike the player off the list.
      trigger->isDeactive = true;
    }
    area->SetActive(false);
  }
  Object().SetActive(false);
}

// --- The areas --------------------------------------------------------------------------------------------------

void MultiplayerQuestGuiltyAreaTrigger::OnEnable() {
  MultiplayerQuestJoinButton::MultiplayerQuestJoinButtonEvent.Add(this,
                                                                  &MultiplayerQuestGuiltyAreaTrigger::GetFindEmptyArea);
  // An area may be used again in a later quest, so the block and the collider count start afresh
  // each time it opens.
  isDeactive = false;
  ownCollidersInside_ = 0;
}

void MultiplayerQuestGuiltyAreaTrigger::OnDisable() {
  MultiplayerQuestJoinButton::MultiplayerQuestJoinButtonEvent.RemoveAll(this);
}

// With two colliders the count goes 1, 2 on the way in and 1, 0 on the way out; only the first
// entry and the last exit are reported. The count is raised before the other tests, so it stays
// right while the area is deactivated.
void MultiplayerQuestGuiltyAreaTrigger::OnTriggerEnter(Collider& other) {
  if (!local_car::IsLocalPlayer(other)) return;
  // A car of several colliders is in while any of them is.
  if (++ownCollidersInside_ > 1 || isDeactive || !relayManager) return;
  Log::Info("Çok oyunculu görev alanına girdi.Diğer oyunculara RPC gönderilecek!");
  relayManager->SendQuestEnterExitArea(MultiplayerQuestGuilty::MyActor(), true);
}

void MultiplayerQuestGuiltyAreaTrigger::OnTriggerExit(Collider& other) {
  if (!local_car::IsLocalPlayer(other)) return;
  // An exit can come without a counted entry, since OnEnable resets the count; it must not drop
  // below 0 and swallow the next entry.
  ownCollidersInside_ = std::max(0, ownCollidersInside_ - 1);
  if (ownCollidersInside_ > 0 || isDeactive || !relayManager) return;
  Log::Info("Çok oyunculu görev alanından çıktı.Diğer oyunculara RPC gönderilecek!");
  relayManager->SendQuestEnterExitArea(MultiplayerQuestGuilty::MyActor(), false);
}

int MultiplayerQuestGuiltyAreaTrigger::FirstSlotToTry() const {
  if (carAreaTransform.empty() || !RelayClient::InRoom()) return 0;
  const std::vector<realtime::Player>& players = RelayClient::Client().Players();
  const int me = RelayClient::Client().ActorNumber();
  const auto place = std::find_if(players.begin(), players.end(), [me](const auto& p) { return p.actor == me; });
  const int rank = place == players.end() ? 0 : static_cast<int>(place - players.begin());
  // The remainder spreads the players over the slots: the sixth player has rank 5 and with 4 slots
  // begins at slot 1.
  return rank % static_cast<int>(carAreaTransform.size());
}

void MultiplayerQuestGuiltyAreaTrigger::GetFindEmptyArea() {
  // Each player's search begins at his own place in the room's list. A slot is seen taken only once the other car's
  // position has come over the network: two players who press at once would otherwise both be parked in the first
  // slot, on top of each other, and one would be thrown out of the area.
  const int count = static_cast<int>(carAreaTransform.size());
  const int first = FirstSlotToTry();
  Ref<MultiplayerQuestCarAreaTrigger> free;
  // Goes once round the list from the first slot: with 4 slots and first = 3 the order is 3, 0, 1,
  // 2. An empty list never enters the loop, so there is no division by zero.
  for (int k = 0; k < count && !free; ++k) {
    const Ref<MultiplayerQuestCarAreaTrigger>& slot = carAreaTransform[(first + k) % count];
    // Exits lower a slot's count without a floor, so it may be negative; anything up to 0 counts
    // as free.
    if (slot && slot->triggerCount <= 0) free = slot;
  }
  if (!free) return;
  MultiplayerQuestCarAreaTrigger& slot = *free;
  // Levels out a negative count, so that the arriving car brings it above 0 and the slot reads as
  // taken.
  slot.triggerCount = 0;
  Log::Info("Boş alan bulundu. Alan ismi {}", slot.Object().Name());
  Ref<SceneObject> car = local_car::Object();
  if (!car) return;
  // The body is held still for the jump; releasing it clears its speed, so the car stands in the
  // slot.
  SetKinematic(*car, true);
  car->SetPosition(slot.Object().Position());
  SetKinematic(*car, false);
  // Reported directly, without waiting for the trigger. If the trigger reports the same entry, the
  // list still holds the player once.
  if (relayManager) relayManager->SendQuestEnterExitArea(MultiplayerQuestGuilty::MyActor(), true);
}

void MultiplayerQuestGuiltyAreaTrigger::Test() {
  for (const Ref<MultiplayerQuestCarAreaTrigger>& slot : carAreaTransform) {
    if (!slot) continue;
    const std::vector<Ref<Collider>> hits =
        Physics::OverlapBox(slot->Object().Position(), slot->Object().LocalScale(), Quat(), layerMask);
    Log::Info("******************** HITBOXES COUNT {} ************************* {}", hits.size(), slot->Object().Name());
    for (const Ref<Collider>& hit : hits) {
      if (hit) Log::Info("HitBoxes {}", hit->Object().Name());
    }
  }
}

void MultiplayerQuestCarAreaTrigger::OnTriggerEnter(Collider& other) {
  // Counts colliders, not cars: one with several adds one for each and frees the slot only when
  // all have left.
  if (other.Object().HasTag("Player")) ++triggerCount;
}

void MultiplayerQuestCarAreaTrigger::OnTriggerExit(Collider& other) {
  if (other.Object().HasTag("Player")) --triggerCount;
}

// --- The quest car ----------------------------------------------------------------------------------------------

namespace {

// This sets a rule between whole layers, not for one car. It outlives the object, so both
// OnDisable and OnDestroy take it back.
void PassThroughOtherCars(bool pass) {
  for (const int cars : {layer::kCars, layer::kOtherCars, layer::kTrafficCars}) {
    Physics::IgnoreLayerCollision(MultiplayerQuestAICar::kLayer, cars, pass);
  }
}

}  // namespace

void MultiplayerQuestAICar::OnEnable() {
  Log::Info("Görev aracı oluştu. bilgiler güncelleniyor...");
  PassThroughOtherCars(true);
  // The chase step listens for this and takes the announced object as its car, then sets it up to
  // drive or to follow.
  MultiplayerQuestGuilty::MultiplayerQuestAICarEvent.Raise(Object());
}

void MultiplayerQuestAICar::OnDisable() { PassThroughOtherCars(false); }

void MultiplayerQuestAICar::OnDestroy() { PassThroughOtherCars(false); }

void MultiplayerQuestAICar::OnCollisionEnter(const Collision& collision) {
  const SceneObject& other = collision.collider.Object();
  // The addresses serve only for comparison, so that each object is logged once however often the
  // car touches it.
  if (std::find(hit_.begin(), hit_.end(), &other) != hit_.end()) return;
  hit_.push_back(&other);
  Log::Info("[MQ] the guilty car ran into {}", other.Path());
}

// Runs the base class's wake and enable steps on request. AddAIComponent calls it after filling in
// the controller, the limits and the route.
void MultiplayerQuestAICarController::SetupAI() {
  KVD_AICarController::OnWake();
  KVD_AICarController::OnEnable();
}

// --- Step 2: the chase ------------------------------------------------------------------------------------------

void MultiplayerQuestGuiltyCar::OnEnable() {
  // Tells the room that the chase began, which also brings in a master who did not take part.
  // Receivers drop the call when it comes from somebody who is neither the master nor listed in
  // the area.
  if (questManager) questManager->SendNextQuest(2, 0, false);
  // Removing first makes sure that the car is announced to this step once.
  MultiplayerQuestGuilty::MultiplayerQuestAICarEvent.RemoveAll(this);
  MultiplayerQuestGuilty::MultiplayerQuestAICarEvent.Add(this, &MultiplayerQuestGuiltyCar::AICarEventListener);
  // Otherwise a copy would glide towards the last pose of the previous quest.
  hasTarget_ = false;
  loggedWaypoint_ = -1;
  SetActive(result, false);
  SetActive(panel, questManager && Contains(questManager->enteredPlayerID, MultiplayerQuestGuilty::MyActor()));
  // Each quest's car may reach the end once.
  if (endTrigger) endTrigger->isEnd = false;
  // Comes last because activating the car raises the event that the lines above subscribed to.
  if (MultiplayerQuestGuilty::IsMaster()) LoadAICar();
}

void MultiplayerQuestGuiltyCar::OnDisable() {
  MultiplayerQuestGuilty::MultiplayerQuestAICarEvent.RemoveAll(this);
  isFollowAICar = false;
  SetActive(panel, false);
  SetActive(car, false);
}

void MultiplayerQuestGuiltyCar::LoadAICar() {
  if (!car || !waypoint || waypoint->waypoints.empty() || !waypoint->waypoints.front()) return;
  // A car already on the road is not put back to the start.
  if (car->ActiveSelf()) return;
  // Placed before it is activated, so it does not appear at its old place first.
  car->SetPosition(waypoint->waypoints.front()->LocalPosition());
  car->SetRotation(Euler({0, 180, 0}));
  car->SetActive(true);
}

void MultiplayerQuestGuiltyCar::AICarEventListener(SceneObject& announced) {
  car = Ref<SceneObject>(&announced);
  AddAIComponent();
}

void MultiplayerQuestGuiltyCar::AddAIComponent() {
  if (!car) return;
  Ref<KVD_CarControllerV3> controller = car->Get<KVD_CarControllerV3>();
  if (controller) {
    controller->externalController = true;
    controller->steerHelperLinearVelStrength = 1;
  }
  isFollowAICar = true;
  // Each participant starts with the full allowance for being too far away.
  time = maxFollowTime;
  if (!MultiplayerQuestGuilty::IsMaster()) {
    // Another client's copy is moved by the master's pose, not driven.
    if (controller) controller->SetEnabled(false);
    SetKinematic(*car, true);
    return;
  }
  // A later quest finds the driver of the earlier one on the car and uses it again.
  MultiplayerQuestAICarController& driver = car->GetOrAdd<MultiplayerQuestAICarController>();
  driver.carController = controller;
  driver.limitSpeed = true;
  // An empty mask: no layer counts as an obstacle for the driver.
  driver.obstacleLayers = 0;
  driver.maximumSpeed = 50;
  driver.waypointsContainer = waypoint;
  if (waypoint && !waypoint->waypoints.empty() && waypoint->waypoints.front()) {
    const Vec3 first = waypoint->waypoints.front()->LocalPosition();
    car->SetPosition(first);
    // The start lies 5 units short of the first waypoint along x, at a fixed height: a waypoint at
    // (100, 2, 40) puts the car at (95, 0.5, 40).
    car->SetPosition({first.x - 5, 0.5f, first.z});
  }
  driver.SetupAI();
  // Released only after the setup, and from rest, as SetKinematic clears the speeds.
  SetKinematic(*car, false);
  if (controller) controller->SetEnabled(true);
  Log::Info("[MQ] the guilty car drives off");
}

// Stores the master's pose as a target, and OnUpdate moves the copy towards it between two poses.
void MultiplayerQuestGuiltyCar::FollowPose(Vec3 position, Quat rotation) {
  if (!car) return;
  if (!car->ActiveSelf()) {
    // The first pose is taken at once; gliding would draw the car across the city from wherever it
    // last stood.
    car->SetPosition(position);
    car->SetRotation(rotation);
    car->SetActive(true);
    // A copy, moved by the master's pose, never driven here.
    if (Ref<KVD_CarControllerV3> controller = car->Get<KVD_CarControllerV3>()) controller->SetEnabled(false);
    SetKinematic(*car, true);
  }
  targetPosition_ = position;
  targetRotation_ = rotation;
  hasTarget_ = true;
}

void MultiplayerQuestGuiltyCar::OnUpdate() {
  if (!car || !car->ActiveInHierarchy()) return;
  const float dt = Clock::DeltaTime();
  if (MultiplayerQuestGuilty::IsMaster()) {
    // The others' copies follow this one, five times a second.
    if (Ref<MultiplayerQuestAICarController> driver = car->Get<MultiplayerQuestAICarController>()) {
      reportTimer_ -= dt;
      if (driver->currentWaypoint != loggedWaypoint_ || reportTimer_ <= 0) {
        // Each new waypoint, and every ten seconds between, so that a run shows where the car went.
        reportTimer_ = 10;
        loggedWaypoint_ = driver->currentWaypoint;
        Vec3 to{};
        // The driver's index may lie outside the route or name an empty entry; the log then shows
        // the origin.
        if (waypoint && loggedWaypoint_ >= 0 && loggedWaypoint_ < static_cast<int>(waypoint->waypoints.size()) &&
            waypoint->waypoints[loggedWaypoint_]) {
          to = waypoint->waypoints[loggedWaypoint_]->Position();
        }
        Log::Info("[MQ] the guilty car at ({:.0f}, {:.0f}) heads for waypoint {} at ({:.0f}, {:.0f})", car->Position().x,
                  car->Position().z, loggedWaypoint_, to.x, to.z);
      }
    }
    sendTimer_ -= dt;
    if (sendTimer_ <= 0 && questManager) {
      sendTimer_ = 0.2f;
      if (Ref<realtime::NetworkView> view = questManager->Get<realtime::NetworkView>()) {
        // Only the others get the pose, since the master's car is the one it was read from.
        view->Call(kPoseCall, realtime::CallTarget::Others, {car->Position(), car->Rotation()});
      }
    }
  } else if (hasTarget_) {
    // Covers a share of the remaining way each frame: about 0.13 at 60 frames a second. The cap at
    // 1 keeps a frame longer than 0.125 s from overshooting the target.
    car->SetPosition(Lerp(car->Position(), targetPosition_, std::min(1.0f, dt * 8)));
    car->SetRotation(Slerp(car->Rotation(), targetRotation_, std::min(1.0f, dt * 8)));
  }
  if (!isFollowAICar || !questManager || !Contains(questManager->enteredPlayerID, MultiplayerQuestGuilty::MyActor()))
    return;
  Ref<SceneObject> own = local_car::Object();
  if (!own) return;
  // The allowance runs only while the car is too far off, and coming back within range restores it
  // in full. With a maxFollowTime of 10, nine seconds away and a moment close leave 10 again.
  if (Distance(own->Position(), car->Position()) > maxDistance) {
    time -= dt;
    if (time <= 0) {
      Log::Info("Araçtan çok uzaklaştınız. Görev başarısız!");
      // Ends the distance check on this client, so the failure is reported once.
      isFollowAICar = false;
      SetActive(panel, false);
      questManager->SendQuestQuestFailedPlayerInfo(MultiplayerQuestGuilty::MyActor());
    }
  } else {
    time = maxFollowTime;
  }
}

void MultiplayerQuestGuiltyCar::FinishedByMaster() {
  // The copy may already have run into the end trigger here; the quest must not be finished a
  // second time.
  if (endTrigger && endTrigger->isEnd) return;
  if (endTrigger) endTrigger->isEnd = true;
  Log::Info("Görev aracı konuma geldi. Görev tamamlandı.");
  AICarFinishTrigger();
}

void MultiplayerQuestGuiltyCar::AICarFinishTrigger() {
  Log::Info("Yapay zeka aracı durduruluyor...");
  // The others' copies stop where the master's did.
  if (car && questManager && MultiplayerQuestGuilty::IsMaster()) {
    if (Ref<realtime::NetworkView> view = questManager->Get<realtime::NetworkView>()) {
      // The third argument marks this as the last pose, and receivers end their chase on it
      // through FinishedByMaster.
      view->Call(kPoseCall, realtime::CallTarget::Others, {car->Position(), car->Rotation(), true});
    }
  }
  // Stops the distance check, so nobody fails after the car has arrived.
  isFollowAICar = false;
  if (car) {
    if (Ref<KVD_CarControllerV3> controller = car->Get<KVD_CarControllerV3>()) controller->SetEnabled(false);
    if (Ref<MultiplayerQuestAICarController> driver = car->Get<MultiplayerQuestAICarController>()) {
      driver->SetEnabled(false);
    }
    // The controller and the driver are off by now; holding the body still keeps the car from
    // rolling on.
    SetKinematic(*car, true);
  }
  SetActive(panel, false);
  // The stop is news to those who chased it.
  SetActive(result, questManager && Contains(questManager->enteredPlayerID, MultiplayerQuestGuilty::MyActor()));
  if (questManager) {
    Log::Info("[MQ] the quest ended with {} players", questManager->enteredPlayerID.size());
    // Runs on each client that reaches the end, but only the master's call plans the next quest.
    questManager->QuestOver();
  }
}

void MultiplayerQuestGuiltyCarEndTrigger::OnTriggerEnter(Collider& other) {
  // The flag lets the first touch count and ignores the car's further colliders; the chase step
  // resets it when it is enabled.
  if (isEnd || !other.Object().HasTag("MultiplayerQuestAICar")) return;
  isEnd = true;
  Log::Info("Görev aracı konuma geldi. Görev tamamlandı.");
  if (stepManager) stepManager->AICarFinishTrigger();
}

}  // namespace zt
