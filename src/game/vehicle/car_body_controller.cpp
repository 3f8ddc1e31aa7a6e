/*
 * Switches a car between its exterior and cockpit bodies, raises its moving wings, tints its
 * gauges and writes per-car settings to the database. OnStart gathers the controller, camera and
 * seat positions before the first ChooseView, which relies on them. From then on OnUpdate runs the
 * wings and ChooseView each frame, and repaints the gauges when the headlights change. ChooseView
 * ends in InteriorON or ExteriorON, which repeat cheap settings on each call and use shown_ to
 * confine costlier work to an actual switch.
 */
#include "game/vehicle/car_body_controller.h"
#include "engine/scene/scene_object.h"
#include "game/online/net/local_car.h"

#include "engine/base/clock.h"
#include "engine/base/color.h"
#include "engine/base/log.h"
#include "engine/base/ordered_map.h"
#include "engine/prefs/prefs.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/animator.h"
#include "engine/scene/scene.h"
#include "engine/scene/search.h"
#include "engine/scene/template.h"
#include "game/customization/car_customization.h"
#include "game/customization/car_customization_material.h"
#include "game/customization/car_customization_tools.h"
#include "game/customization/car_property.h"
#include "game/data/database.h"
#include "game/levels/level_loader.h"
#include "game/online/parking/parkin_race_game_datas.h"
#include "game/vehicle/kvd_camera.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_mobile_buttons.h"
#include "game/vehicle/kvd_relay_network.h"
#include "game/vehicle/material_loader.h"

