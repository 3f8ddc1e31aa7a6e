#include "game/vehicle/kvd_relay_network.h"
#include "engine/scene/scene_object.h"
#include "game/vehicle/material_loader.h"

#include "engine/base/geometry.h"
#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "game/data/orvane_prefs.h"
#include "game/missions/scheduler/driver_mission_system.h"
#include "game/online/battleroyale/obr_car_relay.h"
#include "game/online/battleroyale/obr_status.h"
#include "game/online/freeroam/drag_race_car.h"
#include "game/online/freeroam/emotes.h"
#include "game/online/freeroam/horn_and_siren.h"
#include "game/online/freeroam/nos_relay_syncer.h"
#include "game/online/freeroam/nw_player_syncer.h"
#include "game/online/meeting/otd_car_parts.h"
#include "game/online/net/authentication_relay.h"
#include "game/online/net/local_car.h"
#include "game/online/net/network_manager.h"
#include "game/online/net/relay_client.h"
#include "game/online/parking/parking_race_syncer.h"
#include "game/online/ranked/online_ranked_race_car_controller.h"
#include "game/online/ranked/online_ranked_race_state.h"
#include "game/vehicle/collision_preventer.h"
#include "game/vehicle/minimap.h"

#include "engine/base/clock.h"
#include "engine/physics/rigidbody.h"
#include "game/vehicle/collision_preventer.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_wheel_collider.h"

