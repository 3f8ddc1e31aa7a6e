#include "game/vehicle/car_body_controller.h"

#include <utility>

#include "engine/base/log.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/search.h"
#include "game/customization/car_customization.h"
#include "game/customization/car_customization_material.h"
#include "game/customization/car_customization_tools.h"
#include "game/data/database.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_mobile_buttons.h"

namespace zt {

void CarBodyController::OnWake() {
  autoReverseEnabled = Database::Instance().autoReverseEnabled();
  rmb = FindComponent<KVD_MobileButtons>(Inactive::Include);
  SetAutoReverse(!autoReverseEnabled);
}

void CarBodyController::OnStart() {
  if (hoodCam) {
    RealBaseHood = hoodCam->LocalPosition();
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
  InteriorON();
  lightShown_ = LightState();
  ChangeMaterial();
}

void CarBodyController::OnUpdate() {
  if (LightState() == lightShown_) return;
  lightShown_ = LightState();
  ChangeMaterial();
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
  Ref<CarCustomization> customization = Get<CarCustomization>();
  const bool grey = customization && customization->currentCarName == "300c";
  const Color lit = grey ? Color{0.5f, 0.5f, 0.5f, 1} : Color{1, 1, 1, 1};
  material.SetColor("_Color", light ? lit : Color{0.23f, 0.23f, 0.23f, 1});
}

void CarBodyController::InteriorON() {
  if (!hoodCam || OnUpdateCam) return;
  Vec3 eye = hoodCam->LocalPosition();
  if (!createHoodDatas) {
    BaseHood = eye;
    createHoodDatas = true;
  }
  Ref<CarCustomization> customization = Get<CarCustomization>();
  if (!customization || customization->currentCarName != Database::Instance().CurrentCar()) return;
  const CarProperty& record = customization->currentCarProperty;
  if (record.carHoodHeight != -99) eye.y = record.carHoodHeight;
  if (record.carHoodWeight != -99) eye.z = record.carHoodWeight;
  if (record.carHoodXeight != -99) eye.x = record.carHoodXeight;
  hoodCam->SetLocalPosition(eye);
  BaseHood = eye;
}

void CarBodyController::ExteriorON() {
  if (exteriorModel) exteriorModel->SetActive(true);
  if (cockpitModel) cockpitModel->SetActive(false);
  if (!std::exchange(exteriorShown_, true)) {
    if (Ref<CarCustomizationMaterial> paint = Get<CarCustomizationMaterial>()) paint->LoadRearLightColor();
  }
  if (Ref<CarCustomizationTools> parts = Get<CarCustomizationTools>()) parts->LoadPlate();
}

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

void CarBodyController::SetAutoReverse(bool aR) {
  Log::Info("{}", aR ? "ST" : "SF");
  if (rmb && rmb->gearButton) rmb->gearButton->SetActive(aR);
  autoReverseEnabled = !aR;
  StoreAutoReverse(autoReverseEnabled);
}

void CarBodyController::StoreAutoReverse(bool on) {
  Database& db = Database::Instance();
  if (db.autoReverseEnabled() == on) return;
  db.SetAutoReverseEnabled(on);
  db.Save(true);
}

}  // namespace zt