namespace zt {
namespace {

constexpr int kCockpitCamera = 2;  ///< `Database.CurrentCamera` of the in-car view.
constexpr float kRoofEndPose = 2.75f;
const Color kOwnMarker = Color{1, 0, 0, 1};
const Color kOtherMarker = Color{0, 1, 0, 1};

bool IsConvertible(const std::string& id) { return id == "s2000" || id == "918" || id == "miata"; }

// Switches the renderers alone and leaves the objects' active flags as they are. Inactive children
// are included, so a part hidden through Show already has the right state when it is shown again.
void ShowRenderers(const Ref<SceneObject>& object, bool on) {
  if (!object) return;
  for (const Ref<Renderer>& renderer : object->GetAllInChildren<Renderer>(Inactive::Include)) {
    if (renderer) renderer->SetEnabled(on);
  }
}

// Acts only on a change, since the view methods call it every frame.
void Show(const Ref<SceneObject>& object, bool on) {
  if (object && object->ActiveSelf() != on) object->SetActive(on);
}

}  // namespace

void CarBodyController::OnWake() {
  _carName = Database::Instance().CurrentCar();
  _materialLoaderInParent = Object().GetInParents<MaterialLoader>();
  autoReverseEnabled = Database::Instance().autoReverseEnabled();
  rmb = FindComponent<KVD_MobileButtons>(Inactive::Include);
  // The argument says whether the gear button shows, so the stored setting goes in negated. A
  // stored true passes false, which hides the button and sets autoReverseEnabled back to true;
  // StoreAutoReverse then finds no difference and does not save.
  SetAutoReverse(!autoReverseEnabled);
}

void CarBodyController::OnStart() {
  const std::string mode = Prefs::GetString("currentMode", "offlineGameplay");
  // Hides the outside wheel until a view is chosen; the first switch to the exterior shows it
  // again through SwheelON.
  SwheelOff();
  // Must come before MakeMapMarker, whose tint depends on IsOwnCar and so on m_R.
  m_R = Get<KVD_CarControllerV3>();
  if (mode == "onlineGameplay" || mode == "RankedRacing") MakeMapMarker();
  m_KVD_Camera = FindComponent<KVD_Camera>(Inactive::Include);
  LLoader = LevelLoader::Instance();
  // The seat's eye point is taken before ChooseView can reach InteriorON, which moves hoodCam. The
  // flag keeps a later, already shifted position from being taken as the original.
  if (hoodCam && !tempHoodTaken_) {
    tempHood = hoodCam->LocalPosition();
    tempHoodTaken_ = true;
  }
  if (hoodCam) {
    // A zero RealBaseHood counts as not yet set. An eye point at y 1.0 and z 0.4 gives a span of
    // 0.88 to 1.12 in y and 0.15 to 0.55 in z.
    if (RealBaseHood == Vec3{}) RealBaseHood = tempHood;
    yMin = RealBaseHood.y - 0.12f;
    yMax = RealBaseHood.y + 0.12f;
    zMax = RealBaseHood.z - 0.25f;
    zMin = RealBaseHood.z + 0.15f;
  }
  if (m_SwheelHIGH && !createSWDatas) {
    BaseSWPos = m_SwheelHIGH->LocalPosition();
    BaseSWRot = m_SwheelHIGH->LocalEulerAngles();
    createSWDatas = true;
  }
  cct = Get<CarCustomizationTools>();
  ChooseView();
  lightShown_ = LightState();
  ChangeMaterial();
}

void CarBodyController::OnUpdate() {
  ActiveWings();
  ChooseView();
  // ChangeMaterial walks all renderers under the car, so it runs only when the headlights have
  // changed since the last tint.
  if (LightState() == lightShown_) return;
  lightShown_ = LightState();
  ChangeMaterial();
}

// The customization's name comes first because _carName is merely the database's current car at
// wake, which need not be this car.
std::string CarBodyController::CarId() const {
  Ref<CarCustomization> customization = Get<CarCustomization>();
  return customization ? customization->currentCarName : _carName;
}

bool CarBodyController::IsOwnCar() const {
  // A copy of another player's car in a room is told apart by its view's owner.
  return m_R && m_R->Enabled() && !m_R->externalController && local_car::IsMine(Object());
}

void CarBodyController::ChooseView() {
  // Without the driving camera (a show car in the menus) the body keeps its exterior. A rig made after the car is
  // looked for again now and then.
  if (!m_KVD_Camera && Clock::Time() >= nextCameraSearch_) {
    // At most one search a second, as it covers the whole scene, inactive objects included.
    nextCameraSearch_ = Clock::Time() + 1;
    m_KVD_Camera = FindComponent<KVD_Camera>(Inactive::Include);
  }
  if (!m_KVD_Camera) {
    if (shown_ == View::None) ExteriorON();
    return;
  }
  // A _prefix containing "co" forces the cockpit in offline play whatever camera is selected,
  // except while the level counts the car as parked.
  const bool forced = _prefix.find("co") != std::string::npos;
  const bool parked = LLoader && LLoader->Parked;
  if (forced && !parked && Prefs::GetString("currentMode", "offlineGameplay") == "offlineGameplay") {
    InteriorON();
    return;
  }
  // The parking race keeps the exterior view through its intro, until its start's count shows.
  if (Prefs::GetString("currentMode", "offlineGameplay") == "ParkingRace") {
    // A race object that does not exist yet counts as the intro. Once the count shows, control
    // falls through to the ordinary choice by camera.
    const Ref<ParkinRaceGameDatas> race = ParkinRaceGameDatas::activescript;
    if (!race || !race->isTimeShown) {
      ExteriorON();
      return;
    }
  }
  const bool cockpit = Database::Instance().CurrentCamera() == kCockpitCamera && IsOwnCar() && !isOnlineGarage;
  if (cockpit) {
    InteriorON();
  } else {
    ExteriorON();
  }
}

void CarBodyController::SetSteeringWheel(const Ref<SceneObject>& wheel) {
  // A null wheel leaves the controller with the one it has.
  if (m_R && wheel && m_R->SteeringWheel.Get() != wheel.Get()) m_R->SteeringWheel = wheel;
}

void CarBodyController::ActiveWings() {
  if (!m_R || !spoVolan) return;
  const float speed = m_R->speed;
  const std::string id = CarId();
  // The "918" wing goes up by 0.2 once, on reaching a speed of 120: from y 0.5 to 0.7. Without
  // spoVolanBoolOne it would climb again on each frame at that speed.
  if (spoVolanBool && !spoVolanBoolOne && spoVolan && speed >= 120 && id == "918") {
    const Vec3 at = spoVolan->LocalPosition();
    spoVolan->SetLocalPosition({at.x, at.y + 0.2f, at.z});
    spoVolanBoolOne = true;
  }
  if (id == "kseng" && !spoVolanBoolOne && spoVolan && spoVolanTform && speed >= 120 && cct &&
      cct->currentCarSpoiler == -1) {
    spoVolan->SetLocalPosition(spoVolanTform->LocalPosition());
    spoVolanBoolOne = true;
  }
  Ref<Animator> wing = lfaSpoAnimObj ? lfaSpoAnimObj->Get<Animator>() : Ref<Animator>();
  if (wing && spoVolan && wing->Enabled()) {
    const float top = id == "lfa" ? 8.6f : 0.7f;
    // Switches the animator off once the wing has reached its height, 8.6 for "lfa" and 0.7 for
    // "918".
    if ((id == "lfa" || id == "918") && spoVolan->LocalPosition().y >= top) wing->SetEnabled(false);
  }
  // Starts the animated wing at a speed of 50 or more, once. The spoVolanBool2 latch also keeps an
  // animator that was stopped above from being switched on again in the next frame.
  if (spoVolanBool2 || speed < 50 || !lfaSpoAnimObj) return;
  if (id == "918" && cct && cct->currentCarSpoiler == 2) {
    if (cct->currentSpoilerObject) cct->currentSpoilerObject->SetActive(false);
    lfaSpoAnimObj->SetActive(true);
    if (wing) wing->SetEnabled(true);
    spoVolanBool2 = true;
  } else if (id == "lfa" && (!cct || cct->currentCarSpoiler == -1)) {
    if (wing) wing->SetEnabled(true);
    spoVolanBool2 = true;
  }
}

// Hands over the wing that ActiveWings lifts; for a car other than "918" the call changes nothing.
void CarBodyController::SpoVolan(Ref<SceneObject> wing) {
  if (CarId() != "918") return;
  spoVolan = wing;
  spoVolanBool = true;
}

void CarBodyController::MakeMapMarker() {
  if (!carSprite) carSprite = Resources::Load<Template>("carSprite");
  // An existing marker is kept, so a repeated call adds no second one.
  if (!carSprite || goCarSprite) return;
  goCarSprite = carSprite->Instantiate(Object());
  Log::Error("CarBodyController create minimap {}", Object().Name());
  const Color tint = IsOwnCar() ? kOwnMarker : kOtherMarker;
  for (const Ref<Renderer>& sprite : goCarSprite->GetAllInChildren<Renderer>(Inactive::Include)) {
    for (const Asset<Material>& own : sprite->OwnMaterials()) {
      if (own) own->SetColor("_Color", tint);
    }
  }
  // The stream keeps it with the car; a ranked race finds the own one under the car by its name.
  if (Ref<KVD_RelayNetwork> stream = Get<KVD_RelayNetwork>()) stream->minimapSprite = goCarSprite;
}

// Does nothing if the roof, its animator or the material loader is absent; a null log plays the
// pose silently.
void CarBodyController::PlayRoofPose(const Ref<SceneObject>& roof, const char* log) {
  if (!roof || !_materialLoaderInParent) return;
  Ref<Animator> animator = roof->Get<Animator>();
  if (!animator) return;
  if (log) Log::Error("{}", log);
  // The clip's end pose, at once: the roof stands as the last press left it.
  animator->Play(_materialLoaderInParent->isOpenCab ? "Open" : "Close", kRoofEndPose);
}

void CarBodyController::InteriorON() {
  // A bus returns before shown_ is touched, so its bodies and wheels stay as they were.
  if (m_KVD_Camera && m_KVD_Camera->isBus) return;
  const bool switched = shown_ != View::Interior;
  shown_ = View::Interior;
  Show(m_CarBodyExterior, false);
  Show(m_CarBodyInterior, true);
  Show(m_SwheelLOW, false);
  Show(m_SwheelHIGH, true);
  SetSteeringWheel(m_SwheelHIGH);
  // Runs each frame, not just on a switch, so an edited eye point shows at once. Setting
  // OnUpdateCam suspends it and leaves hoodCam to be placed elsewhere.
  if (hoodCam && !OnUpdateCam) {
    if (!tempHoodTaken_) {
      tempHood = hoodCam->LocalPosition();
      tempHoodTaken_ = true;
    }
    // A driver figure takes the seat's eye point as it stands; without one the player's saved point counts.
    if (lob && Database::Instance().UseDriver()) {
      hoodCam->SetLocalPosition(tempHood);
    } else {
      driverLess = tempHood;
      if (RealBaseHood == Vec3{}) RealBaseHood = driverLess;
      if (!createHoodDatas) {
        BaseHood = driverLess;
        createHoodDatas = true;
      }
      Ref<CarCustomization> customization = Get<CarCustomization>();
      if (customization && customization->currentCarName == Database::Instance().CurrentCar()) {
        const CarProperty& record = customization->currentCarProperty;
        // A value of -99 means that axis has no saved setting and keeps the seat's own. With a
        // seat at (0, 1.0, 0.4), a saved height of 1.05 and -99 for the others, the result is (0,
        // 1.05, 0.4). Height goes to y, carHoodWeight to z and carHoodXeight to x.
        if (record.carHoodHeight != -99) driverLess.y = record.carHoodHeight;
        if (record.carHoodWeight != -99) driverLess.z = record.carHoodWeight;
        if (record.carHoodXeight != -99) driverLess.x = record.carHoodXeight;
        BaseHood = driverLess;
      }
      hoodCam->SetLocalPosition(driverLess);
    }
  }
  // The view is decided every frame; what follows happens once per switch.
  if (!switched) return;
  DriverOnOff(1);
  if (IsConvertible(_carName) && _materialLoaderInParent) {
    PlayRoofPose(_materialLoaderInParent->cabrioIntObject, "1int");
  }
  ChangeMaterial();
}

void CarBodyController::ExteriorON() {
  const bool switched = shown_ != View::Exterior;
  shown_ = View::Exterior;
  Show(m_CarBodyExterior, true);
  Show(m_CarBodyInterior, false);
  Show(m_SwheelLOW, true);
  Show(m_SwheelHIGH, false);
  SetSteeringWheel(m_SwheelLOW);
  if (!switched) return;
  SwheelON();
  // The rear light colour is loaded on the first switch to the exterior only, whereas the plate
  // below is reloaded on each one.
  if (!rearLightsLoaded_) {
    rearLightsLoaded_ = true;
    Log::Info("BURDA");
    if (Ref<CarCustomizationMaterial> paint = Get<CarCustomizationMaterial>()) paint->LoadRearLightColor();
  }
  if (IsConvertible(_carName) && _materialLoaderInParent) {
    PlayRoofPose(_materialLoaderInParent->ambulanceDoorObject, nullptr);
  }
  if (cct) cct->LoadPlate();
  DriverOnOff(1);
}

// Applies the current view again. As the view itself normally stays the same, the once-per-switch
// steps are skipped, but InteriorON places the eye point afresh by the driver setting.
void CarBodyController::ChangedDriver() {
  if (m_CarBodyExterior && m_CarBodyExterior->ActiveSelf()) {
    ExteriorON();
  } else {
    InteriorON();
  }
}

void CarBodyController::SwheelOff() { ShowRenderers(m_SwheelLOW, false); }

void CarBodyController::SwheelON() { ShowRenderers(m_SwheelLOW, true); }

void CarBodyController::MenuExtWheelON() {
  // The test drive shows no driver figure, so nothing in the menu hides the wheel.
  if (Scenes::Active().Name() == "0-ASIL MENU") SwheelON();
}

void CarBodyController::DriverOnOff(int ext) {
  // A car under outside control keeps its wheel renderers untouched. Values of ext other than 1
  // have no effect.
  if (m_R && m_R->externalController && m_R->Enabled()) return;
  if (ext == 1) ShowRenderers(m_SwheelHIGH, true);
}

bool CarBodyController::LightState() const {
  Ref<KVD_CarControllerV3> car = Get<KVD_CarControllerV3>();
  return car && (car->lowBeamHeadLightsOn || car->highBeamHeadLightsOn);
}

void CarBodyController::ChangeMaterial() {
  Ref<KVD_CarControllerV3> car = Get<KVD_CarControllerV3>();
  const bool running = car && car->engineRunning;
  const bool light = LightState();
  for (const Ref<Renderer>& renderer : Object().GetAllInChildren<Renderer>(Inactive::Include)) {
    if (!renderer) continue;
    bool gauges = false;
    // Shared materials are checked first, so that OwnMaterials is requested only from renderers
    // that carry a gauge. The name is tested again below because one renderer may mix gauge and
    // other materials.
    for (const Asset<Material>& shared : renderer->SharedMaterials()) {
      gauges = gauges || (shared && shared->name.find("guage") != std::string::npos);
    }
    if (!gauges) continue;
    for (const Asset<Material>& own : renderer->OwnMaterials()) {
      if (own && own->name.find("guage") != std::string::npos) ColorChange(*own, running, light);
    }
  }
}

void CarBodyController::ColorChange(Material& material, bool running, bool light) const {
  (void)running;  // the tint follows the headlights alone
  const bool grey = CarId() == "300c";
  // Lit gauges are full white, or half grey on the "300c"; unlit ones drop to 0.23 on every car.
  const Color lit = grey ? Color{0.5f, 0.5f, 0.5f, 1} : Color{1, 1, 1, 1};
  material.SetColor("_Color", light ? lit : Color{0.23f, 0.23f, 0.23f, 1});
}

// Runs the change on the stored record and again on the live one, so that InteriorON sees it
// without a reload. The callback must therefore be fit to run twice, on separate records. A car
// with no record yet gets one, named by its id.
void CarBodyController::StoreRecord(const std::function<void(CarProperty&)>& change) {
  Database& db = Database::Instance();
  const std::string id = db.CurrentCar();
  Database::CarProperties records = db.CarCustomizationInfos();
  CarProperty& stored = records[id];
  if (!stored.carName) stored.carName = id;
  change(stored);
  if (Ref<CarCustomization> customization = Get<CarCustomization>()) change(customization->currentCarProperty);
  db.SetCarCustomizationInfos(records);
  db.Save(true);
}

// True means manual gears: the button shows and auto reverse goes off. The field and the database
// both hold the opposite of the argument.
void CarBodyController::SetAutoReverse(bool aR) {
  Log::Info("{}", aR ? "ST" : "SF");
  if (rmb && rmb->gearButton) rmb->gearButton->SetActive(aR);
  autoReverseEnabled = !aR;
  StoreAutoReverse(autoReverseEnabled);
}

void CarBodyController::StoreAutoReverse(bool on) {
  Database& db = Database::Instance();
  // An unchanged value returns early and spares a save, as happens on each wake.
  if (db.autoReverseEnabled() == on) return;
  db.SetAutoReverseEnabled(on);
  db.Save(true);
}

}  // namespace zt