namespace zt {
namespace {

constexpr int kMostGears = 12;
/// Farther than this from the received place, a copy is put there instead of gliding; metres.
constexpr float kSnapDistance = 15;
/// Seconds past its sending that a state is predicted at most: a late one from a broken link, or the silence of an owner
/// whose game stands for a moment, would otherwise throw the copy far along its last heading, and back again once
/// the owner is heard from.
constexpr float kLongestPrediction = 1;

bool Finite(std::initializer_list<float> values) {
  return std::all_of(values.begin(), values.end(), [](float value) { return std::isfinite(value); });
}

}  // namespace

bool CarStreamState::IsValid() const {
  const bool numbers = Finite({gasInput,
                               brakeInput,
                               steerInput,
                               handbrakeInput,
                               boostInput,
                               clutchInput,
                               idleInput,
                               biasedWheelTorque,
                               engineTorque,
                               brakeTorque,
                               minEngineRPM,
                               maxEngineRPM,
                               engineInertia,
                               highspeedsteerAngle,
                               highspeedsteerAngleAtspeed,
                               antiRollFrontHorizontal,
                               antiRollRearHorizontal,
                               antiRollVertical,
                               maxspeed,
                               engineHeat,
                               engineHeatRate,
                               gearShiftingDelay,
                               gearShiftingThreshold,
                               clutchInertia,
                               launched,
                               rotation.w,
                               rotation.x,
                               rotation.y,
                               rotation.z}) &&
                       IsFinite(position) && IsFinite(velocity) &&
                       std::all_of(cambers.begin(), cambers.end(), [](float value) { return std::isfinite(value); });
  return numbers && totalGears >= 1 && totalGears <= kMostGears && currentGear >= 0 && currentGear < totalGears &&
         (direction == 1 || direction == -1) && indicatorsOn >= 0 && indicatorsOn <= 4 && wheelTypeChoise >= 0 &&
         wheelTypeChoise <= 3 && maxspeed > 0;
}

namespace {

/// The controller's streamed values, its pose and velocity.
CarStreamState Capture(const KVD_CarControllerV3& c, const std::vector<Ref<KVD_WheelCollider>>& wheels,
                       const Ref<Rigidbody>& rigid) {
  CarStreamState s;
  s = {c.gasInput,
       c.brakeInput,
       c.steerInput,
       c.handbrakeInput,
       c.boostInput,
       c.clutchInput,
       c.idleInput,
       c.currentGear,
       c.direction,
       c.changingGear,
       c.SemiAutomaticGear,
       c.engineRunning,
       c.lowBeamHeadLightsOn,
       c.highBeamHeadLightsOn,
       static_cast<int>(c.indicatorsOn),
       {},
       c.applyEngineTorqueToExtraRearWheelColliders,
       static_cast<int>(c._wheelTypeChoise),
       c.biasedWheelTorque,
       c.CanGoReverseNow,
       c.engineTorque,
       c.brakeTorque,
       c.minEngineRPM,
       c.maxEngineRPM,
       c.engineInertia,
       c.useRevLimiter,
       c.useExhaustFlame,
       c.useClutchMarginAtFirstGear,
       c.highspeedsteerAngle,
       c.highspeedsteerAngleAtspeed,
       c.antiRollFrontHorizontal,
       c.antiRollRearHorizontal,
       c.antiRollVertical,
       c.maxspeed,
       c.engineHeat,
       c.engineHeatRate,
       c.totalGears,
       c.gearShiftingDelay,
       c.gearShiftingThreshold,
       c.clutchInertia,
       c.NGear,
       c.launched,
       c.ABS,
       c.TCS,
       c.ESP,
       c.steeringHelper,
       c.tractionHelper,
       c.applyCounterSteering,
       c.useNos,
       c.useTurbo,
       c.aPark,
       c.relayisGear(),
       c.Object().Position(),
       c.Object().Rotation(),
       rigid ? rigid->Velocity() : Vec3{}};
  for (const Ref<KVD_WheelCollider>& wheel : wheels) s.cambers.push_back(wheel ? wheel->camber : 0);
  return s;
}

/// Writes a received state into the controller and the wheels; the player's stream also carries the parking and
/// gear-flame values.
void Apply(KVD_CarControllerV3& c, const CarStreamState& s, const std::vector<Ref<KVD_WheelCollider>>& wheels,
           bool playerRows) {
  c.gasInput = s.gasInput;
  c.brakeInput = s.brakeInput;
  c.steerInput = s.steerInput;
  c.handbrakeInput = s.handbrakeInput;
  c.boostInput = s.boostInput;
  c.clutchInput = s.clutchInput;
  c.idleInput = s.idleInput;
  c.totalGears = s.totalGears;
  c.currentGear = s.currentGear;
  c.direction = s.direction;
  c.changingGear = s.changingGear;
  c.SemiAutomaticGear = s.semiAutomaticGear;
  c.engineRunning = s.engineRunning;
  c.lowBeamHeadLightsOn = s.lowBeamHeadLightsOn;
  c.highBeamHeadLightsOn = s.highBeamHeadLightsOn;
  c.indicatorsOn = static_cast<KVD_CarControllerV3::IndicatorsOn>(s.indicatorsOn);
  for (size_t i = 0; i < wheels.size(); ++i) {
    if (wheels[i]) wheels[i]->camber = s.cambers.at(i);
  }
  c.applyEngineTorqueToExtraRearWheelColliders = s.applyEngineTorqueToExtraRearWheelColliders;
  c._wheelTypeChoise = static_cast<KVD_CarControllerV3::WheelType>(s.wheelTypeChoise);
  c.biasedWheelTorque = s.biasedWheelTorque;
  c.CanGoReverseNow = s.canGoReverseNow;
  c.engineTorque = s.engineTorque;
  c.brakeTorque = s.brakeTorque;
  c.minEngineRPM = s.minEngineRPM;
  c.maxEngineRPM = s.maxEngineRPM;
  c.engineInertia = s.engineInertia;
  c.useRevLimiter = s.useRevLimiter;
  c.useExhaustFlame = s.useExhaustFlame;
  c.useClutchMarginAtFirstGear = s.useClutchMarginAtFirstGear;
  c.highspeedsteerAngle = s.highspeedsteerAngle;
  c.highspeedsteerAngleAtspeed = s.highspeedsteerAngleAtspeed;
  c.antiRollFrontHorizontal = s.antiRollFrontHorizontal;
  c.antiRollRearHorizontal = s.antiRollRearHorizontal;
  c.antiRollVertical = s.antiRollVertical;
  c.maxspeed = s.maxspeed;
  c.engineHeat = s.engineHeat;
  c.engineHeatRate = s.engineHeatRate;
  c.gearShiftingDelay = s.gearShiftingDelay;
  c.gearShiftingThreshold = s.gearShiftingThreshold;
  c.clutchInertia = s.clutchInertia;
  c.NGear = s.NGear;
  c.launched = s.launched;
  c.ABS = s.ABS;
  c.TCS = s.TCS;
  c.ESP = s.ESP;
  c.steeringHelper = s.steeringHelper;
  c.tractionHelper = s.tractionHelper;
  c.applyCounterSteering = s.applyCounterSteering;
  c.useNos = s.useNos;
  c.useTurbo = s.useTurbo;
  if (!playerRows) return;
  c.aPark = s.aPark;
  c.SetRelayisGear(s.isGearChange);
}

/// How old a received state was when it arrived, by the sender's stamp on network time: what the prediction adds to
/// the time since it arrived, so that a copy is shown where the car is now rather than where it was when it sent.
float AgeOnArrival(const realtime::MessageInfo& info) {
  if (info.sentTime <= 0 || !RelayClient::InRoom()) return 0;
  return static_cast<float>(RelayClient::Client().ServerTime() - info.sentTime);
}

/// Moves a remote copy toward where the received state says it is now: predicted along the received velocity from
/// when it was sent, and eased in; or put there at once from further than the snap distance. A state that arrived
/// `age` seconds after it was sent says that the car had already gone on by its velocity times that age, and goes on
/// while the next is on its way: on a slow line the place it gives is well behind the car, and measuring the snap
/// distance from it threw a fast copy back there whenever a packet or two were lost. When nothing has come for longer
/// than the longest prediction, the copy waits where that prediction ends: an owner whose game stood for two seconds
/// had his car move a third of a second in them, and a copy that drove on was thrown back twenty metres.
void Follow(SceneObject& car, const Ref<Rigidbody>& rigid, const CarStreamState& received, float updateTime,
            float age) {
  const float step = Clock::kFixedDeltaTime;
  const float sinceSent = age + std::max(Clock::Time() - updateTime, 0.0f);
  const bool waiting = sinceSent > kLongestPrediction;
  const Vec3 predicted = received.position + received.velocity * std::min(sinceSent, kLongestPrediction);
  if (Distance(car.Position(), predicted) < kSnapDistance) {
    const Pose pose{car.Position() + (predicted - car.Position()) * Clamp01(step * 5),
                    Normalized(Lerp(car.Rotation(), received.rotation, Clamp01(step * 5)))};
    if (rigid) {
      rigid->MoveTo(pose);
      rigid->SetVelocity(waiting ? Vec3{} : received.velocity);
    } else {
      car.SetPose(pose);
    }
  } else {
    car.SetPose(predicted, received.rotation);
  }
}

/// Sends a car's state in stream order, the cambers last; or reads one, false when any value is missing or mistyped.
bool StreamState(realtime::ViewStream& stream, CarStreamState& state) {
  if (stream.IsWriting()) {
    state.Members([&](auto& member) { stream.Send(realtime::Value(member)); });
    realtime::ValueArray cambers;
    for (const float camber : state.cambers) cambers.emplace_back(camber);
    stream.Send(realtime::Value(std::move(cambers)));
    return true;
  }
  bool whole = true;
  state.Members([&](auto& member) {
    using T = std::decay_t<decltype(member)>;
    using Wire = std::conditional_t<std::is_same_v<T, int>, int32_t, T>;
    const realtime::Value next = stream.Receive();
    if (next.Is<Wire>()) {
      member = next.As<Wire>();
    } else {
      whole = false;
    }
  });
  const realtime::Value cambers = stream.Receive();
  if (!whole || !cambers.Is<realtime::ValueArray>() || cambers.As<realtime::ValueArray>().size() > 16) return false;
  for (const realtime::Value& camber : cambers.As<realtime::ValueArray>()) {
    if (!camber.Is<float>()) return false;
    state.cambers.push_back(camber.As<float>());
  }
  return true;
}

}  // namespace

void KVD_RelayNetwork::OnEnable() {
  const std::string mode = OrvanePrefs::GetString("currentMode", "offlineGameplay");
  // Both cars of a ranked race against a player carry the race's car component; the bot race brings its own.
  if (mode == ranked::kMode) {
    if (!ranked::IsBotMode() && !Get<OnlineRankedRaceCarController>()) Object().Add<OnlineRankedRaceCarController>();
    return;
  }
  // Every car of a battle royale, the own one and the copies alike, carries the match's car component.
  if (mode == "OBR") {
    Log::Info("OBR Modu aktif.");
    if (obr::IsTeamMatch()) {
      if (!Get<OBRTeamMatchCarRelay>()) Object().Add<OBRTeamMatchCarRelay>();
    } else if (!Get<OBRCarRelay>()) {
      Object().Add<OBRCarRelay>();
    }
    return;
  }
  const bool city = AuthenticationRelay::InOneOfTheRealtimeMaps();
  // Every car of the traffic-driving race registers itself with the race.
  if (mode == "OTD" && !Get<OTDPlayerSyncer>()) Object().Add<OTDPlayerSyncer>();
  if (!city && mode != "ParkingRace" && mode != "OTD") return;
  if (!Object().Find("Serializer(Clone)")) {
    if (Asset<Template> overlay = Resources::Load<Template>("Serializer")) {
      overlay->Instantiate(Object()).SetSiblingIndex(0);
    } else {
      Log::Error("No \"Serializer\" template for the car's name plate");
    }
  }
  // The parking race's own calls and registry, on the own car and the opponent's copy alike, after the receivers
  // of its horn, sirens and emotes.
  if (mode == "ParkingRace" && !Get<ParkingRaceSyncer>()) {
    Object().Add<HornSyncer>();
    Object().Add<SirenSyncer>();
    Object().Add<EmoteSyncer>();
    Object().Add<ParkingRaceSyncer>();
  }
  if (city && mode != "ParkingRace" && mode != "RankedRacing" && mode != "OBR" && !Get<NwPlayerSyncer>()) {
    // The receivers first, so that the network player component finds its emote bubble when it wakes.
    Object().Add<HornSyncer>();
    Object().Add<CarSyncer>();
    Object().Add<SirenSyncer>();
    Object().Add<EmoteSyncer>();
    Object().Add<NosRelaySyncer>();
    Object().Add<NwPlayerSyncer>();
  }
  // Ghosting between the players of a city room.
  if (city && !Get<CollisionPreventer>()) Object().Add<CollisionPreventer>();
  const std::vector<std::string>& races = DragRaceCar::DragRaceScenes();
  if (city && mode == "onlineGameplay" && !Get<DragRaceCar>() &&
      std::find(races.begin(), races.end(), Scenes::Active().Name()) != races.end()) {
    Object().Add<DragRaceCar>();
  }
}

void KVD_RelayNetwork::OnStart() {
  _carController = Get<KVD_CarControllerV3>();
  _wheelColliders = Object().GetAllInChildren<KVD_WheelCollider>(Inactive::Include);
  _rigid = Get<Rigidbody>();
  received = GetValues();
  SetOwnership(isMine);
}

void KVD_RelayNetwork::OnStream(realtime::ViewStream& stream, const realtime::MessageInfo& info) {
  CarStreamState state = stream.IsWriting() ? GetValues() : CarStreamState{};
  if (StreamState(stream, state) && !stream.IsWriting()) Read(state, AgeOnArrival(info));
}

void KVD_RelayNetwork::SetOwnership(bool mine) {
  isMine = mine;
  if (!_carController) return;
  _carController->externalController = !mine;
  _carController->canControl = mine;
  if (!_carController->Enabled()) _carController->SetEnabled(true);
}

CarStreamState KVD_RelayNetwork::GetValues() const {
  return _carController ? Capture(*_carController, _wheelColliders, _rigid) : CarStreamState{};
}

bool KVD_RelayNetwork::Read(const CarStreamState& state, float age) {
  if (!_carController || !state.IsValid()) return false;
  received = state;
  received.cambers.resize(_wheelColliders.size(), 0);
  _updateTime = Clock::Time();
  ageOnArrival = Clamp(age, 0.0f, kLongestPrediction);
  return true;
}

void KVD_RelayNetwork::OnFixedUpdate() {
  if (!_carController) return;
  // Ownership may pass while the car lives.
  if (Ref<realtime::NetworkView> view = Get<realtime::NetworkView>(); view && view->IsMine() != isMine) {
    SetOwnership(view->IsMine());
  }
  // The own car is driven here, by the player or by an AI driver that takes it; a copy only by its stream.
  if (!isMine) {
    _carController->externalController = true;
    _carController->canControl = false;
    Follow(Object(), _rigid, received, _updateTime, ageOnArrival);
    WriteBack();
  }
}

void KVD_RelayNetwork::OnLateUpdate() {
  // Where the frame shows the car, once its physics steps are all done: after a stalled frame they run several at
  // once, and the first of them holds the car where it stood before the stall.
  if (trackEvery > 0) Track();
}

void KVD_RelayNetwork::Track() {
  if (!RelayClient::InRoom()) return;
  const double now = RelayClient::Client().ServerTime();
  const auto slot = static_cast<int64_t>(std::floor(now / trackEvery));
  if (slot == trackedSlot_) return;
  trackedSlot_ = slot;
  const Ref<realtime::NetworkView> view = Get<realtime::NetworkView>();
  const Vec3 at = Object().Position();
  const float speed = _rigid ? Length(_rigid->Velocity()) * 3.6f : 0;
  // Degrees from +z towards +x, as seen from above: 90 faces +x.
  const Vec3 forward = Object().Forward();
  const float heading = std::fmod(std::atan2(forward.x, forward.z) * kRadToDeg + 360.0f, 360.0f);
  Log::Info("[track] view {} {} at network time {:.3f}: {:.2f} {:.2f} {:.2f} at {:.1f} km/h heading {:.1f}",
            view ? view->ViewId() : 0, isMine ? "own" : "copy", now, at.x, at.y, at.z, speed, heading);
}

void KVD_RelayNetwork::WriteBack() { Apply(*_carController, received, _wheelColliders, true); }

// ---- KVD_Relay_Controller

bool KVD_Relay_Controller::IsGamePlayActive() {
  if (local_car::InRoom()) return false;
  const std::string& scene = Scenes::Active().Name();
  return scene == "ocean_city_dusk" || scene == "BigCityMeshCombine";
}

void KVD_Relay_Controller::OnWake() {
  Ref<KVD_RelayNetwork> stream = Get<KVD_RelayNetwork>();
  if (!stream) return;
  Ref<realtime::NetworkView> view = Get<realtime::NetworkView>();
  // Out of a room the stream has nothing to do.
  if (!local_car::InRoom() || !view || view->ViewId() == 0) {
    stream->SetEnabled(false);
    return;
  }
  // Set before the controller runs, so that another player's copy never takes the camera.
  const bool mine = view->IsMine();
  stream->isMine = mine;
  if (Ref<KVD_CarControllerV3> controller = Get<KVD_CarControllerV3>()) {
    controller->externalController = !mine;
    controller->canControl = mine;
  }
  view->Observe(*stream);
  if (Ref<MaterialLoader> root = Get<MaterialLoader>()) root->ownerActor = view->Owner();
  Object().SetName(Object().Name() + "_" + std::to_string(view->ViewId()));
  if (mine) {
    if (Ref<NetworkManager> manager = NetworkManager::Instance()) manager->SetLocalCar(Ref<SceneObject>(&Object()));
  }
  stream->SetEnabled(true);
}

void KVD_Relay_Controller::OnEnable() {
  StartMissions();
  // Race opponents share the template; only the car that becomes the player's takes the minimap. The city may still
  // be loading now, so the map is checked when the car becomes the player's.
  KVD_CarControllerV3::OnKVDPlayerSpawned.Add(this, &KVD_Relay_Controller::OnCarSpawned);
}

void KVD_Relay_Controller::StartMissions() {
  if (!local_car::InRoom() || OrvanePrefs::GetString("currentMode") != "onlineGameplay") return;
  Ref<realtime::NetworkView> view = Get<realtime::NetworkView>();
  if (!view || !view->IsMine()) return;
  const std::string& scene = Scenes::Active().Name();
  if (scene != "ocean_city_dusk" && scene != "BigCityMeshCombine") return;
  if (Ref<DriverMissionSystem> missions = DriverMissionSystem::Instance) missions->MissionSystemActive();
}

void KVD_Relay_Controller::OnDisable() {
  KVD_CarControllerV3::OnKVDPlayerSpawned.Remove(this, &KVD_Relay_Controller::OnCarSpawned);
  // The minimap outlives the car that carried it.
  Ref<MiniMapCamera> minimap = MiniMapCamera::Instance();
  if (minimap && minimap->Object().IsWithin(Object())) minimap->ReturnHome();
}

void KVD_Relay_Controller::OnCarSpawned(KVD_CarControllerV3& car) {
  if (&car.Object() != &Object() || !IsGamePlayActive()) return;
  if (Ref<MiniMapCamera> minimap = MiniMapCamera::Instance()) minimap->CreateMinimapIcon(Object());
}

// ---- KVD_RelayAINetwork

void KVD_RelayAINetwork::OnEnable() { activeScene = Scenes::Active().Name(); }

void KVD_RelayAINetwork::OnStart() {
  carController = Get<KVD_CarControllerV3>();
  wheelColliders = Object().GetAllInChildren<KVD_WheelCollider>(Inactive::Include);
  rigid = Get<Rigidbody>();
  if (!carController) return;
  carController->useDamage = true;
  received = GetValues();
  if (Ref<realtime::NetworkView> view = Get<realtime::NetworkView>()) {
    view->Observe(*this);
    Object().SetName(Object().Name() + " " + std::to_string(view->ViewId()));
  }
}

void KVD_RelayAINetwork::OnStream(realtime::ViewStream& stream, const realtime::MessageInfo& info) {
  CarStreamState state = stream.IsWriting() ? GetValues() : CarStreamState{};
  if (StreamState(stream, state) && !stream.IsWriting()) Read(state, AgeOnArrival(info));
}

CarStreamState KVD_RelayAINetwork::GetValues() const {
  if (!carController) return {};
  CarStreamState state = Capture(*carController, wheelColliders, rigid);
  // Not part of an AI car's stream.
  state.aPark = false;
  state.isGearChange = false;
  return state;
}

bool KVD_RelayAINetwork::Read(const CarStreamState& state, float age) {
  if (!carController || !state.IsValid() || state.cambers.size() != wheelColliders.size()) return false;
  received = state;
  updateTime = Clock::Time();
  ageOnArrival = Clamp(age, 0.0f, kLongestPrediction);
  return true;
}

void KVD_RelayAINetwork::OnFixedUpdate() {
  if (Ref<realtime::NetworkView> view = Get<realtime::NetworkView>()) isMine = view->IsMine();
  if (!carController || isMine) return;
  // The AI driver owns the control flags; a copy leaves them as its template set them.
  Follow(Object(), rigid, received, updateTime, ageOnArrival);
  Apply(*carController, received, wheelColliders, false);
}

void KVD_Relay_AIController::OnWake() {
  if (Ref<KVD_RelayAINetwork> stream = Get<KVD_RelayAINetwork>()) stream->SetEnabled(true);
}

}  // namespace zt
